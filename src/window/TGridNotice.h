#pragma once

#include <QColor>
#include <QFrame>

class QLabel;
class QPushButton;

// A notice above the grid: a sentence on a band of its own colour and the one button that acts
// on it. The grid marks the rows the notice speaks of in the same colour. Hidden until shown.
class TGridNotice : public QFrame
{
    Q_OBJECT

public:
    // `name` names the band ("pa" + name), its text ("la" + name) and `buttonName` its button.
    TGridNotice(const QString &name, const QString &buttonName, const QColor &colour, QWidget *parent = nullptr);

Q_SIGNALS:
    void ActionClicked();

protected:
    void SetText(const QString &text);
    void SetActionText(const QString &text);
    void SetActionEnabled(bool enabled);

private:
    QLabel *FText;
    QPushButton *FAction;
};

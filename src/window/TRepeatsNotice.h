#pragma once

#include <QColor>
#include <QFrame>

class QLabel;
class QPushButton;

// Above the grid while the loaded statements hold transactions more than once: how many, and
// the one button that unticks the repeats. Hidden otherwise.
class TRepeatsNotice final : public QFrame
{
    Q_OBJECT

public:
    explicit TRepeatsNotice(QWidget *parent = nullptr);

    // `repeats`: the transactions after the first occurrence of their bank ID; `anyTicked`:
    // whether one of them is still ticked.
    void ShowRepeats(qsizetype repeats, bool anyTicked);
    void Retranslate();
    // The background of the notice and of the rows it speaks of.
    static QColor RepeatColour();

Q_SIGNALS:
    void UntickClicked();

private:
    QLabel *FText;
    QPushButton *FUntick;
    qsizetype FRepeats = 0;
};

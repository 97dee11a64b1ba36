#pragma once

#include <QColor>
#include <QFrame>

class QLabel;
class QPushButton;
class TConvertedBefore;

// Above the grid while loaded transactions were converted before: how many, when and to which
// file the last of them was, and the one button that ticks them again. Hidden otherwise.
class TConvertedBeforeNotice final : public QFrame
{
    Q_OBJECT

public:
    explicit TConvertedBeforeNotice(QWidget *parent = nullptr);

    // `anyUnticked`: whether one of them is still unticked.
    void ShowConvertedBefore(const TConvertedBefore &convertedBefore, bool anyUnticked);
    void Retranslate();
    // The background of the notice and of the rows it speaks of.
    static QColor ConvertedColour();

Q_SIGNALS:
    void TickAgainClicked();

private:
    QLabel *FText;
    QPushButton *FTickAgain;
    qsizetype FCount = 0;
    QString FLastDate;
    QString FLastFile;
};

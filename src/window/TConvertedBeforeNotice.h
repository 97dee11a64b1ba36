#pragma once

#include "window/TGridNotice.h"

class TConvertedBefore;

// Above the grid while loaded transactions were converted before: how many, when and to which
// file the last of them was, and the one button that ticks them again. Hidden otherwise.
class TConvertedBeforeNotice final : public TGridNotice
{
    Q_OBJECT

public:
    explicit TConvertedBeforeNotice(QWidget *parent = nullptr);

    // `anyUnticked`: whether one of them is still unticked.
    void ShowConvertedBefore(const TConvertedBefore &convertedBefore, bool anyUnticked);
    void Retranslate();
    // The background of the notice and of the rows it speaks of.
    static QColor ConvertedColour();

private:
    qsizetype FCount = 0;
    QString FLastDate;
    QString FLastFile;
};

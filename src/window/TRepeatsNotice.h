#pragma once

#include "window/TGridNotice.h"

// Above the grid while the loaded statements hold transactions more than once: how many, and
// the one button that unticks the repeats; once it did, how many it unticked. Hidden otherwise.
class TRepeatsNotice final : public TGridNotice
{
    Q_OBJECT

public:
    explicit TRepeatsNotice(QWidget *parent = nullptr);

    // `repeats`: the transactions after the first occurrence of their bank ID; `anyTicked`:
    // whether one of them is still ticked.
    void ShowRepeats(qsizetype repeats, bool anyTicked);
    // The button's work is done: `unticked` repeats were unticked.
    void ShowUnticked(qsizetype unticked);
    void Retranslate();
    // The background of the notice and of the repeats it speaks of.
    static QColor RepeatColour();
    // The background of the first occurrences: the same hue, lighter.
    static QColor FirstOccurrenceColour();

private:
    qsizetype FRepeats = 0;
    // How many repeats the button unticked; negative while it has not.
    qsizetype FUnticked = -1;
};

/*
 * Stores the repeat count and, after the button has run, the unticked count. The text is rebuilt
 * from whichever count applies whenever the counts or the language change. ShowRepeats resets
 * FUnticked to -1, which brings back the repeats text.
 */
#include "window/TRepeatsNotice.h"

#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"

#include <QLocale>

TRepeatsNotice::TRepeatsNotice(QWidget *parent)
    : TGridNotice(QStringLiteral("Repeats"), QStringLiteral("btUntickRepeats"), RepeatColour(), parent)
{
    Retranslate();
}

QColor TRepeatsNotice::RepeatColour() { return { 255, 236, 179 }; }

QColor TRepeatsNotice::FirstOccurrenceColour() { return { 255, 248, 225 }; }

void TRepeatsNotice::ShowRepeats(qsizetype repeats, bool anyTicked)
{
    FRepeats = repeats;
    FUnticked = -1;
    SetActionEnabled(anyTicked);
    Retranslate();
    setVisible(repeats > 0);
}

void TRepeatsNotice::ShowUnticked(qsizetype unticked)
{
    FUnticked = unticked;
    SetActionEnabled(false);
    Retranslate();
}

void TRepeatsNotice::Retranslate()
{
    // A count of 1 takes the singular text. Any other count, zero included, fills the plural text
    // with the number written in the current locale.
    const auto counted = [](const TTextId &one, const TTextId &many, qsizetype count) {
        return count == 1 ? TTranslatableTexts::Text(one)
                          : TTranslatableTexts::Text(many).arg(QLocale().toString(count));
    };
    SetText(FUnticked < 0 ? counted(TextIds::RepeatsNoticeOne, TextIds::RepeatsNoticeMany, FRepeats)
                          : counted(TextIds::RepeatsUntickedOne, TextIds::RepeatsUntickedMany, FUnticked));
    SetActionText(TTranslatableTexts::Text(TextIds::UntickRepeats));
}

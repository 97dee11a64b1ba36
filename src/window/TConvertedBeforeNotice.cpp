/*
 * Fills the converted-before notice from a TConvertedBefore record. The count, and the date and
 * output file name of the last conversion, are stored so that Retranslate can rebuild the texts in
 * the current language at any time.
 */
#include "window/TConvertedBeforeNotice.h"

#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "workspace/TConvertedBefore.h"

#include <QFileInfo>
#include <QLocale>

TConvertedBeforeNotice::TConvertedBeforeNotice(QWidget *parent)
    : TGridNotice(QStringLiteral("ConvertedBefore"), QStringLiteral("btTickConvertedAgain"), ConvertedColour(), parent)
{
    Retranslate();
}

QColor TConvertedBeforeNotice::ConvertedColour() { return { 207, 226, 243 }; }

void TConvertedBeforeNotice::ShowConvertedBefore(const TConvertedBefore &convertedBefore, bool anyUnticked)
{
    FCount = convertedBefore.Count();
    const auto &last = convertedBefore.Last();
    // Without a last entry, the date and file stay empty. Only the output's file name is shown,
    // with the date in ISO form.
    FLastDate = last ? last->When.date().toString(Qt::ISODate) : QString();
    FLastFile = last ? QFileInfo(last->Output).fileName() : QString();
    SetActionEnabled(anyUnticked);
    Retranslate();
    setVisible(FCount > 0);
}

void TConvertedBeforeNotice::Retranslate()
{
    // A count of exactly 1 takes the singular text, and any other count takes the plural one,
    // written in the locale's number format.
    const TTextId &text = FCount == 1 ? TextIds::ConvertedBeforeNoticeOne : TextIds::ConvertedBeforeNoticeMany;
    SetText(TTranslatableTexts::Text(text).arg(QLocale().toString(FCount), FLastDate, FLastFile));
    SetActionText(TTranslatableTexts::Text(TextIds::TickConvertedAgain));
}

/*
 * Turns the results of a checked save into the texts the window shows. ConversionStatusText sums
 * what was written over every account and picks the checked or the unchecked line by whether the
 * read-back passed. ReadBackWarningText names each differing account. OFXNotesText lists what an
 * OFX-family file left out. DisplayAmount formats every amount these texts show.
 */
#include "workspace/ReadBackTexts.h"

#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "workspace/TReadBackResult.h"
#include "writers/TOFXFileWriter.h"
#include "writers/TQIFAmountUnits.h"

#include <QLocale>
#include <QStringList>

namespace {

// Exactly 1 takes the singular text without an argument; every other count, 0 included, takes the
// plural text with the count in the user's number format.
QString counted(qint64 count, TTextId one, TTextId many)
{
    return count == 1 ? TTranslatableTexts::Text(one) : TTranslatableTexts::Text(many).arg(QLocale().toString(count));
}

} // namespace

QString ConversionStatusText(const QString &fileName, const TReadBackResult &readBack)
{
    // Totals over every written account; the amount stays in units of the last written place until
    // DisplayAmount formats it.
    qint64 records = 0;
    qint64 total = 0;
    for (const TQIFAccountTotals &account : readBack.Written) {
        records += account.Records;
        total += account.Amount;
    }
    const QString transactions = counted(records, TextIds::TransactionCountOne, TextIds::TransactionCountMany);
    const QString accounts
        = counted(qint64(readBack.Written.size()), TextIds::AccountCountOne, TextIds::AccountCountMany);
    // A failed comparison still reports what was written, only without the total.
    if (!readBack.Passed())
        return TTranslatableTexts::Text(TextIds::StatusConvertedNotChecked).arg(transactions, accounts, fileName);
    return TTranslatableTexts::Text(TextIds::StatusConvertedAndChecked)
        .arg(transactions, accounts, fileName, DisplayAmount(total, readBack.Decimals));
}

QString ReadBackWarningText(const TReadBackResult &readBack)
{
    // When the saved file could not be read, there is nothing to compare, so one general message
    // replaces the per-account lines.
    if (!readBack.FileRead)
        return TTranslatableTexts::Text(TextIds::MessageReadBackFailed);
    QStringList lines;
    for (const size_t index : readBack.DifferingAccounts()) {
        const TQIFAccountTotals &written = readBack.Written[index];
        const TQIFAccountTotals difference = readBack.DifferenceAt(index);
        // An account whose only difference is in its dates gets the dates line alone; the amount
        // shown adds the split-amount difference to the amount difference.
        if (difference.Records != 0 || difference.Amount != 0 || difference.SplitAmount != 0 || difference.Details != 0)
            lines << TTranslatableTexts::Text(TextIds::ReadBackAccountLine)
                         .arg(written.Account, QLocale().toString(written.Records),
                             QLocale().toString(readBack.Read[index].Records),
                             DisplayAmount(difference.Amount + difference.SplitAmount, readBack.Decimals));
        if (difference.WrongDates != 0)
            lines << TTranslatableTexts::Text(TextIds::ReadBackWrongDatesLine)
                         .arg(written.Account, QLocale().toString(difference.WrongDates));
    }
    return TTranslatableTexts::Text(TextIds::MessageReadBackMismatch).arg(lines.join(u'\n'));
}

QString OFXNotesText(const TOFXWriteNotes &notes, TOutputFormat format)
{
    QStringList sentences;
    // Each sentence appears only when its list is not empty, so no lack gives an empty text.
    if (!notes.AccountsWithoutBalance.isEmpty())
        sentences
            << TTranslatableTexts::Text(TextIds::StatusBalanceLeftOut).arg(notes.AccountsWithoutBalance.join(u", "));
    if (!notes.MissingInstitutionFields.isEmpty()) {
        sentences << TTranslatableTexts::Text(TextIds::StatusInstitutionMissing)
                         .arg(notes.MissingInstitutionFields.join(u", "), TOutputFormats::Name(format));
    }
    return sentences.join(u' ');
}

QString DisplayAmount(qint64 units, int decimals)
{
    // With 2 decimals, units of -543210 are read as -5432.10 and formatted with exactly 2 places
    // in the user's locale.
    QString text = QLocale().toString(TQIFAmountUnits::Text(units, decimals).toDouble(), 'f', decimals);
    // Only a leading hyphen is swapped for the minus sign U+2212.
    if (text.startsWith(u'-'))
        text.replace(0, 1, QChar(0x2212));
    return text;
}

#include "readers/TOFXParser.h"

#include "helpers/DayNumber.h"
#include "helpers/FormatSettings.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "readers/TOFXPairCursor.h"
#include "readers/TOFXStatementReader.h"
#include "readers/TOFXTagTable.h"

#include <algorithm>
#include <optional>

namespace {

enum TLoadMode
{
    lmStart = 0,
    lmProgress = 1,
    lmEnd = 2
};

bool reportProgress(const TLoadCallback &loadCallback, int loadMode, int progress)
{
    return !loadCallback || loadCallback(loadMode, progress);
}

struct TBodyStart
{
    QString Line;
    qsizetype Column;
};

// Everything before the body (the SGML header, an XML declaration, the OFX processing
// instruction) is skipped. Letter case matters: "<ofx>" does not start a body.
std::optional<TBodyStart> findBody(TStatementLineReader &lines)
{
    constexpr QLatin1StringView ofxMarker("<OFX>");
    constexpr QLatin1StringView ofcMarker("<OFC>");
    QString line;
    while (lines.Next(line)) {
        qsizetype at = line.indexOf(ofxMarker);
        if (at < 0)
            at = line.indexOf(ofcMarker);
        if (at >= 0)
            return TBodyStart { std::move(line), at + ofxMarker.size() };
    }
    return std::nullopt;
}

// Gives the reader each tag and value of the body; false when the text has no body.
bool readPairs(const TStatementLines &lines, const TLoadCallback &loadCallback, TOFXStatementReader &reader)
{
    TStatementLineReader lineReader(lines);
    std::optional<TBodyStart> body = findBody(lineReader);
    if (!body)
        return false;
    TOFXPairCursor cursor(lineReader, std::move(body->Line), body->Column);
    while (reportProgress(loadCallback, lmProgress, reader.KeptCount()) && cursor.Next())
        reader.Handle(TOFXTagTable::Classify(cursor.Tag()), cursor.Value());
    return true;
}

// Accounts in creation order, each transaction with its memo enhanced, as the caller shows them.
// A false progress result skips the rest of that account only.
void reportAccounts(const std::vector<TParsedAccount *> &accounts, const TLoadCallback &loadCallback,
    const TImportItemCallback &viewCallback)
{
    for (TParsedAccount *account : accounts) {
        // Security lists often follow the statements; names and tickers are filled in now.
        account->PopulateSecurities();
        const std::list<TParsedTransaction *> &transactions = account->Transactions();
        int position = 0;
        for (auto it = transactions.begin(); it != transactions.end();) {
            TParsedTransaction *transaction = *it++;
            transaction->EnhanceMemo();
            if (viewCallback)
                viewCallback(transaction);
            if (!reportProgress(loadCallback, lmProgress, position++))
                break;
        }
    }
}

// A decimal integer with an optional sign; 0 when missing or not a number.
int dateField(QStringView datePart, qsizetype from, qsizetype length)
{
    if (from >= datePart.size())
        return 0;
    const QStringView text = datePart.sliced(from).left(length);
    qsizetype i = 0;
    const bool negative = text[0] == u'-';
    if (text[0] == u'+' || text[0] == u'-')
        ++i;
    if (i == text.size())
        return 0;
    int value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return 0;
        value = value * 10 + (text[i].unicode() - u'0');
    }
    return negative ? -value : value;
}

// The fraction of a second, from its dot on, read as a decimal number in the system's form: a
// comma decimal separator cannot read ".250" and gives 0. Truncated to whole milliseconds.
int milliseconds(QStringView fraction)
{
    if (FormatSettings().DecimalSeparator != u'.' || fraction.size() < 2)
        return 0;
    int value = 0;
    for (qsizetype i = 1; i < fraction.size(); ++i) {
        if (fraction[i] < u'0' || fraction[i] > u'9')
            return 0;
        if (i <= 3)
            value = value * 10 + (fraction[i].unicode() - u'0');
    }
    for (qsizetype i = fraction.size(); i <= 3; ++i)
        value *= 10;
    return value;
}

constexpr double MillisecondsPerDay = 86400000.0;

} // namespace

int TOFXParser::ParseStrings(
    const TStatementLines &lines, const TLoadCallback &loadCallback, const TImportItemCallback &viewCallback)
{
    reportProgress(loadCallback, lmStart, 0);
    TOFXStatementReader reader;
    try {
        if (readPairs(lines, loadCallback, reader))
            reportAccounts(reader.Accounts(), loadCallback, viewCallback);
    } catch (...) {
        reader.Finish();
        reportProgress(loadCallback, lmEnd, 0);
        throw;
    }
    reader.Finish();
    reportProgress(loadCallback, lmEnd, 0);
    return reader.KeptCount();
}

void TOFXParser::ReadEach(const TStatementLines &lines, const TImportItemCallback &handOver)
{
    TOFXStatementReader reader(handOver);
    try {
        readPairs(lines, {}, reader);
    } catch (...) {
        reader.Finish();
        throw;
    }
    reader.Finish();
}

double TOFXParser::OFXStrToDate(QStringView text)
{
    QStringView datePart(text.begin(), std::find(text.begin(), text.end(), u'['));
    int millisecond = 0;
    if (const auto dot = std::find(datePart.begin(), datePart.end(), u'.'); dot != datePart.end()) {
        millisecond = milliseconds(QStringView(dot, datePart.end()));
        datePart = QStringView(datePart.begin(), dot);
    }
    const int year = dateField(datePart, 0, 4);
    const int month = dateField(datePart, 4, 2);
    const int day = dateField(datePart, 6, 2);
    const int hour = dateField(datePart, 8, 2);
    const int minute = dateField(datePart, 10, 2);
    const int second = dateField(datePart, 12, 2);
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day)
        || !QTime::isValid(hour, minute, second, millisecond))
        return NoDate;
    return DayNumberFromDate(QDate(year, month, day))
        + QTime(hour, minute, second, millisecond).msecsSinceStartOfDay() / MillisecondsPerDay;
}

/*
 * Formats single transaction fields as OFX text: a type checked against a fixed table and the
 * amount's sign, YYYYMMDD dates, amounts and numbers with a dot and trimmed decimals, and a payee
 * split between NAME and memo. These run once per transaction, so the type lookup, the date and
 * the whole-cent path build no intermediate strings.
 */
#include "writers/TOFXTransactionFields.h"

#include "helpers/DayNumber.h"
#include "model/TParsedTransaction.h"
#include "writers/TDecimalText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// Which sign of amount a type stands for; Either accepts both.
enum class TSide : std::uint8_t
{
    In,
    Out,
    Either
};

struct TTypeSide
{
    std::string_view Type;
    TSide Side;
};

constexpr std::array<TTypeSide, 18> TransactionTypes { {
    { "CREDIT", TSide::In },
    { "DEBIT", TSide::Out },
    { "INT", TSide::In },
    { "DIV", TSide::In },
    { "FEE", TSide::Out },
    { "SRVCHG", TSide::Out },
    { "DEP", TSide::In },
    { "ATM", TSide::Either },
    { "POS", TSide::Either },
    { "XFER", TSide::Either },
    { "CHECK", TSide::Out },
    { "PAYMENT", TSide::Out },
    { "CASH", TSide::Either },
    { "DIRECTDEP", TSide::In },
    { "DIRECTDEBIT", TSide::Out },
    { "REPEATPMT", TSide::Out },
    { "HOLD", TSide::Either },
    { "OTHER", TSide::Either },
} };

} // namespace

std::string_view TOFXTransactionFields::TransactionType(QStringView statedType, double amount)
{
    // Compared in place: a million transactions must not make a million upper-cased copies.
    const QStringView stated = statedType.trimmed();
    for (const TTypeSide &type : TransactionTypes) {
        // An empty stated type matches no entry and falls through to DEBIT or CREDIT by sign.
        if (stated.isEmpty()
            || stated.compare(QLatin1StringView(type.Type.data(), qsizetype(type.Type.size())), Qt::CaseInsensitive)
                != 0)
            continue;
        // A zero amount agrees with any type. Example: stated "fee" with amount 12.50 matches FEE,
        // which is Out, but the amount is positive, so the loop breaks and CREDIT is returned.
        const bool agrees = type.Side == TSide::Either || amount == 0 || (type.Side == TSide::In) == (amount > 0);
        if (agrees)
            return type.Type;
        break;
    }
    return amount < 0 ? std::string_view("DEBIT") : std::string_view("CREDIT");
}

std::string TOFXTransactionFields::DateText(double dayNumber)
{
    // By hand: a million dates through QDate::toString would cost more than the rest of a record.
    static const TCivilDate NoDateDate = *CivilDateFromDayNumber(NoDate);
    // A day number with no civil date is written as the date of NoDate.
    auto [year, month, day] = CivilDateFromDayNumber(dayNumber).value_or(NoDateDate);
    std::string text(8, '0');
    // The year is written from right to left into four places, so year 25 gives 0025.
    for (int i = 3; i >= 0; --i, year /= 10)
        text[std::size_t(i)] = char('0' + year % 10);
    text[4] = char('0' + month / 10);
    text[5] = char('0' + month % 10);
    text[6] = char('0' + day / 10);
    text[7] = char('0' + day % 10);
    return text;
}

std::string TOFXTransactionFields::AmountText(double value)
{
    // Nearly every amount is whole cents: those are written straight from the integer. Up to
    // 15 digits, as TDecimalText reads a value.
    constexpr double MaxWholeCents = 1e15;
    const double magnitude = std::fabs(value);
    const double cents = std::nearbyint(magnitude * 100);
    // NaN fails the comparison and goes to NumberText. Example: 12.345 rounds to 1235 cents, but
    // 12.35 is not 12.345, so the value is written with two to four places instead.
    if (!(cents < MaxWholeCents && cents / 100 == magnitude))
        return NumberText(value, 2, 4);
    const auto wholeCents = std::uint64_t(cents);
    std::array<char, 24> text;
    char *out = text.data();
    // A negative value that rounds to zero cents gets no sign; -7.5 gives 750 cents and "-7.50".
    if (value < 0 && wholeCents != 0)
        *out++ = '-';
    out = std::to_chars(out, text.data() + text.size(), wholeCents / 100).ptr;
    *out++ = '.';
    *out++ = char('0' + wholeCents % 100 / 10);
    *out++ = char('0' + wholeCents % 10);
    return std::string(text.data(), out);
}

std::string TOFXTransactionFields::NumberText(double value, int minDecimals, int maxDecimals)
{
    const TDecimalText::TChars chars = TDecimalText::Chars(value, maxDecimals, u'.');
    std::string text;
    text.reserve(std::size_t(chars.size()));
    for (const QChar c : chars)
        text.push_back(char(c.unicode()));
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return text;
    std::size_t end = text.size();
    // With minDecimals 2, "3.1000" trims to "3.10"; with 0, "3.0000" trims to "3.", and the bare
    // point is then dropped.
    while (end > point + 1 + std::size_t(minDecimals) && text[end - 1] == '0')
        --end;
    if (end == point + 1)
        --end;
    text.resize(end);
    return text;
}

TOFXTransactionFields::TNameAndMemo TOFXTransactionFields::NameAndMemo(const QString &payee, const QString &memo)
{
    if (payee.size() <= NameLength)
        return { payee, memo };
    // Example: a 40-character payee keeps its first 32 characters for NAME, and its last 8,
    // trimmed, go in front of the memo with a space between.
    qsizetype cut = NameLength;
    // A character outside the basic plane is two code units: it stays whole in the memo.
    if (payee[cut - 1].isHighSurrogate())
        --cut;
    const QStringView rest = QStringView(payee).sliced(cut).trimmed();
    QString joined;
    joined.reserve(rest.size() + 1 + memo.size());
    joined.append(rest);
    if (!memo.isEmpty())
        joined.append(u' ').append(memo);
    // Both halves are trimmed, so NAME can come out shorter than 32 characters.
    return { QStringView(payee).first(cut).trimmed(), memo, std::move(joined) };
}

const QString &TOFXTransactionFields::Payee(const TParsedTransaction &transaction)
{
    // An empty mapped payee is taken to mean that none was mapped.
    return transaction.MappedPayee().isEmpty() ? transaction.Payee() : transaction.MappedPayee();
}

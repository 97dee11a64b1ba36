/*
 * Builds an OFX bank statement as one std::string. TRandom supplies every pseudo-random choice,
 * TWriter appends lines with the form's line ending, indentation and end tags, and Generate writes
 * the fixed sign-on and account aggregates and then one STMTTRN per transaction. The draws happen
 * in a fixed order for each transaction, so the same form, count and seed always give the same
 * text, and any added or moved draw changes everything after it. Dates follow the transaction
 * index at thirty per day, and the ledger balance is the running sum of the amounts written.
 */
#pragma once

#include <cstdint>
#include <string>

// Writes a realistic bank statement of N transactions in the OFX SGML form (header lines,
// elements without end tags, CR LF) or the XML form (declaration, processing instruction,
// every element closed, indented). The content is pseudo-random but the same for the same
// arguments, so benchmark runs compare.
enum class TOfxForm
{
    Sgml,
    Xml
};

namespace OfxStatementGenerator {

namespace Detail {

// A small linear congruential generator: reproducible on every platform.
class TRandom
{
public:
    // The seed is put through one multiply-and-add step, so nearby seeds such as 0 and 1 do not
    // start from nearby states.
    explicit TRandom(std::uint64_t seed)
        : FState(seed * 6364136223846793005ull + 1442695040888963407ull)
    {
    }
    std::uint32_t Next(std::uint32_t bound)
    {
        FState = FState * 6364136223846793005ull + 1442695040888963407ull;
        // The state wraps modulo 2^64 as unsigned arithmetic. Shifting by 33 keeps its top 31
        // bits, which are then reduced modulo bound, so bound must be nonzero.
        return std::uint32_t(FState >> 33) % bound;
    }

private:
    std::uint64_t FState;
};

// Outgoing decides both the minus sign on TRNAMT and the smaller amount range in Generate.
struct TKind
{
    const char *Type;
    bool Outgoing;
};

// The first five kinds take money out and the last five bring it in, so about half the
// transactions are debits.
constexpr TKind Kinds[] = { { "DEBIT", true }, { "POS", true }, { "CHECK", true }, { "ATM", true }, { "FEE", true },
    { "CREDIT", false }, { "DEP", false }, { "XFER", false }, { "INT", false }, { "DIRECTDEP", false } };

// Ampersands are already written as the &amp; entity, because Element copies values verbatim into
// both forms.
constexpr const char *Payees[] = {
    "AMAZON MKTPLACE PMTS",
    "WHOLEFDS MKT 10234",
    "SHELL OIL 5744291",
    "AT&amp;T WIRELESS",
    "POS PURCHASE",
    "NETFLIX.COM",
    "COSTCO WHSE #0412",
    "PAYROLL ACME CORP",
    "TRANSFER FROM SAVINGS",
    "STARBUCKS STORE 04567",
    "CITY OF SPRINGFIELD UT",
    "B&amp;H PHOTO 800-606",
    "DEBIT CARD PURCHASE",
    "INTEREST PAID",
    "MONTHLY SERVICE FEE",
    "UBER   TRIP HELP.UBER.COM",
    "TRADER JOE'S #552",
    "CVS/PHARMACY #08812",
    "DELTA AIR 0062341",
    "VENMO PAYMENT 1023",
};

// Three of the eight entries are empty, and an empty draw writes no MEMO element, so about three
// transactions in eight have no memo.
constexpr const char *Memos[] = {
    "",
    "",
    "Card ending 4417",
    "GROCERY STORE 22 SPRINGFIELD",
    "RECURRING PAYMENT AUTHORIZED ON 01/12",
    "ONLINE TRANSFER REF #IB0TQ8L2",
    "COFFEE SHOP 12",
    "",
};

struct TWriter
{
    // Form decides line endings, indentation and whether elements get end tags. Depth counts the
    // aggregates that are open.
    TOfxForm Form;
    std::string Text;
    int Depth = 0;

    // Indentation is two spaces per open aggregate and appears only in the XML form. SGML lines
    // end in CR LF, XML lines in LF.
    void Line(const std::string &content)
    {
        if (Form == TOfxForm::Xml)
            Text.append(std::size_t(Depth) * 2, ' ');
        Text += content;
        Text += Form == TOfxForm::Sgml ? "\r\n" : "\n";
    }
    void Open(const char *aggregate)
    {
        Line(std::string("<") + aggregate + ">");
        ++Depth;
    }
    // Depth drops before the line is written, so a closing tag lines up with its opening tag.
    void Close(const char *aggregate)
    {
        --Depth;
        Line(std::string("</") + aggregate + ">");
    }
    // In SGML the element is left without an end tag, while aggregates opened with Open are still
    // closed in both forms.
    void Element(const char *name, const std::string &value)
    {
        std::string line = std::string("<") + name + ">" + value;
        if (Form == TOfxForm::Xml)
            line += std::string("</") + name + ">";
        Line(line);
    }
};

// Only the last two decimal digits are kept: 7 gives "07" and 123 gives "23".
inline std::string TwoDigits(unsigned value)
{
    return std::string(1, char('0' + value / 10 % 10)) + char('0' + value % 10);
}

// Consecutive days from 1 January 2020, about 30 transactions a day.
inline std::string OfxDate(int index, std::uint32_t secondsOfDay)
{
    static constexpr int DaysInMonth[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // For example, index 1830 gives day 61. 2020 is a leap year, so January takes 31 days and
    // leaves 30, February takes 29 and leaves 1, which makes the date March 2.
    int day = index / 30;
    int year = 2020;
    for (;;) {
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        const int yearDays = leap ? 366 : 365;
        if (day < yearDays)
            break;
        day -= yearDays;
        ++year;
    }
    int month = 0;
    for (;; ++month) {
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        const int length = DaysInMonth[month] + (month == 1 && leap ? 1 : 0);
        if (day < length)
            break;
        day -= length;
    }
    // Index 1830 with 30600 seconds gives "20200302083000.000[-5:EST]": 30600/3600 is 8 hours and
    // 510%60 is 30 minutes.
    return std::to_string(year) + TwoDigits(unsigned(month + 1)) + TwoDigits(unsigned(day + 1))
        + TwoDigits(secondsOfDay / 3600) + TwoDigits(secondsOfDay / 60 % 60) + TwoDigits(secondsOfDay % 60)
        + ".000[-5:EST]";
}

inline std::string Amount(std::uint64_t cents, bool negative)
{
    // The sign is passed apart from the magnitude: 12345 cents with negative set gives "-123.45".
    return (negative ? "-" : "") + std::to_string(cents / 100) + "." + TwoDigits(unsigned(cents % 100));
}

} // namespace Detail

inline std::string Generate(TOfxForm form, int count, std::uint64_t seed = 1)
{
    using namespace Detail;
    TRandom random(seed);
    TWriter out { form, {} };
    // The reserve is a per-transaction size estimate for each form plus room for the header and
    // fixed aggregates. It only avoids regrowth and does not limit the length.
    out.Text.reserve(std::size_t(count) * (form == TOfxForm::Sgml ? 230 : 330) + 2048);

    if (form == TOfxForm::Sgml) {
        // The empty last entry writes the blank line that ends the SGML header block.
        for (const char *header : { "OFXHEADER:100", "DATA:OFXSGML", "VERSION:102", "SECURITY:NONE", "ENCODING:USASCII",
                 "CHARSET:1252", "COMPRESSION:NONE", "OLDFILEUID:NONE", "NEWFILEUID:NONE", "" })
            out.Line(header);
    } else {
        out.Line("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>");
        out.Line("<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" "
                 "NEWFILEUID=\"NONE\"?>");
    }
    out.Open("OFX");
    out.Open("SIGNONMSGSRSV1");
    out.Open("SONRS");
    out.Open("STATUS");
    out.Element("CODE", "0");
    out.Element("SEVERITY", "INFO");
    out.Close("STATUS");
    // count/30 is the day of the last transaction or the day after it, so the server date never
    // falls before any posting.
    out.Element("DTSERVER", OfxDate(count, 43200));
    out.Element("LANGUAGE", "ENG");
    out.Close("SONRS");
    out.Close("SIGNONMSGSRSV1");
    out.Open("BANKMSGSRSV1");
    out.Open("STMTTRNRS");
    out.Element("TRNUID", "1001");
    out.Open("STATUS");
    out.Element("CODE", "0");
    out.Element("SEVERITY", "INFO");
    out.Close("STATUS");
    out.Open("STMTRS");
    out.Element("CURDEF", "USD");
    out.Open("BANKACCTFROM");
    out.Element("BANKID", "121000248");
    out.Element("ACCTID", "4417000123");
    out.Element("ACCTTYPE", "CHECKING");
    out.Close("BANKACCTFROM");
    out.Open("BANKTRANLIST");
    out.Element("DTSTART", OfxDate(0, 0));
    out.Element("DTEND", OfxDate(count, 0));

    long long balanceCents = 0;
    for (int i = 0; i < count; ++i) {
        // The kind is drawn first, because it decides the amount range, the sign and whether a
        // CHECKNUM follows.
        const TKind &kind = Kinds[random.Next(std::size(Kinds))];
        // Outgoing amounts run from 0.01 to 250.00 and incoming ones from 0.01 to 4000.00.
        const std::uint32_t cents = 1 + random.Next(kind.Outgoing ? 25000 : 400000);
        balanceCents += kind.Outgoing ? -(long long)cents : (long long)cents;
        out.Open("STMTTRN");
        out.Element("TRNTYPE", kind.Type);
        // Posting times run from 28800 to 64799 seconds of the day, that is 08:00:00 to 17:59:59.
        out.Element("DTPOSTED", OfxDate(i, 28800 + random.Next(36000)));
        // The draw is made for every transaction. The user date is midnight of index i-1, which is
        // the posting day itself unless i starts a new day of thirty.
        if (random.Next(4) == 0)
            out.Element("DTUSER", OfxDate(i > 0 ? i - 1 : 0, 0));
        out.Element("TRNAMT", Amount(cents, kind.Outgoing));
        // FITID stays unique and keeps nine digits after "2020" while i is below 900,000,000.
        out.Element("FITID", "2020" + std::to_string(100000000 + i));
        // Only "CHECK" starts with C then H. "CREDIT" fails on the second letter.
        if (kind.Type[0] == 'C' && kind.Type[1] == 'H')
            out.Element("CHECKNUM", std::to_string(1000 + i % 9000));
        out.Element("NAME", Payees[random.Next(std::size(Payees))]);
        // The memo is always drawn, even when it turns out empty, so the draws that follow stay in
        // step.
        if (const char *memo = Memos[random.Next(std::size(Memos))]; *memo)
            out.Element("MEMO", memo);
        out.Close("STMTTRN");
    }

    out.Close("BANKTRANLIST");
    out.Open("LEDGERBAL");
    // The magnitude is taken from balanceCents before formatting, because Amount takes an unsigned
    // value and writes the sign itself.
    out.Element("BALAMT", Amount(std::uint64_t(balanceCents < 0 ? -balanceCents : balanceCents), balanceCents < 0));
    out.Element("DTASOF", OfxDate(count, 0));
    out.Close("LEDGERBAL");
    out.Close("STMTRS");
    out.Close("STMTTRNRS");
    out.Close("BANKMSGSRSV1");
    out.Close("OFX");
    // Moving hands the buffer to the caller without copying a text that can run to hundreds of
    // megabytes.
    return std::move(out.Text);
}

} // namespace OfxStatementGenerator

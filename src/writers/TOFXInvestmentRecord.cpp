/*
 * Turns one investment-statement transaction into OFX markup by sorting it, from its action text
 * and whether it names a security, into a trade, an income or reinvest record, or a cash record.
 * Write calls kindOf once and hands off to one writer. Trades and income records share
 * writeInvestmentTransaction for the INVTRAN block and writeSecurityId for SECID, so their
 * children come in a fixed order. IsCashTransaction uses the same sorting, so a caller can place
 * cash records after the others. All bytes go to the caller's TOFXMarkup, and no state is kept
 * between calls.
 */
#include "writers/TOFXInvestmentRecord.h"

#include "model/TParsedTransaction.h"
#include "writers/TOFXMarkup.h"
#include "writers/TOFXTransactionFields.h"

namespace {

// SecurityId cuts a ticker or name to this many characters when the statement gives no ID of its
// own.
constexpr qsizetype UniqueIdLength = 32;

enum class TAggregate : std::uint8_t
{
    Buy,
    Sell,
    Income,
    Reinvest,
    Cash
};

struct TKind
{
    TAggregate Aggregate;
    // BUYSTOCK, SELLMF...; empty for income and cash.
    std::string_view Name;
};

// A transaction with no security ID and only a blank name is cash whatever its action. The action
// is trimmed and upper-cased before the checks, so " buymf " becomes "BUYMF", which gives Buy with
// the name "BUYMF". "BUYX" and "SELLX" fall through every test and end as Cash.
TKind kindOf(const TParsedTransaction &transaction)
{
    if (!TOFXInvestmentRecord::HasSecurity(transaction))
        return { TAggregate::Cash, {} };
    const QString action = transaction.InvestmentAction().trimmed().toUpper();
    // Only an "MF" suffix picks the mutual-fund element; every other buy or sell is written as
    // stock.
    const bool mutualFund = action.endsWith(QLatin1StringView("MF"));
    if (action.startsWith(QLatin1StringView("BUY")) && action != QLatin1StringView("BUYX"))
        return { TAggregate::Buy, mutualFund ? "BUYMF" : "BUYSTOCK" };
    if (action.startsWith(QLatin1StringView("SELL")) && action != QLatin1StringView("SELLX"))
        return { TAggregate::Sell, mutualFund ? "SELLMF" : "SELLSTOCK" };
    // These are prefix tests, so "DIVIDEND" also counts as income, while "INT" alone does not.
    if (action == QLatin1StringView("INCOME") || action.startsWith(QLatin1StringView("DIV"))
        || action.startsWith(QLatin1StringView("INTINC")))
        return { TAggregate::Income, {} };
    if (action == QLatin1StringView("REINVEST") || action.startsWith(QLatin1StringView("REINV")))
        return { TAggregate::Reinvest, {} };
    return { TAggregate::Cash, {} };
}

void writeInvestmentTransaction(const TParsedTransaction &transaction, QStringView fitId, TOFXMarkup &markup)
{
    markup.Open("INVTRAN");
    markup.Leaf("FITID", fitId);
    markup.AsciiLeaf("DTTRADE", TOFXTransactionFields::DateText(transaction.Date()));
    const QString &payee = TOFXTransactionFields::Payee(transaction);
    // The payee stands in for an empty memo, and MEMO is left out only when both are empty.
    const QString memo = transaction.Memo().isEmpty() ? payee : transaction.Memo();
    if (!memo.isEmpty())
        markup.Leaf("MEMO", memo);
    markup.Close("INVTRAN");
}

void writeSecurityId(const TParsedTransaction &transaction, TOFXMarkup &markup)
{
    TOFXInvestmentRecord::WriteSecurityId(TOFXInvestmentRecord::SecurityId(transaction), markup);
}

void writeTrade(const TParsedTransaction &transaction, QStringView fitId, const TKind &kind, TOFXMarkup &markup)
{
    const bool buy = kind.Aggregate == TAggregate::Buy;
    markup.Open(kind.Name);
    markup.Open(buy ? "INVBUY" : "INVSELL");
    writeInvestmentTransaction(transaction, fitId, markup);
    writeSecurityId(transaction, markup);
    markup.AsciiLeaf("UNITS", TOFXTransactionFields::NumberText(transaction.Quantity(), 0, 6));
    markup.AsciiLeaf("UNITPRICE", TOFXTransactionFields::NumberText(transaction.Price(), 0, 6));
    // A zero commission is omitted rather than written as 0.
    if (transaction.Commission() != 0)
        markup.AsciiLeaf("COMMISSION", TOFXTransactionFields::NumberText(transaction.Commission(), 2, 6));
    markup.AsciiLeaf("TOTAL", TOFXTransactionFields::AmountText(transaction.Amount()));
    markup.AsciiLeaf("SUBACCTSEC", "CASH");
    markup.AsciiLeaf("SUBACCTFUND", "CASH");
    markup.Close(buy ? "INVBUY" : "INVSELL");
    // BUYTYPE or SELLTYPE follows the closed INVBUY or INVSELL but stays inside the kind element.
    markup.AsciiLeaf(buy ? "BUYTYPE" : "SELLTYPE", buy ? "BUY" : "SELL");
    markup.Close(kind.Name);
}

void writeIncome(const TParsedTransaction &transaction, QStringView fitId, bool reinvested, TOFXMarkup &markup)
{
    const std::string_view aggregate = reinvested ? "REINVEST" : "INCOME";
    markup.Open(aggregate);
    writeInvestmentTransaction(transaction, fitId, markup);
    writeSecurityId(transaction, markup);
    // Only an action that starts with "INT" is interest. "INTINC" gives INTEREST, while "INCOME",
    // "DIV" and "REINVEST" all give DIV.
    const bool interest = transaction.InvestmentAction().trimmed().toUpper().startsWith(QLatin1StringView("INT"));
    markup.AsciiLeaf("INCOMETYPE", interest ? "INTEREST" : "DIV");
    markup.AsciiLeaf("TOTAL", TOFXTransactionFields::AmountText(transaction.Amount()));
    markup.AsciiLeaf("SUBACCTSEC", "CASH");
    // A reinvestment records the units bought and their price in place of SUBACCTFUND.
    if (reinvested) {
        markup.AsciiLeaf("UNITS", TOFXTransactionFields::NumberText(transaction.Quantity(), 0, 6));
        markup.AsciiLeaf("UNITPRICE", TOFXTransactionFields::NumberText(transaction.Price(), 0, 6));
    } else {
        markup.AsciiLeaf("SUBACCTFUND", "CASH");
    }
    markup.Close(aggregate);
}

void writeCash(const TParsedTransaction &transaction, QStringView fitId, TOFXMarkup &markup)
{
    const double amount = transaction.Amount();
    markup.Open("INVBANKTRAN");
    markup.Open("STMTTRN");
    markup.AsciiLeaf("TRNTYPE", TOFXTransactionFields::TransactionType(transaction.TransType(), amount));
    markup.AsciiLeaf("DTPOSTED", TOFXTransactionFields::DateText(transaction.Date()));
    markup.AsciiLeaf("TRNAMT", TOFXTransactionFields::AmountText(amount));
    markup.Leaf("FITID", fitId);
    QString memo = transaction.Memo();
    // The security's name goes in front of the memo, so a name "ACME" with a memo "fee" becomes
    // "ACME fee". This is how a "BUYX" record, which is written as cash, keeps its security.
    if (!transaction.SecurityName().isEmpty())
        memo = memo.isEmpty() ? transaction.SecurityName() : transaction.SecurityName() + u' ' + memo;
    const TOFXTransactionFields::TNameAndMemo texts
        = TOFXTransactionFields::NameAndMemo(TOFXTransactionFields::Payee(transaction), memo);
    if (!texts.Name().isEmpty())
        markup.Leaf("NAME", texts.Name());
    if (!texts.Memo().isEmpty())
        markup.Leaf("MEMO", texts.Memo());
    markup.Close("STMTTRN");
    markup.AsciiLeaf("SUBACCTFUND", "CASH");
    markup.Close("INVBANKTRAN");
}

} // namespace

bool TOFXInvestmentRecord::IsCashTransaction(const TParsedTransaction &transaction)
{
    // This is true for records with no security and for actions that no other kind matches.
    return kindOf(transaction).Aggregate == TAggregate::Cash;
}

bool TOFXInvestmentRecord::HasSecurity(const TParsedTransaction &transaction)
{
    return !transaction.SecurityID().isEmpty() || !transaction.SecurityName().trimmed().isEmpty();
}

TOFXInvestmentRecord::TSecurityId TOFXInvestmentRecord::SecurityId(const TParsedTransaction &transaction)
{
    // The statement's own ID is used with its type, or with "OTHER" when no type is given.
    if (!transaction.SecurityID().isEmpty()) {
        const QString &type = transaction.SecurityType();
        return { transaction.SecurityID(), type.isEmpty() ? QStringLiteral("OTHER") : type };
    }
    // The ticker is preferred over the name. The chosen text is trimmed and cut to UniqueIdLength,
    // so " Long Fund " becomes "Long Fund".
    const QString &name = transaction.Ticker().isEmpty() ? transaction.SecurityName() : transaction.Ticker();
    return { name.trimmed().left(UniqueIdLength), QStringLiteral("OTHER") };
}

void TOFXInvestmentRecord::WriteSecurityId(const TSecurityId &id, TOFXMarkup &markup)
{
    markup.Open("SECID");
    markup.Leaf("UNIQUEID", id.UniqueId);
    markup.Leaf("UNIQUEIDTYPE", id.Type);
    markup.Close("SECID");
}

void TOFXInvestmentRecord::Write(const TParsedTransaction &transaction, QStringView fitId, TOFXMarkup &markup)
{
    const TKind kind = kindOf(transaction);
    // Every TAggregate value has a case and each case returns, so exactly one record is written
    // per call.
    switch (kind.Aggregate) {
    case TAggregate::Buy:
    case TAggregate::Sell:
        writeTrade(transaction, fitId, kind, markup);
        return;
    case TAggregate::Income:
    case TAggregate::Reinvest:
        writeIncome(transaction, fitId, kind.Aggregate == TAggregate::Reinvest, markup);
        return;
    case TAggregate::Cash:
        writeCash(transaction, fitId, markup);
        return;
    }
}

/*
 * Writes transactions as an OFX file, in SGML 1.0.2 or XML 2.2.0 form, and passes the bytes in
 * pieces to a caller's write function. Write builds a statement plan, picks the charset and writes
 * the header. writeFile then writes the signon, each statement grouped into message sets by kind,
 * and the security list, all inside one OFX element. TStatementWriter writes each statement and,
 * when asked, tallies what it wrote. Notes go to the caller's notes or to a local set, and the
 * markup is flushed even after a failed body.
 */
#include "writers/TOFXFileWriter.h"

#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "model/TransactionPrefetch.h"
#include "writers/TOFXInvestmentRecord.h"
#include "writers/TOFXMarkup.h"
#include "writers/TOFXStatementPlan.h"
#include "writers/TOFXTransactionFields.h"
#include "writers/TOFXTransactionIds.h"
#include "writers/TQIFAccountHeader.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <ranges>

namespace {

using TKind = TOFXStatementPlan::TKind;
using TStatement = TOFXStatementPlan::TStatement;
using F = TOFXTransactionFields;

// AccountId cuts account IDs to this many characters.
constexpr qsizetype AccountIdLength = 22;

// Code page 1252 is what importers of the OFX 1.0.2 era read; a file with a character it
// cannot hold is written in UTF-8 instead, and says so in its header.
TOFXMarkup::TCharset chooseCharset(const TOFXStatementPlan &plan, const TOFXOutputOptions &options)
{
    // XML 2.2.0 is always UTF-8. Otherwise any text that code page 1252 cannot hold switches the
    // whole file to UTF-8: transaction texts as the plan reports them, the institution name, the
    // default label or an account name.
    if (options.EffectiveVersion() == TOFXVersion::Xml220 || !plan.TextsFitWindows1252())
        return TOFXMarkup::TCharset::Utf8;
    const auto fits = [](QStringView text) { return TOFXMarkup::FitsWindows1252(text); };
    for (const QString &text : { options.Institution.Org, options.DefaultAccountLabel }) {
        if (!fits(text))
            return TOFXMarkup::TCharset::Utf8;
    }
    for (const TStatement &statement : plan.Statements()) {
        if (statement.Account && !fits(statement.Account->AccountName()))
            return TOFXMarkup::TCharset::Utf8;
    }
    return TOFXMarkup::TCharset::Windows1252;
}

void writeHeader(TOFXMarkup &markup, TOFXVersion version, TOFXMarkup::TCharset charset)
{
    if (version == TOFXVersion::Xml220) {
        markup.Raw("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
                   "<?OFX OFXHEADER=\"200\" VERSION=\"220\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" "
                   "NEWFILEUID=\"NONE\"?>\r\n");
        return;
    }
    // The SGML header lines end in CRLF, and a blank line separates them from the body. The
    // ENCODING and CHARSET pair follows the charset chosen for the whole file.
    markup.Raw("OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\n");
    markup.Raw(charset == TOFXMarkup::TCharset::Utf8 ? "ENCODING:UTF-8\r\nCHARSET:NONE\r\n"
                                                     : "ENCODING:USASCII\r\nCHARSET:1252\r\n");
    markup.Raw("COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n");
}

void writeStatus(TOFXMarkup &markup)
{
    markup.Open("STATUS");
    markup.AsciiLeaf("CODE", "0");
    markup.AsciiLeaf("SEVERITY", "INFO");
    markup.Close("STATUS");
}

void writeSignon(TOFXMarkup &markup, const TOFXOutputOptions &options, TOFXWriteNotes &notes)
{
    // A valid WrittenAt makes DTSERVER repeatable; otherwise the current time is used. The time is
    // written in UTC as fourteen digits, year down to second, followed by "[0:GMT]".
    const QDateTime now = options.WrittenAt.isValid() ? options.WrittenAt : QDateTime::currentDateTimeUtc();
    markup.Open("SIGNONMSGSRSV1");
    markup.Open("SONRS");
    writeStatus(markup);
    markup.AsciiLeaf("DTSERVER", now.toUTC().toString(u"yyyyMMddHHmmss").toStdString() + "[0:GMT]");
    markup.AsciiLeaf("LANGUAGE", "ENG");
    // Institution fields are written only for the OFX-family formats other than plain Ofx. For
    // those formats, each empty INTU.BID, ORG or FID is also noted, even when the FI aggregate is
    // left out.
    if (TOutputFormats::IsOfxFamily(options.Format) && options.Format != TOutputFormat::Ofx) {
        const TOFXInstitution &institution = options.Institution;
        if (!institution.Org.isEmpty() || !institution.Fid.isEmpty()) {
            markup.Open("FI");
            if (!institution.Org.isEmpty())
                markup.Leaf("ORG", institution.Org);
            if (!institution.Fid.isEmpty())
                markup.Leaf("FID", institution.Fid);
            markup.Close("FI");
        }
        if (!institution.IntuBid.isEmpty())
            markup.Leaf("INTU.BID", institution.IntuBid);
        for (const auto &[value, field] : { std::pair { &institution.IntuBid, "INTU.BID" },
                 std::pair { &institution.Org, "ORG" }, std::pair { &institution.Fid, "FID" } }) {
            if (value->isEmpty())
                notes.MissingInstitutionFields << QString::fromLatin1(field);
        }
    }
    markup.Close("SONRS");
    markup.Close("SIGNONMSGSRSV1");
}

std::string_view bankAccountType(const TParsedAccount *account)
{
    // The account's raw type wins when, after trimming and upper-casing, it names one of these
    // types. Otherwise the parsed type decides, and any other type, or a null account, counts as
    // CHECKING.
    static constexpr std::string_view OfxTypes[] = { "CHECKING", "SAVINGS", "MONEYMRKT", "CREDITLINE", "CD" };
    if (!account)
        return "CHECKING";
    const QString raw = account->AccountRawType().trimmed().toUpper();
    for (const std::string_view type : OfxTypes) {
        if (raw == QLatin1StringView(type.data(), qsizetype(type.size())))
            return type;
    }
    if (account->AccountType() == TParsedAccount::atSavings)
        return "SAVINGS";
    if (account->AccountType() == TParsedAccount::atCreditLine)
        return "CREDITLINE";
    return "CHECKING";
}

// Writes one statement at a time into the shared markup. When FWritten is set, it gets one entry
// per statement, which count fills in as the transactions are written.
class TStatementWriter
{
public:
    TStatementWriter(TOFXMarkup &markup, const TOFXOutputOptions &options, TOFXWriteNotes &notes,
        std::vector<TOFXWrittenStatement> *written)
        : FMarkup(markup)
        , FOptions(options)
        , FNotes(notes)
        , FWritten(written)
    {
    }

    // False when the file could not take the bytes.
    bool Write(const TStatement &statement, int transactionUid)
    {
        // The tally entry is pushed before any transaction is written, so count can always add to
        // this statement's entry through back().
        const QString accountId = TOFXFileWriter::AccountId(statement.Account, FOptions.DefaultAccountLabel);
        if (FWritten)
            FWritten->push_back({ accountId, 0, 0, 0 });
        const bool investment = statement.Kind == TKind::Investment;
        const bool card = statement.Kind == TKind::Card;
        // The statement kind picks the response element and the body element. Investment
        // statements also carry a DTASOF set to the statement's end.
        const std::string_view response = investment ? "INVSTMTTRNRS" : card ? "CCSTMTTRNRS" : "STMTTRNRS";
        const std::string_view body = investment ? "INVSTMTRS" : card ? "CCSTMTRS" : "STMTRS";
        FMarkup.Open(response);
        FMarkup.AsciiLeaf("TRNUID", std::to_string(transactionUid));
        writeStatus(FMarkup);
        FMarkup.Open(body);
        if (investment)
            FMarkup.AsciiLeaf("DTASOF", F::DateText(statement.End));
        // The account's own currency is used when it has one, else the default currency from the
        // options.
        const QString currency = statement.Account && !statement.Account->Currency().isEmpty()
            ? statement.Account->Currency()
            : FOptions.DefaultCurrency;
        FMarkup.Leaf("CURDEF", currency);
        writeAccount(statement, accountId);
        const std::string_view list = investment ? "INVTRANLIST" : "BANKTRANLIST";
        FMarkup.Open(list);
        FMarkup.AsciiLeaf("DTSTART", F::DateText(statement.Start));
        FMarkup.AsciiLeaf("DTEND", F::DateText(statement.End));
        // When writing fails, the open elements are left unclosed and the caller stops writing the
        // file.
        if (!writeTransactions(statement))
            return false;
        FMarkup.Close(list);
        // Balances are written for bank and card statements only.
        if (!investment)
            writeBalances(statement, accountId);
        FMarkup.Close(body);
        FMarkup.Close(response);
        return true;
    }

private:
    void writeAccount(const TStatement &statement, const QString &accountId)
    {
        const TParsedAccount *account = statement.Account;
        const QString bankId = account ? account->BankID() : QString();
        switch (statement.Kind) {
        case TKind::Bank:
            FMarkup.Open("BANKACCTFROM");
            // Required; left empty rather than invented when the statement did not give it.
            FMarkup.Leaf("BANKID", bankId);
            FMarkup.Leaf("ACCTID", accountId);
            FMarkup.AsciiLeaf("ACCTTYPE", bankAccountType(account));
            FMarkup.Close("BANKACCTFROM");
            return;
        case TKind::Card:
            FMarkup.Open("CCACCTFROM");
            FMarkup.Leaf("ACCTID", accountId);
            FMarkup.Close("CCACCTFROM");
            return;
        case TKind::Investment:
            FMarkup.Open("INVACCTFROM");
            // The statement's bank ID serves as the broker ID; without one, the institution's ORG
            // is used.
            FMarkup.Leaf("BROKERID", bankId.isEmpty() ? FOptions.Institution.Org : bankId);
            FMarkup.Leaf("ACCTID", accountId);
            FMarkup.Close("INVACCTFROM");
            return;
        }
    }

    bool writeTransactions(const TStatement &statement)
    {
        const std::span<const TParsedTransaction *const> transactions(
            statement.Transactions.data(), statement.Transactions.size());
        // FITIDs are taken by position in the statement's own list, so reordering the investment
        // transactions does not change which ID each transaction gets.
        TOFXTransactionIds ids(statement.Account, transactions, statement.IdHashes);
        if (statement.Kind != TKind::Investment)
            return writeEach(transactions, std::views::iota(std::size_t(0), transactions.size()), ids,
                [this](const TParsedTransaction &transaction, QStringView fitId) {
                    writeBankTransaction(transaction, fitId);
                });
        // Security transactions first, cash transactions after them.
        std::vector<std::size_t> order(transactions.size());
        std::iota(order.begin(), order.end(), std::size_t(0));
        // stable_partition keeps the file order within each half. Positions 0 cash, 1 buy, 2 cash,
        // 3 sell are written as 1, 3, 0, 2.
        std::stable_partition(order.begin(), order.end(), [&transactions](std::size_t position) {
            return !TOFXInvestmentRecord::IsCashTransaction(*transactions[position]);
        });
        return writeEach(transactions, order, ids, [this](const TParsedTransaction &transaction, QStringView fitId) {
            TOFXInvestmentRecord::Write(transaction, fitId, FMarkup);
        });
    }

    // `order`: the positions in `transactions` to write, in the order to write them.
    template <typename TPositions, typename TWriteOne>
    bool writeEach(std::span<const TParsedTransaction *const> transactions, const TPositions &order,
        TOFXTransactionIds &ids, const TWriteOne &writeOne)
    {
        // Each step writes the transaction at order[k], tallies it when FWritten is set, and
        // returns the result of FMarkup.DrainSome.
        return ForEachTransactionPrefetched(
            std::size_t(order.size()), [&](std::size_t k) { return transactions[order[k]]; },
            [&](std::size_t k) {
                const std::size_t position = order[k];
                const TParsedTransaction &transaction = *transactions[position];
                const TTransactionId::TChars fitId = ids.Of(position);
                writeOne(transaction, fitId.Text());
                if (FWritten)
                    count(transaction, fitId.Text());
                return FMarkup.DrainSome();
            });
    }

    // Writes one STMTTRN element. The transaction type comes from the transaction's type and
    // amount together.
    void writeBankTransaction(const TParsedTransaction &transaction, QStringView fitId)
    {
        const double amount = transaction.Amount();
        FMarkup.Open("STMTTRN");
        FMarkup.AsciiLeaf("TRNTYPE", F::TransactionType(transaction.TransType(), amount));
        FMarkup.AsciiLeaf("DTPOSTED", F::DateText(transaction.Date()));
        FMarkup.AsciiLeaf("TRNAMT", F::AmountText(amount));
        FMarkup.Leaf("FITID", fitId);
        if (!transaction.CheckNum().isEmpty())
            FMarkup.Leaf("CHECKNUM", transaction.CheckNum());
        // Payee and memo are split into name and memo together by NameAndMemo, and each is written
        // only when it is not empty.
        const F::TNameAndMemo texts = F::NameAndMemo(F::Payee(transaction), transaction.Memo());
        if (!texts.Name().isEmpty())
            FMarkup.Leaf("NAME", texts.Name());
        if (!texts.Memo().isEmpty())
            FMarkup.Leaf("MEMO", texts.Memo());
        FMarkup.Close("STMTTRN");
    }

    void count(const TParsedTransaction &transaction, QStringView fitId)
    {
        TOFXWrittenStatement &written = FWritten->back();
        ++written.Records;
        // The amount as the file has it, at most four places, which a reader reads back.
        written.Amount += qRound64(std::strtod(F::AmountText(transaction.Amount()).c_str(), nullptr) * 100);
        // The digest covers the FITID, date and amount of every transaction in the statement, in
        // the order they were written.
        written.Digest = TOFXFileWriter::AddToDigest(written.Digest, fitId, transaction.Date(), transaction.Amount());
    }

    // The statement's own balance, else the one the user gave; never an invented one.
    void writeBalances(const TStatement &statement, const QString &accountId)
    {
        const TParsedAccount *account = statement.Account;
        std::optional<TParsedAccount::TBalance> ledger = account ? account->LedgerBalance() : std::nullopt;
        // ClosingBalances is looked up by account pointer, and a null account is looked up too. A
        // balance taken from the options is dated at the statement's end.
        if (!ledger && FOptions.ClosingBalances.contains(account))
            ledger = TParsedAccount::TBalance { FOptions.ClosingBalances.value(account), statement.End };
        if (!ledger) {
            // Without any balance, the account ID is noted and neither LEDGERBAL nor AVAILBAL is
            // written.
            FNotes.AccountsWithoutBalance << accountId;
            return;
        }
        writeBalance("LEDGERBAL", *ledger, statement.End);
        // AVAILBAL comes only from the statement's own available balance, and only next to a
        // ledger balance.
        if (account && account->AvailableBalance())
            writeBalance("AVAILBAL", *account->AvailableBalance(), statement.End);
    }

    void writeBalance(std::string_view aggregate, const TParsedAccount::TBalance &balance, double statementEnd)
    {
        FMarkup.Open(aggregate);
        FMarkup.AsciiLeaf("BALAMT", F::AmountText(balance.Amount));
        // A balance with a zero date takes the statement's end date instead.
        FMarkup.AsciiLeaf("DTASOF", F::DateText(balance.AsOf != 0 ? balance.AsOf : statementEnd));
        FMarkup.Close(aggregate);
    }

    TOFXMarkup &FMarkup;
    const TOFXOutputOptions &FOptions;
    TOFXWriteNotes &FNotes;
    std::vector<TOFXWrittenStatement> *FWritten;
};

void writeSecurityList(TOFXMarkup &markup, const TOFXStatementPlan &plan)
{
    // Each security is listed once across all investment statements, keyed by its ID type and
    // unique ID, and described by the first transaction that names it. SECLIST is opened only once
    // there is a security to list.
    QSet<QString> listed;
    bool opened = false;
    for (const TStatement &statement : plan.Statements()) {
        if (statement.Kind != TKind::Investment)
            continue;
        for (const TParsedTransaction *transaction : statement.Transactions) {
            if (!TOFXInvestmentRecord::HasSecurity(*transaction))
                continue;
            const TOFXInvestmentRecord::TSecurityId id = TOFXInvestmentRecord::SecurityId(*transaction);
            const QString key = id.Type + u':' + id.UniqueId;
            if (listed.contains(key))
                continue;
            listed.insert(key);
            if (!opened) {
                markup.Open("SECLISTMSGSRSV1");
                markup.Open("SECLIST");
                opened = true;
            }
            markup.Open("STOCKINFO");
            markup.Open("SECINFO");
            TOFXInvestmentRecord::WriteSecurityId(id, markup);
            // Without a security name, the unique ID is written as SECNAME.
            const QString &name = transaction->SecurityName().isEmpty() ? id.UniqueId : transaction->SecurityName();
            markup.Leaf("SECNAME", name);
            if (!transaction->Ticker().isEmpty())
                markup.Leaf("TICKER", transaction->Ticker());
            markup.Close("SECINFO");
            markup.Close("STOCKINFO");
        }
    }
    if (opened) {
        markup.Close("SECLIST");
        markup.Close("SECLISTMSGSRSV1");
    }
}

bool writeFile(TOFXMarkup &markup, const TOFXStatementPlan &plan, const TOFXOutputOptions &options,
    TOFXWriteNotes &notes, std::vector<TOFXWrittenStatement> *written)
{
    markup.Open("OFX");
    writeSignon(markup, options, notes);
    TStatementWriter statements(markup, options, notes, written);
    const std::vector<TStatement> &list = plan.Statements();
    // TRNUIDs number the statements 1, 2, 3 and so on across the whole file.
    int transactionUid = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TKind kind = list[i].Kind;
        const std::string_view messageSet = kind == TKind::Investment ? "INVSTMTMSGSRSV1"
            : kind == TKind::Card                                     ? "CREDITCARDMSGSRSV1"
                                                                      : "BANKMSGSRSV1";
        // Neighbouring statements of one kind share a message set. Kinds Bank, Bank, Card, Bank
        // open BANKMSGSRSV1 twice and CREDITCARDMSGSRSV1 once.
        if (i == 0 || list[i - 1].Kind != kind)
            markup.Open(messageSet);
        // On failure, the security list and the closing OFX tag are skipped.
        if (!statements.Write(list[i], ++transactionUid))
            return false;
        if (i + 1 == list.size() || list[i + 1].Kind != kind)
            markup.Close(messageSet);
    }
    writeSecurityList(markup, plan);
    markup.Close("OFX");
    return true;
}

} // namespace

bool TOFXFileWriter::Write(std::span<TParsedTransaction *const> transactions, const TOFXOutputOptions &options,
    const std::function<bool(QByteArrayView)> &write, TOFXWriteNotes *notes,
    std::vector<TOFXWrittenStatement> *statements)
{
    const TOFXStatementPlan plan(
        transactions, options.DefaultAccountType, options.EffectiveVersion() != TOFXVersion::Xml220);
    const TOFXMarkup::TCharset charset = chooseCharset(plan, options);
    TOFXMarkup markup(options.EffectiveVersion(), charset, write);
    writeHeader(markup, options.EffectiveVersion(), charset);
    TOFXWriteNotes ownNotes;
    TOFXWriteNotes &kept = notes ? *notes : ownNotes;
    // The notes and the statement tallies are reset first, so they describe this file only.
    kept = {};
    if (statements)
        statements->clear();
    const bool written = writeFile(markup, plan, options, kept, statements);
    // Flush is evaluated before the body's result, so buffered bytes are offered even after a
    // failed body; both must succeed for the write to succeed.
    return markup.Flush() && written;
}

QByteArray TOFXFileWriter::Assemble(
    std::span<TParsedTransaction *const> transactions, const TOFXOutputOptions &options, TOFXWriteNotes *notes)
{
    QByteArray file;
    // The collecting function never fails, so the result of Write is not checked, and no statement
    // tallies are asked for.
    Write(
        transactions, options,
        [&file](QByteArrayView piece) {
            file.append(piece);
            return true;
        },
        notes);
    return file;
}

QString TOFXFileWriter::AccountId(const TParsedAccount *account, const QString &defaultAccountLabel)
{
    // The account number is used when there is one, else the account's QIF label. A longer ID
    // keeps only its first AccountIdLength characters.
    const QString id = account && !account->AccountNumber().isEmpty()
        ? account->AccountNumber()
        : TQIFAccountHeader::AccountLabel(account, defaultAccountLabel);
    return id.left(AccountIdLength);
}

quint64 TOFXFileWriter::AddToDigest(quint64 digest, QStringView fitId, double dayNumber, double amount)
{
    // The record joins the FITID, the date text and the amount text with '|', exactly as the file
    // prints them. Values that print the same therefore digest the same.
    const QString record = fitId.toString() + u'|' + QString::fromStdString(F::DateText(dayNumber)) + u'|'
        + QString::fromStdString(F::AmountText(amount));
    // Xoring, then multiplying, then adding one makes the digest depend on the order in which
    // records are added.
    return (digest ^ qHash(record, 0)) * 1099511628211ULL + 1;
}

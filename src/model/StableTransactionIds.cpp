#include "model/StableTransactionIds.h"

#include "helpers/NarrowAscii.h"
#include "helpers/Sha256.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "model/TransactionPrefetch.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

namespace {

// Fields are joined with a separator that no statement text carries.
constexpr QChar FieldSeparator = QChar(0x1F);

// UTF-8 as QString::toUtf8 writes it, "?" for a lone surrogate included: the IDs of files
// already written were made from that. `out` has room for three bytes a character.
char *putUtf8(char *out, QStringView text)
{
    // ASCII, as most texts are, is copied a byte per character without the branches below.
    if (NarrowPlainAscii(out, text.utf16(), text.size()))
        return out + text.size();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t c = text[i].unicode();
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
            *out++ = char(0xF0 | (code >> 18));
            *out++ = char(0x80 | ((code >> 12) & 0x3F));
            *out++ = char(0x80 | ((code >> 6) & 0x3F));
            *out++ = char(0x80 | (code & 0x3F));
        } else {
            *out++ = '?';
        }
    }
    return out;
}

// The most characters a number written by putNumber takes: a sign and 19 digits.
constexpr std::size_t MaxNumberLength = 20;

char *putNumber(char *out, qint64 number) { return std::to_chars(out, out + MaxNumberLength, number).ptr; }

std::uint64_t hashOf(const TStableId &id)
{
    // The digest's bytes are as good a hash as any.
    std::uint64_t hash = 0;
    std::memcpy(&hash, id.Digest.data(), sizeof hash);
    return hash;
}

} // namespace

// The digest of a transaction's content: the account, date, amount, payee and memo, each
// field after a separator.
class TStableIdMaker::TContentDigest
{
public:
    explicit TContentDigest(const QString &accountKey)
    {
        FAccountKey.resize(3 * std::size_t(accountKey.size()) + 1);
        char *const end = putUtf8(FAccountKey.data(), accountKey);
        *end = Separator;
        FAccountKey.resize(std::size_t(end + 1 - FAccountKey.data()));
    }

    // Digests are made two at a time, which the hashing does faster than one after the other:
    // each transaction's content waits until a second one joins it, or until Finish.
    void Add(const TParsedTransaction &transaction, TStableId &id)
    {
        const QString &payee = transaction.Payee();
        const QString &memo = transaction.Memo();
        // Room for the longest the fields can be, so that each is written without a check.
        std::vector<char> &content = FContents[FWaiting];
        const std::size_t room
            = FAccountKey.size() + 2 * (MaxNumberLength + 1) + 3 * std::size_t(payee.size() + memo.size()) + 1;
        if (content.size() < room)
            content.resize(room);
        char *out = std::copy(FAccountKey.begin(), FAccountKey.end(), content.data());
        out = putNumber(out, qRound64(transaction.Date()));
        *out++ = Separator;
        // Amounts in ten-thousandths: every currency's smallest unit, free of floating-point
        // noise.
        out = putNumber(out, qRound64(transaction.Amount() * 10000.0));
        *out++ = Separator;
        out = putUtf8(out, payee);
        *out++ = Separator;
        out = putUtf8(out, memo);
        FLengths[FWaiting] = std::size_t(out - content.data());
        FIds[FWaiting++] = &id;
        if (FWaiting == FIds.size()) {
            const std::array<TSha256::TDigest, 2> digests = FSha256.Digests(view(0), view(1));
            keep(digests[0], *FIds[0]);
            keep(digests[1], *FIds[1]);
            FWaiting = 0;
        }
    }

    void Finish()
    {
        if (FWaiting == 1)
            keep(FSha256.Digest(view(0)), *FIds[0]);
        FWaiting = 0;
    }

private:
    static constexpr char Separator = char(FieldSeparator.unicode());

    QByteArrayView view(std::size_t lane) const
    {
        return QByteArrayView(FContents[lane].data(), qsizetype(FLengths[lane]));
    }
    static void keep(const TSha256::TDigest &digest, TStableId &id)
    {
        std::memcpy(id.Digest.data(), digest.data(), TStableId::DigestBytes);
    }

    std::vector<char> FAccountKey;
    // The contents waiting for their digests, each in a buffer that only grows, and where the
    // digests go.
    std::array<std::vector<char>, 2> FContents;
    std::array<std::size_t, 2> FLengths {};
    std::array<TStableId *, 2> FIds {};
    std::size_t FWaiting = 0;
    TSha256 FSha256;
};

QString StableAccountKey(const TParsedAccount &account)
{
    if (!account.AccountNumber().isEmpty())
        return QStringLiteral("n:") + account.AccountNumber() + FieldSeparator + account.SubAccountID();
    return QStringLiteral("t:") + QString::number(account.AccountType()) + FieldSeparator + account.AccountName();
}

TStableId::TChars TStableId::Chars() const
{
    static constexpr char HexDigits[] = "0123456789abcdef";
    char digits[12];
    const char *const digitsEnd = std::to_chars(std::begin(digits), std::end(digits), Occurrence).ptr;
    // Sized once and filled: a writer asks for a million of these.
    TChars chars(2 * qsizetype(DigestBytes) + 1 + qsizetype(digitsEnd - digits));
    QChar *out = chars.data();
    for (const std::uint8_t byte : Digest) {
        *out++ = QLatin1Char(HexDigits[byte >> 4]);
        *out++ = QLatin1Char(HexDigits[byte & 0xF]);
    }
    *out++ = u'-';
    for (const char *digit = digits; digit != digitsEnd; ++digit)
        *out++ = QLatin1Char(*digit);
    return chars;
}

QString TStableId::Text() const
{
    const TChars chars = Chars();
    return QString(chars.constData(), chars.size());
}

std::vector<TStableId> StableIds(const QString &accountKey, std::span<const TParsedTransaction *const> transactions)
{
    TStableIdMaker maker(accountKey, transactions);
    maker.MakeUpTo(maker.Count());
    return std::move(maker).TakeIds();
}

TStableIdMaker::TStableIdMaker(const QString &accountKey, std::span<const TParsedTransaction *const> transactions)
    : FTransactions(transactions)
    , FContentDigest(std::make_unique<TContentDigest>(accountKey))
    , FIds(transactions.size())
    , FLastOfDigest(transactions.size())
{
}

TStableIdMaker::~TStableIdMaker() = default;

void TStableIdMaker::MakeUpTo(std::size_t end)
{
    const std::span<const TParsedTransaction *const> run = FTransactions.subspan(FMade, end - FMade);
    const std::span<TStableId> ids = std::span(FIds).subspan(FMade, run.size());
    ForEachTransactionPrefetched(
        run.size(), [&run](std::size_t i) { return run[i]; },
        [&](std::size_t i) {
            FContentDigest->Add(*run[i], ids[i]);
            return true;
        });
    FContentDigest->Finish();

    // Each ID's occurrence number: one more than the last earlier ID with the same digest had.
    constexpr std::size_t Ahead = 16;
    for (std::size_t i = FMade; i < end; ++i) {
        if (i + Ahead < end)
            FLastOfDigest.Prefetch(hashOf(FIds[i + Ahead]));
        TStableId &id = FIds[i];
        const std::uint32_t previous = FLastOfDigest.Add(
            std::uint32_t(i), hashOf(id), [this, &id](std::uint32_t other) { return FIds[other].Digest == id.Digest; });
        id.Occurrence = previous == TPositionTable::None ? 1 : FIds[previous].Occurrence + 1;
    }
    FMade = end;
}

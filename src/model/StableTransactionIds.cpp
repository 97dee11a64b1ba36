#include "model/StableTransactionIds.h"

#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"

#include <charconv>
#include <cstring>

namespace {

// Fields are joined with a separator that no statement text carries.
constexpr QChar FieldSeparator = QChar(0x1F);

// UTF-8 as QString::toUtf8 writes it, "?" for a lone surrogate included: the IDs of files
// already written were made from that.
void appendUtf8(std::string &bytes, QStringView text)
{
    const std::size_t start = bytes.size();
    bytes.resize(start + 3 * std::size_t(text.size()));
    char *out = bytes.data() + start;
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
    bytes.resize(std::size_t(out - bytes.data()));
}

void appendNumber(std::string &bytes, qint64 number)
{
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    bytes.append(digits, end);
}

} // namespace

QString StableAccountKey(const TParsedAccount &account)
{
    if (!account.AccountNumber().isEmpty())
        return QStringLiteral("n:") + account.AccountNumber() + FieldSeparator + account.SubAccountID();
    return QStringLiteral("t:") + QString::number(account.AccountType()) + FieldSeparator + account.AccountName();
}

TStableId::TChars TStableId::Chars() const
{
    static constexpr char HexDigits[] = "0123456789abcdef";
    TChars chars;
    for (const std::uint8_t byte : Digest) {
        chars.append(QLatin1Char(HexDigits[byte >> 4]));
        chars.append(QLatin1Char(HexDigits[byte & 0xF]));
    }
    chars.append(u'-');
    char digits[12];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), Occurrence).ptr;
    for (const char *digit = digits; digit != end; ++digit)
        chars.append(QLatin1Char(*digit));
    return chars;
}

QString TStableId::Text() const
{
    const TChars chars = Chars();
    return QString(chars.constData(), chars.size());
}

TStableIdGenerator::TStableIdGenerator(const QString &accountKey, std::size_t count)
    : FLastOfDigest(count)
{
    appendUtf8(FAccountKey, accountKey);
    FAccountKey.push_back(char(FieldSeparator.unicode()));
    FGiven.reserve(count);
}

const TStableId &TStableIdGenerator::Next(const TParsedTransaction &transaction)
{
    constexpr char Separator = char(FieldSeparator.unicode());
    FContent.assign(FAccountKey);
    appendNumber(FContent, qRound64(transaction.Date()));
    FContent.push_back(Separator);
    // Amounts in ten-thousandths: every currency's smallest unit, free of floating-point noise.
    appendNumber(FContent, qRound64(transaction.Amount() * 10000.0));
    FContent.push_back(Separator);
    appendUtf8(FContent, transaction.Payee());
    FContent.push_back(Separator);
    appendUtf8(FContent, transaction.Memo());

    const TSha256::TDigest digest = FSha256.Digest(QByteArrayView(FContent.data(), qsizetype(FContent.size())));
    TStableId &id = FGiven.emplace_back();
    std::memcpy(id.Digest.data(), digest.data(), id.Digest.size());
    // The digest's bytes are as good a hash as any.
    std::size_t hash = 0;
    std::memcpy(&hash, digest.data(), sizeof hash);
    const auto position = std::uint32_t(FGiven.size() - 1);
    const std::uint32_t previous = FLastOfDigest.Add(
        position, hash, [this, &id](std::uint32_t other) { return FGiven[other].Digest == id.Digest; });
    id.Occurrence = previous == TPositionTable::None ? 1 : FGiven[previous].Occurrence + 1;
    return id;
}

std::vector<QString> StableTransactionIds(
    const QString &accountKey, const std::vector<const TParsedTransaction *> &transactions)
{
    std::vector<QString> ids;
    ids.reserve(transactions.size());
    TStableIdGenerator generator(accountKey, transactions.size());
    for (const TParsedTransaction *transaction : transactions)
        ids.push_back(generator.Next(*transaction).Text());
    return ids;
}

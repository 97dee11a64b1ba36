#include "readers/TOFXTagTable.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace {

// Investment transactions come as aggregates named after their kind. A tag opens one when its
// name occurs anywhere in this list and closes one when the name after "</" does, which also
// accepts the shortened names some brokers write.
constexpr std::string_view InvestmentAggregates
    = "BUYDEBT,BUYMF,BUYOPT,BUYOTHER,BUYSTOCK,CLOSUREOPT,INCOME,INVEXPENSE,JRNLFUND,JRNLSEC,MARGININTEREST,"
      "REINVEST,RETOFCAP,SELLDEBT,SELLMF,SELLOPT,SELLOTHER,SELLSTOCK,SPLIT,TRANSFER";

// A longer tag can neither be one of ours nor name an investment aggregate.
constexpr std::size_t LongestUsefulTag = InvestmentAggregates.size() + 3;

// Stands for any non-ASCII character: it occurs in no tag name and in no aggregate name.
constexpr char NonAscii = '\x80';

constexpr bool occursInAggregates(std::string_view name)
{
    return !name.empty() && InvestmentAggregates.find(name) != std::string_view::npos;
}

// "<BUYSTOCK>" -> "BUYSTOCK"; also a tag cut short by the end of the text loses its last character.
constexpr std::string_view startName(std::string_view tag)
{
    return tag.size() > 2 ? tag.substr(1, tag.size() - 2) : std::string_view();
}

constexpr std::string_view endName(std::string_view tag)
{
    return tag.size() > 3 ? tag.substr(2, tag.size() - 3) : std::string_view();
}

struct TKnownTag
{
    std::string_view Text;
    TOFXTag Tag;
};

constexpr TKnownTag KnownTags[] = {
    { "<SECLIST>", TOFXTag::SecList },
    { "</SECLIST>", TOFXTag::SecListEnd },
    { "<SECINFO>", TOFXTag::SecInfo },
    { "</SECINFO>", TOFXTag::SecInfoEnd },
    { "<UNIQUEID>", TOFXTag::UniqueId },
    { "<UNIQUEIDTYPE>", TOFXTag::UniqueIdType },
    { "<SECNAME>", TOFXTag::SecName },
    { "<TICKER>", TOFXTag::Ticker },
    { "<STMTRS>", TOFXTag::StmtRs },
    { "<CCSTMTRS>", TOFXTag::CcStmtRs },
    { "<INVSTMTRS>", TOFXTag::InvStmtRs },
    { "<BANKTRANLIST>", TOFXTag::BankTranList },
    { "</STMTRS>", TOFXTag::StmtRsEnd },
    { "</CCSTMTRS>", TOFXTag::CcStmtRsEnd },
    { "</INVSTMTRS>", TOFXTag::InvStmtRsEnd },
    { "<ACCTID>", TOFXTag::AcctId },
    { "<CCACCTTO>", TOFXTag::CcAcctTo },
    { "</CCACCTTO>", TOFXTag::CcAcctToEnd },
    { "<ACCTTYPE>", TOFXTag::AcctType },
    { "<STMTTRN>", TOFXTag::StmtTrn },
    { "</STMTTRN>", TOFXTag::StmtTrnEnd },
    { "<TRNTYPE>", TOFXTag::TrnType },
    { "<DTPOSTED>", TOFXTag::DtPosted },
    { "<DTUSER>", TOFXTag::DtUser },
    { "<DTSETTLE>", TOFXTag::DtSettle },
    { "<DTTRADE>", TOFXTag::DtTrade },
    { "<TRNAMT>", TOFXTag::TrnAmt },
    { "<TOTAL>", TOFXTag::Total },
    { "<FITID>", TOFXTag::FitId },
    { "<NAME>", TOFXTag::Name },
    { "<MEMO>", TOFXTag::Memo },
    { "<CHECKNUM>", TOFXTag::CheckNum },
    { "<UNITS>", TOFXTag::Units },
    { "<UNITPRICE>", TOFXTag::UnitPrice },
    { "<COMMISSION>", TOFXTag::Commission },
    { "<LEDGERBAL>", TOFXTag::LedgerBal },
    { "</LEDGERBAL>", TOFXTag::LedgerBalEnd },
    { "<AVAILBAL>", TOFXTag::AvailBal },
    { "</AVAILBAL>", TOFXTag::AvailBalEnd },
    { "<BALAMT>", TOFXTag::BalAmt },
    { "<DTASOF>", TOFXTag::DtAsOf },
};

constexpr std::size_t KnownTagCount = std::size(KnownTags);
static_assert(KnownTagCount < 255, "slot indexes are bytes");

// Classify() gives an investment action only to the starts it finds outside this table.
constexpr bool onlyStmtTrnStartsAmongKnownTags()
{
    for (const TKnownTag &known : KnownTags) {
        if (known.Tag != TOFXTag::StmtTrn && occursInAggregates(startName(known.Text)))
            return false;
    }
    return true;
}
static_assert(onlyStmtTrnStartsAmongKnownTags());

constexpr std::size_t longestKnownTag()
{
    std::size_t longest = 0;
    for (const TKnownTag &known : KnownTags)
        longest = known.Text.size() > longest ? known.Text.size() : longest;
    return longest;
}
constexpr std::size_t LongestKnownTag = longestKnownTag();

constexpr std::size_t shortestKnownTag()
{
    std::size_t shortest = LongestKnownTag;
    for (const TKnownTag &known : KnownTags)
        shortest = known.Text.size() < shortest ? known.Text.size() : shortest;
    return shortest;
}
constexpr std::size_t ShortestKnownTag = shortestKnownTag();
static_assert(ShortestKnownTag >= 4, "the hash reads the second, third and last but one characters");

// A perfect hash over the known tags: the length and three characters (letter case folded)
// pick a slot, the seed being searched at compile time so that every known tag gets a slot of
// its own. A lookup is then one hash and one comparison.
constexpr std::size_t SlotCount = 256;

constexpr std::uint32_t foldCase(char16_t c)
{
    return c & 0xFFDFu; // 'a'..'z' onto 'A'..'Z'; other characters land anywhere, the comparison decides
}

constexpr std::uint32_t hashKey(
    std::size_t length, char16_t second, char16_t third, char16_t beforeLast, std::uint32_t seed)
{
    std::uint32_t hash = (2166136261u ^ (seed * 0x9E3779B9u)) + std::uint32_t(length);
    for (const std::uint32_t c : { foldCase(second), foldCase(third), foldCase(beforeLast) })
        hash = (hash ^ c) * 16777619u;
    return (hash ^ (hash >> 15)) % SlotCount;
}

constexpr std::uint32_t hashTag(std::string_view text, std::uint32_t seed)
{
    return hashKey(text.size(), char16_t(text[1]), char16_t(text[2]), char16_t(text[text.size() - 2]), seed);
}

constexpr bool isCollisionFree(std::uint32_t seed)
{
    std::array<bool, SlotCount> used {};
    for (const TKnownTag &known : KnownTags) {
        const std::uint32_t slot = hashTag(known.Text, seed);
        if (used[slot])
            return false;
        used[slot] = true;
    }
    return true;
}

constexpr std::uint32_t NoSeed = 0xFFFFFFFFu;

constexpr std::uint32_t findSeed()
{
    for (std::uint32_t seed = 0; seed < 100000; ++seed) {
        if (isCollisionFree(seed))
            return seed;
    }
    return NoSeed;
}

constexpr std::uint32_t Seed = findSeed();
static_assert(Seed != NoSeed, "no collision-free seed for the known tags");

struct TSlot
{
    std::uint8_t KnownIndex = 0; // 0: empty, else index + 1
    bool StartsTransaction = false;
    bool EndsTransaction = false;
};

constexpr std::array<TSlot, SlotCount> buildSlots()
{
    std::array<TSlot, SlotCount> slots {};
    for (std::size_t i = 0; i < KnownTagCount; ++i) {
        const TKnownTag &known = KnownTags[i];
        TSlot &slot = slots[hashTag(known.Text, Seed)];
        slot.KnownIndex = std::uint8_t(i + 1);
        slot.StartsTransaction = known.Tag == TOFXTag::StmtTrn || occursInAggregates(startName(known.Text));
        slot.EndsTransaction = known.Tag == TOFXTag::StmtTrnEnd || occursInAggregates(endName(known.Text));
    }
    return slots;
}

constexpr std::array<TSlot, SlotCount> Slots = buildSlots();

constexpr char asciiUpper(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return char(c - u'a' + 'A');
    return c < 0x80 ? char(c) : NonAscii;
}

// The known tag this tag is in any letter case, with its transaction flags; nullptr when none.
const TKnownTag *findKnownTag(QStringView tag, TSlot &flags)
{
    const std::size_t length = std::size_t(tag.size());
    if (length < ShortestKnownTag || length > LongestKnownTag)
        return nullptr;
    flags = Slots[hashKey(length, tag[1].unicode(), tag[2].unicode(), tag[tag.size() - 2].unicode(), Seed)];
    if (flags.KnownIndex == 0)
        return nullptr;
    const TKnownTag &known = KnownTags[flags.KnownIndex - 1];
    if (known.Text.size() != length)
        return nullptr;
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t c = tag[qsizetype(i)].unicode();
        const char expected = known.Text[i];
        if (c != char16_t(expected) && !(expected >= 'A' && expected <= 'Z' && c == char16_t(expected + 32)))
            return nullptr;
    }
    return &known;
}

} // namespace

TOFXTagInfo TOFXTagTable::Classify(QStringView tag)
{
    TOFXTagInfo info;
    TSlot flags;
    if (const TKnownTag *known = findKnownTag(tag, flags)) {
        info.Tag = known->Tag;
        info.StartsTransaction = flags.StartsTransaction;
        info.EndsTransaction = flags.EndsTransaction;
        return info;
    }
    if (std::size_t(tag.size()) > LongestUsefulTag)
        return info;

    std::array<char, LongestUsefulTag> buffer;
    for (qsizetype i = 0; i < tag.size(); ++i)
        buffer[std::size_t(i)] = asciiUpper(tag[i].unicode());
    const std::string_view text(buffer.data(), std::size_t(tag.size()));
    const std::string_view name = startName(text);
    info.StartsTransaction = occursInAggregates(name);
    if (info.StartsTransaction)
        info.InvestmentAction = QString::fromLatin1(name.data(), qsizetype(name.size()));
    info.EndsTransaction = occursInAggregates(endName(text));
    return info;
}

#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// The OFX tags the reader acts on; every other tag is Other.
enum class TOFXTag : std::uint8_t
{
    Other,
    SecList,
    SecListEnd,
    SecInfo,
    SecInfoEnd,
    UniqueId,
    UniqueIdType,
    SecName,
    Ticker,
    StmtRs,
    CcStmtRs,
    InvStmtRs,
    BankTranList,
    StmtRsEnd,
    CcStmtRsEnd,
    InvStmtRsEnd,
    AcctId,
    CcAcctTo,
    CcAcctToEnd,
    AcctType,
    StmtTrn,
    StmtTrnEnd,
    TrnType,
    DtPosted,
    DtUser,
    DtSettle,
    DtTrade,
    TrnAmt,
    Total,
    FitId,
    Name,
    Memo,
    CheckNum,
    Units,
    UnitPrice,
    Commission,
    LedgerBal,
    LedgerBalEnd,
    AvailBal,
    AvailBalEnd,
    BalAmt,
    DtAsOf,
};

struct TOFXTagInfo
{
    TOFXTag Tag = TOFXTag::Other;
    bool StartsTransaction = false;
    bool EndsTransaction = false;
    // For a start: empty for <STMTTRN>, otherwise the upper-cased aggregate name ("BUYSTOCK").
    QString InvestmentAction;
};

// Recognises a tag as cut from the stream ("<TRNAMT>", "</STMTTRN>", any letter case) with one
// hash and one comparison, so that a statement of a million tags is not slowed by a chain of
// string comparisons per tag.
class TOFXTagTable
{
public:
    TOFXTagTable() = delete;

    static TOFXTagInfo Classify(QStringView tag);
};

#pragma once

#include "model/Callbacks.h"
#include "readers/TQIFReader.h"
#include "readers/TQifHeader.h"
#include "readers/TQifRecordBuilder.h"

class TParsedAccount;

// The state of one reading: the section the headers chose, the current account, the open
// record, the texts of the security entry being read and the count of completed records.
class TQifReadSession
{
public:
    TQifReadSession(const TImportItemCallback &viewCallback, const QString &dateFormat);
    TQifReadSession(const TQifReadSession &) = delete;
    TQifReadSession &operator=(const TQifReadSession &) = delete;

    void HandleLine(const TQIFReader::TagValue &line);
    // A record is open and has received at least one field.
    bool HasRecordWithFields() const { return FRecord.HasFields(); }
    // The end of the text closes the open record.
    void FinishText();
    // Also after an error: a current account without transactions is freed.
    void DiscardEmptyAccount();
    int CompletedCount() const { return FCompletedCount; }

private:
    enum TSection
    {
        sTransactions,
        sMemorized,
        sAccount,
        sAccountList,
        sIdle,
        sSecurities,
        sSkipped
    };

    void applyHeader(TQifHeader::TKind kind, const TQIFReader::TagValue &line);
    void handleAccountLine(const TQIFReader::TagValue &line);
    void handleSecurityLine(const TQIFReader::TagValue &line);
    void handleRecordLine(const TQIFReader::TagValue &line);
    void closeRecord();
    TParsedAccount &currentAccount();

    const TImportItemCallback &FViewCallback;
    const QString &FDateFormat;
    TSection FSection = sTransactions;
    TParsedAccount *FAccount = nullptr;
    TQifRecordBuilder FRecord;
    QString FSecurityName;
    QString FSecuritySymbol;
    QString FSecurityType;
    int FCompletedCount = 0;
};

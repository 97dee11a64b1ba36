#pragma once

#include "readers/TQIFReader.h"

class TParsedAccount;
class TParsedTransaction;

// The record being read and its open split part. Records and split parts are created in an
// account, which owns them; the builder only points at the open ones.
class TQifRecordBuilder
{
public:
    // A record is open and has received at least one field.
    bool HasFields() const;
    // Sets the field of the line's tag, opening a record in the current account first when none
    // is open. The current account's type decides whether "N" is an investment action or a check
    // number (an open record may belong to an earlier account).
    void ApplyField(const TQIFReader::TagValue &field, TParsedAccount &account, const QString &dateFormat);
    // Fills the security details of the open record from the security registry.
    void PopulateSecurity();
    // Ends the open record. A record with fields gets the next row number from
    // `completedCount` and is returned, without its split parts when none of them has an
    // amount; a record without fields is freed and nullptr returned.
    TParsedTransaction *Close(int &completedCount);

private:
    void applyRecordField(const TQIFReader::TagValue &field, const TParsedAccount &account, const QString &dateFormat);
    void applySplitField(const TQIFReader::TagValue &field);
    void openSplitPart();

    TParsedTransaction *FRecord = nullptr;
    TParsedTransaction *FSplitPart = nullptr;
};

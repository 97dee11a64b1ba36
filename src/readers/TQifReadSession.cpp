/*
 * Routes each line by section. Header lines change the section through applyHeader; other lines go
 * to the account, security or record handler of that section, or are ignored in list, idle and
 * skipped sections. Records in memorized lists are built and counted like transactions but never
 * reach the view callback. The current account is created when the first line needs one and
 * replaced at each "!Account" header, after an account still without transactions has been freed.
 */
#include "readers/TQifReadSession.h"

#include "model/SecurityRegistry.h"
#include "model/TParsedAccount.h"

namespace {

bool hasTag(const TQIFReader::TagValue &line, char16_t tag) { return line.Tag.size() == 1 && line.Tag.front() == tag; }

} // namespace

TQifReadSession::TQifReadSession(const TImportItemCallback &viewCallback, const QString &dateFormat)
    : FViewCallback(viewCallback)
    , FDateFormat(dateFormat)
{
}

void TQifReadSession::HandleLine(const TQIFReader::TagValue &line)
{
    // Headers are recognised in every section, so a "!Type:" line also ends a skipped category
    // list or an idle stretch.
    const TQifHeader::TKind header = TQifHeader::Classify(line);
    if (header != TQifHeader::hkNone) {
        applyHeader(header, line);
        return;
    }
    switch (FSection) {
    case sTransactions:
    case sMemorized:
        handleRecordLine(line);
        break;
    case sAccount:
        handleAccountLine(line);
        break;
    case sSecurities:
        handleSecurityLine(line);
        break;
    case sAccountList:
    case sIdle:
    case sSkipped:
        break;
    }
}

void TQifReadSession::applyHeader(TQifHeader::TKind kind, const TQIFReader::TagValue &line)
{
    switch (kind) {
    case TQifHeader::hkNone:
        break;
    case TQifHeader::hkAccountList:
        FSection = sAccountList;
        break;
    case TQifHeader::hkIdle:
        FSection = sIdle;
        break;
    case TQifHeader::hkAccount:
        // In an account list only the last of several consecutive account headers survives.
        DiscardEmptyAccount();
        FAccount = new TParsedAccount; // owned by the account registry
        FSection = sAccount;
        break;
    case TQifHeader::hkMemorized:
        FSection = sMemorized;
        break;
    case TQifHeader::hkSkipped:
        FSection = sSkipped;
        break;
    case TQifHeader::hkSecurities:
        FSection = sSecurities;
        break;
    case TQifHeader::hkTransactions: {
        FSection = sTransactions;
        // currentAccount creates an account when no account block came first, so a file that
        // begins at "!Type:Bank" gets an account of type Bank named "Bank".
        TParsedAccount &account = currentAccount();
        // The type of an account named by an account block, or by an earlier header, stays.
        if (account.AccountType() == TParsedAccount::atUnknown) {
            account.SetAccountRawType(line.Value);
            account.SetAccountType(TQifHeader::AccountTypeOf(line.Value));
            account.SetAccountName(line.Value);
        }
        break;
    }
    }
}

void TQifReadSession::handleAccountLine(const TQIFReader::TagValue &line)
{
    if (hasTag(line, u'N')) {
        currentAccount().SetAccountName(line.Value);
    } else if (hasTag(line, u'T')) {
        currentAccount().SetAccountRawType(line.Value);
        currentAccount().SetAccountType(TQifHeader::AccountTypeOf(line.Value));
    } else if (hasTag(line, u'^')) {
        // After the account block's "^" the lines up to the next header are ignored, so its
        // transactions are read only after a "!Type:" header.
        FSection = sIdle;
    }
}

// The texts are kept after "^": an entry without a type line takes the type of the one before.
void TQifReadSession::handleSecurityLine(const TQIFReader::TagValue &line)
{
    if (hasTag(line, u'N'))
        FSecurityName = line.Value;
    else if (hasTag(line, u'S'))
        FSecuritySymbol = line.Value;
    else if (hasTag(line, u'T'))
        FSecurityType = line.Value;
    else if (hasTag(line, u'^') && !FSecurityName.isEmpty() && !FSecuritySymbol.isEmpty())
        AddSecurityByName(FSecurityName, FSecuritySymbol, FSecurityType);
}

void TQifReadSession::handleRecordLine(const TQIFReader::TagValue &line)
{
    // The account is fetched even for a "^" line, so a record line before any header still has an
    // account to go into.
    TParsedAccount &account = currentAccount();
    if (hasTag(line, u'^'))
        closeRecord();
    else
        FRecord.ApplyField(line, account, FDateFormat);
}

void TQifReadSession::closeRecord()
{
    // Close raises FCompletedCount for every kept record, memorized ones included; only records
    // from a transactions section go to the view callback.
    TParsedTransaction *record = FRecord.Close(FCompletedCount);
    if (record && FSection == sTransactions && FViewCallback)
        FViewCallback(record);
}

void TQifReadSession::FinishText()
{
    // The record still open at the end of the text gets its security details here; records already
    // closed by a "^" passed through closeRecord alone.
    FRecord.PopulateSecurity();
    closeRecord();
}

void TQifReadSession::DiscardEmptyAccount()
{
    // An account that received transactions is not deleted here.
    if (FAccount && !FAccount->HasTransactions()) {
        delete FAccount;
        FAccount = nullptr;
    }
}

TParsedAccount &TQifReadSession::currentAccount()
{
    if (!FAccount)
        FAccount = new TParsedAccount; // owned by the account registry
    return *FAccount;
}

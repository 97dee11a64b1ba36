#include "readers/TOFXStatementReader.h"

#include "helpers/AmountHelper.h"
#include "model/TParsedAccount.h"
#include "model/TParsedTransaction.h"
#include "readers/TOFXParser.h"

#include <algorithm>
#include <iterator>

void TOFXStatementReader::Handle(const TOFXTagInfo &tag, QStringView value)
{
    bool again = false;
    do {
        FSecurityList.Handle(tag.Tag, value);
        again = handleStatementBoundary(tag);
        again = handleInsideStatement(tag, value) || again;
    } while (again);
}

bool TOFXStatementReader::handleStatementBoundary(const TOFXTagInfo &tag)
{
    switch (tag.Tag) {
    case TOFXTag::BankTranList:
        // A transaction list opens a statement only for files that leave out <STMTRS>; inside
        // a statement it must not replace the account that <ACCTTYPE> or <CCSTMTRS> described.
        if (FStatementOpen)
            return false;
        [[fallthrough]];
    case TOFXTag::StmtRs:
    case TOFXTag::CcStmtRs:
    case TOFXTag::InvStmtRs:
        if (FStatementOpen) {
            closeStatement();
            return true;
        }
        if (tag.Tag == TOFXTag::CcStmtRs)
            openStatement(TParsedAccount::atCreditCard, QStringLiteral("Credit Card"));
        else if (tag.Tag == TOFXTag::InvStmtRs)
            openStatement(TParsedAccount::atInvestment, QStringLiteral("Investment"));
        else
            openStatement(TParsedAccount::atBank, QStringLiteral("Bank"));
        return false;
    case TOFXTag::StmtRsEnd:
    case TOFXTag::CcStmtRsEnd:
    case TOFXTag::InvStmtRsEnd:
        // A stray end tag carries on with the current account rather than losing what follows.
        if (FStatementOpen)
            closeStatement();
        else
            FStatementOpen = true;
        return false;
    default:
        return false;
    }
}

bool TOFXStatementReader::handleInsideStatement(const TOFXTagInfo &tag, QStringView value)
{
    if (!FStatementOpen) {
        dropEmptyCurrentAccount();
        return false;
    }
    bool again = false;
    bool transactionEnded = false;
    if (tag.Tag == TOFXTag::AcctId && FCardTransfer) {
        switchSubAccount(value);
    } else if (tag.Tag == TOFXTag::AcctId) {
        // The statement's own account comes first; a transfer's other account comes later.
        if (FCurrentAccount && !FTransactionOpen && !hasTransactions(*FCurrentAccount)
            && FCurrentAccount->AccountNumber().isEmpty())
            FCurrentAccount->SetAccountNumber(value.toString());
    } else if (tag.Tag == TOFXTag::CcAcctTo) {
        FCardTransfer = true;
    } else if (tag.Tag == TOFXTag::CcAcctToEnd) {
        FCardTransfer = false;
    } else if (tag.Tag == TOFXTag::AcctType) {
        setAccountType(value);
    } else if (!FTransactionOpen && (tag.Tag == TOFXTag::BankId || tag.Tag == TOFXTag::CurDef)) {
        keepAccountDetail(tag.Tag, value);
    } else if (!FTransactionOpen && FBalanceBlock != TBalanceBlock::None) {
        handleBalance(tag.Tag, value);
    } else if (!FTransactionOpen && (tag.Tag == TOFXTag::LedgerBal || tag.Tag == TOFXTag::AvailBal)) {
        FBalanceBlock = tag.Tag == TOFXTag::LedgerBal ? TBalanceBlock::Ledger : TBalanceBlock::Available;
        FBalanceAmount.clear();
        FBalanceDate.clear();
    } else if (tag.StartsTransaction) {
        if (FTransactionOpen) {
            // SGML files may leave out the end tag: the next start ends the open transaction.
            transactionEnded = true;
            again = true;
        } else {
            FTransactionOpen = true;
            FTexts.Clear();
            FTexts.SetInvestmentAction(tag.InvestmentAction);
        }
    } else if (tag.EndsTransaction) {
        transactionEnded = FTransactionOpen;
    }
    if (transactionEnded) {
        FTransactionOpen = false;
        emitTransaction();
    }
    if (FTransactionOpen)
        FTexts.Collect(tag.Tag, value);
    return again;
}

void TOFXStatementReader::openStatement(std::uint8_t accountType, const QString &rawType)
{
    FCurrentAccount = addAccount();
    FCurrentAccount->SetAccountType(accountType);
    FCurrentAccount->SetAccountRawType(rawType);
    FStatementAccount = FCurrentAccount;
    FStatementOpen = true;
}

void TOFXStatementReader::closeStatement()
{
    // A transaction left open belongs to the statement it was read in. Only an open one is
    // emitted: the investment action of the last aggregate would otherwise make a transaction
    // out of nothing.
    if (FTransactionOpen) {
        FTransactionOpen = false;
        emitTransaction();
    }
    FStatementOpen = false;
    FCardTransfer = false;
    FBalanceBlock = TBalanceBlock::None;
}

void TOFXStatementReader::dropEmptyCurrentAccount()
{
    if (!FCurrentAccount || hasTransactions(*FCurrentAccount))
        return;
    // The current account is the one created last: searched from the back, a file of many
    // empty statements stays linear.
    FAccounts.erase(std::prev(std::find(FAccounts.rbegin(), FAccounts.rend(), FCurrentAccount).base()));
    if (FStatementAccount == FCurrentAccount)
        FStatementAccount = nullptr;
    delete FCurrentAccount;
    FCurrentAccount = nullptr;
}

void TOFXStatementReader::Finish()
{
    dropEmptyCurrentAccount();
    // A card sub-account can leave the account before it empty; it must not linger either.
    std::erase_if(FAccounts, [this](TParsedAccount *account) {
        if (hasTransactions(*account))
            return false;
        delete account;
        return true;
    });
}

void TOFXStatementReader::switchSubAccount(QStringView subAccountId)
{
    if (!FCurrentAccount)
        return;
    const TParsedAccount &previous = *FCurrentAccount;
    if (previous.SubAccountID().isEmpty()) {
        FCurrentAccount->SetSubAccountID(subAccountId.toString());
        return;
    }
    if (previous.SubAccountID() == subAccountId)
        return;
    TParsedAccount *account = addAccount();
    account->SetAccountName(previous.AccountName());
    account->SetAccountRawType(previous.AccountRawType());
    account->SetAccountType(previous.AccountType());
    account->SetSubAccountID(subAccountId.toString());
    FCurrentAccount = account;
}

void TOFXStatementReader::setAccountType(QStringView accountType)
{
    if (!FCurrentAccount)
        return;
    const QString text = accountType.toString();
    FCurrentAccount->SetAccountName(text);
    FCurrentAccount->SetAccountRawType(text);
    FCurrentAccount->SetAccountType(TParsedAccount::GetAccountType(text));
}

void TOFXStatementReader::keepAccountDetail(TOFXTag tag, QStringView value)
{
    // A transfer's other account names its bank too; only the statement's own counts.
    if (!FStatementAccount || hasTransactions(*FStatementAccount))
        return;
    if (tag == TOFXTag::BankId && FStatementAccount->BankID().isEmpty())
        FStatementAccount->SetBankID(value.toString());
    else if (tag == TOFXTag::CurDef && FStatementAccount->Currency().isEmpty())
        FStatementAccount->SetCurrency(value.toString());
}

void TOFXStatementReader::handleBalance(TOFXTag tag, QStringView value)
{
    if (tag == TOFXTag::BalAmt) {
        FBalanceAmount = value.toString();
    } else if (tag == TOFXTag::DtAsOf) {
        FBalanceDate = value.toString();
    } else if (tag == TOFXTag::LedgerBalEnd || tag == TOFXTag::AvailBalEnd) {
        double amount = 0;
        if (FStatementAccount && TryStrToAmount(FBalanceAmount, amount)) {
            const TParsedAccount::TBalance balance { amount, TOFXParser::OFXStrToDate(FBalanceDate) };
            if (FBalanceBlock == TBalanceBlock::Ledger)
                FStatementAccount->SetLedgerBalance(balance);
            else
                FStatementAccount->SetAvailableBalance(balance);
        }
        FBalanceBlock = TBalanceBlock::None;
    }
}

void TOFXStatementReader::emitTransaction()
{
    if (!FCurrentAccount)
        FCurrentAccount = addAccount();
    std::unique_ptr<TParsedTransaction> transaction = FTexts.CreateTransaction();
    if (transaction->isTouched()) {
        transaction->SetRow(++FKeptCount);
        TParsedTransaction *kept = transaction.release();
        FCurrentAccount->AddTransaction(kept);
        if (FHandOver) {
            FHandedOverFrom.insert(FCurrentAccount);
            FHandOver(kept);
        }
    }
    FTexts.Clear();
}

bool TOFXStatementReader::hasTransactions(const TParsedAccount &account) const
{
    return account.HasTransactions() || FHandedOverFrom.contains(&account);
}

TParsedAccount *TOFXStatementReader::addAccount()
{
    // Owned by AccountRegistry() from its construction on.
    auto *account = new TParsedAccount();
    FAccounts.push_back(account);
    return account;
}

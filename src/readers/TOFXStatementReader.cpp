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
        if (FCurrentAccount && !FTransactionOpen && !FCurrentAccount->HasTransactions()
            && FCurrentAccount->AccountNumber().isEmpty())
            FCurrentAccount->SetAccountNumber(value.toString());
    } else if (tag.Tag == TOFXTag::CcAcctTo) {
        FCardTransfer = true;
    } else if (tag.Tag == TOFXTag::CcAcctToEnd) {
        FCardTransfer = false;
    } else if (tag.Tag == TOFXTag::AcctType) {
        setAccountType(value);
    } else if (tag.Tag >= TOFXTag::LedgerBal && tag.Tag <= TOFXTag::DtAsOf) {
        handleBalance(tag, value);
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
    keepBalance();
    FStatementAccount = nullptr;
    FStatementOpen = false;
    FCardTransfer = false;
}

void TOFXStatementReader::handleBalance(const TOFXTagInfo &tag, QStringView value)
{
    switch (tag.Tag) {
    case TOFXTag::LedgerBal:
    case TOFXTag::AvailBal:
        keepBalance();
        FBalance = tag.Tag == TOFXTag::LedgerBal ? TBalance::Closing : TBalance::Available;
        break;
    case TOFXTag::BalAmt:
        if (FBalance != TBalance::None)
            FBalanceAmount = value.toString();
        break;
    case TOFXTag::DtAsOf:
        if (FBalance != TBalance::None)
            FBalanceAsOf = value.toString();
        break;
    default:
        keepBalance();
        break;
    }
}

void TOFXStatementReader::keepBalance()
{
    // Some banks send an empty <BALAMT/>: no balance is better than a balance of zero.
    double amount = 0;
    if (FBalance != TBalance::None && FStatementAccount && TryStrToAmount(FBalanceAmount, amount)) {
        const TStatementBalance balance { amount, TOFXParser::OFXStrToDate(FBalanceAsOf) };
        if (FBalance == TBalance::Closing)
            FStatementAccount->SetClosingBalance(balance);
        else
            FStatementAccount->SetAvailableBalance(balance);
    }
    FBalance = TBalance::None;
    FBalanceAmount.clear();
    FBalanceAsOf.clear();
}

void TOFXStatementReader::dropEmptyCurrentAccount()
{
    if (!FCurrentAccount || FCurrentAccount->HasTransactions())
        return;
    // The current account is the one created last: searched from the back, a file of many
    // empty statements stays linear.
    FAccounts.erase(std::prev(std::find(FAccounts.rbegin(), FAccounts.rend(), FCurrentAccount).base()));
    delete FCurrentAccount;
    FCurrentAccount = nullptr;
}

void TOFXStatementReader::Finish()
{
    dropEmptyCurrentAccount();
    // A card sub-account can leave the account before it empty; it must not linger either.
    std::erase_if(FAccounts, [](TParsedAccount *account) {
        if (account->HasTransactions())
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

void TOFXStatementReader::emitTransaction()
{
    if (!FCurrentAccount)
        FCurrentAccount = addAccount();
    std::unique_ptr<TParsedTransaction> transaction = FTexts.CreateTransaction();
    if (transaction->isTouched()) {
        transaction->SetRow(++FKeptCount);
        FCurrentAccount->AddTransaction(transaction.release());
    }
    FTexts.Clear();
}

TParsedAccount *TOFXStatementReader::addAccount()
{
    // Owned by AccountRegistry() from its construction on.
    auto *account = new TParsedAccount();
    FAccounts.push_back(account);
    return account;
}

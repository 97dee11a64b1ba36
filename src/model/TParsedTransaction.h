#pragma once

#include "model/TTransactionId.h"

#include <QString>

#include <list>
#include <memory>
#include <vector>

class TParsedAccount;

// One statement line as a reader found it. Every setter marks the transaction as touched, so
// a reader can tell whether anything at all was stored before keeping it.
//
// Ownership: a transaction in an account is owned by that account; deleting it on its own
// removes it from the account. Split parts belong to the account as well; the parent's
// split list only refers to them.
class TParsedTransaction
{
public:
    TParsedTransaction() = default;
    explicit TParsedTransaction(TParsedAccount *account);
    virtual ~TParsedTransaction();

    TParsedTransaction(const TParsedTransaction &) = delete;
    TParsedTransaction &operator=(const TParsedTransaction &) = delete;

    int Row() const { return FRow; }
    const QString &RawDate() const { return FRawDate; }
    double Date() const { return FDate; }
    double AmountIn() const { return FAmountIn; }
    double AmountOut() const { return FAmountOut; }
    const QString &RawCategory() const { return FRawCategory; }
    const QString &Memo() const { return FMemo; }
    const QString &Payee() const { return FPayee; }
    // The bank's ID of the transaction, or the one made for it where its statement gives none.
    const TTransactionId &Id() const { return FId; }
    // The ID as text.
    QString Reference() const { return FId.Text(); }
    const QString &CheckNum() const { return FCheckNum; }
    const QString &TransType() const { return FTransType; }
    TParsedAccount *Account() const { return FAccount; }
    const QString &Address() const { return FDetails ? FDetails->Address : EmptyText(); }
    const QString &Cleared() const { return FCleared; }
    const QString &Reimbursed() const { return FDetails ? FDetails->Reimbursed : EmptyText(); }
    const QString &InvestmentAction() const { return FDetails ? FDetails->InvestmentAction : EmptyText(); }
    const QString &SecurityName() const { return FDetails ? FDetails->SecurityName : EmptyText(); }
    const QString &SecurityID() const { return FDetails ? FDetails->SecurityID : EmptyText(); }
    const QString &Ticker() const { return FDetails ? FDetails->Ticker : EmptyText(); }
    const QString &SecurityType() const { return FDetails ? FDetails->SecurityType : EmptyText(); }
    double RawPrice() const { return FDetails ? FDetails->Price : 0; }
    double Quantity() const { return FDetails ? FDetails->Quantity : 0; }
    double Commission() const { return FDetails ? FDetails->Commission : 0; }
    bool isTouched() const { return FTouched; }
    bool SplitPart() const { return FSplitPart; }
    bool SplitParent() const { return FSplitParent; }
    bool HasCategory() const { return FHasCategory; }
    bool HasMemo() const { return FHasMemo; }
    const QString &MappedPayee() const { return FMappedPayee; }
    // The account's balance after this transaction, as statements with a balance column state it.
    double RunningBalance() const { return FRunningBalance; }
    bool HasRunningBalance() const { return FHasRunningBalance; }

    void SetRow(int value) { store(FRow, value); }
    void SetRawDate(QString value) { store(FRawDate, std::move(value)); }
    void SetDate(double value) { store(FDate, value); }
    void SetAmountIn(double value) { store(FAmountIn, value); }
    void SetAmountOut(double value) { store(FAmountOut, value); }
    // Positive is money in; zero is stored as an outgoing zero.
    void SetAmount(double value);
    void SetRawCategory(const QString &value);
    void SetMemo(QString value);
    void SetPayee(const QString &value);
    void SetMappedPayee(QString value) { store(FMappedPayee, std::move(value)); }
    void SetRunningBalance(double value)
    {
        store(FRunningBalance, value);
        FHasRunningBalance = true;
    }
    void SetReference(QString value) { store(FId, TTransactionId(std::move(value))); }
    void SetMadeId(const TStableId &id) { store(FId, TTransactionId(id)); }
    void SetCheckNum(QString value) { store(FCheckNum, std::move(value)); }
    void SetTransType(QString value) { store(FTransType, std::move(value)); }
    void SetAddress(QString value) { store(Details().Address, std::move(value)); }
    void SetCleared(QString value) { store(FCleared, std::move(value)); }
    void SetReimbursed(QString value) { store(Details().Reimbursed, std::move(value)); }
    void SetInvestmentAction(QString value) { store(Details().InvestmentAction, std::move(value)); }
    void SetSecurityName(QString value) { store(Details().SecurityName, std::move(value)); }
    void SetSecurityID(QString value) { store(Details().SecurityID, std::move(value)); }
    void SetTicker(QString value) { store(Details().Ticker, std::move(value)); }
    void SetSecurityType(QString value) { store(Details().SecurityType, std::move(value)); }
    void SetPrice(double value) { store(Details().Price, value); }
    void SetQuantity(double value) { store(Details().Quantity, value); }
    void SetCommission(double value) { store(Details().Commission, value); }
    void SetSplitPart(bool value) { store(FSplitPart, value); }
    void SetSplitParent(bool value) { store(FSplitParent, value); }
    void SetSplitAmount(double value) { store(Details().SplitAmount, value); }
    void SetTouched() { FTouched = true; }

    // Signed: money in minus money out.
    double Amount() const { return FAmountIn - FAmountOut; }
    // The stated price, or one derived from amount, commission and quantity.
    double Price() const;
    double SplitAmount() const;
    double GetSplitAmounts(int part) const;
    QString GetSplitCategory(int part) const;
    // The split parts, in the order they were added; not owned.
    std::vector<TParsedTransaction *> &Split() { return Details().Split; }
    const std::vector<TParsedTransaction *> &Split() const;
    QString AccountName() const;
    QString AccountRawType() const;

    // Banks put the merchant in the memo and a generic phrase ("POS PURCHASE") in the payee;
    // this moves the useful text into the payee. Changes payee and memo without touching.
    void EnhanceMemo();
    void PopulateSecurityById();
    void PopulateSecurityByName();

private:
    friend class TParsedAccount;

    // What only investment and split records and the odd QIF record carry. Kept apart so that
    // the transactions of a huge statement do not pay for it.
    struct TDetails
    {
        QString Address;
        QString Reimbursed;
        QString InvestmentAction;
        QString SecurityName;
        QString SecurityID;
        QString Ticker;
        QString SecurityType;
        double Price = 0;
        double Quantity = 0;
        double Commission = 0;
        double SplitAmount = 0;
        std::vector<TParsedTransaction *> Split;
    };

    TDetails &Details();
    static const QString &EmptyText();

    template <typename T, typename V> void store(T &field, V &&value)
    {
        field = std::forward<V>(value);
        FTouched = true;
    }

    double FDate = 0;
    double FAmountIn = 0;
    double FAmountOut = 0;
    QString FRawCategory;
    QString FMemo;
    QString FPayee;
    TTransactionId FId;
    QString FCheckNum;
    QString FTransType;
    // Nearly every QIF record has these two.
    QString FRawDate;
    QString FCleared;
    TParsedAccount *FAccount = nullptr;
    // Where this transaction sits in its account's list, so leaving it takes constant time.
    // Beside the account and the split marks, in one cache line: the order of a million
    // transactions in their account is checked from these alone.
    std::list<TParsedTransaction *>::iterator FAccountPosition;
    int FRow = 0;
    bool FTouched = false;
    bool FSplitPart = false;
    bool FSplitParent = false;
    bool FHasCategory = false;
    bool FHasMemo = false;
    bool FHasRunningBalance = false;
    double FRunningBalance = 0;
    QString FMappedPayee;
    std::unique_ptr<TDetails> FDetails;
};

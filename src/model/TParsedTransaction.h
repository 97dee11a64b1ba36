#pragma once

#include <QString>

#include <list>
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
    const QString &RawJustCategory() const { return FRawJustCategory; }
    const QString &Memo() const { return FMemo; }
    const QString &Payee() const { return FPayee; }
    const QString &Reference() const { return FReference; }
    const QString &CheckNum() const { return FCheckNum; }
    const QString &TransType() const { return FTransType; }
    TParsedAccount *Account() const { return FAccount; }
    const QString &Address() const { return FAddress; }
    const QString &Cleared() const { return FCleared; }
    const QString &Reimbursed() const { return FReimbursed; }
    const QString &InvestmentAction() const { return FInvestmentAction; }
    const QString &SecurityName() const { return FSecurityName; }
    const QString &SecurityID() const { return FSecurityID; }
    const QString &Ticker() const { return FTicker; }
    const QString &SecurityType() const { return FSecurityType; }
    double RawPrice() const { return FPrice; }
    double Quantity() const { return FQuantity; }
    double Commission() const { return FCommission; }
    bool isTouched() const { return FTouched; }
    bool SplitPart() const { return FSplitPart; }
    bool SplitParent() const { return FSplitParent; }
    bool HasCategory() const { return FHasCategory; }
    bool HasMemo() const { return FHasMemo; }
    const QString &MappedPayee() const { return FMappedPayee; }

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
    void SetReference(QString value) { store(FReference, std::move(value)); }
    void SetCheckNum(QString value) { store(FCheckNum, std::move(value)); }
    void SetTransType(QString value) { store(FTransType, std::move(value)); }
    void SetAddress(QString value) { store(FAddress, std::move(value)); }
    void SetCleared(QString value) { store(FCleared, std::move(value)); }
    void SetReimbursed(QString value) { store(FReimbursed, std::move(value)); }
    void SetInvestmentAction(QString value) { store(FInvestmentAction, std::move(value)); }
    void SetSecurityName(QString value) { store(FSecurityName, std::move(value)); }
    void SetSecurityID(QString value) { store(FSecurityID, std::move(value)); }
    void SetTicker(QString value) { store(FTicker, std::move(value)); }
    void SetSecurityType(QString value) { store(FSecurityType, std::move(value)); }
    void SetPrice(double value) { store(FPrice, value); }
    void SetQuantity(double value) { store(FQuantity, value); }
    void SetCommission(double value) { store(FCommission, value); }
    void SetSplitPart(bool value) { store(FSplitPart, value); }
    void SetSplitParent(bool value) { store(FSplitParent, value); }
    void SetSplitAmount(double value) { store(FSplitAmount, value); }
    void SetTouched() { FTouched = true; }

    // Signed: money in minus money out.
    double Amount() const { return FAmountIn - FAmountOut; }
    // The stated price, or one derived from amount, commission and quantity.
    double Price() const;
    double SplitAmount() const;
    double GetSplitAmounts(int part) const;
    QString GetSplitCategory(int part) const;
    // The split parts, in the order they were added; not owned.
    std::vector<TParsedTransaction *> &Split() { return FSplit; }
    const std::vector<TParsedTransaction *> &Split() const { return FSplit; }
    QString AccountName() const;
    QString AccountRawType() const;

    // Banks put the merchant in the memo and a generic phrase ("POS PURCHASE") in the payee;
    // this moves the useful text into the payee. Changes payee and memo without touching.
    void EnhanceMemo();
    void PopulateSecurityById();
    void PopulateSecurityByName();

private:
    friend class TParsedAccount;

    template <typename T, typename V>
    void store(T &field, V &&value)
    {
        field = std::forward<V>(value);
        FTouched = true;
    }

    int FRow = 0;
    QString FRawDate;
    double FDate = 0;
    double FAmountIn = 0;
    double FAmountOut = 0;
    QString FRawCategory;
    QString FRawJustCategory;
    QString FMemo;
    QString FPayee;
    QString FReference;
    QString FCheckNum;
    QString FTransType;
    TParsedAccount *FAccount = nullptr;
    QString FAddress;
    QString FCleared;
    QString FReimbursed;
    QString FInvestmentAction;
    QString FSecurityName;
    QString FSecurityID;
    QString FTicker;
    QString FSecurityType;
    double FPrice = 0;
    double FQuantity = 0;
    double FCommission = 0;
    bool FTouched = false;
    bool FSplitPart = false;
    bool FSplitParent = false;
    bool FHasCategory = false;
    bool FHasMemo = false;
    std::vector<TParsedTransaction *> FSplit;
    double FSplitAmount = 0;
    QString FMappedPayee;
    // Where this transaction sits in its account's list, so leaving it takes constant time.
    std::list<TParsedTransaction *>::iterator FAccountPosition;
};

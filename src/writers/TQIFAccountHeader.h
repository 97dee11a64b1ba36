#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class TParsedAccount;

// The "!Type:" header that introduces an account's records, and the account block that lists
// the account at the top of the file for the targets that want one.
class TQIFAccountHeader
{
public:
    // "Bank", "CCard", "Cash" or "Invst" for an account type text; an empty text is replaced
    // by `DefaultAccountType` before it is classified.
    static QString QIFAccountType(const QString &RawType, const QString &DefaultAccountType);

    // The name an account goes by in the file: its own, or DefaultAccountLabel when it has none
    // (A may be null).
    static QString AccountLabel(const TParsedAccount *A, const QString &DefaultAccountLabel);

    // Clears QIFLines, puts the type header of account A into it and returns it. Appends A's
    // account block to AccountLines when the target lists accounts of that kind. A may be null
    // (a transaction outside any account): the defaults stand for its name and type.
    static QStringList &QIFAccountInfo(const TParsedAccount *A, QStringList &QIFLines, QStringList &AccountLines,
        const QString &DefaultAccountType, const QString &DefaultAccountLabel, std::uint8_t QIFTarget);
};

#pragma once

#include "writers/TOutputFormat.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <cstdint>

class TParsedAccount;

// OFX 1.0.2 is SGML and reaches the most importers; 2.2 is XML. QFX and QBO are always 1.0.2.
enum class TOFXVersion : std::uint8_t
{
    Sgml102,
    Xml220
};

// The fields Web Connect importers (QFX, QBO) check to tell which bank a file comes from, as
// a real download from the user's bank carries them, for the account with this ID.
struct TOFXInstitution
{
    enum class TProblem : std::uint8_t
    {
        None,
        EmptyAccountId,
        BidNotNumber
    };

    QString AccountId;
    QString IntuBid;
    QString Org;
    QString Fid;

    // What makes the fields unfit to be written; an empty field is only missing, not wrong.
    TProblem Problem() const;
    bool operator==(const TOFXInstitution &) const = default;
};

struct TOFXOutputOptions
{
    TOutputFormat Format = TOutputFormat::Ofx;
    TOFXVersion Version = TOFXVersion::Sgml102;
    // Written into QFX and QBO files only.
    TOFXInstitution Institution;
    // The time the file is written (DTSERVER); the current time when not valid.
    QDateTime WrittenAt;
    // Balances the user gave for accounts whose statement states none.
    QHash<const TParsedAccount *, double> ClosingBalances;
    // For an account without a name, type or currency of its own.
    QString DefaultAccountLabel = QStringLiteral("Checking");
    QString DefaultAccountType = QStringLiteral("Bank");
    QString DefaultCurrency = QStringLiteral("USD");

    TOFXVersion EffectiveVersion() const { return Format == TOutputFormat::Ofx ? Version : TOFXVersion::Sgml102; }
};

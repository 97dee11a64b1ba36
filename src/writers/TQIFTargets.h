#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// Whether a type header also lists its account in the account block at the top of the file.
enum class TAccountBlockRule : std::uint8_t
{
    Always,
    InvestmentOnly,
    Never,
};

// What one importing program expects of a QIF file.
struct TQIFTargetInfo
{
    QString DisplayText;
    // Empty: the target takes the user's date pattern.
    QString FixedDatePattern;
    TAccountBlockRule AccountBlock = TAccountBlockRule::Never;
    bool WritesClearedLine = true;
    // Otherwise the header is repeated only when the account changes between records.
    bool TypeHeaderBeforeEveryRecord = false;
    // Otherwise the user's encoding choice applies.
    bool AlwaysUtf8 = false;
};

// The programs a QIF file can be shaped for. A target's identifier is its position in the
// list, which is also the order of the target box and the value stored in the settings.
class TQIFTargets
{
public:
    enum TTarget : std::uint8_t
    {
        Quicken2018PC,
        Quicken2017PC,
        Quicken2015To16PC,
        Quicken2014OrEarlier,
        MSMoneyOrOther,
        NetSuite,
        MYOB,
        Reckon,
        YNAB,
        Quicken2007Mac,
        AccountEdge,
        OldMSMoneyNonUS,
        QuickenFrench2015To16,
        QuickenFrenchBefore2015To16,
        Count,
    };

    // An identifier outside the list stands for the first target, as an empty selection does.
    static const TQIFTargetInfo &Info(std::uint8_t target);
    // In identifier order.
    static QStringList DisplayTexts();
};

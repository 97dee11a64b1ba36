#pragma once

#include <QChar>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <vector>

// What a column of a CSV statement stands for.
enum class TCsvRole
{
    Date,
    Amount,
    In,
    Out,
    Indicator,
    Payee,
    Memo,
    Number,
    Category,
    Id,
    Balance,
    Currency,
};
inline constexpr std::size_t CsvRoleCount = 12;

// The key naming a role in a profile's [Columns] section ("Date", "Amount"...).
QString CsvRoleKey(TCsvRole role);

// How one bank's CSV statements are read: where the data is, which column means what and how
// its values are written. Every member starts at the value a profile gets when it does not
// name the key, so a profile only writes what differs.
struct TCsvProfile
{
    enum class THeader
    {
        Auto,
        None,
        Line,
        Find
    };
    enum class TEnd
    {
        Eof,
        Blank,
        Pattern
    };
    enum class TGrouping
    {
        Auto,
        None,
        Mark
    };
    enum class TSignMode
    {
        Signed,
        InOut,
        Indicator
    };

    // A [Test] section: one raw data line and what it must read as.
    struct TTest
    {
        QString Row;
        QString Expect;
        // Where the Row key stands, for messages.
        int Line = 0;
    };

    // The file the profile was read from, for messages; empty for a profile made in memory.
    QString FileName;
    QString Name;
    QStringList MatchFile;
    QString MatchHeader;

    // "auto" or a charset name.
    QString Encoding = QStringLiteral("auto");
    // Null: guessed from the lines.
    QChar Delimiter;
    THeader Header = THeader::Auto;
    // 1-based, with THeader::Line.
    int HeaderLine = 0;
    QRegularExpression HeaderFind;
    // An empty pattern skips nothing.
    QRegularExpression SkipRow;
    TEnd End = TEnd::Eof;
    QRegularExpression EndPattern;

    // Indexed by TCsvRole; an empty text leaves the role unmapped. Alternatives, templates and
    // sums are taken apart when the columns of a file are known (TCsvColumnMap).
    std::array<QString, CsvRoleCount> Columns;
    // Where each role's key stands in the profile file (0: not written), for messages.
    std::array<int, CsvRoleCount> ColumnLines {};
    int KeepLine = 0;

    // Empty: the date recogniser decides.
    QString DateFormat;
    // Null: decided from the values of the column.
    QChar DecimalMark;
    TGrouping Grouping = TGrouping::Auto;
    QChar GroupingMark;

    TSignMode SignMode = TSignMode::Signed;
    QStringList OutWhen;
    QStringList InWhen;
    bool Invert = false;

    // Empty type and name: the defaults of the output settings.
    QString AccountType;
    QString AccountName;
    QString AccountNumber;
    // An empty pattern: AccountNumber is the fixed number (or none).
    QRegularExpression NumberPreamble;
    QString Currency;
    bool SplitByCurrency = false;

    // Empty column: every row is kept.
    QString KeepColumn;
    QString KeepValue;

    bool SkipBadRows = false;
    std::vector<TTest> Tests;

    const QString &Column(TCsvRole role) const { return Columns[std::size_t(role)]; }
    QString &Column(TCsvRole role) { return Columns[std::size_t(role)]; }
    // The name shown to the user: Name, or the file's base name.
    QString DisplayName() const;
    // Whether the profile says how to recognise its files at all.
    bool HasMatch() const { return !MatchFile.isEmpty() || !MatchHeader.isEmpty(); }
};

/*
 * Builds the .csvmap text of a profile section by section. Each TSectionText collects "key =
 * value" lines for one INI section, and the writer appends the non-empty sections in a fixed
 * order, followed by one [Test] section per test. Helper functions turn the enumerated settings
 * into their keywords. Most settings are written only when they are non-empty or differ from a
 * default-constructed TCsvProfile, so a profile left at its defaults gives just the [Profile]
 * section with "Format = 1".
 */
#include "readers/TCsvProfileWriter.h"

#include <QStringList>

namespace {

// Collects the lines of one section; a section without keys is left out.
class TSectionText
{
public:
    explicit TSectionText(const char *name)
        : FName(QLatin1StringView(name))
    {
    }

    void Add(const char *key, const QString &value)
    {
        // Lines keep the order of the calls, and that order becomes the order of the keys within
        // the section.
        FLines << QLatin1StringView(key) + QStringLiteral(" = ") + value;
    }
    void AddIf(bool given, const char *key, const QString &value)
    {
        if (given)
            Add(key, value);
    }
    void AppendTo(QString &text) const
    {
        if (FLines.isEmpty())
            return;
        // For example, a sign section holding only Invert gives "[Sign]\nInvert = yes\n". Every
        // section ends with a line break, so sections follow one another without blank lines
        // between them.
        text += u'[' + FName + QStringLiteral("]\n") + FLines.join(u'\n') + u'\n';
    }

private:
    QString FName;
    QStringList FLines;
};

// A tab is spelt out as "tab"; any other delimiter is written as its single character.
QString delimiterText(QChar delimiter) { return delimiter == u'\t' ? QStringLiteral("tab") : QString(delimiter); }

QString headerText(const TCsvProfile &profile)
{
    using H = TCsvProfile::THeader;
    switch (profile.Header) {
    case H::Auto:
        return QStringLiteral("auto");
    case H::None:
        return QStringLiteral("none");
    case H::Line:
        return QStringLiteral("line ") + QString::number(profile.HeaderLine);
    case H::Find:
        return QStringLiteral("find ") + profile.HeaderFind.pattern();
    }
    // Reached only for a value outside the enumerators, which gives an empty value.
    return {};
}

QString endText(const TCsvProfile &profile)
{
    switch (profile.End) {
    case TCsvProfile::TEnd::Eof:
        return QStringLiteral("eof");
    case TCsvProfile::TEnd::Blank:
        return QStringLiteral("blank");
    case TCsvProfile::TEnd::Pattern:
        return profile.EndPattern.pattern();
    }
    return {};
}

QString groupingText(const TCsvProfile &profile)
{
    if (profile.Grouping == TCsvProfile::TGrouping::None)
        return QStringLiteral("none");
    // The grouping mark is written only when grouping is on, and a space mark is spelt out as
    // "space".
    return profile.GroupingMark == u' ' ? QStringLiteral("space") : QString(profile.GroupingMark);
}

QString modeText(TCsvProfile::TSignMode mode)
{
    switch (mode) {
    case TCsvProfile::TSignMode::Signed:
        return QStringLiteral("signed");
    case TCsvProfile::TSignMode::InOut:
        return QStringLiteral("in-out");
    case TCsvProfile::TSignMode::Indicator:
        return QStringLiteral("indicator");
    }
    return {};
}

} // namespace

QString TCsvProfileWriter::Text(const TCsvProfile &profile)
{
    // A default-constructed profile supplies the values that Encoding and the enumerated settings
    // are compared against, so those keys are left out while they match it.
    const TCsvProfile defaults;
    TSectionText main("Profile");
    main.AddIf(!profile.Name.isEmpty(), "Name", profile.Name);
    main.Add("Format", QStringLiteral("1"));
    // Several file-name patterns share one line, joined with "|".
    main.AddIf(!profile.MatchFile.isEmpty(), "MatchFile", profile.MatchFile.join(QStringLiteral("|")));
    main.AddIf(!profile.MatchHeader.isEmpty(), "MatchHeader", profile.MatchHeader);

    TSectionText read("Read");
    read.AddIf(profile.Encoding != defaults.Encoding, "Encoding", profile.Encoding);
    read.AddIf(!profile.Delimiter.isNull(), "Delimiter", delimiterText(profile.Delimiter));
    read.AddIf(profile.Header != defaults.Header, "Header", headerText(profile));
    read.AddIf(!profile.SkipRow.pattern().isEmpty(), "SkipRow", profile.SkipRow.pattern());
    read.AddIf(profile.End != defaults.End, "End", endText(profile));

    TSectionText columns("Columns");
    // Roles are visited in their numeric order, so column keys always appear in that order; roles
    // without a column name are skipped.
    for (std::size_t role = 0; role < CsvRoleCount; ++role)
        if (!profile.Columns[role].isEmpty())
            columns.Add(CsvRoleKey(TCsvRole(role)).toLatin1().constData(), profile.Columns[role]);

    TSectionText values("Values");
    values.AddIf(!profile.DateFormat.isEmpty(), "DateFormat", profile.DateFormat);
    values.AddIf(!profile.DecimalMark.isNull(), "DecimalMark", QString(profile.DecimalMark));
    values.AddIf(profile.Grouping != defaults.Grouping, "Grouping", groupingText(profile));

    TSectionText sign("Sign");
    sign.AddIf(profile.SignMode != defaults.SignMode, "Mode", modeText(profile.SignMode));
    sign.AddIf(!profile.OutWhen.isEmpty(), "OutWhen", profile.OutWhen.join(u'|'));
    sign.AddIf(!profile.InWhen.isEmpty(), "InWhen", profile.InWhen.join(u'|'));
    sign.AddIf(profile.Invert, "Invert", QStringLiteral("yes"));

    TSectionText account("Account");
    account.AddIf(!profile.AccountType.isEmpty(), "Type", profile.AccountType);
    account.AddIf(!profile.AccountName.isEmpty(), "Name", profile.AccountName);
    account.AddIf(!profile.AccountNumber.isEmpty(), "Number", profile.AccountNumber);
    account.AddIf(!profile.NumberPreamble.pattern().isEmpty(), "Number",
        QStringLiteral("preamble ") + profile.NumberPreamble.pattern());
    account.AddIf(!profile.Currency.isEmpty(), "Currency", profile.Currency);
    account.AddIf(profile.SplitByCurrency, "SplitBy", QStringLiteral("Currency"));

    TSectionText filter("Filter");
    filter.AddIf(!profile.KeepColumn.isEmpty(), "Keep", profile.KeepColumn + QStringLiteral(" = ") + profile.KeepValue);

    TSectionText rows("Rows");
    rows.AddIf(profile.SkipBadRows, "OnBadRow", QStringLiteral("skip"));

    QString text;
    // Sections are appended in this fixed order, and AppendTo drops any section that received no
    // keys.
    for (const TSectionText *section : { &main, &read, &columns, &values, &sign, &account, &filter, &rows })
        section->AppendTo(text);
    for (const TCsvProfile::TTest &test : profile.Tests)
        text += QStringLiteral("[Test]\nRow = ") + test.Row + QStringLiteral("\nExpect = ") + test.Expect + u'\n';
    return text;
}

#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

// The user's regional settings as the program reads them: one process-wide object, filled
// from the system locale at start and replaced by tests so that nothing depends on the
// machine's locale.
struct TFormatSettings
{
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    QChar DateSeparator = u'/';
    // Qt date-format letters (d, dd, M, MM, MMM, yy, yyyy), as QLocale gives them.
    QString ShortDateFormat = QStringLiteral("M/d/yyyy");
    QStringList ShortMonthNames; // 12 entries, January first
    QStringList LongMonthNames; // 12 entries, January first
    // Character set of the locale (nl_langinfo(CODESET) form, e.g. "UTF-8", "ISO-8859-1").
    QByteArray Charset = QByteArrayLiteral("UTF-8");

    static TFormatSettings FromLocale(const QLocale &locale, const QByteArray &charset);
    // The settings of the process's locale (LANG / LC_ALL).
    static TFormatSettings FromSystem();
};

const TFormatSettings &FormatSettings();
void SetFormatSettings(TFormatSettings settings);

// Replaces the process-wide settings for its lifetime: tests, and reading back a file that was
// written with settings of its own.
class TScopedFormatSettings
{
public:
    explicit TScopedFormatSettings(TFormatSettings settings);
    ~TScopedFormatSettings();
    TScopedFormatSettings(const TScopedFormatSettings &) = delete;
    TScopedFormatSettings &operator=(const TScopedFormatSettings &) = delete;

private:
    TFormatSettings FPrevious;
};

/*
 * Builds the process-wide TFormatSettings once, on first use, from the system QLocale and the C
 * library's locale charset, and lets callers replace them. TScopedFormatSettings saves the current
 * settings and restores them when destroyed, so nested scopes must end in the reverse order of
 * their creation.
 */
#include "helpers/FormatSettings.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>

namespace {

// Letters and quote marks are skipped, so "dd.MM.yyyy" gives '.'; a format with no other character
// gives '/'.
QChar firstSeparator(const QString &dateFormat)
{
    for (const QChar c : dateFormat) {
        if (!c.isLetter() && c != u'\'')
            return c;
    }
    return u'/';
}

QByteArray processCharset()
{
    // Reads the charset of the environment's locale without changing the process's own locale; if
    // that locale cannot be made, the POSIX name of ASCII is returned.
    locale_t userLocale = newlocale(LC_CTYPE_MASK, "", locale_t(nullptr));
    if (userLocale == locale_t(nullptr))
        return QByteArrayLiteral("ANSI_X3.4-1968");
    QByteArray charset(nl_langinfo_l(CODESET, userLocale));
    freelocale(userLocale);
    return charset;
}

TFormatSettings &current()
{
    static TFormatSettings settings = TFormatSettings::FromSystem();
    return settings;
}

} // namespace

TFormatSettings TFormatSettings::FromLocale(const QLocale &locale, const QByteArray &charset)
{
    TFormatSettings settings;
    settings.DecimalSeparator = locale.decimalPoint().front();
    // A locale with no group separator gets ','.
    settings.ThousandSeparator = locale.groupSeparator().isEmpty() ? QChar(u',') : locale.groupSeparator().front();
    settings.ShortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    settings.DateSeparator = firstSeparator(settings.ShortDateFormat);
    for (int month = 1; month <= 12; ++month) {
        settings.ShortMonthNames << locale.monthName(month, QLocale::ShortFormat);
        settings.LongMonthNames << locale.monthName(month, QLocale::LongFormat);
    }
    settings.Charset = charset;
    return settings;
}

TFormatSettings TFormatSettings::FromSystem() { return FromLocale(QLocale::system(), processCharset()); }

const TFormatSettings &FormatSettings() { return current(); }

void SetFormatSettings(TFormatSettings settings) { current() = std::move(settings); }

TScopedFormatSettings::TScopedFormatSettings(TFormatSettings settings)
    : FPrevious(FormatSettings())
{
    SetFormatSettings(std::move(settings));
}

TScopedFormatSettings::~TScopedFormatSettings() { SetFormatSettings(std::move(FPrevious)); }

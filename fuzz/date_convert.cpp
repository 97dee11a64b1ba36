// Date recognition on any text, with any preferred format and any year for dates without one.
// Input: one byte giving the length of the format text, the format text, four bytes of year,
// then the date text (UTF-8, or raw UTF-16 when the length byte has its high bit set, to reach
// lone surrogates and every other code unit).
#include "helpers/Clock.h"
#include "helpers/FormatSettings.h"
#include "helpers/TDateHelper.h"

#include <QLocale>

#include <cstdint>
#include <cstring>

namespace {

void startOnce()
{
    static const bool started = [] {
        SetFormatSettings(TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates), "UTF-8"));
        SetTodayProvider([] { return QDate(2026, 6, 15); });
        TDateHelper::Initialize();
        return true;
    }();
    (void)started;
}

QString textOf(const uint8_t *data, size_t size, bool utf16)
{
    if (!utf16)
        return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    return QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    startOnce();
    if (size < 1)
        return 0;
    const bool utf16 = (data[0] & 0x80) != 0;
    const size_t formatLength = data[0] & 0x0F;
    if (size < 1 + formatLength + 4)
        return 0;
    const QString format = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(formatLength));
    int32_t year = 0;
    std::memcpy(&year, data + 1 + formatLength, sizeof year);
    const size_t offset = 1 + formatLength + 4;
    // QChar needs its alignment; copy the UTF-16 text out of the byte stream.
    const QByteArray rest(reinterpret_cast<const char *>(data + offset), qsizetype(size - offset));
    const QString text = textOf(reinterpret_cast<const uint8_t *>(rest.constData()), size_t(rest.size()), utf16);

    TDateHelper::SetPreferredDateFormat(format);
    double date = -1;
    const bool recognised = TDateHelper::ConvertDate(text, date, format, year);
    if (!recognised && date != 0)
        __builtin_trap();
    TDateHelper::ConvertDate(text, date, year);
    TDateHelper::LocateMonth(text);
    TDateHelper::MonthToEnglish(text);
    TDateHelper::RescanNeeded();
    return 0;
}

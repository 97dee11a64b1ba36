// Amount parsing and keyword matching on any text. The first byte chooses: bit 0 a comma
// decimal separator, bit 1 raw UTF-16 (to reach lone surrogates and every code unit), bits 2-3
// the matching mode. The rest is the text; for matching, a line break separates the text from
// the keyword list, and a second one the keyword list from the extra keyword.
#include "helpers/AmountHelper.h"
#include "helpers/FormatSettings.h"
#include "helpers/TMatchHelper.h"

#include <QLocale>

#include <cmath>
#include <cstdint>

namespace {

const TFormatSettings &settingsWith(QChar decimalSeparator)
{
    static const TFormatSettings dot
        = [] { return TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates), "UTF-8"); }();
    static const TFormatSettings comma = [] {
        TFormatSettings settings = dot;
        settings.DecimalSeparator = u',';
        settings.ThousandSeparator = u'.';
        return settings;
    }();
    return decimalSeparator == u',' ? comma : dot;
}

QString textOf(const uint8_t *data, size_t size, bool utf16)
{
    if (!utf16)
        return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    return QString(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
}

void checkAmount(const QString &text)
{
    double value = -1;
    const bool isAmount = TryStrToAmount(text, value);
    if (!isAmount && value != 0)
        __builtin_trap();
    if (isAmount && (!std::isfinite(value) || value > 999999999999.99))
        __builtin_trap();
    const double again = StrToAmount(text);
    if (!(again == value) && !(std::isnan(again) && std::isnan(value)))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t options = data[0];
    SetFormatSettings(settingsWith((options & 1) ? u',' : u'.'));
    const QString text = textOf(data + 1, size - 1, options & 2);

    checkAmount(text);

    const qsizetype firstBreak = text.indexOf(u'\n');
    const QString subject = firstBreak < 0 ? text : text.left(firstBreak);
    const QString rest = firstBreak < 0 ? QString() : text.mid(firstBreak + 1);
    const qsizetype secondBreak = rest.indexOf(u'\n');
    const QString keywords = secondBreak < 0 ? rest : rest.left(secondBreak);
    const QString extra = secondBreak < 0 ? QString() : rest.mid(secondBreak + 1);
    const int mode = (options >> 2) & 3;
    (void)TMatchHelper::Match(subject, keywords, mode == 0, mode == 1, extra);
    return 0;
}

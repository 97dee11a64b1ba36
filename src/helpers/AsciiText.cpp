#include "helpers/AsciiText.h"

namespace {

template <char16_t From, char16_t To> QString shiftAsciiRange(QStringView text)
{
    QString result(text.size(), Qt::Uninitialized);
    QChar *out = result.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        *out++ = (u >= From && u <= To) ? QChar(char16_t(u ^ 0x20)) : c;
    }
    return result;
}

} // namespace

QString AsciiUpperCase(QStringView text) { return shiftAsciiRange<u'a', u'z'>(text); }

QString AsciiLowerCase(QStringView text) { return shiftAsciiRange<u'A', u'Z'>(text); }

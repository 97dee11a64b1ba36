/*
 * Parses dotted decimal versions into a list of numbers and orders two lists part by part, reading
 * a missing part as 0.
 */
#include "updates/TVersionNumber.h"

#include <algorithm>

std::optional<TVersionNumber> TVersionNumber::Parse(QStringView text)
{
    TVersionNumber version;
    for (const QStringView part : text.tokenize(u'.')) {
        const bool digitsOnly = std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        // MaxDigits of 9 keeps every part below a billion, within quint32; "3..1", "3.x" and a
        // ninth part all fail.
        if (part.isEmpty() || part.size() > MaxDigits || !digitsOnly || version.FParts.size() == MaxParts)
            return std::nullopt;
        version.FParts << part.toUInt();
    }
    if (version.FParts.isEmpty())
        return std::nullopt;
    return version;
}

std::optional<TVersionNumber> TVersionNumber::ParseRunning(QStringView text)
{
    const qsizetype tag = text.indexOf(u'-');
    return Parse(tag < 0 ? text : text.left(tag));
}

std::strong_ordering TVersionNumber::operator<=>(const TVersionNumber &other) const
{
    const qsizetype parts = std::max(FParts.size(), other.FParts.size());
    for (qsizetype i = 0; i < parts; ++i) {
        const quint32 mine = FParts.value(i);
        const quint32 theirs = other.FParts.value(i);
        if (mine != theirs)
            return mine <=> theirs;
    }
    return std::strong_ordering::equal;
}

#include "helpers/TMatchHelper.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <cstdint>

namespace {

constexpr bool isIgnoredInText(QChar c)
{
    switch (c.unicode()) {
    case u'(':
    case u')':
    case u':':
    case u'/':
    case u'$':
    case u'\u20AC':
    case u'\u00A3':
    case u'\u00A5':
    case u'\u00C2':
    case u'\u2122':
    case u'\u00AE':
    case u'*':
    case u'&':
    case u'\\':
    case u'|':
    case u'.':
    case u'=':
    case u'#':
        return true;
    default:
        return false;
    }
}

enum TAsciiClass : std::uint8_t
{
    acKept,
    acIgnored,
    acSpace
};

constexpr std::array<std::uint8_t, 128> asciiClasses()
{
    std::array<std::uint8_t, 128> classes {};
    for (char16_t c = 0; c < 128; ++c)
        classes[c] = c == u' ' ? acSpace : isIgnoredInText(QChar(c)) ? acIgnored : acKept;
    return classes;
}

// The usual description is plain ASCII without "payment s": then removing the ignored characters
// and the spaces and upper-casing take one pass. Returns false when the general route is needed.
bool normaliseAsciiText(const QString &s, QString &text)
{
    static constexpr std::array<std::uint8_t, 128> Classes = asciiClasses();
    static constexpr QLatin1StringView Payment("PAYMENT");
    text.resize(s.size());
    QChar *out = text.data();
    qsizetype size = 0;
    qsizetype keptSinceSpace = 0;
    bool afterPaymentAndSpace = false;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return false;
        switch (Classes[u]) {
        case acIgnored:
            continue;
        case acSpace:
            afterPaymentAndSpace = keptSinceSpace >= Payment.size()
                && QStringView(out + size - Payment.size(), Payment.size()) == Payment;
            keptSinceSpace = 0;
            continue;
        default:
            if (afterPaymentAndSpace && (u == u's' || u == u'S'))
                return false;
            afterPaymentAndSpace = false;
            ++keptSinceSpace;
            out[size++] = QChar(u >= u'a' && u <= u'z' ? char16_t(u - 0x20) : u);
        }
    }
    text.truncate(size);
    return true;
}

void normaliseText(const QString &s, QString &normalised)
{
    if (normaliseAsciiText(s, normalised))
        return;
    QString text;
    text.reserve(s.size());
    for (const QChar c : s) {
        if (!isIgnoredInText(c))
            text.append(c);
    }
    // Keeps "Payment Services" from reading as "PAYMENTS" once the spaces are gone.
    text.replace(QLatin1StringView("payment s"), QLatin1StringView("payment_s"), Qt::CaseInsensitive);
    text.remove(u' ');
    normalised = text.toUpper();
}

// Splits the upper-cased, space- and dot-free list at commas that are not inside quotes.
QStringList splitKeywords(const QString &list)
{
    QStringList keywords;
    QString current;
    bool quoted = false;
    for (const QChar c : list) {
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            keywords.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    keywords.append(current);
    return keywords;
}

// The same few keyword lists are matched millions of times (month names for every date), so
// each list is parsed once.
const QStringList &parsedKeywords(const QString &matchesAsString)
{
    // A reader matches the same list several times per transaction: comparing with the last
    // list is cheaper than hashing it again.
    thread_local QString lastList;
    thread_local QStringList lastKeywords;
    if (!lastList.isNull() && matchesAsString == lastList)
        return lastKeywords;
    thread_local QHash<QString, QStringList> cache;
    // The program matches a handful of fixed lists; a caller passing ever new lists must not
    // make the cache grow without end.
    constexpr qsizetype MaxCachedLists = 256;
    auto it = cache.constFind(matchesAsString);
    if (it == cache.constEnd()) {
        if (cache.size() >= MaxCachedLists)
            cache.clear();
        QString list = matchesAsString.toUpper();
        list.remove(u' ');
        list.remove(u'.');
        it = cache.insert(matchesAsString, splitKeywords(list));
    }
    lastList = matchesAsString;
    lastKeywords = *it;
    return lastKeywords;
}

bool keywordMatches(const QString &text, const QString &keyword, bool hasToBeExact, bool hastoStartWith)
{
    if (keyword.isEmpty())
        return hasToBeExact && text.isEmpty();
    if (hasToBeExact)
        return text == keyword;
    if (hastoStartWith) // the first character rules out most keywords cheaply
        return text.size() >= keyword.size() && text.front() == keyword.front() && text.startsWith(keyword);
    return text.contains(keyword);
}

} // namespace

bool TMatchHelper::Match(
    const QString &s, const QString &matchesAsString, bool hasToBeExact, bool hastoStartWith, const QString &extraValue)
{
    // Reused from call to call: matching runs for every transaction a reader keeps, often on
    // the same text twice in a row (exact, then starts-with).
    thread_local QString lastSubject;
    thread_local QString text;
    if (s != lastSubject) {
        normaliseText(s, text);
        lastSubject = s;
    }
    const QStringList &keywords = parsedKeywords(matchesAsString);
    for (const QString &keyword : keywords) {
        if (keywordMatches(text, keyword, hasToBeExact, hastoStartWith))
            return true;
    }
    if (extraValue.isEmpty())
        return false;
    const QString extra = extraValue.toUpper();
    return !keywords.contains(extra) && keywordMatches(text, extra, hasToBeExact, hastoStartWith);
}

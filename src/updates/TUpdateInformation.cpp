/*
 * Splits the information text into lines and keeps, for each lower-cased name before a line's
 * first "=", the first value found. Parse hands those values to the fields in a fixed order.
 * Compare turns the offered and running versions into TVersionNumber values and orders them.
 */
#include "updates/TUpdateInformation.h"

#include "updates/TVersionNumber.h"

#include <QHash>
#include <QList>

namespace {

// Line ends as the file's makers have written them: CR LF, LF or a lone CR.
QList<QStringView> linesOf(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        // Each line break ends the current line even when it is empty, so "a\n\nb" gives the three
        // lines "a", "" and "b".
        lines << text.sliced(start, i - start);
        // CR LF counts as one break; skipping the LF keeps it from adding an empty line.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Text without a final line break still yields its last line, and a trailing break adds no
    // empty line.
    if (start < text.size())
        lines << text.sliced(start);
    return lines;
}

} // namespace

TUpdateInformation TUpdateInformation::Parse(QStringView text)
{
    QHash<QString, QString> values;
    for (const QStringView line : linesOf(text)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString name = line.left(equals).toString().toLower();
        if (!values.contains(name))
            values.insert(name, line.sliced(equals + 1).toString());
    }
    const auto value = [&values](const char *name) { return values.value(QLatin1StringView(name)); };
    return { value("version"), value("description"), value("archive"), value("size"), value("sha256"), value("signed"),
        value("manifest-signature") };
}

TUpdateInformation::TStanding TUpdateInformation::Compare(const QString &runningVersion) const
{
    // A missing or empty version is told apart from a malformed one, so DoUpdate reports it as not
    // newer rather than as a failure.
    if (Version.isEmpty())
        return TStanding::NoVersion;
    const std::optional<TVersionNumber> offered = TVersionNumber::Parse(Version);
    const std::optional<TVersionNumber> running = TVersionNumber::ParseRunning(runningVersion);
    if (!offered || !running)
        return TStanding::Malformed;
    return *offered > *running ? TStanding::Newer : TStanding::NotNewer;
}

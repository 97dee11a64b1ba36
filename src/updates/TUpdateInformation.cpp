#include "updates/TUpdateInformation.h"

#include <QList>

#include <optional>
#include <utility>

namespace {

// Line ends as the file's makers have written them: CR LF, LF or a lone CR.
QList<QStringView> linesOf(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines << text.sliced(start, i - start);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.sliced(start);
    return lines;
}

} // namespace

TUpdateInformation TUpdateInformation::Parse(QStringView text)
{
    std::optional<QString> version;
    std::optional<QString> description;
    std::optional<QString> signature;
    for (const QStringView line : linesOf(text)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QStringView name = line.left(equals);
        const QString value = line.sliced(equals + 1).toString();
        for (auto [known, field] : { std::pair { u"version", &version }, std::pair { u"description", &description },
                 std::pair { u"signature", &signature } }) {
            if (!*field && name.compare(QStringView(known), Qt::CaseInsensitive) == 0)
                *field = value;
        }
    }
    return { version.value_or(QString()), description.value_or(QString()), signature.value_or(QString()) };
}

bool TUpdateInformation::OffersNewerThan(const QString &runningVersion) const
{
    return QString::compare(Version, runningVersion, Qt::CaseSensitive) > 0;
}

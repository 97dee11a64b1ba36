/*
 * Keeps one table of statement types, each a display name and an extension. Both the load check
 * and the open dialog's filters read it, so adding a row changes both at once. The order of the
 * rows is the order of the per-type filters in the dialog.
 */
#include "workspace/StatementFileTypes.h"

#include "helpers/FileNameExtension.h"
#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"

#include <array>

namespace {

struct TStatementFileType
{
    TTextId Name;
    QLatin1StringView Extension;
};

constexpr std::array StatementTypes {
    TStatementFileType { TextIds::FilterOfx, QLatin1StringView("ofx") },
    TStatementFileType { TextIds::FilterQfx, QLatin1StringView("qfx") },
    TStatementFileType { TextIds::FilterQbo, QLatin1StringView("qbo") },
    TStatementFileType { TextIds::FilterQif, QLatin1StringView("qif") },
    TStatementFileType { TextIds::FilterCsv, QLatin1StringView("csv") },
    TStatementFileType { TextIds::FilterTsv, QLatin1StringView("tsv") },
    // A .txt statement is read as QIF or CSV, whichever its content is.
    TStatementFileType { TextIds::FilterTxt, QLatin1StringView("txt") },
};

// "ofx" gives "*.ofx *.OFX".
QString patternsOf(QLatin1StringView extension)
{
    const QString lower = QStringLiteral("*.") + extension;
    return lower + u' ' + lower.toUpper();
}

// Qt's filter form: the name, then the patterns in parentheses, e.g. "OFX (*.ofx *.OFX)".
QString filter(const TTextId &name, const QString &patterns)
{
    return TTranslatableTexts::Text(name) + QStringLiteral(" (") + patterns + u')';
}

} // namespace

// Case-insensitive, so "a.QIF" and "a.Qif" both count.
bool IsStatementFileName(const QString &fileName)
{
    const QStringView extension = FileNameExtension(fileName);
    for (const TStatementFileType &type : StatementTypes) {
        if (extension.compare(type.Extension, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QStringList OpenDialogFilters()
{
    QStringList everyType;
    // The first entry is a placeholder, replaced once the loop has gathered every type's patterns.
    QStringList filters { QString() };
    for (const TStatementFileType &type : StatementTypes) {
        everyType << patternsOf(type.Extension);
        filters << filter(type.Name, patternsOf(type.Extension));
    }
    filters.front() = filter(TextIds::FilterStatements, everyType.join(u' '));
    // The last filter shows every file, whatever its extension.
    filters << filter(TextIds::AllFilesFilterName, QStringLiteral("*"));
    return filters;
}

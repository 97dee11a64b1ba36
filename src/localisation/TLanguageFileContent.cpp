/*
 * Splits language-file lines into named sections, opening a section only when the first non-empty
 * line under a header arrives. Lookups compare names ignoring case and fall back to the lines
 * before the first header.
 */
#include "localisation/TLanguageFileContent.h"

TLanguageFileContent TLanguageFileContent::Parse(const QStringList &lines)
{
    TLanguageFileContent content;
    QString sectionName = DefaultSectionName.toString();
    TSection *section = nullptr;
    for (const QString &line : lines) {
        if (line.isEmpty())
            continue;
        if (IsSectionHeader(line)) {
            sectionName = SectionName(line).toString();
            // Resetting the pointer makes the next content line open a new section, so a header
            // that appears again later gives a second section of the same name, which FindSection
            // never reaches.
            section = nullptr;
            continue;
        }
        if (section == nullptr)
            section = &content.FSections.emplace_back(TSection { sectionName, {} });
        section->Lines.append(line);
    }
    return content;
}

bool TLanguageFileContent::IsSectionHeader(QStringView line) { return line.contains(u'['); }

QStringView TLanguageFileContent::SectionName(QStringView header)
{
    const qsizetype open = header.indexOf(u'[');
    if (open < 0)
        return {};
    const QStringView rest = header.mid(open + 1);
    const qsizetype close = rest.indexOf(u']');
    // Example: "x [Main] y" gives "Main", and "[Main" gives "Main".
    return close < 0 ? rest : rest.left(close);
}

QStringList TLanguageFileContent::SectionLines(QStringView name) const
{
    if (const TSection *section = FindSection(name))
        return section->Lines;
    if (const TSection *section = FindSection(DefaultSectionName))
        return section->Lines;
    return {};
}

const TLanguageFileContent::TSection *TLanguageFileContent::FindSection(QStringView name) const
{
    for (const TSection &section : FSections) {
        if (name.compare(section.Name, Qt::CaseInsensitive) == 0)
            return &section;
    }
    return nullptr;
}

#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

// A language file split into its sections: one section per window, each a list of
// "key=value" lines in file order.
class TLanguageFileContent
{
public:
    struct TSection
    {
        QString Name;
        QStringList Lines;
    };

    // The pseudo-section of the lines that precede the first header.
    static constexpr QStringView DefaultSectionName = u"---default---";

    // Empty lines are skipped; a line holding "[" anywhere is a header; a header with no lines
    // before the next one makes no section.
    static TLanguageFileContent Parse(const QStringList &lines);

    static bool IsSectionHeader(QStringView line);
    // The text between the first "[" and the first "]" after it, or up to the end of the line.
    static QStringView SectionName(QStringView header);

    // The lines of the first section of that name (ignoring case); failing that, the lines
    // before the first header; failing that, none.
    QStringList SectionLines(QStringView name) const;

    const std::vector<TSection> &Sections() const { return FSections; }

private:
    const TSection *FindSection(QStringView name) const;

    std::vector<TSection> FSections;
};

/*
 * Builds the status bar's summary of a load by turning each loaded file into at most one sentence
 * and joining the sentences with spaces. problemOf picks the sentence from the skip reason first,
 * then from an early end, then from a count of zero; any other file gives none.
 */
#include "workspace/LoadReviewTexts.h"

#include "localisation/TTranslatableTexts.h"
#include "localisation/TextIds.h"
#include "workspace/TConversionWorkspace.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace {

// NoProfile and Refused carry their own reason in Problem, shown after the file name; Missing and
// NotStatement give no sentence at all.
QString problemOf(const TLoadedFile &file)
{
    using S = TLoadedFile::TSkip;
    const QString name = QFileInfo(file.Path).fileName();
    const auto text = [&name](const TTextId &id) { return TTranslatableTexts::Text(id).arg(name); };
    switch (file.Skipped) {
    case S::Empty:
        return text(TextIds::StatusFileEmpty);
    case S::Binary:
        return text(TextIds::StatusFileBinary);
    case S::Unreadable:
        return text(TextIds::StatusFileUnreadable);
    case S::NoProfile:
    case S::Refused:
        return name + QStringLiteral(": ") + file.Problem;
    case S::Missing:
    case S::NotStatement:
        return {};
    case S::NotSkipped:
        break;
    }
    // An early end wins over a count of zero: the early-end sentence names the count, even when it
    // is 0.
    if (file.EndsEarly)
        return TTranslatableTexts::Text(TextIds::StatusFileEndsEarly).arg(name, QLocale().toString(file.Count));
    if (file.Count == 0)
        return text(TextIds::StatusFileNoTransactions);
    return {};
}

} // namespace

QString LoadProblemsText(const std::vector<TLoadedFile> &files)
{
    QStringList sentences;
    for (const TLoadedFile &file : files) {
        const QString sentence = problemOf(file);
        if (!sentence.isEmpty())
            sentences << sentence;
    }
    // Empty when no file gave a sentence, including when `files` is empty.
    return sentences.join(u' ');
}

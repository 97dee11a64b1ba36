#include "readers/ParseStatementLines.h"

#include "helpers/AsciiText.h"
#include "helpers/FileNameExtension.h"
#include "readers/TOFXParser.h"
#include "readers/TQIFParser.h"

namespace {

// A substring test, so a file without extension and tails such as "FX" also go to the OFX
// reader: banks hand out statements under many names.
bool isOfxFamily(const QString &extension)
{
    return QLatin1StringView("OFX,QFX,OFC,QBO,ASO,").contains(extension + u',');
}

// A QIF file opens with a header ("!Type:Bank", "!Account") or, without one, with field lines
// of a record: a letter and its value, up to a "^".
bool startsLikeQif(QByteArrayView head)
{
    const QByteArrayView text = head.startsWith("\xEF\xBB\xBF") ? head.sliced(3) : head;
    const QByteArrayView first = text.trimmed();
    if (first.startsWith('!'))
        return true;
    const qsizetype end = first.indexOf('\n');
    const QByteArrayView line = (end < 0 ? first : first.first(end)).trimmed();
    return line.size() >= 1 && QByteArrayView("DTUMPNLCSEAI").contains(line.front()) && first.contains("\n^")
        && !line.contains(',') && !line.contains(';') && !line.contains('\t');
}

} // namespace

TStatementReader StatementReaderFor(const QString &fileName)
{
    const QString extension = AsciiUpperCase(FileNameExtension(fileName));
    if (isOfxFamily(extension))
        return TStatementReader::Ofx;
    if (extension == QLatin1StringView("QIF") || extension == QLatin1StringView("QMTF"))
        return TStatementReader::Qif;
    if (extension == QLatin1StringView("CSV") || extension == QLatin1StringView("TSV"))
        return TStatementReader::Csv;
    return TStatementReader::None;
}

TStatementReader ChooseStatementReader(const QString &fileName, QByteArrayView head)
{
    if (AsciiUpperCase(FileNameExtension(fileName)) != QLatin1StringView("TXT"))
        return StatementReaderFor(fileName);
    return startsLikeQif(head) ? TStatementReader::Qif : TStatementReader::Csv;
}

int ParseStatementLines(const TStatementLines &lines, const QString &fileName, const TLoadCallback &loadCallback,
    const TImportItemCallback &viewCallback)
{
    return ParseStatementLines(lines, StatementReaderFor(fileName), loadCallback, viewCallback);
}

int ParseStatementLines(const TStatementLines &lines, TStatementReader reader, const TLoadCallback &loadCallback,
    const TImportItemCallback &viewCallback)
{
    switch (reader) {
    case TStatementReader::Ofx:
        return TOFXParser::ParseStrings(lines, loadCallback, viewCallback);
    // No preset date format: the date recogniser's preferred order is tried first.
    case TStatementReader::Qif:
        return TQIFParser::ParseStrings(lines, loadCallback, viewCallback, QString());
    case TStatementReader::Csv:
    case TStatementReader::None:
        break;
    }
    return 0;
}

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

} // namespace

TStatementReader StatementReaderFor(const QString &fileName)
{
    const QString extension = AsciiUpperCase(FileNameExtension(fileName));
    if (isOfxFamily(extension))
        return TStatementReader::Ofx;
    if (extension == QLatin1StringView("QIF") || extension == QLatin1StringView("QMTF"))
        return TStatementReader::Qif;
    return TStatementReader::None;
}

int ParseStatementLines(const TStatementLines &lines, const QString &fileName, const TLoadCallback &loadCallback,
    const TImportItemCallback &viewCallback)
{
    switch (StatementReaderFor(fileName)) {
    case TStatementReader::Ofx: return TOFXParser::ParseStrings(lines, loadCallback, viewCallback);
    // No preset date format: the date recogniser's preferred order is tried first.
    case TStatementReader::Qif: return TQIFParser::ParseStrings(lines, loadCallback, viewCallback, QString());
    case TStatementReader::None: break;
    }
    return 0;
}

// Language files come from users' folders and from uploads of the translation editor: any
// bytes must parse without a crash, into sections and key/value lines.
#include "localisation/FillPlaceholders.h"
#include "localisation/LanguageFileLines.h"
#include "localisation/TLanguageFileContent.h"
#include "localisation/TLanguageLine.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const TLanguageFileContent content = TLanguageFileContent::Parse(LanguageFileLines(bytes));
    for (const auto &section : content.Sections()) {
        for (const QString &line : section.Lines)
            FillPlaceholders(TLanguageLine::Parse(line).Value, { QStringLiteral("1.0"), QStringLiteral("%s") });
    }
    for (const QStringView name : { QStringView(u"TfmMain"), QStringView(u"credits"), QStringView(u"") })
        content.SectionLines(name);
    return 0;
}

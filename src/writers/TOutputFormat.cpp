/*
 * Converts between output formats and their names. Name gives the upper-case name and Extension
 * its lower-case form. Named and ForFileName match a name or a file's extension against the four
 * formats in any letter case.
 */
#include "writers/TOutputFormat.h"

#include "helpers/FileNameExtension.h"

#include <array>

namespace {

constexpr std::array Formats { TOutputFormat::Qif, TOutputFormat::Ofx, TOutputFormat::Qfx, TOutputFormat::Qbo };

} // namespace

QString TOutputFormats::Name(TOutputFormat format)
{
    switch (format) {
    case TOutputFormat::Qif:
        return QStringLiteral("QIF");
    case TOutputFormat::Ofx:
        return QStringLiteral("OFX");
    case TOutputFormat::Qfx:
        return QStringLiteral("QFX");
    case TOutputFormat::Qbo:
        return QStringLiteral("QBO");
    }
    // Reached only for a value outside the enumerators, which gets an empty name.
    return {};
}

QString TOutputFormats::Extension(TOutputFormat format) { return Name(format).toLower(); }

std::optional<TOutputFormat> TOutputFormats::Named(QStringView name)
{
    for (const TOutputFormat format : Formats) {
        if (name.compare(Name(format), Qt::CaseInsensitive) == 0)
            return format;
    }
    return std::nullopt;
}

std::optional<TOutputFormat> TOutputFormats::ForFileName(QStringView fileName)
{
    const QStringView extension = FileNameExtension(fileName);
    // A file without an extension gets no format rather than being looked up.
    return extension.isEmpty() ? std::nullopt : Named(extension);
}

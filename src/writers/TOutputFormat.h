#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// The kinds of file a conversion writes: QIF for the fourteen target programs, or a statement
// of the OFX family. QFX (Quicken) and QBO (QuickBooks) are OFX files that carry the block of
// institution fields their importers check.
enum class TOutputFormat : std::uint8_t
{
    Qif,
    Ofx,
    Qfx,
    Qbo
};

class TOutputFormats
{
public:
    TOutputFormats() = delete;

    static bool IsOfxFamily(TOutputFormat format) { return format != TOutputFormat::Qif; }
    // "QIF", "OFX", "QFX", "QBO": how the choice is shown and stored.
    static QString Name(TOutputFormat format);
    // The lower-case extension without its dot.
    static QString Extension(TOutputFormat format);
    // The format a stored or shown name stands for, in any letter case.
    static std::optional<TOutputFormat> Named(QStringView name);
    // The format a file's extension calls for, in any letter case; nothing for another one.
    static std::optional<TOutputFormat> ForFileName(QStringView fileName);
};

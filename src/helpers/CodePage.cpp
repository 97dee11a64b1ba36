/*
 * Converts text between UTF-16 and legacy code pages through iconv, and decides how the locale's
 * "system ANSI" bytes are read. TIconv owns one descriptor, and its convert stops at the first
 * input it cannot take. The encode and decode loops then write "?" or a Latin-1 character, step
 * past that input and resume. Utf8FromCharset decodes a large text in stretches that end at line
 * breaks and passes ASCII stretches through untouched. The system ANSI functions choose UTF-8 or a
 * code page from FormatSettings().Charset, using CP1252 when the locale is UTF-8 or ASCII but the
 * bytes are not valid UTF-8.
 */
#include "helpers/CodePage.h"

#include "helpers/FormatSettings.h"

#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>

namespace {

// Owns one iconv conversion descriptor.
class TIconv
{
public:
    // iconv_open gives iconv_t(-1) when it does not know either name; the handle is kept as it is
    // and isValid reports it.
    TIconv(const char *to, const char *from)
        : FHandle(iconv_open(to, from))
    {
    }
    ~TIconv()
    {
        if (isValid())
            iconv_close(FHandle);
    }
    TIconv(const TIconv &) = delete;
    TIconv &operator=(const TIconv &) = delete;

    bool isValid() const { return FHandle != iconv_t(-1); }

    // Converts as much as possible; returns false when it stopped at an input it cannot take.
    bool convert(char *&in, size_t &inLeft, QByteArray &out, qsizetype &used)
    {
        // Each pass grows the buffer when fewer than 16 bytes are free, doubling it plus 64 so
        // that repeated E2BIG passes stay few, and used is recomputed from what iconv left free.
        for (;;) {
            if (out.size() - used < 16)
                out.resize(out.size() * 2 + 64);
            char *outPtr = out.data() + used;
            size_t outLeft = size_t(out.size() - used);
            const size_t rc = iconv(FHandle, &in, &inLeft, &outPtr, &outLeft);
            used = out.size() - qsizetype(outLeft);
            // A result other than -1 means all input was taken. E2BIG only means the output
            // filled, so the loop grows it and goes on; any other error leaves in pointing at the
            // input that failed.
            if (rc != size_t(-1))
                return true;
            if (errno != E2BIG)
                return false;
        }
    }

    // Null input makes iconv write whatever returns a stateful output charset to its initial
    // state.
    void flush(QByteArray &out, qsizetype &used)
    {
        if (out.size() - used < 16)
            out.resize(out.size() + 16);
        char *outPtr = out.data() + used;
        size_t outLeft = size_t(out.size() - used);
        iconv(FHandle, nullptr, nullptr, &outPtr, &outLeft);
        used = out.size() - qsizetype(outLeft);
    }

private:
    iconv_t FHandle;
};

// An empty name counts as UTF-8 too, as does the POSIX name of plain ASCII.
bool isAsciiOrUtf8Charset(const QByteArray &charset)
{
    const QByteArray name = charset.toUpper();
    return name == "UTF-8" || name == "UTF8" || name == "ANSI_X3.4-1968" || name == "ASCII" || name == "US-ASCII"
        || name.isEmpty();
}

} // namespace

QByteArray EncodeToCharset(QStringView text, const char *charset, bool *ok)
{
    TIconv converter(charset, "UTF-16LE");
    if (ok)
        *ok = converter.isValid();
    if (!converter.isValid())
        return {};

    QByteArray out(text.size() + 64, Qt::Uninitialized);
    qsizetype used = 0;
    char *in = const_cast<char *>(reinterpret_cast<const char *>(text.utf16()));
    size_t inLeft = size_t(text.size()) * sizeof(char16_t);
    while (!converter.convert(in, inLeft, out, used)) {
        // Skip the character that does not fit (a surrogate pair counts as one, a lone
        // surrogate as itself) and write "?".
        const auto *unit = reinterpret_cast<const char16_t *>(in);
        // A pair needs four bytes left and a high unit followed by a low one: U+1F600 is D83D
        // DE00, skipped as four bytes and replaced by a single "?".
        const bool pair = inLeft >= 4 && QChar::isHighSurrogate(unit[0]) && QChar::isLowSurrogate(unit[1]);
        const size_t skip = pair ? 4 : 2;
        in += skip;
        inLeft -= skip;
        // Flushed before the "?" so that a stateful output charset is back in its initial state,
        // where that byte stands for itself.
        converter.flush(out, used);
        out.resize(qMax(out.size(), used + 16));
        out[used++] = '?';
    }
    // The final flush writes any closing sequence, and truncate drops the unused end of the
    // buffer.
    converter.flush(out, used);
    out.truncate(used);
    return out;
}

QString DecodeFromCharset(QByteArrayView bytes, const char *charset)
{
    TIconv converter("UTF-16LE", charset);
    // An unknown charset falls back to reading every byte as Latin-1.
    if (!converter.isValid())
        return QString::fromLatin1(bytes);

    // Two UTF-16 bytes per input byte, plus 64, fit a single-byte code page without growing.
    QByteArray out(bytes.size() * 2 + 64, Qt::Uninitialized);
    qsizetype used = 0;
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = size_t(bytes.size());
    while (!converter.convert(in, inLeft, out, used)) {
        // With no input left there is no byte to take as Latin-1, so decoding ends.
        if (inLeft == 0)
            break;
        out.resize(qMax(out.size(), used + 16));
        // The rejected byte becomes the Latin-1 character of the same value, stored as two
        // little-endian bytes: 0x81 gives 0x81 0x00.
        const char16_t latin1 = char16_t(static_cast<unsigned char>(*in));
        out[used++] = char(latin1 & 0xFF);
        out[used++] = char(latin1 >> 8);
        ++in;
        --inLeft;
    }
    // used counts bytes, two for each UTF-16 unit.
    return QString(reinterpret_cast<const QChar *>(out.constData()), used / 2);
}

QByteArray Utf8FromCharset(QByteArrayView bytes, const char *charset)
{
    // The result refers to the caller's bytes here, so those bytes must outlive it.
    if (IsAscii(bytes))
        return QByteArray::fromRawData(bytes.data(), bytes.size());
    const auto isLineBreak = [](char c) { return c == '\r' || c == '\n'; };
    constexpr qsizetype StretchLength = 16 * 1024;
    QByteArray text;
    text.reserve(bytes.size());
    while (!bytes.isEmpty()) {
        // A stretch is at least 16 KiB and is then extended until its last byte is a line break or
        // the input ends; if byte 16384 falls mid-line, end moves just past the next '\n' or '\r'.
        qsizetype end = std::min(StretchLength, bytes.size());
        while (end < bytes.size() && !isLineBreak(bytes[end - 1]))
            ++end;
        const QByteArrayView stretch = bytes.first(end);
        if (IsAscii(stretch))
            text.append(stretch);
        else
            text.append(DecodeFromCharset(stretch, charset).toUtf8());
        bytes = bytes.sliced(end);
    }
    return text;
}

bool IsAscii(QByteArrayView bytes)
{
    // Eight bytes at a time: this runs over whole statement files.
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    // A set 0x80 bit in any byte of the word marks a non-ASCII byte; memcpy reads the word without
    // an unaligned pointer cast.
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, sizeof word);
        if (word & 0x8080808080808080u)
            return false;
    }
    for (; i < size; ++i) {
        if (static_cast<unsigned char>(data[i]) >= 0x80)
            return false;
    }
    return true;
}

bool IsValidUtf8(QByteArrayView bytes)
{
    if (IsAscii(bytes))
        return true;
    // Stateless, so a sequence cut off at the end is not held back for a later call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

bool SystemAnsiReadsUtf8() { return isAsciiOrUtf8Charset(FormatSettings().Charset); }

// Every charset a Linux locale uses reads ASCII as ASCII; these decide the other bytes.
namespace {

// UTF-8 is tried only for a UTF-8 or ASCII locale; in such a locale, invalid UTF-8 goes on to
// decodeLegacy.
bool readsAsUtf8(QByteArrayView bytes) { return SystemAnsiReadsUtf8() && IsValidUtf8(bytes); }

QString decodeLegacy(QByteArrayView bytes)
{
    const QByteArray &charset = FormatSettings().Charset;
    // A UTF-8 or ASCII locale has no single-byte code page of its own, so CP1252 is used; any
    // other locale's charset is used as it is.
    return DecodeFromCharset(bytes, isAsciiOrUtf8Charset(charset) ? "CP1252" : charset.constData());
}

} // namespace

QString DecodeSystemAnsi(QByteArrayView bytes)
{
    // fromLatin1 is exact for ASCII and skips the charset checks.
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    return readsAsUtf8(bytes) ? QString::fromUtf8(bytes) : decodeLegacy(bytes);
}

QByteArray SystemAnsiToUtf8(QByteArray bytes)
{
    // The array is returned unchanged when it is ASCII, or valid UTF-8 under a UTF-8 locale; only
    // other bytes are decoded and encoded again.
    if (IsAscii(bytes) || readsAsUtf8(bytes))
        return bytes;
    return decodeLegacy(bytes).toUtf8();
}

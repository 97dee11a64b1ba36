/*
 * Converts statement bytes to UTF-8 through ICU's charset detector and Qt's decoders. ToUtf8
 * either decodes with the named charset or, for "auto", tries byte-order marks, then UTF-8
 * validity, then GuessSingleByteCharset. That function takes the most confident single-byte
 * candidate ICU reports and falls back to windows-1252 when detection fails or finds none.
 */
#include "readers/TCsvTextDecoder.h"

#include "helpers/CodePage.h"

#include <QStringDecoder>

#include <unicode/ucsdet.h>

#include <memory>

namespace {

struct TDetectorCloser
{
    void operator()(UCharsetDetector *detector) const { ucsdet_close(detector); }
};

// Multi-byte charsets cannot be told from a single-byte text that merely fails UTF-8.
bool isSingleByte(const char *name)
{
    const QByteArrayView charset(name);
    return charset.startsWith("ISO-8859") || charset.startsWith("windows-125") || charset.startsWith("KOI8");
}

const QByteArray Utf8Mark("\xEF\xBB\xBF");

} // namespace

QString TCsvTextDecoder::GuessSingleByteCharset(const QByteArray &bytes)
{
    const QString fallback = QStringLiteral("windows-1252");
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCharsetDetector, TDetectorCloser> detector(ucsdet_open(&status));
    if (U_FAILURE(status))
        return fallback;
    // ICU takes an int32 length, so longer input is cut to INT32_MAX bytes for detection.
    ucsdet_setText(detector.get(), bytes.constData(), int(qMin<qsizetype>(bytes.size(), INT32_MAX)), &status);
    int32_t found = 0;
    const UCharsetMatch **matches = ucsdet_detectAll(detector.get(), &found, &status);
    if (U_FAILURE(status))
        return fallback;
    // ICU returns the matches in order of decreasing confidence, so the first single-byte name
    // wins and multi-byte guesses are passed over.
    for (int32_t i = 0; i < found; ++i) {
        const char *name = ucsdet_getName(matches[i], &status);
        if (U_FAILURE(status) || !isSingleByte(name))
            continue;
        const QString charset = QString::fromLatin1(name);
        return charset == QLatin1StringView("ISO-8859-1") ? fallback : charset;
    }
    return fallback;
}

QByteArray TCsvTextDecoder::ToUtf8(const QByteArray &bytes, const QString &encoding)
{
    // The "auto" keyword is recognised in any letter case; every other setting goes straight to
    // DecodeFromCharset.
    if (encoding.compare(QLatin1StringView("auto"), Qt::CaseInsensitive) != 0)
        return DecodeFromCharset(bytes, encoding.toLatin1().constData()).toUtf8();
    if (bytes.startsWith(Utf8Mark))
        return bytes.mid(Utf8Mark.size());
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
            QStringDecoder::Flag::Default);
        // The two mark bytes are skipped, and the rest is decoded as UTF-16 in the byte order the
        // mark gives.
        return QString(utf16(QByteArrayView(bytes).sliced(2))).toUtf8();
    }
    if (IsValidUtf8(bytes))
        return bytes;
    return DecodeFromCharset(bytes, GuessSingleByteCharset(bytes).toLatin1().constData()).toUtf8();
}

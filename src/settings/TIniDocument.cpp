#include "settings/TIniDocument.h"

#include "helpers/CodePage.h"

#include <QStringDecoder>

#define SI_CONVERT_ICU
#include <SimpleIni.h>

#include <string>

using namespace Qt::StringLiterals;

namespace {

// Files written here are UTF-8. A file from elsewhere may carry a UTF-16 byte-order mark (a
// Unicode INI file written by Windows) or be plain text in the system's ANSI code page.
QByteArray AsUtf8(QByteArrayView fileBytes)
{
    if (const auto encoding = QStringConverter::encodingForData(fileBytes)) {
        QStringDecoder decoder(*encoding);
        return QString(decoder.decode(fileBytes)).toUtf8();
    }
    if (IsValidUtf8(fileBytes))
        return fileBytes.toByteArray();
    return DecodeSystemAnsi(fileBytes).toUtf8();
}

QString SingleLine(const QString &value)
{
    QString line = value;
    line.replace(u'\r', u' ');
    line.replace(u'\n', u' ');
    return line;
}

} // namespace

struct TIniDocument::TImpl
{
    TImpl()
        : Ini(/*a_bIsUtf8=*/true, /*a_bMultiKey=*/false, /*a_bMultiLine=*/false)
    {
        // key=value without blanks around "=", as Windows writes INI files.
        Ini.SetSpaces(false);
    }

    CSimpleIniA Ini;
};

TIniDocument::TIniDocument()
    : FImpl(std::make_unique<TImpl>())
{
}

TIniDocument::~TIniDocument() = default;

void TIniDocument::Load(QByteArrayView fileBytes)
{
    FImpl->Ini.Reset();
    const QByteArray text = AsUtf8(fileBytes);
    FImpl->Ini.LoadData(text.constData(), size_t(text.size()));
}

QByteArray TIniDocument::Save() const
{
    std::string text;
    FImpl->Ini.Save(text, /*a_bAddSignature=*/false);
    return QByteArray::fromStdString(text);
}

std::optional<QString> TIniDocument::Value(const QString &section, const QString &key) const
{
    const char *value = FImpl->Ini.GetValue(section.toUtf8().constData(), key.toUtf8().constData(), nullptr);
    if (!value)
        return std::nullopt;
    return QString::fromUtf8(value);
}

void TIniDocument::SetValue(const QString &section, const QString &key, const QString &value)
{
    FImpl->Ini.SetValue(section.toUtf8().constData(), key.toUtf8().constData(), SingleLine(value).toUtf8().constData());
}

void TIniDocument::DeleteKey(const QString &section, const QString &key)
{
    FImpl->Ini.Delete(section.toUtf8().constData(), key.toUtf8().constData());
}

void TIniDocument::DeleteSection(const QString &section) { FImpl->Ini.Delete(section.toUtf8().constData(), nullptr); }

qsizetype TIniDocument::KeyCount(const QString &section) const
{
    return qMax(0, FImpl->Ini.GetSectionSize(section.toUtf8().constData()));
}

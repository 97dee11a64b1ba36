#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <optional>

// The text of one INI file in memory: sections of key=value lines. Section and key names
// compare without regard to ASCII case, as Windows INI files do. The text is UTF-8; older
// files in UTF-16 (with a byte-order mark) or in the system's ANSI code page are converted
// when loaded.
class TIniDocument
{
public:
    TIniDocument();
    ~TIniDocument();
    TIniDocument(const TIniDocument &) = delete;
    TIniDocument &operator=(const TIniDocument &) = delete;

    // Replaces the contents with the file's bytes. Unreadable lines are skipped; a repeated
    // key keeps its last value, a repeated section adds its keys to the first one.
    void Load(QByteArrayView fileBytes);
    // The whole file as UTF-8 text without a byte-order mark.
    QByteArray Save() const;

    std::optional<QString> Value(const QString &section, const QString &key) const;
    // A line break cannot be held by an INI line (it would start a new key or section), so
    // line breaks in value are stored as spaces.
    void SetValue(const QString &section, const QString &key, const QString &value);
    void DeleteKey(const QString &section, const QString &key);
    void DeleteSection(const QString &section);
    // Number of keys in section (0 when it does not exist).
    qsizetype KeyCount(const QString &section) const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The lines of a language file: UTF-8 with or without byte-order mark, lines ending in CR LF,
// LF or CR. A final line break does not start another line.
QStringList LanguageFileLines(const QByteArray &bytes);

// The lines of the language file or built-in resource at path; nothing when it cannot be read.
std::optional<QStringList> ReadLanguageFileLines(const QString &path);

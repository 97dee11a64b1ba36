#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One line of a language file as the translation editor shows it.
struct TTranslationRow
{
    // A line with "=": the text before the first "=" (the key), kept as it is written.
    // A line without one (a section header, an empty line): the whole line.
    QString Name;
    // The text after the first "="; what the user translates.
    QString Value;
    // What the editor shows beside the value: the base language's text for the same key.
    QString Original;
    // A line without "=": shown and written back as it is, never edited.
    bool Fixed = false;
};

// The lines of the language file being made in the translation editor, each beside the text
// of the language it is translated from.
class TTranslationRows
{
public:
    // The rows become the target language's lines; when it has none, the base language's
    // lines (a new translation starts as a copy of its base); when neither has texts, the rows
    // stay. `std::nullopt` stands for a language without texts. Every key row then shows the
    // base language's text for its key (the first line with that key, in any section), or its
    // own value when the base has none.
    void Load(const std::optional<QStringList> &target, const std::optional<QStringList> &base);

    const std::vector<TTranslationRow> &Rows() const { return FRows; }
    bool IsEmpty() const { return FRows.empty(); }
    // Line breaks in the value become blanks. False, changing nothing, for a fixed row or the
    // value it already has.
    bool SetValue(std::size_t row, const QString &value);

    // The language file: UTF-8 with a byte-order mark, every line ending in CR LF.
    QByteArray FileContents() const;
    // Writes the file through a temporary one, so that a failure leaves no damaged language
    // file behind for the translator to read.
    bool Save(const QString &path) const;

private:
    std::vector<TTranslationRow> FRows;
};

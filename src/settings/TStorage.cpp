/*
 * Backs each TStorage with one TIniDocument loaded whole by AssignFile. Reads go to section "main"
 * or a list's own section. Each write sets FModified and calls Flush, which saves the whole
 * document through SaveFileSafely. FModified stays set after a failed save, so the next write,
 * flush or the destructor tries again. Without FIni, every read returns its default and every
 * write returns early.
 */
#include "settings/TStorage.h"

#include "helpers/SafeFileWriter.h"
#include "settings/TIniDocument.h"

#include <QFile>

#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

QString MainSection() { return u"main"_s; }

QString ListSection(const QString &key) { return u"main_"_s + key; }

// A list whose count announces more entries than its section holds reads the missing ones as
// empty text, but never more than this many of them: enough to keep the positions of a
// hand-edited list, while a damaged count such as 2000000000 cannot make a list of that size.
constexpr qsizetype MaxMissingListEntries = 1000;

bool IsDigitOfBase(QChar c, int base)
{
    if (c >= u'0' && c <= u'9')
        return true;
    return base == 16 && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
}

// Decimal text with an optional sign, or "0x" followed by hexadecimal digits.
std::optional<int> ParseStoredInteger(QStringView text)
{
    QStringView digits = text.trimmed();
    const bool negative = digits.startsWith(u'-');
    if (negative || digits.startsWith(u'+'))
        digits = digits.mid(1);
    int base = 10;
    // Example: "-0x1F" loses its sign, then its prefix, leaving "1F" in base 16, and gives -31.
    if (digits.startsWith(u"0x"_s, Qt::CaseInsensitive)) {
        base = 16;
        digits = digits.mid(2);
    }
    // Checking every character first rejects text such as "--5", whose second sign toLongLong
    // could otherwise take.
    if (digits.isEmpty()
        || !std::all_of(digits.begin(), digits.end(), [base](QChar c) { return IsDigitOfBase(c, base); }))
        return std::nullopt;
    bool ok = false;
    const qlonglong magnitude = digits.toLongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    // Parsed as 64-bit, so 2147483648 is caught by the range check instead of wrapping, while
    // "-2147483648" passes because the magnitude is negated before the check.
    const qlonglong value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

} // namespace

TStorage::TStorage() = default;

TStorage::~TStorage() { Flush(); }

void TStorage::AssignFile(const QString &fileName)
{
    Flush();
    // The old document is dropped only after its flush. A new file that cannot be read starts from
    // an empty document, not from the previous file's values.
    FIni.reset();
    // Changes to the old file that its flush failed to save are given up here.
    FModified = false;
    FIniFileName = fileName;
    if (fileName.isEmpty())
        return;
    FIni = std::make_unique<TIniDocument>();
    QFile file(fileName);
    // A missing or unreadable file leaves the document empty; the first write's flush then creates
    // the file.
    if (file.open(QIODevice::ReadOnly))
        FIni->Load(file.readAll());
}

QString TStorage::FileName() const { return FIniFileName; }

QString TStorage::ReadString(const QString &key, const QString &defaultValue) const
{
    if (!FIni)
        return defaultValue;
    return FIni->Value(MainSection(), key).value_or(defaultValue);
}

void TStorage::WriteString(const QString &key, const QString &value)
{
    if (!FIni)
        return;
    FIni->SetValue(MainSection(), key, value);
    FModified = true;
    Flush();
}

int TStorage::ReadInteger(const QString &key, int defaultValue) const
{
    if (!FIni)
        return defaultValue;
    const std::optional<QString> text = FIni->Value(MainSection(), key);
    // Text that is present but malformed, such as "12abc", also gives the default.
    return text ? ParseStoredInteger(*text).value_or(defaultValue) : defaultValue;
}

void TStorage::WriteInteger(const QString &key, int value) { WriteString(key, QString::number(value)); }

bool TStorage::ReadBoolean(const QString &key, bool defaultValue) const
{
    // A value that is not a number gives the default, passed through as 0 or 1.
    return ReadInteger(key, defaultValue ? 1 : 0) != 0;
}

void TStorage::WriteBoolean(const QString &key, bool value) { WriteString(key, value ? u"1"_s : u"0"_s); }

void TStorage::ReadStringList(const QString &key, QStringList &list) const
{
    if (!FIni)
        return;
    const QString section = ListSection(key);
    // A negative or malformed count reads as an empty list.
    const qsizetype announced = qMax(0, ReadInteger(key, 0));
    // Example: a count of 2000000000 with 3 keys in the section reads 1003 entries, 1000 of them
    // empty.
    const qsizetype count = qMin(announced, FIni->KeyCount(section) + MaxMissingListEntries);
    QStringList entries;
    entries.reserve(count);
    for (qsizetype index = 0; index < count; ++index)
        entries.append(FIni->Value(section, QString::number(index)).value_or(QString()));
    list = std::move(entries);
}

void TStorage::WriteStringList(const QString &key, const QStringList &list)
{
    if (!FIni)
        return;
    if (list.isEmpty())
        FIni->DeleteKey(MainSection(), key);
    else
        FIni->SetValue(MainSection(), key, QString::number(list.size()));
    const QString section = ListSection(key);
    FIni->DeleteSection(section);
    for (qsizetype index = 0; index < list.size(); ++index)
        FIni->SetValue(section, QString::number(index), list.at(index));
    FModified = true;
    Flush();
}

bool TStorage::ValueStored(const QString &key) const { return FIni && FIni->Value(MainSection(), key).has_value(); }

void TStorage::Flush()
{
    if (!FIni || !FModified)
        return;
    // FModified is cleared only when the save succeeds, so the document in memory keeps the change
    // for the next attempt.
    if (SaveFileSafely(FIniFileName, FIni->Save()))
        FModified = false;
}

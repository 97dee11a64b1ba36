#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class TIniDocument;

// A small settings store over one INI file. Single values live in section "main"; a string
// list stored under key K keeps its count in "main" and its entries in section "main_" + K
// under the keys "0", "1", ... The whole file is kept in memory and every change is written
// back at once, atomically, so the file on disk is always either the old one or the new one.
//
// Until a file is assigned, reads return their defaults and writes do nothing.
class TStorage
{
public:
    TStorage();
    // Flushes and closes the file.
    ~TStorage();
    TStorage(const TStorage &) = delete;
    TStorage &operator=(const TStorage &) = delete;

    // Flushes and closes any open file, then opens fileName (it need not exist yet; it is
    // created by the first write). An empty name leaves the store without a file.
    void AssignFile(const QString &fileName);
    QString FileName() const;

    QString ReadString(const QString &key, const QString &defaultValue = {}) const;
    void WriteString(const QString &key, const QString &value);

    // Decimal text, or "0x" followed by hexadecimal digits; anything else gives the default.
    int ReadInteger(const QString &key, int defaultValue) const;
    void WriteInteger(const QString &key, int value);

    // Read as an integer: any non-zero value is true. Written as "1" or "0".
    bool ReadBoolean(const QString &key, bool defaultValue) const;
    void WriteBoolean(const QString &key, bool value);

    // With a file: replaces the contents of list with the stored entries (a missing entry
    // reads as empty text). Without a file the list is left as it was.
    void ReadStringList(const QString &key, QStringList &list) const;
    // The old entries are erased first, so none beyond the new count survive; an empty list
    // removes the count key as well.
    void WriteStringList(const QString &key, const QStringList &list);

    bool ValueStored(const QString &key) const;

    // Writes buffered changes to disk. A failed write leaves the file on disk as it was and
    // is retried by the next flush; the values stay readable from memory meanwhile.
    void Flush();

private:
    QString FIniFileName;
    std::unique_ptr<TIniDocument> FIni;
    bool FModified = false;
};

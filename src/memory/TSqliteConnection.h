#pragma once

#include <QByteArrayView>
#include <QString>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement of a TSqliteConnection; finalised with it. Calls return SQLite's
// result codes.
class TSqliteStatement
{
public:
    TSqliteStatement() = default;

    bool isValid() const { return FStatement != nullptr; }
    int Bind(int index, qint64 value);
    int Bind(int index, const QString &value);
    // The bytes are copied.
    int Bind(int index, QByteArrayView value);
    // SQLITE_ROW while there are rows, SQLITE_DONE at the end, or an error.
    int Step();
    // Ready to be bound and stepped again.
    void Reset();
    qint64 Int64(int column) const;
    QString Text(int column) const;
    // Valid until the next Step() or Reset().
    QByteArrayView Blob(int column) const;

private:
    friend class TSqliteConnection;
    struct TFinalize
    {
        void operator()(sqlite3_stmt *statement) const;
    };
    explicit TSqliteStatement(sqlite3_stmt *statement);

    std::unique_ptr<sqlite3_stmt, TFinalize> FStatement;
};

// A connection to one SQLite database file through the C API. Calls return SQLite's result
// codes; nothing throws.
class TSqliteConnection
{
public:
    enum class TOpenMode
    {
        ExistingFile,
        CreateIfMissing
    };

    int Open(const QString &path, TOpenMode mode);
    void Close() { FDatabase.reset(); }
    bool isOpen() const { return FDatabase != nullptr; }

    // Runs statements that return no rows.
    int Execute(const char *sql);
    // An invalid statement when `sql` cannot be prepared; `result` says why.
    TSqliteStatement Prepare(const char *sql, int &result);
    // Waits up to `milliseconds` for a lock another connection holds.
    void SetBusyTimeout(int milliseconds);
    qint64 LastInsertedRow() const;
    // SQLite's English words for a result code.
    static QString ResultText(int result);

    // The primary code of a result: damage is SQLITE_CORRUPT or SQLITE_NOTADB, whatever the detail.
    static int PrimaryCode(int result) { return result & 0xFF; }

private:
    struct TClose
    {
        void operator()(sqlite3 *database) const;
    };

    std::unique_ptr<sqlite3, TClose> FDatabase;
};

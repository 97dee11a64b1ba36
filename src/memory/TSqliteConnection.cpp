/*
 * Wraps the SQLite C API in two move-only owners. TSqliteConnection holds the database handle and
 * compiles statements. Each TSqliteStatement holds one compiled statement, finalised when the
 * wrapper goes away. Statements are bound, stepped and reset in place, so one can serve a whole
 * loop.
 */
#include "memory/TSqliteConnection.h"

#include <sqlite3.h>

void TSqliteStatement::TFinalize::operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }

TSqliteStatement::TSqliteStatement(sqlite3_stmt *statement)
    : FStatement(statement)
{
}

int TSqliteStatement::Bind(int index, qint64 value) { return sqlite3_bind_int64(FStatement.get(), index, value); }

int TSqliteStatement::Bind(int index, const QString &value)
{
    const QByteArray text = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because text is freed when
    // this returns.
    return sqlite3_bind_text(FStatement.get(), index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

int TSqliteStatement::Bind(int index, QByteArrayView value)
{
    return sqlite3_bind_blob64(FStatement.get(), index, value.data(), sqlite3_uint64(value.size()), SQLITE_TRANSIENT);
}

int TSqliteStatement::Step() { return sqlite3_step(FStatement.get()); }

void TSqliteStatement::Reset()
{
    sqlite3_reset(FStatement.get());
    // Clearing the bindings leaves unset parameters NULL on the next run rather than holding the
    // previous values.
    sqlite3_clear_bindings(FStatement.get());
}

qint64 TSqliteStatement::Int64(int column) const { return sqlite3_column_int64(FStatement.get(), column); }

QString TSqliteStatement::Text(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(FStatement.get(), column));
    // The text is fetched before its byte count, in SQLite's order for these calls; a NULL column
    // gives an empty string.
    return QString::fromUtf8(text, sqlite3_column_bytes(FStatement.get(), column));
}

// close_v2 defers the real close until every statement still alive is finalised.
void TSqliteConnection::TClose::operator()(sqlite3 *database) const { sqlite3_close_v2(database); }

int TSqliteConnection::Open(const QString &path, TOpenMode mode)
{
    // Any previous connection is closed before a new handle replaces it.
    Close();
    sqlite3 *database = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (mode == TOpenMode::CreateIfMissing ? SQLITE_OPEN_CREATE : 0);
    const int result = sqlite3_open_v2(path.toUtf8().constData(), &database, flags, nullptr);
    // SQLite hands out a connection even when opening fails, to carry the error.
    FDatabase.reset(database);
    if (result != SQLITE_OK) {
        // The handle SQLite returned with the error still has to be closed to free it.
        Close();
        return result;
    }
    // Extended codes carry detail in their upper bits; PrimaryCode recovers the primary code from
    // the low byte.
    sqlite3_extended_result_codes(database, 1);
    // A quiet conversion ends right after its save: checkpointing the log then would make it wait
    // for the disk each time; the log is checkpointed as it grows instead.
    sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return result;
}

int TSqliteConnection::Execute(const char *sql)
{
    return sqlite3_exec(FDatabase.get(), sql, nullptr, nullptr, nullptr);
}

TSqliteStatement TSqliteConnection::Prepare(const char *sql, int &result)
{
    sqlite3_stmt *statement = nullptr;
    // Only the first statement in sql is compiled, while Execute runs several. On failure
    // statement stays null and the wrapper is invalid.
    result = sqlite3_prepare_v2(FDatabase.get(), sql, -1, &statement, nullptr);
    return TSqliteStatement(statement);
}

void TSqliteConnection::SetBusyTimeout(int milliseconds) { sqlite3_busy_timeout(FDatabase.get(), milliseconds); }

qint64 TSqliteConnection::LastInsertedRow() const { return sqlite3_last_insert_rowid(FDatabase.get()); }

QString TSqliteConnection::ResultText(int result) { return QString::fromUtf8(sqlite3_errstr(result)); }

QByteArrayView TSqliteStatement::Blob(int column) const
{
    const auto *bytes = static_cast<const char *>(sqlite3_column_blob(FStatement.get(), column));
    // A zero-length blob comes back as a null pointer with size 0, which keysOf reads as no keys.
    return { bytes, sqlite3_column_bytes(FStatement.get(), column) };
}

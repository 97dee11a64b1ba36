#include "memory/TConversionMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

using TOpenMode = TSqliteConnection::TOpenMode;

// Two conversions at once take turns; recording even a large statement takes well under this.
constexpr int BusyTimeout = 30000;
// open() found no database to read.
constexpr int NoDatabase = -1;
constexpr int SchemaVersion = 1;

// Keys are digests rather than IDs: the table stays one B-tree of integers, which keeps a
// million remembered transactions quick to look up.
const char *const Schema = "CREATE TABLE IF NOT EXISTS conversions(id INTEGER PRIMARY KEY, converted TEXT NOT NULL,"
                           " output TEXT NOT NULL);"
                           "CREATE TABLE IF NOT EXISTS accounts(id INTEGER PRIMARY KEY, identity TEXT NOT NULL UNIQUE,"
                           " label TEXT NOT NULL);"
                           "CREATE TABLE IF NOT EXISTS converted(key INTEGER PRIMARY KEY, account INTEGER NOT NULL,"
                           " conversion INTEGER NOT NULL);"
                           "PRAGMA user_version = 1;";

bool isDamage(int result)
{
    const int primary = TSqliteConnection::PrimaryCode(result);
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_CANTOPEN;
}

int stepToEnd(TSqliteStatement &statement)
{
    const int result = statement.Step();
    statement.Reset();
    return result == SQLITE_DONE || result == SQLITE_ROW ? SQLITE_OK : result;
}

// SQLite stores 64-bit signed integers: the digest keeps its bits.
qint64 stored(TConversionMemory::TKey key) { return static_cast<qint64>(key); }

std::vector<size_t> orderOfKeys(const std::vector<TConversionMemory::TKey> &keys)
{
    // In key order the B-tree pages are visited once each.
    std::vector<size_t> order(keys.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return stored(keys[a]) < stored(keys[b]); });
    return order;
}

QString asidePath(const QString &path)
{
    const QString base = path + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss");
    QString aside = base;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = base + u'-' + QString::number(n);
    return aside;
}

} // namespace

TConversionMemory::TConversionMemory(QString databasePath)
    : FPath(std::move(databasePath))
{
}

TConversionMemory::TKey TConversionMemory::KeyOf(const QString &accountIdentity, const QString &transactionId)
{
    // FNV-1a over both texts and a separator, then a final mix that spreads every bit.
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](QStringView text) {
        for (const QChar c : text) {
            hash = (hash ^ (c.unicode() & 0xFFu)) * 1099511628211ull;
            hash = (hash ^ (c.unicode() >> 8)) * 1099511628211ull;
        }
    };
    add(accountIdentity);
    add(u"\x1F");
    add(transactionId);
    hash ^= hash >> 30;
    hash *= 0xBF58476D1CE4E5B9ull;
    hash ^= hash >> 27;
    hash *= 0x94D049BB133111EBull;
    return hash ^ (hash >> 31);
}

template <typename TOperation> bool TConversionMemory::withDatabase(bool writing, TOperation &&operation)
{
    const TOpenMode mode = writing ? TOpenMode::CreateIfMissing : TOpenMode::ExistingFile;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int result = open(mode);
        if (result == NoDatabase)
            return false;
        if (result == SQLITE_OK)
            result = operation();
        if (result == SQLITE_OK)
            return true;
        FConnection.Close();
        if (isDamage(result) && setAside(result) && writing)
            continue;
        if (writing)
            FProblems.push_back({ TProblem::CannotWrite, {}, TSqliteConnection::ResultText(result) });
        return false;
    }
    return false;
}

int TConversionMemory::open(TOpenMode mode)
{
    if (FConnection.isOpen())
        return SQLITE_OK;
    if (mode == TOpenMode::ExistingFile && !QFileInfo::exists(FPath))
        return NoDatabase;
    if (mode == TOpenMode::CreateIfMissing)
        QDir().mkpath(QFileInfo(FPath).absolutePath());
    int result = FConnection.Open(FPath, mode);
    if (result == SQLITE_OK)
        result = configure();
    if (result != SQLITE_OK)
        FConnection.Close();
    return result;
}

int TConversionMemory::configure()
{
    FConnection.SetBusyTimeout(BusyTimeout);
    // In WAL mode a reader never waits for a writer, and NORMAL syncing cannot damage the file.
    int result = FConnection.Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;");
    if (result != SQLITE_OK)
        return result;
    qint64 version = 0;
    {
        // The statement's read must end before the write lock is asked for: a reader that
        // holds an old snapshot cannot become a writer once another connection has written.
        TSqliteStatement read = FConnection.Prepare("PRAGMA user_version", result);
        if (result != SQLITE_OK)
            return result;
        result = read.Step();
        if (result != SQLITE_ROW)
            return result;
        version = read.Int64(0);
    }
    if (version >= SchemaVersion)
        return SQLITE_OK;
    return inTransaction([this] { return FConnection.Execute(Schema); });
}

template <typename TBody> int TConversionMemory::inTransaction(TBody &&body)
{
    // IMMEDIATE takes the write lock at once, so two writers queue instead of failing midway.
    int result = FConnection.Execute("BEGIN IMMEDIATE");
    if (result != SQLITE_OK)
        return result;
    result = body();
    if (result == SQLITE_OK)
        result = FConnection.Execute("COMMIT");
    if (result != SQLITE_OK)
        FConnection.Execute("ROLLBACK");
    return result;
}

bool TConversionMemory::setAside(int result)
{
    FConnection.Close();
    if (!QFileInfo::exists(FPath))
        return false;
    const QString aside = asidePath(FPath);
    if (!QFile::rename(FPath, aside))
        return false;
    // The journal files belong to the old database: they go with it.
    for (const QLatin1StringView suffix : { QLatin1StringView("-wal"), QLatin1StringView("-shm") }) {
        if (QFileInfo::exists(FPath + suffix))
            QFile::rename(FPath + suffix, aside + suffix);
    }
    FProblems.push_back({ TProblem::SetAside, aside, TSqliteConnection::ResultText(result) });
    return true;
}

bool TConversionMemory::Record(
    const QString &output, const QDateTime &when, const std::vector<TWrittenAccount> &accounts)
{
    return withDatabase(true, [&] {
        return inTransaction([&] {
            int result = SQLITE_OK;
            TSqliteStatement conversion
                = FConnection.Prepare("INSERT INTO conversions(converted, output) VALUES(?1, ?2)", result);
            if (result != SQLITE_OK)
                return result;
            conversion.Bind(1, when.toString(Qt::ISODate));
            conversion.Bind(2, output);
            if ((result = stepToEnd(conversion)) != SQLITE_OK)
                return result;
            const qint64 conversionId = FConnection.LastInsertedRow();
            TSqliteStatement account
                = FConnection.Prepare("INSERT INTO accounts(identity, label) VALUES(?1, ?2)"
                                      " ON CONFLICT(identity) DO UPDATE SET label = excluded.label RETURNING id",
                    result);
            if (result != SQLITE_OK)
                return result;
            TSqliteStatement key = FConnection.Prepare(
                "INSERT OR REPLACE INTO converted(key, account, conversion) VALUES(?1, ?2, ?3)", result);
            if (result != SQLITE_OK)
                return result;
            for (const TWrittenAccount &written : accounts) {
                account.Bind(1, written.Account.Identity);
                account.Bind(2, written.Account.Label);
                if ((result = account.Step()) != SQLITE_ROW)
                    return result;
                const qint64 accountId = account.Int64(0);
                if ((result = stepToEnd(account)) != SQLITE_OK)
                    return result;
                for (const size_t index : orderOfKeys(written.Keys)) {
                    key.Bind(1, stored(written.Keys[index]));
                    key.Bind(2, accountId);
                    key.Bind(3, conversionId);
                    if ((result = stepToEnd(key)) != SQLITE_OK)
                        return result;
                }
            }
            return SQLITE_OK;
        });
    });
}

std::vector<qint64> TConversionMemory::ConversionsOf(const std::vector<TKey> &keys)
{
    std::vector<qint64> conversions(keys.size(), 0);
    if (keys.empty())
        return conversions;
    const bool read = withDatabase(false, [&] {
        int result = SQLITE_OK;
        TSqliteStatement lookup = FConnection.Prepare("SELECT conversion FROM converted WHERE key = ?1", result);
        if (result != SQLITE_OK)
            return result;
        for (const size_t index : orderOfKeys(keys)) {
            lookup.Bind(1, stored(keys[index]));
            result = lookup.Step();
            if (result == SQLITE_ROW)
                conversions[index] = lookup.Int64(0);
            lookup.Reset();
            if (result != SQLITE_ROW && result != SQLITE_DONE)
                return result;
        }
        return SQLITE_OK;
    });
    if (!read)
        std::fill(conversions.begin(), conversions.end(), 0);
    return conversions;
}

std::optional<TConversionMemory::TConversion> TConversionMemory::Conversion(qint64 id)
{
    std::optional<TConversion> found;
    withDatabase(false, [&] {
        int result = SQLITE_OK;
        TSqliteStatement lookup
            = FConnection.Prepare("SELECT converted, output FROM conversions WHERE id = ?1", result);
        if (result != SQLITE_OK)
            return result;
        lookup.Bind(1, id);
        result = lookup.Step();
        if (result == SQLITE_ROW)
            found = TConversion { id, QDateTime::fromString(lookup.Text(0), Qt::ISODate), lookup.Text(1) };
        return result == SQLITE_ROW || result == SQLITE_DONE ? SQLITE_OK : result;
    });
    return found;
}

std::vector<TConversionMemory::TRememberedAccount> TConversionMemory::Accounts()
{
    std::vector<TRememberedAccount> accounts;
    withDatabase(false, [&] {
        int result = SQLITE_OK;
        TSqliteStatement list = FConnection.Prepare(
            "SELECT a.identity, a.label, COUNT(*) FROM converted c JOIN accounts a ON a.id = c.account"
            " GROUP BY a.id ORDER BY a.label, a.identity",
            result);
        if (result != SQLITE_OK)
            return result;
        while ((result = list.Step()) == SQLITE_ROW)
            accounts.push_back({ { list.Text(0), list.Text(1) }, list.Int64(2) });
        return result == SQLITE_DONE ? SQLITE_OK : result;
    });
    return accounts;
}

bool TConversionMemory::Forget(const QString &accountIdentity)
{
    return withDatabase(true, [&] {
        return inTransaction([&] {
            int result = SQLITE_OK;
            for (const char *sql :
                { "DELETE FROM converted WHERE account IN (SELECT id FROM accounts WHERE identity = ?1)",
                    "DELETE FROM accounts WHERE identity = ?1" }) {
                TSqliteStatement remove = FConnection.Prepare(sql, result);
                if (result != SQLITE_OK)
                    return result;
                remove.Bind(1, accountIdentity);
                if ((result = stepToEnd(remove)) != SQLITE_OK)
                    return result;
            }
            return FConnection.Execute("DELETE FROM conversions WHERE id NOT IN (SELECT conversion FROM converted)");
        });
    });
}

bool TConversionMemory::ForgetAll()
{
    return withDatabase(true, [&] {
        return inTransaction([&] {
            return FConnection.Execute("DELETE FROM converted; DELETE FROM accounts; DELETE FROM conversions;");
        });
    });
}

std::vector<TConversionMemory::TProblem> TConversionMemory::TakeProblems() { return std::exchange(FProblems, {}); }

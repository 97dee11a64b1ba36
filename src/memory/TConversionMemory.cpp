#include "memory/TConversionMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace {

using TOpenMode = TSqliteConnection::TOpenMode;

// Two conversions at once take turns; recording even a large statement takes well under this.
constexpr int BusyTimeout = 30000;
// open() found no database to read.
constexpr int NoDatabase = -1;
constexpr int SchemaVersion = 1;

// A remembered transaction is one integer: its account's number, its day and the digest of its
// ID, from the high bits down. The table stays one B-tree of integers in account and day order.
const char *const Schema = "CREATE TABLE IF NOT EXISTS conversions(id INTEGER PRIMARY KEY, converted TEXT NOT NULL,"
                           " output TEXT NOT NULL);"
                           "CREATE TABLE IF NOT EXISTS accounts(id INTEGER PRIMARY KEY, identity TEXT NOT NULL UNIQUE,"
                           " label TEXT NOT NULL);"
                           "CREATE TABLE IF NOT EXISTS converted(key INTEGER PRIMARY KEY, conversion INTEGER NOT NULL);"
                           "PRAGMA user_version = 1;";

constexpr int DigestBits = 30;
constexpr int DayBits = 17;
constexpr int AccountBits = 16;
constexpr std::uint32_t LastDigest = (1u << DigestBits) - 1;
// Day numbers up to the year 2258.
constexpr std::uint32_t LastDay = (1u << DayBits) - 1;
constexpr qint64 LastAccount = (qint64(1) << AccountBits) - 1;

qint64 stored(qint64 account, TConversionMemory::TKey key)
{
    return (account << (DayBits + DigestBits)) | (qint64(key.Day) << DigestBits) | qint64(key.Digest);
}

std::vector<qint64> storedKeys(qint64 account, const std::vector<TConversionMemory::TKey> &keys)
{
    std::vector<qint64> result;
    result.reserve(keys.size());
    for (const TConversionMemory::TKey &key : keys)
        result.push_back(stored(account, key));
    return result;
}

// The stored keys of one account: first and last.
std::pair<qint64, qint64> accountRange(qint64 account)
{
    return { stored(account, { 0, 0 }), stored(account, { LastDay, LastDigest }) };
}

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

TConversionMemory::TKey TConversionMemory::KeyOf(double dayNumber, const QString &transactionId)
{
    // FNV-1a over the ID, then a final mix that spreads every bit over the digest's.
    std::uint64_t hash = 14695981039346656037ull;
    for (const QChar c : transactionId) {
        hash = (hash ^ (c.unicode() & 0xFFu)) * 1099511628211ull;
        hash = (hash ^ (c.unicode() >> 8)) * 1099511628211ull;
    }
    hash ^= hash >> 30;
    hash *= 0xBF58476D1CE4E5B9ull;
    hash ^= hash >> 27;
    hash *= 0x94D049BB133111EBull;
    hash ^= hash >> 31;
    const std::uint32_t day = dayNumber > 0 ? std::uint32_t(std::min(dayNumber, double(LastDay))) : 0;
    return { day, std::uint32_t(hash) & LastDigest };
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
    // Look-ups read the pages through memory mapping rather than a system call each.
    int result = FConnection.Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                                     " PRAGMA mmap_size = 268435456; PRAGMA cache_size = -32768;");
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
            TSqliteStatement key
                = FConnection.Prepare("INSERT INTO converted(key, conversion) VALUES(?1, ?2)"
                                      " ON CONFLICT(key) DO UPDATE SET conversion = excluded.conversion",
                    result);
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
                if (accountId > LastAccount)
                    return SQLITE_FULL;
                std::vector<qint64> keys = storedKeys(accountId, written.Keys);
                std::sort(keys.begin(), keys.end());
                for (const qint64 keyValue : keys) {
                    key.Bind(1, keyValue);
                    key.Bind(2, conversionId);
                    if ((result = stepToEnd(key)) != SQLITE_OK)
                        return result;
                }
            }
            return SQLITE_OK;
        });
    });
}

qint64 TConversionMemory::accountId(const QString &identity, int &result)
{
    TSqliteStatement find = FConnection.Prepare("SELECT id FROM accounts WHERE identity = ?1", result);
    if (result != SQLITE_OK)
        return 0;
    find.Bind(1, identity);
    result = find.Step();
    const qint64 id = result == SQLITE_ROW ? find.Int64(0) : 0;
    result = result == SQLITE_ROW || result == SQLITE_DONE ? SQLITE_OK : result;
    return id;
}

std::vector<qint64> TConversionMemory::ConversionsOf(const QString &accountIdentity, const std::vector<TKey> &keys)
{
    std::vector<qint64> conversions(keys.size(), 0);
    if (keys.empty())
        return conversions;
    const bool read = withDatabase(false, [&] {
        int result = SQLITE_OK;
        const qint64 account = accountId(accountIdentity, result);
        if (result != SQLITE_OK || account == 0)
            return result;
        // One stretch of the table, from the statement's first day to its last, read in order
        // and searched in memory: far quicker than a look-up per transaction.
        const std::vector<qint64> asked = storedKeys(account, keys);
        const auto [first, last] = std::minmax_element(asked.cbegin(), asked.cend());
        TSqliteStatement range
            = FConnection.Prepare("SELECT key, conversion FROM converted WHERE key BETWEEN ?1 AND ?2", result);
        if (result != SQLITE_OK)
            return result;
        range.Bind(1, *first);
        range.Bind(2, *last);
        std::vector<std::pair<qint64, qint64>> remembered;
        while ((result = range.Step()) == SQLITE_ROW)
            remembered.emplace_back(range.Int64(0), range.Int64(1));
        if (result != SQLITE_DONE)
            return result;
        for (size_t i = 0; i < asked.size(); ++i) {
            const auto found = std::lower_bound(remembered.cbegin(), remembered.cend(), std::pair(asked[i], qint64(0)));
            if (found != remembered.cend() && found->first == asked[i])
                conversions[i] = found->second;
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
        TSqliteStatement list
            = FConnection.Prepare("SELECT id, identity, label FROM accounts ORDER BY label, identity", result);
        if (result != SQLITE_OK)
            return result;
        TSqliteStatement count
            = FConnection.Prepare("SELECT COUNT(*) FROM converted WHERE key BETWEEN ?1 AND ?2", result);
        if (result != SQLITE_OK)
            return result;
        while ((result = list.Step()) == SQLITE_ROW) {
            const auto [first, last] = accountRange(list.Int64(0));
            count.Bind(1, first);
            count.Bind(2, last);
            if (count.Step() == SQLITE_ROW && count.Int64(0) > 0)
                accounts.push_back({ { list.Text(1), list.Text(2) }, count.Int64(0) });
            count.Reset();
        }
        return result == SQLITE_DONE ? SQLITE_OK : result;
    });
    return accounts;
}

bool TConversionMemory::Forget(const QString &accountIdentity)
{
    return withDatabase(true, [&] {
        return inTransaction([&] {
            int result = SQLITE_OK;
            const qint64 account = accountId(accountIdentity, result);
            if (result != SQLITE_OK || account == 0)
                return result;
            const auto [first, last] = accountRange(account);
            TSqliteStatement keys = FConnection.Prepare("DELETE FROM converted WHERE key BETWEEN ?1 AND ?2", result);
            if (result != SQLITE_OK)
                return result;
            keys.Bind(1, first);
            keys.Bind(2, last);
            if ((result = stepToEnd(keys)) != SQLITE_OK)
                return result;
            TSqliteStatement entry = FConnection.Prepare("DELETE FROM accounts WHERE id = ?1", result);
            if (result != SQLITE_OK)
                return result;
            entry.Bind(1, account);
            if ((result = stepToEnd(entry)) != SQLITE_OK)
                return result;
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

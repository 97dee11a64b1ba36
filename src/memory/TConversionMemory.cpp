/*
 * Keeps, in one SQLite file, which conversion last wrote each transaction of each account. A
 * transaction becomes a TKey, which is packed into one 64-bit number with the day in the high
 * bits. Each account's keys from one conversion are stored sorted, as a little-endian blob, in a
 * written row that also holds their first and last day. Every public call goes through
 * withDatabase, which opens the connection on demand through open and configure, runs the work,
 * and sets a damaged file aside. Writes run inside inTransaction, and failures wait in FProblems
 * until TakeProblems hands them out.
 */
#include "memory/TConversionMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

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

// Each conversion writes, per account, one row with the keys it wrote: recording a statement is
// one insert, and a look-up reads only the rows whose days overlap the statement's. A key
// written again later is in two rows; the later conversion counts.
const char *const Schema
    = "CREATE TABLE IF NOT EXISTS conversions(id INTEGER PRIMARY KEY, converted TEXT NOT NULL, output TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS accounts(id INTEGER PRIMARY KEY, identity TEXT NOT NULL UNIQUE, label TEXT NOT NULL);"
      "CREATE TABLE IF NOT EXISTS written(account INTEGER NOT NULL, conversion INTEGER NOT NULL,"
      " first_day INTEGER NOT NULL, last_day INTEGER NOT NULL, keys BLOB NOT NULL);"
      "CREATE INDEX IF NOT EXISTS written_by_account ON written(account, last_day);"
      "PRAGMA user_version = 1;";

// The digest takes the low 30 bits of a packed key and the day, at most LastDay, sits above it, so
// a packed key uses at most 47 bits.
constexpr int DigestBits = 30;
constexpr std::uint32_t LastDigest = (1u << DigestBits) - 1;
// Day numbers up to the year 2258.
constexpr std::uint32_t LastDay = (1u << 17) - 1;

// A key as one number, in day order: the day above the digest.
quint64 packed(TConversionMemory::TKey key) { return (quint64(key.Day) << DigestBits) | key.Digest; }

// Example: day 3 with digest 5 packs to 3 × 2^30 + 5 = 3221225477, and shifting right by 30 gives
// 3 back.
std::uint32_t dayOf(quint64 packedKey) { return std::uint32_t(packedKey >> DigestBits); }

// Sorted and each once, as a row keeps them.
std::vector<quint64> packedKeys(const std::vector<TConversionMemory::TKey> &keys)
{
    std::vector<quint64> result;
    result.reserve(keys.size());
    for (const TConversionMemory::TKey &key : keys)
        result.push_back(packed(key));
    // Sorting packed keys orders them by day first, so a row's first and last elements give its
    // day range; unique drops a transaction given twice.
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

QByteArray blobOf(const std::vector<quint64> &keys)
{
    // Eight bytes per key, little-endian on any host, so the file reads the same everywhere; two
    // keys make a 16-byte blob.
    QByteArray blob(qsizetype(keys.size() * sizeof(quint64)), Qt::Uninitialized);
    qToLittleEndian<quint64>(keys.data(), qsizetype(keys.size()), blob.data());
    return blob;
}

std::vector<quint64> keysOf(QByteArrayView blob)
{
    // A trailing piece shorter than eight bytes is dropped, and an empty blob gives no keys.
    std::vector<quint64> keys(size_t(blob.size()) / sizeof(quint64));
    qFromLittleEndian<quint64>(blob.data(), qsizetype(keys.size()), keys.data());
    return keys;
}

// Gives the keys asked for (sorted, with where they were asked) that one conversion wrote (sorted)
// that conversion, unless a later one wrote them too.
void markWritten(const std::vector<quint64> &written, qint64 conversion,
    const std::vector<std::pair<quint64, size_t>> &asked, std::vector<qint64> &conversions)
{
    // From the first asked entry equal to key, gives every position that asked for it (duplicates
    // included) the larger of its current conversion and this one, and returns the first entry
    // past them.
    const auto mark = [&](std::vector<std::pair<quint64, size_t>>::const_iterator found, quint64 key) {
        for (; found != asked.cend() && found->first == key; ++found)
            conversions[found->second] = std::max(conversions[found->second], conversion);
        return found;
    };
    // A small conversion searches the keys asked for; a large one is walked beside them.
    if (written.size() * 16 < asked.size()) {
        for (const quint64 key : written)
            mark(std::lower_bound(asked.cbegin(), asked.cend(), std::pair(key, size_t(0))), key);
        return;
    }
    auto next = asked.cbegin();
    for (const quint64 key : written) {
        while (next != asked.cend() && next->first < key)
            ++next;
        // Every asked key left is below this written key, and written is sorted, so no later key
        // can match.
        if (next == asked.cend())
            return;
        next = mark(next, key);
    }
}

bool isDamage(int result)
{
    // The connection reports extended codes, so the low byte is taken before comparing.
    const int primary = TSqliteConnection::PrimaryCode(result);
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_CANTOPEN;
}

int stepToEnd(TSqliteStatement &statement)
{
    const int result = statement.Step();
    // Resetting at once ends the statement so it holds nothing and can be bound again in a loop; a
    // row counts as success because only the first step is wanted.
    statement.Reset();
    return result == SQLITE_DONE || result == SQLITE_ROW ? SQLITE_OK : result;
}

QString asidePath(const QString &path)
{
    // The time in the name keeps earlier set-aside files apart; a clash within the same second
    // gets -2, -3 and so on.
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

TConversionMemory::TKey TConversionMemory::KeyOf(double dayNumber, QStringView kind, QStringView transactionId)
{
    // FNV-1a over the kind and the ID, then a final mix that spreads every bit over the digest's.
    std::uint64_t hash = 14695981039346656037ull;
    for (const QStringView text : { kind, transactionId }) {
        for (const QChar c : text) {
            // Each UTF-16 unit is hashed as its low byte then its high byte, so the digest does
            // not depend on the host's byte order.
            hash = (hash ^ (c.unicode() & 0xFFu)) * 1099511628211ull;
            hash = (hash ^ (c.unicode() >> 8)) * 1099511628211ull;
        }
    }
    hash ^= hash >> 30;
    hash *= 0xBF58476D1CE4E5B9ull;
    hash ^= hash >> 27;
    hash *= 0x94D049BB133111EBull;
    hash ^= hash >> 31;
    // Days are truncated, capped at LastDay, and 0 for anything not above 0, NaN included: 45000.9
    // gives 45000 and -3 gives 0.
    const std::uint32_t day = dayNumber > 0 ? std::uint32_t(std::min(dayNumber, double(LastDay))) : 0;
    // Keeping only the low hash bits lets the digest fit beside the day in one packed number.
    return { day, std::uint32_t(hash) & LastDigest };
}

// Readers open only an existing file, so a look-up never creates a database. After a failure the
// connection is closed. A damaged file is renamed aside in both modes, but only a write runs a
// second time, on a new file. A failed read returns false and records nothing; a failed write that
// is not retried records CannotWrite. NoDatabase returns false with nothing recorded.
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
        // If the rename fails, the same damaged file would fail again, so the write is reported
        // rather than retried.
        if (isDamage(result) && setAside(result) && writing)
            continue;
        if (writing)
            FProblems.push_back({ TProblem::CannotWrite, {}, TSqliteConnection::ResultText(result) });
        return false;
    }
    return false;
}

// An open connection is reused across calls. In ExistingFile mode a missing file gives NoDatabase
// rather than an error; in CreateIfMissing mode the parent folders are made first, since SQLite
// does not create them. A connection that opens but fails configure is closed, so the next call
// starts over.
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
    // A file at this version or newer already has the tables. An older one, including a new empty
    // file at 0, gets Schema, whose IF NOT EXISTS clauses make a second run harmless.
    if (version >= SchemaVersion)
        return SQLITE_OK;
    // In an immediate transaction, two processes creating the schema at once queue on the write
    // lock, and the version is set together with the tables.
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
    // Any failure, of the body or of COMMIT, rolls back, so no partial conversion stays and the
    // connection is not left inside a transaction; the rollback's own result is not reported.
    if (result != SQLITE_OK)
        FConnection.Execute("ROLLBACK");
    return result;
}

// Returns false and records nothing when the file is missing or cannot be renamed; otherwise
// records SetAside with the new path and SQLite's text for result.
bool TConversionMemory::setAside(int result)
{
    // Closing first means the connection no longer holds the file being renamed.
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

// result is SQLITE_OK both when the account is found and when no account has this identity; only
// the returned 0 tells those apart.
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

// Everything one conversion wrote lands in one transaction. That is one conversions row, then, for
// each account with keys, an upsert that keeps the identity's row and refreshes its label, plus
// one written row. Any failing step returns its code, which rolls the whole conversion back. The
// three statements are prepared once and rebound for each account.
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
            // The id of the conversions row just inserted; every written row of this call points
            // to it.
            const qint64 conversionId = FConnection.LastInsertedRow();
            TSqliteStatement account
                = FConnection.Prepare("INSERT INTO accounts(identity, label) VALUES(?1, ?2)"
                                      " ON CONFLICT(identity) DO UPDATE SET label = excluded.label RETURNING id",
                    result);
            if (result != SQLITE_OK)
                return result;
            TSqliteStatement row = FConnection.Prepare(
                "INSERT INTO written(account, conversion, first_day, last_day, keys) VALUES(?1, ?2, ?3, ?4, ?5)",
                result);
            if (result != SQLITE_OK)
                return result;
            for (const TWrittenAccount &written : accounts) {
                // An account with no keys gets no accounts or written row, and keys.front() below
                // needs at least one key.
                if (written.Keys.empty())
                    continue;
                account.Bind(1, written.Account.Identity);
                account.Bind(2, written.Account.Label);
                // RETURNING makes the upsert yield one row with the id, new or existing, so
                // anything but SQLITE_ROW is a failure.
                if ((result = account.Step()) != SQLITE_ROW)
                    return result;
                const qint64 accountId = account.Int64(0);
                // Stepping again finishes the insert and resets the statement for the next
                // account.
                if ((result = stepToEnd(account)) != SQLITE_OK)
                    return result;
                const std::vector<quint64> keys = packedKeys(written.Keys);
                row.Bind(1, accountId);
                row.Bind(2, conversionId);
                // keys is sorted by packed value, so its front and back hold the earliest and
                // latest days.
                row.Bind(3, qint64(dayOf(keys.front())));
                row.Bind(4, qint64(dayOf(keys.back())));
                // blobOf's temporary lives until this statement ends, and Bind copies the bytes.
                row.Bind(5, QByteArrayView(blobOf(keys)));
                if ((result = stepToEnd(row)) != SQLITE_OK)
                    return result;
            }
            return SQLITE_OK;
        });
    });
}

// Positions in the result match keys, and each duplicate of a key gets the same answer. The
// account's rows whose day range overlaps the asked days are read, and each is matched by
// markWritten, which keeps the highest conversion id for each position.
std::vector<qint64> TConversionMemory::ConversionsOf(const QString &accountIdentity, const std::vector<TKey> &keys)
{
    std::vector<qint64> conversions(keys.size(), 0);
    if (keys.empty())
        return conversions;
    const bool read = withDatabase(false, [&] {
        int result = SQLITE_OK;
        const qint64 account = accountId(accountIdentity, result);
        // An unknown account returns SQLITE_OK and leaves every position at 0.
        if (result != SQLITE_OK || account == 0)
            return result;
        // The keys asked for in order, each with where it was asked.
        std::vector<std::pair<quint64, size_t>> asked;
        asked.reserve(keys.size());
        for (size_t i = 0; i < keys.size(); ++i)
            asked.emplace_back(packed(keys[i]), i);
        std::sort(asked.begin(), asked.end());
        TSqliteStatement rows = FConnection.Prepare(
            "SELECT conversion, keys FROM written WHERE account = ?1 AND last_day >= ?2 AND first_day <= ?3", result);
        if (result != SQLITE_OK)
            return result;
        rows.Bind(1, account);
        // asked is sorted by packed key, so its front and back give the lowest and highest day; a
        // row outside that range cannot hold an asked key.
        rows.Bind(2, qint64(dayOf(asked.front().first)));
        rows.Bind(3, qint64(dayOf(asked.back().first)));
        while ((result = rows.Step()) == SQLITE_ROW)
            markWritten(keysOf(rows.Blob(1)), rows.Int64(0), asked, conversions);
        return result == SQLITE_DONE ? SQLITE_OK : result;
    });
    if (!read)
        std::fill(conversions.begin(), conversions.end(), 0);
    return conversions;
}

// Empty when there is no database, no such id, or a failure.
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
        // One statement serves all accounts: it is rebound and reset for each account while list
        // is still stepping.
        TSqliteStatement rows = FConnection.Prepare("SELECT keys FROM written WHERE account = ?1", result);
        if (result != SQLITE_OK)
            return result;
        while ((result = list.Step()) == SQLITE_ROW) {
            // A transaction written twice counts once.
            std::vector<quint64> keys;
            rows.Bind(1, list.Int64(0));
            while (rows.Step() == SQLITE_ROW) {
                const std::vector<quint64> written = keysOf(rows.Blob(0));
                keys.insert(keys.end(), written.cbegin(), written.cend());
            }
            // Reset also clears the binding, so each account binds afresh.
            rows.Reset();
            std::sort(keys.begin(), keys.end());
            const auto distinct = std::unique(keys.begin(), keys.end()) - keys.begin();
            // An account whose rows hold no keys is left out.
            if (distinct > 0)
                accounts.push_back({ { list.Text(1), list.Text(2) }, qint64(distinct) });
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
            // The written rows go first, so the orphan query below already sees this account's
            // rows gone.
            for (const char *sql : { "DELETE FROM written WHERE account = ?1", "DELETE FROM accounts WHERE id = ?1" }) {
                TSqliteStatement remove = FConnection.Prepare(sql, result);
                if (result != SQLITE_OK)
                    return result;
                remove.Bind(1, account);
                if ((result = stepToEnd(remove)) != SQLITE_OK)
                    return result;
            }
            // A conversion stays while any other account still has a written row pointing at it.
            return FConnection.Execute("DELETE FROM conversions WHERE id NOT IN (SELECT conversion FROM written)");
        });
    });
}

bool TConversionMemory::ForgetAll()
{
    return withDatabase(true, [&] {
        return inTransaction(
            [&] { return FConnection.Execute("DELETE FROM written; DELETE FROM accounts; DELETE FROM conversions;"); });
    });
}

// Returns the list and leaves it empty, so each problem is handed out once.
std::vector<TConversionMemory::TProblem> TConversionMemory::TakeProblems() { return std::exchange(FProblems, {}); }

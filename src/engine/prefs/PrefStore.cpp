/*
 * Keeps typed values in memory and writes their changes to SQLite in batches. Open checks the
 * directory, then reads the file through Database::Open; a file that SQLite finds unreadable is
 * moved aside and the open is tried once more. From then on reads use only _values, while setters
 * and deletes also note the key in _dirty, or set _clearAll. Save hands these notes to WriteDirty,
 * which looks up the current value of each noted key and writes them in one transaction. The notes
 * are dropped after the commit, or at once without a database. Install hooks this to the end of
 * the frame.
 */
#include "engine/prefs/PrefStore.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include <sqlite3.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Finalizes a statement on every return path, which matters because the connection cannot close
// while one is alive.
struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Garbage bytes, a truncated file or a damaged page: the file is not a database we can read.
bool IsNotADatabase(int rc)
{
    // Extended result codes keep the primary code in the low byte: 267 & 0xff is 11,
    // SQLITE_CORRUPT.
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// Steps a prepared statement to its end and makes it ready for the next run.
int Run(sqlite3_stmt* statement)
{
    const int rc = sqlite3_step(statement);
    // The reset ends the statement's run but keeps its bindings. The caller gets the step's own
    // code, so success is SQLITE_DONE, not SQLITE_OK.
    sqlite3_reset(statement);
    return rc;
}

// Local time in a fixed width of 15 characters, which fits the buffer with its terminator.
std::string LocalStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Appends to the name itself, with no separator and without replacing the extension: "prefs.db"
// and "-wal" give "prefs.db-wal".
fs::path WithSuffix(const fs::path& file, std::string_view suffix)
{
    fs::path out = file;
    out += suffix;
    return out;
}

// Renames the file (and its -wal/-shm companions, which belong to it) to a dated name next to it.
bool MoveAside(const fs::path& file, fs::path& movedTo, std::string& error)
{
    std::error_code ec;
    // A name also counts as taken when only its -wal exists, because a rename would silently
    // replace that older log.
    auto taken = [&ec](const fs::path& p) { return fs::exists(p, ec) || fs::exists(WithSuffix(p, "-wal"), ec); };
    const fs::path base = WithSuffix(file, ".corrupt-" + LocalStamp());
    movedTo = base;
    for (int n = 2; taken(movedTo); ++n) movedTo = WithSuffix(base, "-" + std::to_string(n));
    fs::rename(file, movedTo, ec);
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = WithSuffix(file, companion);
        // The companions move only if the main file did. A -wal left behind under the old name
        // would sit next to the new database created there.
        if (!ec && fs::exists(from, ec)) fs::rename(from, WithSuffix(movedTo, companion), ec);
    }
    if (ec) error = ec.message();
    return !ec;
}

}  // namespace

// Owns one connection and the statements that WriteDirty runs again for each commit. An instance
// is handed out only after Open has gone through all its steps; on an earlier return the
// destructor closes whatever was opened.
struct PrefStore::Database {
    // NotADatabase makes PrefStore::Open move the file aside; Failed leaves the file where it is
    // and reports the error.
    enum class Status { Ok, NotADatabase, Failed };

    sqlite3* db = nullptr;
    Statement begin, commit, rollback, upsert, erase, eraseAll;

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database()
    {
        // Statements first: sqlite3_close refuses a connection with live statements.
        begin.reset(), commit.reset(), rollback.reset(), upsert.reset(), erase.reset(), eraseAll.reset();
        sqlite3_close(db);
    }

    // SQLite's text describes the latest call on the connection, so read it before running
    // anything else there.
    std::string Message() const { return sqlite3_errmsg(db); }

    // For statements kept and run many times, which the persistent flag tells SQLite. On an error
    // SQLite leaves raw null, so the holder ends up empty.
    bool Prepare(Statement& statement, const char* sql)
    {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return rc == SQLITE_OK;
    }

    // Runs a fixed statement and returns its first text column of the first row ("" without rows).
    int Query(const char* sql, std::string& firstValue)
    {
        Statement statement;
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
        statement.reset(raw);
        if (rc != SQLITE_OK) return rc;
        firstValue.clear();
        rc = sqlite3_step(raw);
        if (rc == SQLITE_ROW) {
            if (const unsigned char* text = sqlite3_column_text(raw, 0))
                firstValue = reinterpret_cast<const char*>(text);
            // Steps through the remaining rows so that the statement completes and a late error
            // still reaches the caller; only the first row's text is kept.
            while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {}
        }
        // Maps a completed run to SQLITE_OK, so callers compare with that, unlike those of Run.
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Fills the map from the table, choosing the variant's type by the storage type of each row. A
    // row that does not fit is skipped with a warning and stays in the file. On an error the map
    // may already hold the rows read before it.
    int LoadValues(Values& values)
    {
        Statement select;
        if (!Prepare(select, "SELECT key, value FROM kv")) return sqlite3_errcode(db);
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            sqlite3_stmt* row = select.get();
            // The explicit byte count keeps a key with an embedded zero byte whole.
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
                            static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
            switch (sqlite3_column_type(row, 1)) {
            case SQLITE_INTEGER: {
                const sqlite3_int64 v = sqlite3_column_int64(row, 1);
                // SQLite integers have 64 bits. 2147483648 is one beyond the largest 32-bit int
                // and would change its value in the cast, so the row is ignored instead.
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                    log::Warn("preferences: '{}' holds {}, beyond an int; ignored", key, v);
                    continue;
                }
                values.emplace(std::move(key), static_cast<int>(v));
                break;
            }
            case SQLITE_FLOAT:
                // WriteDirty widened the float to a double, which is exact, so narrowing it here
                // gives back the same float.
                values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(row, 1)));
                break;
            case SQLITE_TEXT:
                values.emplace(std::move(key),
                               std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 1)),
                                           static_cast<std::size_t>(sqlite3_column_bytes(row, 1))));
                break;
            default:
                log::Warn("preferences: '{}' holds neither an int, a float nor a string; ignored", key);
                break;
            }
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // Opens the file, checks that it is a sound database and reads every value.
    static Status Open(const fs::path& file, std::unique_ptr<Database>& out, Values& values, std::string& error)
    {
        // Held locally until every check has passed. A failing return therefore closes the
        // connection before the caller renames the file.
        auto d = std::make_unique<Database>();
        const int openRc = sqlite3_open_v2(file.c_str(), &d->db,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        auto fail = [&](int rc) {
            // The handle is null when SQLite could not even allocate it; then only the code can be
            // turned into text.
            error = d->db ? d->Message() : sqlite3_errstr(rc);
            return IsNotADatabase(rc) ? Status::NotADatabase : Status::Failed;
        };
        if (openRc != SQLITE_OK) return fail(openRc);
        sqlite3_busy_timeout(d->db, 100);  // another process holding the lock: retry next frame

        std::string result;
        if (int rc = d->Query("PRAGMA journal_mode=WAL", result); rc != SQLITE_OK) return fail(rc);
        if (result != "wal") {
            error = "cannot use a write-ahead log (journal mode '" + result + "')";
            return Status::Failed;
        }
        // quick_check walks every page: a truncated or damaged file is caught here, not later.
        if (int rc = d->Query("PRAGMA quick_check", result); rc != SQLITE_OK) return fail(rc);
        // Damage is reported as rows of text, not as an error code; the first row becomes the
        // error message.
        if (result != "ok") {
            error = result;
            return Status::NotADatabase;
        }
        if (int rc = sqlite3_exec(d->db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr); rc != SQLITE_OK)
            return fail(rc);
        // In a STRICT table an ANY column stores a value exactly as bound, so the text "123" stays
        // text and 1.0 stays a float. LoadValues relies on this to restore the types.
        if (int rc = sqlite3_exec(d->db,
                                  "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value ANY) "
                                  "STRICT, WITHOUT ROWID",
                                  nullptr, nullptr, nullptr);
            rc != SQLITE_OK)
            return fail(rc);
        // SQLite may fall back to a read-only connection although read-write was asked for, and
        // CREATE TABLE IF NOT EXISTS writes nothing when the table is there. Without this check
        // the first commit would be the one to fail.
        if (sqlite3_db_readonly(d->db, "main") == 1) {
            error = "the file is read-only";
            return Status::Failed;
        }
        if (int rc = d->LoadValues(values); rc != SQLITE_OK) return fail(rc);

        // Prepared after the table exists, because SQLite looks up kv while preparing. BEGIN
        // IMMEDIATE takes the write lock at the start, so a busy database shows before any row is
        // written.
        if (!d->Prepare(d->begin, "BEGIN IMMEDIATE") || !d->Prepare(d->commit, "COMMIT") ||
            !d->Prepare(d->rollback, "ROLLBACK") ||
            !d->Prepare(d->upsert,
                        "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value") ||
            !d->Prepare(d->erase, "DELETE FROM kv WHERE key = ?1") || !d->Prepare(d->eraseAll, "DELETE FROM kv"))
            return fail(sqlite3_errcode(d->db));
        out = std::move(d);
        return Status::Ok;
    }
};

// The values come straight from the file, or are empty, so nothing starts out dirty.
PrefStore::PrefStore(std::unique_ptr<Database> database, fs::path path, Values values)
    : _database(std::move(database)), _path(std::move(path)), _values(std::move(values))
{
}

// The body runs before the members are destroyed, so the connection is still open for this last
// commit. Its result is dropped; a failure can only be logged and raised.
PrefStore::~PrefStore()
{
    Save();
}

// Returns either a store or an error, never both. The checks before Database::Open exist for
// clearer messages; that call still decides whether the file is usable.
PrefStore::OpenResult PrefStore::Open(const fs::path& file)
{
    OpenResult result;
    const fs::path directory = file.parent_path();
    if (!directory.empty()) {
        std::error_code ec;
        fs::create_directories(directory, ec);
        // Covers a path that exists but is something other than a directory.
        if (!ec && !fs::is_directory(directory, ec)) ec = std::make_error_code(std::errc::not_a_directory);
        if (ec) {
            result.error = fmt::format("cannot create the data directory {}: {}", directory.string(), ec.message());
            return result;
        }
    }

    // SQLite only says "unable to open database file"; name the permission that is missing. The
    // directory must be writable even for an existing file: the write-ahead log lives beside it.
    const fs::path where = directory.empty() ? fs::path(".") : directory;
    // A bare file name has no parent path, so "." is tested. Creating files in a directory takes
    // both write and search permission.
    if (access(where.c_str(), W_OK | X_OK) != 0) {
        result.error = fmt::format("the data directory {} is not writable: {}", where.string(), std::strerror(errno));
        return result;
    }
    // A file that does not exist yet is no error, since SQLite creates it.
    if (access(file.c_str(), F_OK) == 0 && access(file.c_str(), R_OK | W_OK) != 0) {
        result.error = fmt::format("the preferences file {} is not writable: {}", file.string(), std::strerror(errno));
        return result;
    }

    std::unique_ptr<Database> database;
    Values values;
    std::string error;
    Database::Status status = Database::Open(file, database, values, error);
    if (status == Database::Status::NotADatabase) {
        fs::path movedTo;
        std::string moveError;
        if (!MoveAside(file, movedTo, moveError)) {
            result.error = fmt::format("the preferences file {} is not a readable database ({}) and cannot be moved aside: {}",
                                       file.string(), error, moveError);
            return result;
        }
        log::Error("preferences: {} is not a readable database ({}); moved it to {} and started with empty preferences",
                   file.string(), error, movedTo.string());
        // LoadValues may have read some rows before it met the damage; they must not slip into the
        // new store.
        values.clear();
        // Tried only once more: a second NotADatabase ends in the general error below.
        status = Database::Open(file, database, values, error);
    }
    if (status != Database::Status::Ok) {
        result.error = fmt::format("cannot open the preferences file {}: {}", file.string(), error);
        return result;
    }
    // The constructor is private, so make_unique cannot call it.
    result.store.reset(new PrefStore(std::move(database), file, std::move(values)));
    return result;
}

std::unique_ptr<PrefStore> PrefStore::CreateInMemory()
{
    return std::unique_ptr<PrefStore>(new PrefStore(nullptr, {}, {}));
}

PrefStore& PrefStore::Install(Engine& engine, std::unique_ptr<PrefStore> store)
{
    PrefStore& installed = engine.GetContext().Register(std::move(store));
    // The handler keeps references to the store and the engine, so both must live as long as it
    // can run. HasQuit is read anew on each call, which lets the last commit skip the back-off.
    engine.AddPhaseHandler(
        FramePhase::EndFrame, [&installed, &engine] { installed.CommitAtEndOfFrame(engine.HasQuit()); }, CommitOrder);
    return installed;
}

PrefStore& PrefStore::Install(Engine& engine, const fs::path& file)
{
    OpenResult opened = Open(file);
    if (!opened.store) {
        log::Error("{}; preferences are kept in memory only", opened.error);
        opened.store = CreateInMemory();
    }
    return Install(engine, std::move(opened.store));
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const
{
    const PrefValue* v = Find(key);
    // A missing key and a value of another type both end at the default, with no conversion.
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const
{
    const PrefValue* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const PrefValue* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string(defaultValue);
}

void PrefStore::SetInt(std::string_view key, int value)
{
    Set(key, value);
}

void PrefStore::SetFloat(std::string_view key, float value)
{
    if (std::isnan(value)) {
        log::Warn("preferences: '{}' cannot hold NaN; the write is ignored", key);
        return;
    }
    Set(key, value);
}

void PrefStore::SetString(std::string_view key, std::string value)
{
    Set(key, std::move(value));
}

bool PrefStore::HasKey(std::string_view key) const
{
    return Find(key) != nullptr;
}

const PrefValue* PrefStore::Find(std::string_view key) const
{
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

// Deleting an absent key leaves nothing to commit. Otherwise the key is noted as dirty while
// missing from _values, which is how WriteDirty recognises a deletion.
void PrefStore::DeleteKey(std::string_view key)
{
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    MarkDirty(key);
}

void PrefStore::DeleteAll()
{
    _values.clear();
    // Earlier notes are moot, because WriteDirty empties the table first. Keys written after this
    // call are noted again and land in the emptied table.
    _dirty.clear();
    _clearAll = true;
}

void PrefStore::Set(std::string_view key, PrefValue value)
{
    auto it = _values.find(key);
    if (it == _values.end()) {
        _values.emplace(std::string(key), std::move(value));
    } else {
        // Variants of different types compare unequal, so writing 1.0f over the int 1 counts as a
        // change.
        if (it->second == value) return;  // nothing to commit
        it->second = std::move(value);
    }
    MarkDirty(key);
}

void PrefStore::MarkDirty(std::string_view key)
{
    // The lookup works on the view directly, so a key that is already noted costs no string copy.
    if (_dirty.find(key) == _dirty.end()) _dirty.emplace(key);
}

void PrefStore::CommitAtEndOfFrame(bool quitting)
{
    // The counter goes down only while commits fail and the engine is not quitting. With 1 left,
    // this frame is skipped and the next one tries.
    if (_failing && !quitting && _framesUntilRetry-- > 0) return;
    Save();
}

// An in-memory store skips WriteDirty and just drops its notes. On failure _dirty and _clearAll
// stay untouched, so the next try writes the same changes plus any newer ones.
bool PrefStore::Save()
{
    if (!HasPendingWrites()) return true;
    if (_database && !WriteDirty()) {
        ++_failures;
        // 1, 2, 4, ... frames between retries: a full disk stays full for a while, and each try
        // writes every pending value again.
        _framesUntilRetry = std::min(1 << std::min(_failures - 1, 30), MaxRetryFrames) - 1;
        if (!_failing) {
            // Set before the event is raised, so a handler that calls Save and fails again does
            // not raise it a second time.
            _failing = true;
            commitFailing.Invoke();
        }
        return false;
    }
    if (_failing)
        log::Info("preferences: committed to {} again after {} failed attempts", _path.string(), _failures);
    _dirty.clear();
    _clearAll = false;
    _failing = false;
    _failures = 0;
    _framesUntilRetry = 0;
    return true;
}

// Rounds down to whole pages, but to no less than one, and returns what SQLite reports as the
// limit. With 4096-byte pages, 10000 asks for 2 pages and gives 8192, or more if the file is
// already larger.
std::int64_t PrefStore::LimitSize(std::int64_t bytes)
{
    if (!_database) return 0;
    std::string pageSize, pageCount;
    if (_database->Query("PRAGMA page_size", pageSize) != SQLITE_OK || pageSize.empty()) return 0;
    const std::int64_t page = std::stoll(pageSize);
    // A pragma takes no bound parameters; the page count is a number formatted here.
    const std::string sql = fmt::format("PRAGMA max_page_count = {}", std::max<std::int64_t>(bytes / page, 1));
    if (_database->Query(sql.c_str(), pageCount) != SQLITE_OK || pageCount.empty()) return 0;
    return std::stoll(pageCount) * page;
}

// Writes all noted changes in one transaction. Each step runs only if the one before returned
// SQLITE_DONE, so the first error skips the rest, the commit included. Needs a database; Save
// checks that.
bool PrefStore::WriteDirty()
{
    Database& d = *_database;
    int rc = Run(d.begin.get());
    // Must come before the single keys, or it would wipe the values written after DeleteAll.
    if (rc == SQLITE_DONE && _clearAll) rc = Run(d.eraseAll.get());
    for (auto key = _dirty.begin(); rc == SQLITE_DONE && key != _dirty.end(); ++key) {
        // SQLITE_STATIC: the key and the value outlive the step.
        auto value = _values.find(*key);
        // Only the final state counts: a key set three times gives one upsert, and a key set and
        // then deleted gives one delete, which succeeds even if no row matches.
        sqlite3_stmt* statement = value == _values.end() ? d.erase.get() : d.upsert.get();
        sqlite3_bind_text(statement, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        if (value != _values.end()) {
            if (const int* i = std::get_if<int>(&value->second)) {
                sqlite3_bind_int64(statement, 2, *i);
            } else if (const float* f = std::get_if<float>(&value->second)) {
                sqlite3_bind_double(statement, 2, *f);
            } else {
                const std::string& s = std::get<std::string>(value->second);
                sqlite3_bind_text(statement, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        rc = Run(statement);
    }
    if (rc == SQLITE_DONE) rc = Run(d.commit.get());
    if (rc == SQLITE_DONE) return true;

    if (!_failing)
        log::Error("preferences: cannot commit to {}: {}; the writes stay pending", _path.string(), d.Message());
    // After some errors, such as a full disk, SQLite may already have rolled back; autocommit is
    // then on again and a ROLLBACK would itself fail. The message above is read first because this
    // call would replace it.
    if (!sqlite3_get_autocommit(d.db)) Run(d.rollback.get());
    return false;
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Context.h"
#include "engine/core/Event.h"

namespace engine {

class Engine;

// A stored value keeps the type it was written with.
using PrefValue = std::variant<int, float, std::string>;

// The persistent key-value store of ints, floats and strings behind the game's saved progress: one
// SQLite file (table kv, write-ahead log, synchronous=NORMAL), mirrored whole in memory.
//
// Contract:
// - Reads come from memory and see every write at once, committed or not.
// - A value read with another type than it was written with reads as the caller's default
//   ("123" written as a string is not an int; 1.0 written as a float is not an int).
// - The writes of one frame commit together, in one transaction, in the EndFrame phase (after the
//   other EndFrame handlers). Save() commits at once; Engine::Quit and the destructor commit what
//   is still pending. A frame without writes runs no SQL at all; writing the value a key already
//   holds is no write.
// - A commit that fails (a full disk) leaves every write pending, and the file as it was: one error
//   is logged and commitFailing raised, once for the whole run of failures. The end of a later
//   frame tries again, backing off: the first retry one frame later, then 2, 4, ... up to
//   MaxRetryFrames frames apart, and a success returns to committing every frame. Save() and the
//   commit at quit try at once whatever the back-off.
// - A process killed at any moment (SIGKILL, crash) leaves every key at its value of the last
//   commit before the kill, never torn, and the file opens again. Power loss may roll back the
//   last commits (synchronous=NORMAL), still leaving a consistent store.
// - A file that is not a readable database is renamed "<file>.corrupt-YYYYMMDD-HHMMSS" (local
//   time; "-2", "-3", ... added when taken) next to itself, with its -wal and -shm companions; an
//   error is logged and the store starts empty. Nothing is ever deleted.
// - Keys and values reach SQLite only as bound parameters of prepared statements.
// Single-threaded: the main thread owns the store.
class PrefStore final : public Subsystem {
public:
    using Values = std::map<std::string, PrefValue, std::less<>>;

    static constexpr const char* DefaultFileName = "prefs.db";
    // EndFrame order of the commit: after every ordinary EndFrame handler, so their writes join
    // the commit of their own frame.
    static constexpr int CommitOrder = 1'000'000;
    // The longest wait between two end-of-frame retries of a failing commit (4 s at 30 frames a second).
    static constexpr int MaxRetryFrames = 128;

    struct OpenResult {
        std::unique_ptr<PrefStore> store;  // null on failure
        std::string error;                 // on failure, one line naming the path and the reason
    };
    // Opens or creates the file, creating its directory when missing. Fails when the directory
    // cannot be created or written, or the file cannot be opened for reading and writing.
    static OpenResult Open(const std::filesystem::path& file);
    // A store that lives in memory only and persists nothing (tools, tests of other modules).
    static std::unique_ptr<PrefStore> CreateInMemory();

    // Puts the store into the engine's context and commits it at the end of every frame.
    static PrefStore& Install(Engine& engine, std::unique_ptr<PrefStore> store);
    // Opens and installs. When the file cannot be opened, logs the error and installs an in-memory
    // store so that the game still runs (main uses Open first to refuse such a data directory).
    static PrefStore& Install(Engine& engine, const std::filesystem::path& file);

    ~PrefStore() override;  // commits what is pending
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    // NaN cannot be stored (SQLite turns it into NULL): it is refused with a warning.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // The typed value of a key, null when absent (the driver's pref expectations).
    const PrefValue* Find(std::string_view key) const;
    // Every key in key order with its typed value (the driver's dump).
    const Values& GetEntries() const { return _values; }

    // Commits the pending writes now. On failure the writes stay pending and the next commit
    // retries them; returns false.
    bool Save();
    bool HasPendingWrites() const { return _clearAll || !_dirty.empty(); }
    // The last commit failed: what was written since the last good one is in memory only.
    bool IsFailing() const { return _failing; }
    // Raised when commits start failing, after the error line; again only after one succeeded.
    Event<> commitFailing;

    // Caps the file at `bytes`, in whole pages and never below what the file holds now: a commit
    // that needs more fails as it would on a full disk. A larger cap lifts a smaller one. Returns
    // the cap in effect in bytes, 0 for an in-memory store (which has none).
    std::int64_t LimitSize(std::int64_t bytes);
    // Empty for an in-memory store.
    const std::filesystem::path& GetPath() const { return _path; }
    bool IsPersistent() const { return _database != nullptr; }

private:
    struct Database;  // the SQLite connection and its prepared statements
    PrefStore(std::unique_ptr<Database> database, std::filesystem::path path, Values values);
    void Set(std::string_view key, PrefValue value);
    void MarkDirty(std::string_view key);
    bool WriteDirty();
    // The EndFrame commit: every frame, or, while commits fail, when the back-off says so.
    void CommitAtEndOfFrame(bool quitting);

    std::unique_ptr<Database> _database;  // null for an in-memory store
    std::filesystem::path _path;
    Values _values;
    std::set<std::string, std::less<>> _dirty;  // keys written or deleted since the last commit
    bool _clearAll = false;                     // DeleteAll since the last commit
    bool _failing = false;                      // the last commit failed (and was logged)
    int _failures = 0;                          // commits failed in a row
    int _framesUntilRetry = 0;                  // end-of-frame commits to skip while failing
};

}  // namespace engine

/*
 * Exercises PrefStore against real files: typed reads, the moments at which pending writes reach
 * the file, deletions, exact round trips of text, and what happens when the file or its directory
 * cannot be used. The usual pattern is to write through one store and open the same path with
 * another, so that the second one can only see what was committed. Tests that need the frame loop
 * install the store in an Engine and let Frame or Quit do the commit. The failure tests look at
 * the error text returned by Open and at how far the count of logged errors has moved.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDirectory.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// EXPECT records a failed open, with the store's own message, but does not leave the function, so
// the caller then gets a null pointer. Use it where the open is expected to work, since most
// callers dereference the result at once.
std::unique_ptr<PrefStore> OpenOrFail(const fs::path& file)
{
    PrefStore::OpenResult opened = PrefStore::Open(file);
    EXPECT_TRUE(opened.store) << opened.error;
    return std::move(opened.store);
}

// Binary mode keeps the bytes as they are on disk, which the byte for byte comparisons below need.
// A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream is a temporary, so it is flushed and closed before the
// function returns and a following Open sees the bytes.
void WriteBytes(const fs::path& file, const std::string& bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Opens the file as a user bound by file permissions: this one, or "nobody" in a child process
// when the tests run as root (whom permissions do not stop). "opened", or "error: " + the error.
std::string OpenAsOrdinaryUser(const fs::path& file)
{
    // The result is plain text because in the root case it has to travel from the child to the
    // parent through a pipe.
    auto attempt = [&file] {
        PrefStore::OpenResult opened = PrefStore::Open(file);
        return opened.store ? std::string("opened") : "error: " + opened.error;
    };
    if (geteuid() != 0) return attempt();
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // The group has to change first: once setuid has given up root, the process may no longer
        // call setgid for another group.
        const std::string outcome = setgid(65534) == 0 && setuid(65534) == 0 ? attempt() : "cannot become nobody";
        const ssize_t written = write(fds[1], outcome.data(), outcome.size());
        // The child must end here. Returning would run the rest of the test in a second process,
        // and exit would run handlers and flush buffers inherited from the parent.
        _exit(written == static_cast<ssize_t>(outcome.size()) ? 0 : 1);
    }
    // The parent gives up its own write end, or the read loop below would wait for ever: end of
    // file comes once no process holds that end open.
    close(fds[1]);
    std::string outcome;
    char buffer[512];
    // Collects the message in pieces of up to 512 bytes until read returns 0 at end of file, or a
    // negative value on error.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) outcome.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    // Reaps the child so that it does not stay behind as a zombie. Its exit status is not needed,
    // as the text tells the outcome.
    waitpid(child, nullptr, 0);
    return outcome;
}

// googletest builds a new fixture for each test, so no test sees another's file. The order of the
// members matters: file is initialised from dir. Nothing exists at that path until a test opens a
// store or writes bytes there.
class PrefStoreTest : public ::testing::Test {
protected:
    TempDirectory dir;
    fs::path file = dir / PrefStore::DefaultFileName;
};

// Each written value read back with every getter: only the type it was written with answers, both
// while pending and after a reopen (where a coercing column would turn "123" into 123 and 1.0 into 1).
TEST_F(PrefStoreTest, ReadingWithAnotherTypeGivesTheDefault)
{
    struct Case {
        const char* key;
        PrefValue written;
    };
    const std::vector<Case> cases = {
        {"int", 7},
        {"negativeInt", -42},
        {"wholeFloat", 1.0f},
        {"float", 2.5f},
        {"numericText", std::string("123")},
        {"decimalText", std::string("1.0")},
        {"emptyText", std::string()},
    };
    auto check = [&](const PrefStore& store, const char* when) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " " + when);
            // get_if gives null for the types the variant does not hold, so one of the three
            // pointers is set and the other two getters must return their defaults. For {"int", 7}
            // that means 7, -1.5f and "default". The defaults match none of the written values, so
            // a coerced value cannot pass for a default.
            const int* i = std::get_if<int>(&c.written);
            const float* f = std::get_if<float>(&c.written);
            const std::string* s = std::get_if<std::string>(&c.written);
            EXPECT_EQ(store.GetInt(c.key, -1), i ? *i : -1);
            EXPECT_EQ(store.GetFloat(c.key, -1.5f), f ? *f : -1.5f);
            EXPECT_EQ(store.GetString(c.key, "default"), s ? *s : "default");
            // ASSERT, because the next line dereferences the result. Inside a lambda it leaves
            // just this call of check, not the whole test.
            ASSERT_NE(store.Find(c.key), nullptr);
            EXPECT_EQ(*store.Find(c.key), c.written);
        }
        // Without an explicit default the getters fall back to zero or an empty text, and asking
        // for a key does not create it.
        EXPECT_EQ(store.GetInt("absent"), 0);
        EXPECT_EQ(store.GetFloat("absent"), 0.0f);
        EXPECT_EQ(store.GetString("absent"), "");
        EXPECT_FALSE(store.HasKey("absent"));
    };
    {
        // The block ends the store's life before the file is opened again; its destruction commits
        // the writes, as no Save is called here.
        auto store = OpenOrFail(file);
        for (const Case& c : cases) {
            if (auto* i = std::get_if<int>(&c.written)) store->SetInt(c.key, *i);
            if (auto* f = std::get_if<float>(&c.written)) store->SetFloat(c.key, *f);
            if (auto* s = std::get_if<std::string>(&c.written)) store->SetString(c.key, *s);
        }
        check(*store, "pending");
    }
    auto reopened = OpenOrFail(file);
    check(*reopened, "after reopening");

    // A key written again with another type takes the new type.
    reopened->SetString("int", "seven");
    EXPECT_EQ(reopened->GetInt("int", -1), -1);
    EXPECT_EQ(reopened->GetString("int"), "seven");
}

// Records a write made while the application quits, as a game component saving its state would.
class QuitSaver : public Component {
    ENGINE_COMPONENT(QuitSaver)
protected:
    void OnApplicationQuit() override
    {
        // Looks the store up at the moment of quitting, and does nothing in an engine that has
        // none installed.
        if (auto* prefs = GetScene()->GetContext().Get<PrefStore>()) prefs->SetInt("savedAtQuit", 1);
    }
};

TEST_F(PrefStoreTest, WritesOfAFrameCommitAtItsEnd)
{
    Engine engine;
    // The store goes in before the EndFrame handler below is added, so the test also shows that a
    // handler registered later still gets its write into the same commit.
    PrefStore& store = PrefStore::Install(engine, file);
    ASSERT_EQ(engine.GetContext().Get<PrefStore>(), &store);
    ASSERT_TRUE(store.IsPersistent());
    // An ordinary EndFrame handler writing: its write belongs to the same frame's commit.
    engine.AddPhaseHandler(FramePhase::EndFrame, [&store] { store.SetString("endOfFrame", "late"); });

    store.SetInt("LEVEL1", 3);
    store.SetFloat("volume", 0.25f);
    EXPECT_EQ(store.GetInt("LEVEL1"), 3) << "reads see pending writes";
    EXPECT_EQ(store.GetFloat("volume"), 0.25f);
    EXPECT_TRUE(store.HasPendingWrites());
    // A second store on the same path knows nothing of the first one's pending values, so it shows
    // what the file holds at this moment.
    EXPECT_FALSE(OpenOrFail(file)->HasKey("LEVEL1")) << "nothing reaches the file before the frame ends";

    engine.Frame(1.0f / 30.0f, 0.0);
    EXPECT_FALSE(store.HasPendingWrites());
    {
        auto other = OpenOrFail(file);
        EXPECT_EQ(other->GetInt("LEVEL1"), 3);
        EXPECT_EQ(other->GetFloat("volume"), 0.25f);
        EXPECT_EQ(other->GetString("endOfFrame"), "late");
    }

    // No frame runs between this write and the check, so Save alone has to bring the 4 into the
    // file.
    store.SetInt("LEVEL1", 4);
    store.Save();
    EXPECT_EQ(OpenOrFail(file)->GetInt("LEVEL1"), 4) << "Save commits at once";

    engine.GetScene().CreateGameObject("saver")->AddComponent<QuitSaver>();
    // Left pending on purpose: no Frame or Save follows, so Quit has to commit it. The commit must
    // also come after the components' OnApplicationQuit calls, or savedAtQuit would be missed. The
    // engine is still in scope when the file is read, so its destructor has not helped.
    store.SetInt("LEVEL1", 5);
    engine.Quit();
    auto afterQuit = OpenOrFail(file);
    EXPECT_EQ(afterQuit->GetInt("LEVEL1"), 5);
    EXPECT_EQ(afterQuit->GetInt("savedAtQuit"), 1) << "a write made in OnApplicationQuit is committed at quit";
}

TEST_F(PrefStoreTest, DestroyingTheStoreCommitsWhatIsPending)
{
    // The store is a temporary that dies at the end of this statement, before the next line opens
    // the file.
    OpenOrFail(file)->SetString("Food", "pending at destruction");
    EXPECT_EQ(OpenOrFail(file)->GetString("Food"), "pending at destruction");
}

TEST_F(PrefStoreTest, DeletionsCommitLikeWrites)
{
    {
        auto store = OpenOrFail(file);
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        store->SetInt("c", 3);
        // Puts all three keys in the file first, so that the deletion of "a" has to remove a
        // stored entry and not merely cancel a pending write.
        store->Save();
        store->DeleteKey("a");
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("a", -1), -1);
    }
    {
        auto store = OpenOrFail(file);
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("b"), 2);
        // DeleteAll then a write in the same commit: only the later write survives.
        store->DeleteAll();
        // The deletion is still pending here, yet reads already hide "b", which is in the file.
        EXPECT_FALSE(store->HasKey("b"));
        store->SetInt("d", 4);
    }
    auto store = OpenOrFail(file);
    // "b" and "c" must be gone and "d" must remain. ASSERT guards the begin() calls below, which
    // need at least one entry.
    ASSERT_EQ(store->GetEntries().size(), 1u);
    EXPECT_EQ(store->GetEntries().begin()->first, "d");
    EXPECT_EQ(store->GetEntries().begin()->second, PrefValue(4));
}

TEST_F(PrefStoreTest, KeysAndTextsSurviveExactly)
{
    // Keys and values that a careless text path would change: quotes and SQL fragments have to be
    // stored as data, and the text with an embedded zero is built with its length of 3, as a plain
    // C string would stop after "a".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"名字", "皮卡丘 🐉 <color=red>火</color>"},
        {"empty", ""},
        {"quote'; DROP TABLE kv; --", "it's \"quoted\"; DELETE FROM kv"},
        {"", "the empty key"},
        {"embedded", std::string("a\0b", 3)},
        {"long", std::string(100'000, 'x')},
    };
    {
        auto store = OpenOrFail(file);
        for (auto& [key, value] : cases) store->SetString(key, value);
    }
    auto store = OpenOrFail(file);
    // The count would reveal keys that were merged, dropped or added by accident.
    ASSERT_EQ(store->GetEntries().size(), cases.size());
    for (auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(store->HasKey(key));
        // The "default" argument tells a stored empty text from a missing one: had the "empty" key
        // lost its value, this would read "default" instead of "".
        EXPECT_EQ(store->GetString(key, "default"), value);
    }
}

TEST_F(PrefStoreTest, FileThatIsNotADatabaseIsMovedAsideAndTheStoreStartsEmpty)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [&] {
             std::string garbage;
             for (int i = 0; i < 2000; ++i) garbage += "not a database " + std::to_string(i);
             WriteBytes(file, garbage);
         }},
        {"truncated database",
         [&] {
             {
                 auto store = OpenOrFail(file);
                 // 400 values of 500 characters make at least 200,000 bytes of content, so cutting
                 // the file in half takes real data away. The inner block closes the store first,
                 // so that everything is on disk before the cut.
                 for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(500, 'v'));
             }
             fs::resize_file(file, fs::file_size(file) / 2);
         }},
        {"damaged pages",
         [&] {
             {
                 auto store = OpenOrFail(file);
                 for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(500, 'v'));
             }
             std::string bytes = ReadBytes(file);
             // Overwrites every seventh byte from offset 4096 on. The start of the file stays as
             // the store wrote it, so the damage has to be noticed further in and not from the
             // first bytes.
             for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(i * 31);
             WriteBytes(file, bytes);
         }},
    };
    // All cases run in one directory within a second or so: a later spoilt file must not replace
    // an earlier one that was moved aside under the same dated name.
    const std::regex movedName(R"(prefs\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
    // Holds the files moved aside in earlier rounds with their bytes, for comparison in the next
    // round. The pattern above spells out prefs.db, so it must change together with
    // PrefStore::DefaultFileName.
    std::map<fs::path, std::string> movedBefore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        // Has to be read before the store is opened, because opening moves this file to another
        // name.
        const std::string original = ReadBytes(file);
        // The count carries over from earlier rounds, so the test compares the difference and not
        // the total.
        const std::size_t errorsBefore = log::GetCount(log::Level::Error);

        auto store = OpenOrFail(file);
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->GetEntries().empty());
        EXPECT_EQ(log::GetCount(log::Level::Error), errorsBefore + 1) << "one clear error is logged";

        // The fresh prefs.db lies in the same directory; regex_match needs the whole name to fit,
        // so it is left out.
        std::map<fs::path, std::string> moved;
        for (auto& entry : fs::directory_iterator(dir.Path()))
            if (std::regex_match(entry.path().filename().string(), movedName))
                moved[entry.path()] = ReadBytes(entry.path());
        // Each round adds exactly one file: one after the first case, two after the second, three
        // after the third.
        ASSERT_EQ(moved.size(), movedBefore.size() + 1);
        for (auto& [path, bytes] : movedBefore) EXPECT_EQ(moved[path], bytes) << "kept: " << path;
        for (auto& [path, bytes] : moved) {
            if (!movedBefore.count(path)) {
                EXPECT_EQ(bytes, original) << "the spoilt file is kept byte for byte";
            }
        }
        movedBefore = moved;

        // The fresh file is a working store.
        store->SetInt("after", 1);
        // Commits and closes the store before the file is opened again here and spoilt by the next
        // case.
        store.reset();
        EXPECT_EQ(OpenOrFail(file)->GetInt("after"), 1);
    }
}

TEST_F(PrefStoreTest, UnusableDataDirectoryIsAnError)
{
    WriteBytes(dir / "blocker", "a plain file where a directory should be");
    fs::create_directories(dir / "folder.db");
    const std::vector<fs::path> files = {
        dir / "blocker" / "spiritpod" / "prefs.db",  // the data directory cannot be created
        dir / "blocker" / "prefs.db",                // the data directory is a file
        dir / "folder.db",                           // the file is a directory
    };
    for (const fs::path& bad : files) {
        SCOPED_TRACE(bad.string());
        PrefStore::OpenResult opened = PrefStore::Open(bad);
        EXPECT_FALSE(opened.store);
        // The message has to name the directory concerned, whichever step of opening failed.
        EXPECT_NE(opened.error.find(bad.parent_path().string()), std::string::npos) << opened.error;
    }

    // Permissions: a directory the player cannot write, a file the player cannot write.
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    // mkdtemp makes a directory that its owner alone may enter. The wider permissions set above
    // let the other user get as far as these two, so that the refusals come from the places under
    // test.
    fs::create_directories(dir / "locked");
    fs::create_directories(dir / "shared");
    // Anyone may write in this directory, which leaves the read-only file as the one obstacle in
    // that case.
    fs::permissions(dir / "shared", fs::perms::all);
    // The file must exist with content before its write permission goes; the temporary store
    // commits and closes at the end of the statement.
    OpenOrFail(dir / "shared" / "prefs.db")->SetInt("LEVEL1", 1);
    fs::permissions(dir / "shared" / "prefs.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // In turn: a file that cannot be created, a directory that cannot be created, and a file that
    // exists but cannot be written.
    for (const fs::path& bad : {dir / "locked" / "prefs.db", dir / "locked" / "spiritpod" / "prefs.db",
                                dir / "shared" / "prefs.db"}) {
        SCOPED_TRACE(bad.string());
        const std::string outcome = OpenAsOrdinaryUser(bad);
        EXPECT_TRUE(outcome.starts_with("error: ")) << outcome;
        EXPECT_NE(outcome.find(bad.parent_path().string()), std::string::npos) << outcome;
    }
    fs::permissions(dir / "locked", fs::perms::owner_all);

    // Installed anyway, the store keeps the game running in memory.
    Engine engine;
    const std::size_t errorsBefore = log::GetCount(log::Level::Error);
    // Open returns no store for this path, whereas Install still delivers a usable one and logs a
    // single error.
    PrefStore& store = PrefStore::Install(engine, files[0]);
    EXPECT_EQ(log::GetCount(log::Level::Error), errorsBefore + 1);
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("LEVEL1", 2);
    engine.Frame(1.0f / 30.0f, 0.0);
    EXPECT_EQ(store.GetInt("LEVEL1"), 2);
    // The end of the frame clears the pending state in memory too, while the value stays readable.
    EXPECT_FALSE(store.HasPendingWrites());
}

}  // namespace

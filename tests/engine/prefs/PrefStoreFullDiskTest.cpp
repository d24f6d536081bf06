#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDirectory.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr float FrameTime = 1.0f / 30.0f;

// More than the pages a fresh file has: a commit of it needs the file to grow.
const std::string Bulky(20'000, 'x');

// A store on a "full disk": its file may not grow past what it holds after one saved key, so a
// bulky write cannot commit until the cap is lifted. Counts the store's failure events and the
// error lines it logs.
class FullDiskTest : public ::testing::Test {
protected:
    FullDiskTest()
    {
        PrefStore::OpenResult opened = PrefStore::Open(dir / PrefStore::DefaultFileName);
        EXPECT_TRUE(opened.store) << opened.error;
        store = &PrefStore::Install(engine, std::move(opened.store));
        store->SetInt("LEVEL1", 3);
        EXPECT_TRUE(store->Save());
        EXPECT_GT(store->LimitSize(0), 0) << "the cap never falls below what the file holds";
        store->commitFailing.AddListener([this] { ++failingEvents; });
        logListener = log::AddListener([this](log::Level level, std::string_view message) {
            if (level == log::Level::Error && message.find("cannot commit") != std::string_view::npos) ++commitErrors;
        });
    }
    ~FullDiskTest() override { log::RemoveListener(logListener); }

    // Frames until the pending writes are committed; the frame that committed them, 0 if none did.
    int FramesUntilCommitted(int maxFrames, int liftAfterFrame = 0)
    {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            engine.Frame(FrameTime, frame * FrameTime);
            if (!store->HasPendingWrites()) return frame;
            if (frame == liftAfterFrame) store->LimitSize(1 << 30);
        }
        return 0;
    }

    // What a later launch finds in the file.
    std::unique_ptr<PrefStore> Reopen()
    {
        PrefStore::OpenResult opened = PrefStore::Open(dir / PrefStore::DefaultFileName);
        EXPECT_TRUE(opened.store) << opened.error;
        return std::move(opened.store);
    }

    TempDirectory dir{"full-disk"};
    Engine engine;
    PrefStore* store = nullptr;
    int failingEvents = 0;
    int commitErrors = 0;
    std::uint64_t logListener = 0;
};

TEST_F(FullDiskTest, WritesStayPendingAndTheFileKeepsItsLastCommit)
{
    store->SetInt("LEVEL1", 4);
    store->SetString("CAPTURES1", Bulky);
    EXPECT_EQ(FramesUntilCommitted(200), 0);
    EXPECT_TRUE(store->IsFailing());
    EXPECT_EQ(store->GetInt("LEVEL1"), 4) << "the game reads what it wrote";
    EXPECT_EQ(store->GetString("CAPTURES1"), Bulky);
    EXPECT_EQ(commitErrors, 1) << "one error line for the whole run of failures";
    EXPECT_EQ(failingEvents, 1) << "one event for the whole run of failures";
    {
        auto later = Reopen();
        EXPECT_EQ(later->GetInt("LEVEL1"), 3) << "neither write reached the file";
        EXPECT_FALSE(later->HasKey("CAPTURES1"));
    }

    // Room again: the next retry commits both, and a later failure is news again.
    store->LimitSize(1 << 30);
    EXPECT_TRUE(store->Save()) << "Save tries at once, whatever the back-off";
    EXPECT_FALSE(store->IsFailing());
    EXPECT_EQ(Reopen()->GetString("CAPTURES1"), Bulky);
    store->LimitSize(0);
    store->SetString("MONSTERS1", Bulky);
    EXPECT_EQ(FramesUntilCommitted(3), 0);
    EXPECT_EQ(failingEvents, 2);
    EXPECT_EQ(commitErrors, 2);
}

// The retries back off: frames 1, 2, 4, 8, ... then every MaxRetryFrames frames. Lifted after a
// frame, the cap lets the next scheduled retry commit, not an earlier frame.
TEST_F(FullDiskTest, RetriesBackOff)
{
    struct Case {
        int liftAfterFrame;
        int committedAt;
    };
    const std::vector<Case> cases = {
        {1, 2}, {2, 4}, {3, 4}, {5, 8}, {9, 16}, {100, 128}, {129, 256}, {256, 384}, {385, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("lifted after frame " + std::to_string(c.liftAfterFrame));
        store->LimitSize(0);
        // A key of its own: the pages the last case's write took are in use.
        store->SetString("Case" + std::to_string(c.liftAfterFrame), Bulky);
        EXPECT_EQ(FramesUntilCommitted(600, c.liftAfterFrame), c.committedAt);
    }
}

TEST_F(FullDiskTest, QuitTriesAtOnceWhateverTheBackOff)
{
    store->SetString("CAPTURES1", Bulky);
    EXPECT_EQ(FramesUntilCommitted(5), 0);  // failed at 1, 2 and 4; the next retry is at frame 8
    store->LimitSize(1 << 30);
    engine.Quit();
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_EQ(Reopen()->GetString("CAPTURES1"), Bulky);
}

}  // namespace

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <string>
#include <thread>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDirectory.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int KeyCount = 8;

std::string CounterKey(int k)
{
    return "slot" + std::to_string(k);
}

// Text whose length changes every frame, up to a few pages, so that commits touch many pages.
std::string TextOf(int frame)
{
    return std::to_string(frame) + std::string(static_cast<std::size_t>(frame * 37 % 5000), static_cast<char>('a' + frame % 26));
}

// The child: frame after frame, writes every key to the frame number (one key deleted on odd
// frames), and after each frame tells the parent which frame was committed.
[[noreturn]] void RunWriter(const fs::path& file, int ackFd)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a failed test
    PrefStore::OpenResult opened = PrefStore::Open(file);
    if (!opened.store) _exit(3);
    Engine engine;
    PrefStore& store = PrefStore::Install(engine, std::move(opened.store));
    for (int frame = store.GetInt("frame") + 1;; ++frame) {
        for (int k = 0; k < KeyCount; ++k) store.SetInt(CounterKey(k), frame);
        store.SetFloat("half", frame * 0.5f);
        store.SetString("text", TextOf(frame));
        if (frame % 2) store.DeleteKey("even");
        else store.SetInt("even", frame);
        store.SetInt("frame", frame);
        engine.Frame(1.0f / 30.0f, 0.0);
        if (write(ackFd, &frame, sizeof frame) != sizeof frame) _exit(4);
    }
}

// The last frame number the child acknowledged before it died (-1 when none).
int ReadLastAck(int fd)
{
    int last = -1, frame = 0;
    while (read(fd, &frame, sizeof frame) == sizeof frame) last = frame;
    return last;
}

// A writer killed with SIGKILL at moments drawn from a fixed seed, again and again on one file:
// each time the file opens, holds one whole frame (never a mix of two), and no frame that was
// committed before the kill is lost.
TEST(PrefStoreDurability, KilledWriterLeavesEveryKeyAtOneCommittedFrame)
{
    TempDirectory dir("prefs-kill");
    const fs::path file = dir / PrefStore::DefaultFileName;
    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> killAfterMicroseconds(0, 30'000);
    int committed = 0;
    int rounds = 40;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunWriter(file, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << WEXITSTATUS(status);
        const int acked = ReadLastAck(fds[0]);
        close(fds[0]);

        PrefStore::OpenResult opened = PrefStore::Open(file);
        ASSERT_TRUE(opened.store) << opened.error;
        const PrefStore& store = *opened.store;
        const int frame = store.GetInt("frame");
        EXPECT_GE(frame, std::max(committed, acked)) << "a committed frame was lost";
        if (acked >= 0) {
            EXPECT_LE(frame, acked + 1) << "at most the frame in flight is newer than its ack";
        }
        committed = frame;
        if (frame == 0) {
            EXPECT_TRUE(store.GetEntries().empty());
            continue;
        }
        for (int k = 0; k < KeyCount; ++k) EXPECT_EQ(store.GetInt(CounterKey(k), -1), frame) << CounterKey(k);
        EXPECT_EQ(store.GetFloat("half", -1), frame * 0.5f);
        EXPECT_EQ(store.GetString("text"), TextOf(frame));
        EXPECT_EQ(store.HasKey("even"), frame % 2 == 0);
        EXPECT_EQ(store.GetEntries().size(), static_cast<std::size_t>(KeyCount + 3 + (frame % 2 == 0)));
    }
    for (auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos)
            << "a killed writer must never leave a file that reads as corrupt: " << entry.path();
    EXPECT_GT(committed, rounds) << "the writer should have committed many frames in all";
}

}  // namespace

/*
 * Crashes child processes on purpose and reads the reports they leave on disk, then checks how a
 * later start treats a leftover report. Each child writes a log, installs the reporter and dies by
 * one signal; the parent then searches the report in that signal's own directory. The report
 * passes between the processes only as a file, so the directories must last until the parent has
 * read them.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "engine/core/CrashReporter.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// A missing file gives an empty string, so the searches on it fail as ordinary expectations.
std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Receives the raw wait status and accepts death by a signal as well as a nonzero exit code, so it
// does not matter which way the reporter ends the process.
bool DidNotExitCleanly(int status)
{
    return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

class CrashReporterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In this style the child starts the test program afresh and runs the test from its
        // beginning, instead of going on from the fork.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        _dir = std::filesystem::path(SPIRITPOD_BINARY_DIR) / "test-output" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Not emptied here: each death test's child runs SetUp again, after the earlier crashes.
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override
    {
        // One test installs the reporter in the test process itself, so it has to be taken out
        // before the next test. A crashing child dies in the test body and never gets here, which
        // leaves its files for the parent.
        CrashReporter::Uninstall();
        std::filesystem::remove_all(_dir);
    }

    // In a child process: a log with a few hundred lines in `dir`, the reporter, then the crash.
    [[noreturn]] static void CrashWith(int signal, const std::filesystem::path& dir)
    {
        // Clears only this signal's directory, so a stale report cannot pass for a new one and the
        // other signals' reports stay.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        log::OpenFile(dir / "game.log");
        // Enough lines that a report holding only the log's tail must leave out frame 0.
        for (int i = 0; i < 200; ++i) log::Info("frame {} drawn", i);
        log::Info("the last line before the crash");
        CrashReporter::Install(dir / "game.log");
        if (signal == SIGABRT) std::abort();
        std::raise(signal);
        // A swallowed signal ends here with status 0, which DidNotExitCleanly rejects.
        std::_Exit(0);  // not reached when the signal kills
    }

    std::filesystem::path _dir;
};

TEST_F(CrashReporterTest, ACrashWritesTheSignalABacktraceAndTheLogsLastLines)
{
    struct Case {
        int signal;
        const char* name;
    };
    const Case cases[] = {{SIGABRT, "SIGABRT"}, {SIGSEGV, "SIGSEGV"}, {SIGFPE, "SIGFPE"}};
    // Every crash first: a death test's child runs the test from its start up to its own crash.
    for (const Case c : cases) EXPECT_EXIT(CrashWith(c.signal, _dir / c.name), DidNotExitCleanly, "") << c.name;
    for (const Case c : cases) {
        SCOPED_TRACE(c.name);
        const std::string report = ReadAll(_dir / c.name / CrashReporter::ReportName);
        EXPECT_NE(report.find(std::string("crashed: ") + c.name), std::string::npos) << report;
        const std::size_t backtrace = report.find("Backtrace:\n");
        const std::size_t tail = report.find("Last lines of the log");
        // Both positions serve as starting points for the searches below, so the test stops if
        // either heading is missing.
        ASSERT_NE(backtrace, std::string::npos) << report;
        ASSERT_NE(tail, std::string::npos) << report;
        EXPECT_NE(report.find("[0x", backtrace), std::string::npos) << "frames with their addresses";
        EXPECT_NE(report.find("the last line before the crash", tail), std::string::npos) << report;
        EXPECT_NE(report.find("frame 199 drawn", tail), std::string::npos);
        EXPECT_EQ(report.find("frame 0 drawn"), std::string::npos) << "only the log's tail, not all of it";
    }
}

// The start after a crash says once where its report is; the start after that says nothing.
TEST_F(CrashReporterTest, TheNextStartTellsOnceWhereTheReportIs)
{
    { std::ofstream(_dir / CrashReporter::ReportName) << "spiritpod crashed: SIGSEGV\n"; }
    std::vector<std::string> warnings;
    const auto listener = log::AddListener([&warnings](log::Level level, std::string_view message) {
        if (level == log::Level::Warn) warnings.emplace_back(message);
    });
    const std::filesystem::path previous = _dir / CrashReporter::PreviousReportName;
    EXPECT_EQ(CrashReporter::Install(_dir / "game.log"), previous);
    // The renamed report still exists, but only one under ReportName counts as new.
    EXPECT_EQ(CrashReporter::Install(_dir / "game.log"), std::filesystem::path()) << "the second start";
    // The listener refers to the local vector, so it must be gone before that vector is.
    log::RemoveListener(listener);

    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(previous.string()), std::string::npos) << warnings[0];
    EXPECT_EQ(ReadAll(previous), "spiritpod crashed: SIGSEGV\n");
    EXPECT_FALSE(std::filesystem::exists(_dir / CrashReporter::ReportName));
}

}  // namespace

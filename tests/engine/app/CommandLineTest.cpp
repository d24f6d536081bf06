/*
 * Feeds argument lists to the command line and checks the status, part of the message, the values
 * stored and the usage text. In each test the options register themselves first, and parsing then
 * writes into that same object, so it has to live as long as the command line is in use. Checks on
 * single arguments belong to Parse, while clashes between options are found by Check afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/app/CommandLine.h"

using namespace engine;

namespace {

struct Case {
    // Views, not copies; the rows use string literals, which last for the whole run.
    std::vector<std::string_view> arguments;
    CommandLine::Status status;
    // May stand anywhere in the message. An empty part is found in any message, so the Ok and Help
    // rows check the status alone.
    std::string messagePart;  // for errors
};

// Lets googletest show a failing row as the command line it stands for.
void PrintTo(const Case& c, std::ostream* os)
{
    for (std::string_view a : c.arguments) *os << a << ' ';
}

class AppOptionsParseTest : public ::testing::TestWithParam<Case> {};

TEST_P(AppOptionsParseTest, AcceptsOrNamesTheProblem)
{
    const Case& c = GetParam();
    AppOptions options;
    CommandLine commandLine("spiritpod");
    options.Register(commandLine);
    const CommandLine::Result result = commandLine.Parse(c.arguments);
    EXPECT_EQ(result.status, c.status);
    EXPECT_NE(result.message.find(c.messagePart), std::string::npos) << result.message;
}

// The rows show where each problem is caught. "-1" after --frames is taken as its value and then
// fails the range, and is not read as an option. "12x" fails although it begins with a number.
// 4294967296 is 2 to the power 32, one more than an unsigned 32-bit seed can hold. An unknown
// option written with '=' is named without its value.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppOptionsParseTest,
    ::testing::Values(Case{{}, CommandLine::Status::Ok, ""},
                      Case{{"--headless", "--frames", "30", "--seed=7"}, CommandLine::Status::Ok, ""},
                      Case{{"--help"}, CommandLine::Status::Help, ""},
                      Case{{"--frames", "2", "-h"}, CommandLine::Status::Help, ""},
                      Case{{"--bogus"}, CommandLine::Status::Error, "unknown option '--bogus'"},
                      Case{{"--frames=9", "--wat=1"}, CommandLine::Status::Error, "unknown option '--wat'"},
                      Case{{"--frames"}, CommandLine::Status::Error, "--frames needs a value (N)"},
                      Case{{"--frames", "ten"}, CommandLine::Status::Error, "got 'ten'"},
                      Case{{"--frames", "-1"}, CommandLine::Status::Error, "from 0 to"},
                      Case{{"--frames", "12x"}, CommandLine::Status::Error, "got '12x'"},
                      Case{{"--width", "10"}, CommandLine::Status::Error, "from 64 to 8192"},
                      Case{{"--seed", "4294967296"}, CommandLine::Status::Error, "--seed"},
                      Case{{"--headless=yes"}, CommandLine::Status::Error, "takes no value"},
                      Case{{"--screenshot", ""}, CommandLine::Status::Error, "expected a path"},
                      Case{{"frames"}, CommandLine::Status::Error, "unexpected argument 'frames'"}));

TEST(AppOptionsTest, StoresEveryValueAndChecksCombinations)
{
    AppOptions options;
    CommandLine commandLine("spiritpod");
    options.Register(commandLine);
    // Mixes the two ways to give a value, as the next argument and after '='. The seed is 0, a
    // value that must not be confused with no seed at all.
    const std::vector<std::string_view> arguments{"--frames",    "5",   "--screenshot", "out/shot.png", "--width",
                                                  "320",         "--height=480",        "--seed",       "0",
                                                  "--mute",      "--data-dir",          "/tmp/prefs"};
    ASSERT_EQ(commandLine.Parse(arguments).status, CommandLine::Status::Ok);
    EXPECT_EQ(options.frames, 5);
    EXPECT_EQ(options.screenshot, "out/shot.png");
    EXPECT_EQ(options.width, 320);
    EXPECT_EQ(options.height, 480);
    // Checks that a seed was given before its value is resolved, since ResolveSeed answers with a
    // number even when there is none.
    ASSERT_TRUE(options.seed.has_value());
    EXPECT_EQ(options.ResolveSeed(), 0u);
    EXPECT_TRUE(options.mute);
    EXPECT_EQ(options.dataDir, "/tmp/prefs");
    // With a frame count the screenshot is of the last frame, here 5.
    EXPECT_EQ(options.GetScreenshotFrame(), 5);
    EXPECT_TRUE(options.Check().empty());

    // From here the fields are set by hand with no second Parse; the three methods below answer
    // from the values as they stand now.
    options.frames = 0;
    EXPECT_EQ(options.GetScreenshotFrame(), 1) << "a screenshot alone is of the first frame";
    options.headless = true;
    // Each option was fine by itself, which is why Parse let them through; only Check looks at the
    // two together.
    EXPECT_NE(options.Check().find("--screenshot needs a window"), std::string::npos);
    options.seed.reset();
    EXPECT_EQ(options.ResolveSeed(), 1u) << "headless runs repeat without a seed";
}

TEST(CommandLineTest, UsageListsEveryOptionAndExtensionsJoinIn)
{
    AppOptions options;
    CommandLine commandLine("spiritpod", "A game.");
    options.Register(commandLine);
    std::string script;
    // Binds the option to the local string, which Parse then fills. Added after the engine's
    // options, it joins the same command line and the same usage text.
    commandLine.AddOption("--script", "FILE", "run a driver script", script);
    const std::vector<std::string_view> arguments{"--script", "play.txt"};
    ASSERT_EQ(commandLine.Parse(arguments).status, CommandLine::Status::Ok);
    EXPECT_EQ(script, "play.txt");
    const std::string usage = commandLine.GetUsage();
    // The value names, such as N and FILE, are part of the search, so a changed placeholder fails
    // as well as a missing option.
    for (const char* expected : {"usage: spiritpod", "--headless", "--frames N", "--screenshot FILE", "--width W",
                                 "--height H", "--seed N", "--mute", "--data-dir DIR", "--script FILE", "--help"})
        EXPECT_NE(usage.find(expected), std::string::npos) << expected;
}

}  // namespace

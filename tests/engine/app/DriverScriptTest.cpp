/*
 * Checks the language of driver scripts by parsing alone; no command is carried out. Language
 * builds the command set, and each test parses text or loads a path against it. One table holds
 * lines that must parse, with the command and arguments expected, and another holds lines that
 * must fail, with part of the message. The remaining tests cover line numbers across several
 * lines, paths that cannot be read, and names registered more than once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "engine/app/DriverCommandSet.h"
#include "engine/app/DriverScript.h"
#include "engine/app/EngineDriverCommands.h"

using namespace engine;

namespace {

// The engine's commands and one two-word extension with every kind of parameter, as another layer
// would add it.
DriverCommandSet Language()
{
    // Built anew for each caller, so a test can add or replace commands without touching the
    // others.
    DriverCommandSet commands;
    EngineDriverCommands::Register(commands);
    // The name contains a blank, so the parser has to match two words before it reads arguments.
    // The third argument is left empty, which is enough when scripts are only parsed.
    commands.Add("ads ready", {DriverParameter::Word("PLACEMENT"), DriverParameter::Choice({"yes", "no"})}, {}, true);
    // LEVEL has a lowest value, 1, and no highest, so the upper limit is that of an int: 0 is
    // refused with "at least 1" and a 20-digit number with "at most 2147483647".
    commands.Add("switch",
                 {DriverParameter::Word("PLACEMENT"), DriverParameter::Integer("LEVEL", 1),
                  DriverParameter::Choice({"on", "off"})},
                 {}, true);
    return commands;
}

struct ValidLine {
    std::string_view line;
    std::string_view command;
    std::vector<std::string> arguments;  // as written
};

// Shows a failing row as the script line it tests.
void PrintTo(const ValidLine& c, std::ostream* os)
{
    *os << c.line;
}

class DriverScriptValidTest : public ::testing::TestWithParam<ValidLine> {};

TEST_P(DriverScriptValidTest, ReadsTheCommandAndItsArguments)
{
    const ValidLine& c = GetParam();
    const DriverCommandSet commands = Language();
    const DriverScriptParse parsed = DriverScript::Parse(c.line, commands);
    // The script is absent after a failed parse, so the test has to stop here before reading its
    // lines.
    ASSERT_TRUE(parsed.script) << parsed.error;
    ASSERT_EQ(parsed.script->GetLines().size(), 1u);
    const DriverScript::Line& line = parsed.script->GetLines()[0];
    EXPECT_EQ(line.command->name, c.command);
    // The counts are compared first, because the loop below runs over the expected arguments and
    // would miss extra ones in the line.
    ASSERT_EQ(line.arguments.GetCount(), c.arguments.size());
    // GetText gives the argument as it stood in the line, so long numbers are compared digit by
    // digit, without rounding.
    for (std::size_t i = 0; i < c.arguments.size(); ++i) EXPECT_EQ(line.arguments.GetText(i), c.arguments[i]) << i;
}

// Many rows sit on the edge of a range, to show that the limit itself is accepted: y at 2688,
// 86400 seconds, 2592000 frames, the lowest int and the largest finite float, which has 39 digits.
// A '#' starts a comment only when a blank or the line's start comes before it. TEXT drops the
// blanks around it and keeps those inside, so "小 精灵" is one argument, while a date and its time
// are two.
INSTANTIATE_TEST_SUITE_P(
    Lines, DriverScriptValidTest,
    ::testing::Values(
        ValidLine{"frames 3", "frames", {"3"}}, ValidLine{"  wait\t0.5  ", "wait", {"0.5"}},
        ValidLine{"click MenuHome/bPlay", "click", {"MenuHome/bPlay"}},
        ValidLine{"tap 624 1344", "tap", {"624", "1344"}}, ValidLine{"tap 0 2688", "tap", {"0", "2688"}},
        ValidLine{"drag 100 2000 1100 2000 0.5", "drag", {"100", "2000", "1100", "2000", "0.5"}},
        ValidLine{"hold 624 1344 1", "hold", {"624", "1344", "1"}},
        // TEXT takes the rest of the line, inner blanks and a '#' inside a word included.
        ValidLine{"type NameField  小 精灵 ", "type", {"NameField", "小 精灵"}},
        ValidLine{"expect text Panel/tTitle 第1关 x#2 # the title", "expect text", {"Panel/tTitle", "第1关 x#2"}},
        ValidLine{"back # the device key", "back", {}},
        ValidLine{"clock set 2026-12-22 10:00:00", "clock set", {"2026-12-22", "10:00:00"}},
        ValidLine{"clock advance 86400", "clock advance", {"86400"}},
        ValidLine{"wait 86400", "wait", {"86400"}}, ValidLine{"frames 2592000", "frames", {"2592000"}},
        ValidLine{"clock advance 315537897599", "clock advance", {"315537897599"}},
        ValidLine{"pref set LEVEL1 int -2147483648", "pref set", {"LEVEL1", "int", "-2147483648"}},
        ValidLine{"pref set Volume float 340282346638528859811704183484516925440", "pref set",
                  {"Volume", "float", "340282346638528859811704183484516925440"}},
        ValidLine{"pref set LEVEL1 int -3", "pref set", {"LEVEL1", "int", "-3"}},
        ValidLine{"pref set Volume float 0.25", "pref set", {"Volume", "float", "0.25"}},
        ValidLine{"pref set Name string 小 明", "pref set", {"Name", "string", "小 明"}},
        ValidLine{"expect pref Setting_Sound none", "expect pref", {"Setting_Sound", "none"}},
        ValidLine{"expect visible MenuHome", "expect visible", {"MenuHome"}},
        ValidLine{"expect hidden MenuHome/Popup", "expect hidden", {"MenuHome/Popup"}},
        ValidLine{"screenshot out/home.png", "screenshot", {"out/home.png"}},
        ValidLine{"dump out/state.json", "dump", {"out/state.json"}}, ValidLine{"quit", "quit", {}},
        ValidLine{"ads ready * no", "ads ready", {"*", "no"}},
        ValidLine{"switch game_win 2 off", "switch", {"game_win", "2", "off"}}));

struct InvalidLine {
    std::string_view line;
    std::string_view error;  // a part of the message after "script:1: "
};

void PrintTo(const InvalidLine& c, std::ostream* os)
{
    *os << c.line;
}

class DriverScriptInvalidTest : public ::testing::TestWithParam<InvalidLine> {};

TEST_P(DriverScriptInvalidTest, NamesTheLineAndTheProblem)
{
    const InvalidLine& c = GetParam();
    const DriverCommandSet commands = Language();
    const DriverScriptParse parsed = DriverScript::Parse(c.line, commands);
    // One bad line means no script at all, not a script of the lines that were good.
    ASSERT_FALSE(parsed.script);
    EXPECT_EQ(parsed.line, 1);
    // No name is passed to Parse here, so messages begin with the default "script", followed by
    // the same line number as in parsed.line.
    EXPECT_TRUE(parsed.error.starts_with("script:1: ")) << parsed.error;
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
}

// A known first word with a wrong second one lists what it takes, in alphabetical order. Numbers
// are plain decimals: "1e3" and "1,5" are refused as malformed, while "-1" is read and then fails
// the range. Numbers too long for the type still count as range errors and keep their sign, so
// -99999999999999999999 is "at least 1" and its positive twin "at most". The last row lies just
// past the largest float, about 3.40282347e38.
INSTANTIATE_TEST_SUITE_P(
    Lines, DriverScriptInvalidTest,
    ::testing::Values(
        InvalidLine{"clik MenuHome/bPlay", "unknown command 'clik'"},
        InvalidLine{"expect colour Panel red", "unknown command 'expect colour' ('expect' takes: hidden, pref, text, visible)"},
        InvalidLine{"clock", "'clock' needs one of: advance, set"},
        InvalidLine{"frames", "frames: N is missing (usage: frames N)"},
        InvalidLine{"frames -1", "N must be from 0 to 2592000, got -1"}, InvalidLine{"frames 2.5", "N must be a whole number, got '2.5'"},
        InvalidLine{"frames 3 4", "unexpected '4' after the arguments"},
        InvalidLine{"wait soon", "SECONDS must be a number, got 'soon'"},
        InvalidLine{"wait 1e3", "SECONDS must be a number"}, InvalidLine{"wait -1", "SECONDS must be from 0 to 86400, got -1"},
        InvalidLine{"tap 624", "Y is missing (usage: tap X Y)"}, InvalidLine{"tap 1300 100", "X must be from 0 to 1248"},
        InvalidLine{"drag 0 0 10 10", "SECONDS is missing"}, InvalidLine{"type NameField", "TEXT is missing"},
        InvalidLine{"type NameField # only a comment", "TEXT is missing"},
        InvalidLine{"back now", "unexpected 'now'"},
        InvalidLine{"clock set 2026-13-01 10:00:00", "is not a date-time YYYY-MM-DD HH:MM:SS"},
        InvalidLine{"clock set 2026/12/22 10:00:00", "is not a date-time"},
        InvalidLine{"clock set 2026-12-22", "HH:MM:SS is missing"},
        InvalidLine{"seed 1.5", "'1.5' is not a whole number"}, InvalidLine{"seed 4294967296", "N must be from 0 to"},
        InvalidLine{"pref set LEVEL1 int many", "'many' is not an int"},
        InvalidLine{"pref set Volume float 1,5", "'1,5' is not a float"},
        InvalidLine{"pref set LEVEL1 long 3", "expected int|float|string, got 'long'"},
        InvalidLine{"expect pref LEVEL1", "VALUE is missing"}, InvalidLine{"ads ready * maybe", "expected yes|no"},
        InvalidLine{"switch game_win 0 on", "LEVEL must be at least 1"},
        // Numbers beyond what a run can wait, a clock can reach or a pref can hold.
        InvalidLine{"wait 86400.5", "SECONDS must be from 0 to 86400, got 86400.5"},
        InvalidLine{"wait 100000000000000000000000000000000000000000000000000",
                    "SECONDS must be from 0 to 86400, got 1000000"},
        InvalidLine{"hold 624 1344 90000", "SECONDS must be from 0 to 86400"},
        InvalidLine{"drag 0 0 10 10 90000", "SECONDS must be from 0 to 86400"},
        InvalidLine{"frames 2592001", "N must be from 0 to 2592000, got 2592001"},
        InvalidLine{"frames 99999999999999999999", "N must be from 0 to 2592000"},
        InvalidLine{"switch game_win 99999999999999999999 on", "LEVEL must be at most 2147483647"},
        InvalidLine{"switch game_win -99999999999999999999 on", "LEVEL must be at least 1"},
        InvalidLine{"clock advance 99999999999999999999", "SECONDS must be from 0 to 315537897599"},
        InvalidLine{"pref set LEVEL1 int 2147483648", "'2147483648' is beyond an int (-2147483648 to 2147483647)"},
        InvalidLine{"pref set Volume float 100000000000000000000000000000000000000000000000000",
                    "is beyond a float"},
        InvalidLine{"pref set Volume float -340282357000000000000000000000000000000", "is beyond a float"}));

TEST(DriverScriptTest, CountsLinesPastCommentsBlanksAndCarriageReturns)
{
    const DriverCommandSet commands = Language();
    const DriverScriptParse good =
        DriverScript::Parse("\xEF\xBB\xBF# settings\r\n\r\nfrob\tx\n", commands, "flow.txt");
    ASSERT_FALSE(good.script);
    EXPECT_EQ(good.line, 3);
    EXPECT_EQ(good.error, "flow.txt:3: unknown command 'frob'");

    const DriverScriptParse parsed = DriverScript::Parse("# start\nframes 2\r\n\n  # wait\nquit   # done\n", commands);
    ASSERT_TRUE(parsed.script) << parsed.error;
    const auto& lines = parsed.script->GetLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].number, 2);
    EXPECT_EQ(lines[0].text, "frames 2");
    EXPECT_EQ(lines[1].number, 5);
    EXPECT_EQ(lines[1].text, "quit") << "the line as shown in messages has no comment";
    // The same argument can be read as a number, since the parser has already checked it against
    // the command's parameter.
    EXPECT_EQ(lines[0].arguments.GetInt(0), 2);
}

// A path that holds no readable script is an error, never an empty script that passes.
TEST(DriverScriptTest, AnUnreadableFileIsAnError)
{
    const DriverCommandSet commands = Language();
    const std::filesystem::path directory = std::filesystem::path(SPIRITPOD_BINARY_DIR) / "test-output" / "scripts.d";
    // Does nothing when the directory is already there, so the test can run again in the same
    // build tree.
    std::filesystem::create_directories(directory);
    // On Linux a directory can be opened like a file and fails only when it is read, so it is a
    // separate case from a path that does not exist.
    const std::pair<std::filesystem::path, std::string_view> cases[] = {
        {"/nonexistent/flow.txt", "No such file or directory"},
        {directory, "it is a directory"},
    };
    for (const auto& [file, why] : cases) {
        SCOPED_TRACE(file.string());
        const DriverScriptParse parsed = DriverScript::Load(file, commands);
        EXPECT_FALSE(parsed.script);
        // Lines count from 1, so 0 says that the trouble is with the file as a whole; the message
        // carries no line number either.
        EXPECT_EQ(parsed.line, 0);
        EXPECT_EQ(parsed.error, file.string() + ": cannot read the script (" + std::string(why) + ")");
    }
}

// A name added again replaces the command; dump fields keep their first place.
TEST(DriverScriptTest, LaterRegistrationsReplaceEarlierOnes)
{
    DriverCommandSet commands = Language();
    // Without parameters a bare "aim" would parse. The next registration requires NAME, so the
    // bare form must fail afterwards, which shows that the two are not kept side by side.
    commands.Add("aim", {}, {}, false);
    commands.Add("aim", {DriverParameter::Word("NAME")}, {}, false);
    EXPECT_TRUE(DriverScript::Parse("aim Monster", commands).script);
    EXPECT_FALSE(DriverScript::Parse("aim", commands).script);

    commands.AddDumpField("state", {});
    commands.AddDumpField("level", {});
    // The list stays at two entries, and "state" stays ahead of "level" instead of moving to the
    // end, so replacing a field does not change the order of the dump.
    commands.AddDumpField("state", {});
    ASSERT_EQ(commands.GetDumpFields().size(), 2u);
    EXPECT_EQ(commands.GetDumpFields()[0].first, "state");
    EXPECT_EQ(commands.GetDumpFields()[1].first, "level");
}

}  // namespace

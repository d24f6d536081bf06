/*
 * Checks the path from tab-separated text to typed rows. CsvFileReader splits the text into rows
 * of cells, and ReadDataFromCsv turns them into a table keyed by string or by int, which keeps
 * file order and is searched with Find. The monster and sign-in tests then look at what the cells
 * become. A malformed monster row leaves the caller without a table, while a sign-in row with
 * uneven lists is logged and loading goes on.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/CsvFileReader.h"
#include "game/data/MonsterDataContent.h"
#include "game/data/ReadDataFromCsv.h"
#include "game/data/SignInDataContent.h"
#include "LogCapture.h"

namespace {

using Row = std::vector<std::string>;

struct DialectCase {
    const char* name;
    std::string text;
    std::vector<Row> rows;
};

TEST(CsvFileReader, ReadsTheTableDialect)
{
    // Quotes only switch the splitting off and on: a tab or line end between them belongs to the
    // cell, and text after the closing quote joins it, so "ab"cd reads as abcd. CRLF counts as one
    // line end, or the case would show an empty row after a. In the byte-order mark case the hex
    // escape ends at the i of id; a cell starting with a to f would be swallowed by it.
    const std::vector<DialectCase> cases = {
        {"plain cells", "a\tb\tc", {{"a", "b", "c"}}},
        {"empty middle column", "x\t\ty", {{"x", "", "y"}}},
        {"trailing tab gives a final empty column", "x\ty\t", {{"x", "y", ""}}},
        {"doubled quote inside quotes", "\"a\"\"b\"\tz", {{"a\"b", "z"}}},
        {"tab kept inside quotes", "\"a\tb\"\tc", {{"a\tb", "c"}}},
        {"quoted cell across two lines", "\"first\nsecond\"\tend\nnext", {{"first\nsecond", "end"}, {"next"}}},
        {"text after the closing quote is appended", "\"ab\"cd\te", {{"abcd", "e"}}},
        {"unterminated quote ends with the input", "\"open\tstill", {{"open\tstill"}}},
        {"CRLF, CR and LF line ends", "a\r\nb\rc\nd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"byte-order mark skipped", "\xEF\xBB\xBFid\tv", {{"id", "v"}}},
        {"empty line is a row with no columns", "a\n\nb", {{"a"}, {}, {"b"}}},
        {"no trimming", " a \t b", {{" a ", " b"}}},
        {"UTF-8 kept", "火花\t描述", {{"火花", "描述"}}},
    };
    for (const DialectCase& c : cases) {
        const ulm::DataTable table = ulm::CsvFileReader::ReadAll(c.text, 0);
        EXPECT_EQ(table.rows, c.rows) << c.name;
    }
}

TEST(CsvFileReader, EmptyLineBehaviours)
{
    const std::string text = "a\n\nb";
    struct Case {
        ulm::EmptyLineBehavior behaviour;
        std::vector<Row> rows;
    };
    // NoColumns gives a row of no cells and EmptyColumn a row of one empty cell. EndOfFile stops
    // at the empty line, so b is never read.
    for (const Case& c : std::vector<Case>{{ulm::EmptyLineBehavior::NoColumns, {{"a"}, {}, {"b"}}},
                                           {ulm::EmptyLineBehavior::EmptyColumn, {{"a"}, {""}, {"b"}}},
                                           {ulm::EmptyLineBehavior::Ignore, {{"a"}, {"b"}}},
                                           {ulm::EmptyLineBehavior::EndOfFile, {{"a"}}}}) {
        ulm::CsvFileReader reader(text, c.behaviour);
        std::vector<Row> rows;
        Row row = {"stale", "entries"};  // a reused row list loses its surplus entries
        while (reader.ReadRow(row)) rows.push_back(row);
        EXPECT_EQ(rows, c.rows) << static_cast<int>(c.behaviour);
    }
}

// Values are percentages, with 250 standing for 2.50. The fifth column tells how many final-form
// cells follow: two for Monster0, one for Monster1. The line end after the last row adds no row of
// its own.
const char* MonsterTable =
    "ID\tDes\tUltimate\tUp\tUpTimesEnv\tE1\tE2\n"
    "Monster0\t小火苗\t250\t110|120|130\t2\t140\t150\n"
    "Monster1\t\"会喷\"\"水\"\"的\"\t300\t105|115\t1\tbad\n";

TEST(MonsterDataContent, LoadsRowsInFileOrder)
{
    auto table = ReadDataFromCsv::ReadDateTableToDicByString<MonsterDataContent>(MonsterTable, "Monsters.txt");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->size(), 2u);
    EXPECT_EQ(table->front().first, "Monster0");
    const MonsterDataContent* m1 = table->Find("Monster1");
    ASSERT_NE(m1, nullptr);
    EXPECT_EQ(m1->Des, "会喷\"水\"的");
    // No column holds this number; it is the length of the list 105|115.
    EXPECT_EQ(m1->UpTimesNotEnv, 2);
    ASSERT_EQ(m1->ListUpValuesEnv.size(), 1u);
    EXPECT_EQ(m1->ListUpValuesEnv[0], 0.0f) << "an unreadable final-form cell counts as 0";
}

TEST(MonsterDataContent, UpgradeMultiple)
{
    auto table = ReadDataFromCsv::ReadDateTableToDicByString<MonsterDataContent>(MonsterTable, "Monsters.txt");
    ASSERT_TRUE(table);
    const MonsterDataContent& m = *table->Find("Monster0");
    struct Case {
        bool hasEnv, hasUltimate;
        int level;
        float expected;
    };
    // Levels count from 1, so level 3 without a final form takes the third entry, 130, and gives
    // 1.30. The ultimate value goes before both lists and ignores the level, which is why level 99
    // still gives 2.50.
    for (const Case& c : std::vector<Case>{{false, false, 1, 1.10f},
                                           {false, false, 3, 1.30f},
                                           {true, false, 1, 1.40f},
                                           {true, false, 2, 1.50f},
                                           {false, true, 1, 2.50f},
                                           {true, true, 99, 2.50f}}) {
        EXPECT_FLOAT_EQ(m.GetUpgradeMultiple(c.hasEnv, c.hasUltimate, c.level), c.expected)
            << c.hasEnv << c.hasUltimate << c.level;
    }
    // The count runs on from whatever was logged earlier, so the test compares the rise. Levels 4
    // and 0 lie just outside their lists; each gives the neutral 1.0 and one error.
    const std::size_t errors = engine::log::GetCount(engine::log::Level::Error);
    EXPECT_FLOAT_EQ(m.GetUpgradeMultiple(false, false, 4), 1.0f) << "one past the list";
    EXPECT_FLOAT_EQ(m.GetUpgradeMultiple(true, false, 0), 1.0f);
    EXPECT_EQ(engine::log::GetCount(engine::log::Level::Error), errors + 2) << "Beyond Limit is logged";
}

TEST(MonsterDataContent, MalformedTablesStopLoading)
{
    // One bad row costs the whole table here, unlike in ReadDataManager::LoadTable, which leaves
    // the row out. A lone 110 is refused although it parses, and so is a row that announces three
    // final-form cells and brings two. The header is just "h", so its column names are not
    // checked.
    const std::vector<std::pair<const char*, std::string>> broken = {
        {"single level multiplier", "h\nMonster0\td\t100\t110\t0\n"},
        {"unparsable level multiplier", "h\nMonster0\td\t100\t110|x\t0\n"},
        {"unparsable ultimate", "h\nMonster0\td\tmuch\t110|120\t0\n"},
        {"missing column", "h\nMonster0\td\t100\n"},
        {"announced final-form columns missing", "h\nMonster0\td\t100\t110|120\t3\t1\t2\n"},
        {"duplicate key", "h\nMonster0\td\t100\t110|120\t0\nMonster0\td\t100\t110|120\t0\n"},
        {"empty line", "h\nMonster0\td\t100\t110|120\t0\n\nMonster1\td\t100\t110|120\t0\n"},
    };
    for (const auto& [name, text] : broken)
        EXPECT_FALSE(ReadDataFromCsv::ReadDateTableToDicByString<MonsterDataContent>(text, "Monsters.txt")) << name;
}

TEST(SignInDataContent, ParsesRewardsAndCountsDays)
{
    // TotalDays is static and grows as tables load, and the next test loads tables too, so only
    // the rise of two can be relied on, not the value.
    const int before = SignInDataContent::TotalDays;
    auto table = ReadDataFromCsv::ReadDateTableToDicByInt<SignInDataContent>(
        "Day\tTypes\tNums\tMultiple\n1\tleaffood|Monster|Nonsense\t3|40|2\t1\n2\tGeneralCapture\t1\t0\n", "SignIn.txt");
    ASSERT_TRUE(table);
    EXPECT_EQ(SignInDataContent::TotalDays, before + 2);
    const SignInDataContent& day1 = *table->Find(1);
    ASSERT_EQ(day1.SignInBonusDatas.size(), 3u);
    EXPECT_EQ(day1.SignInBonusDatas[0].bonusType, BonusType::LeafFood) << "names ignore case";
    EXPECT_EQ(day1.SignInBonusDatas[1].bonusType, BonusType::Monster);
    EXPECT_EQ(day1.SignInBonusDatas[1].NumsOrType, 40);
    EXPECT_EQ(day1.SignInBonusDatas[2].bonusType, BonusType::MonsterBerry) << "unknown names read as MonsterBerry";
    EXPECT_TRUE(day1.HasMultiple);
    EXPECT_FALSE(table->Find(2)->HasMultiple);
}

// Types and amounts pair by position: a row with more of one than of the other keeps the pairs it
// has, logs what is left over, and the table goes on loading.
TEST(SignInDataContent, PairsTypesAndAmountsByPosition)
{
    struct Case {
        const char* types;
        const char* amounts;
        std::vector<std::pair<BonusType, int>> rewards;
        const char* leftOut;  // in the log line, or null when nothing is left over
    };
    const std::vector<Case> cases = {
        {"LeafFood|Monster|ForestSprings", "3|40", {{BonusType::LeafFood, 3}, {BonusType::Monster, 40}},
         "'ForestSprings'"},
        {"GeneralCapture", "1|5|7", {{BonusType::GeneralCapture, 1}}, "'5', '7'"},
        {"LeafFood|MonsterBerry", "2|4", {{BonusType::LeafFood, 2}, {BonusType::MonsterBerry, 4}}, nullptr},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Day 1 comes from the case and sits in row 2, after the header; day 2 is fixed and shows
        // that loading goes on. With one type and the amounts 1|5|7, the type takes 1, and 5 and 7
        // are left over for the log.
        const std::string text = std::string("Day\tTypes\tNums\tMultiple\n1\t") + c.types + "\t" + c.amounts +
                                 "\t0\n2\tLeafFood\t9\t1\n";
        const auto table = ReadDataFromCsv::ReadDateTableToDicByInt<SignInDataContent>(text, "SignIn.txt");
        ASSERT_TRUE(table) << c.types;
        ASSERT_EQ(table->size(), 2u) << c.types << ": the next day still loads";
        std::vector<std::pair<BonusType, int>> rewards;
        for (const SignInBonusData& reward : table->Find(1)->SignInBonusDatas)
            rewards.emplace_back(reward.bonusType, reward.NumsOrType);
        EXPECT_EQ(rewards, c.rewards) << c.types;
        if (c.leftOut)
            EXPECT_TRUE(log.Has({"SignIn.txt: row 2: sign-in table: day 1", c.leftOut})) << c.types << ": the file and the row";
        else
            EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << c.types;
    }
}

}  // namespace

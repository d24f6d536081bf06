/*
 * Checks how the monster table is loaded from text and how a monster finds its row. LoadTable
 * skips the header, keeps the sound rows in file order and logs the bad ones. GetContent takes an
 * object or a name and falls back to the first row when the name has none, so the order of the
 * rows matters; GetMonsterDes takes a number and gives an empty text instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "game/data/ReadDataManager.h"
#include "LogCapture.h"

namespace {

const std::string Header = "ID\tDes\tUltimateValues\tUpValuesNotEnv\tUpTimesEnv\tE1\tE2\n";

std::string Row(const std::string& id, const std::string& des, const std::string& ultimate = "150",
                const std::string& notEnv = "100|115|130")
{
    // The 2 announces two final-form columns, and 100 and 110 fill them; the count and the cells
    // have to change together.
    return id + "\t" + des + "\t" + ultimate + "\t" + notEnv + "\t2\t100\t110\n";
}

// A manager outside any scene: its table is given as text.
struct Table {
    // Declared before data because members are initialised in this order and data comes from the
    // holder. The pointer is good only as long as this Table lives.
    engine::GameObject holder{"ReadDataManager"};
    ReadDataManager* data = holder.AddComponent<ReadDataManager>();
};

TEST(ReadDataManager, FindsTheRowOfACloneByItsTemplateName)
{
    Table table;
    table.data->LoadTable(Header + Row("Monster0", "first") + Row("Monster7", "seventh"), "Tables/MonsterData.txt");
    ASSERT_EQ(table.data->MonsterDataContents.size(), 2u);
    // The wanted row is the second one, so a lookup that missed and fell back to the first row
    // would show Monster0 here and fail.
    for (const char* name : {"Monster7", "Monster7(Clone)", "Monster7(Clone)(Clone)"}) {
        engine::GameObject monster(name);
        const MonsterDataContent* row = table.data->GetContent(monster);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->ID, "Monster7") << name;
        EXPECT_EQ(row->Des, "seventh") << name;
    }
    EXPECT_EQ(table.data->GetMonsterDes(7), "seventh");
}

TEST(ReadDataManager, AMonsterWithoutARowGetsTheFirstRowAndALogLine)
{
    Table table;
    table.data->LoadTable(Header + Row("Monster0", "first") + Row("Monster1", "second"), "Tables/MonsterData.txt");
    LogCapture log;
    engine::GameObject monster("Monster42(Clone)");
    const MonsterDataContent* row = table.data->GetContent(monster);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->ID, "Monster0");
    EXPECT_TRUE(log.Has({"MonsterDataContents not contains Monster42"}));
    EXPECT_FALSE(log.Has({"(Clone)"}));

    // The codex's description of a species without a row is empty, and said so.
    EXPECT_EQ(table.data->GetMonsterDes(42), "");
    EXPECT_TRUE(log.Has({"Monster42"}));
}

// The fallback needs a first row; with a header alone there is none, and the caller gets null.
TEST(ReadDataManager, AnEmptyTableAnswersNone)
{
    Table table;
    table.data->LoadTable(Header, "Tables/MonsterData.txt");
    EXPECT_EQ(table.data->GetContent("Monster3"), nullptr);
}

TEST(ReadDataManager, BadRowsAreReportedWithFileAndRowAndTheRestLoads)
{
    struct Case {
        const char* name;
        std::string badRow;
        const char* reason;  // a fragment of the field's own complaint
    };
    const std::vector<Case> cases = {
        {"ultimate value that is not a number", Row("Monster1", "bad", "lots"), "UltimateValues"},
        {"level multipliers that do not parse", Row("Monster1", "bad", "150", "100|x|130"), "level multipliers"},
        {"too few columns", "Monster1\tbad\t150\n", "columns"},
        {"a key that appears twice", Row("Monster0", "again"), "appears twice"},
    };
    for (const Case& c : cases) {
        Table table;
        LogCapture log;
        // Rows are counted from 1 with the header included: Monster0 is row 2, the bad row is row
        // 3 and Monster2 is row 4.
        table.data->LoadTable(Header + Row("Monster0", "first") + c.badRow + Row("Monster2", "third"),
                              "Tables/MonsterData.txt");
        EXPECT_TRUE(log.Has({"Tables/MonsterData.txt", "row 3"})) << c.name;
        EXPECT_TRUE(log.Has({c.reason})) << c.name;
        // The sound rows are kept, the bad one left out; the first row is the first one read.
        ASSERT_EQ(table.data->MonsterDataContents.size(), 2u) << c.name;
        EXPECT_EQ(table.data->GetContent("Monster0")->Des, "first") << c.name;
        EXPECT_EQ(table.data->GetContent("Monster2")->Des, "third") << c.name;
        // Monster1 is in the table in none of the cases, so asking for it gives the first row.
        EXPECT_EQ(table.data->GetContent("Monster1")->ID, "Monster0") << c.name;
    }
}

}  // namespace

/*
 * Writes small gashapon tables to a scratch folder, loads them through ContentTables::LoadGashapon
 * and checks both the returned settings and the logged messages. Each test makes the folder first,
 * then the Resources over it, then the LogCapture, and loads last, so that the file exists and the
 * load's messages are caught.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "../data/LogCapture.h"
#include "engine/resources/Resources.h"
#include "game/data/ContentTables.h"

namespace {

namespace fs = std::filesystem;

// A resources folder of one file, written by the test.
class ScratchContent {
public:
    ScratchContent(const std::string& file, const std::string& text)
        : _root(fs::temp_directory_path() / ("spiritpod-reward-content-" + std::to_string(::getpid())))
    {
        // The folder's name varies only with the process id, so tests run in one process share it;
        // clearing it keeps earlier files out.
        fs::remove_all(_root);
        fs::create_directories((_root / file).parent_path());
        // The temporary stream ends with this statement, which flushes and closes the file before
        // a test reads it.
        std::ofstream(_root / file) << text;
    }
    ~ScratchContent() { fs::remove_all(_root); }
    const fs::path& Root() const { return _root; }

private:
    fs::path _root;
};

// Weights that do not sum to 100 and a row that does not read: both reported with the file (and the
// row), the good rows kept and drawn by their weights as they are.
TEST(RewardContentTest, AGashaponTableWithFaultsIsReportedAndTheGoodRowsStay)
{
    ScratchContent content("Data/Gashapon.json", R"({
      "gashaponReward": [
        {"bonusType": "LeafFood", "count": 3, "prop": 60},
        {"bonusType": "MonsterBerry", "count": 2, "prop": 30},
        {"bonusType": "Candy", "count": 1, "prop": 10},
        {"bonusType": "ForestSprings", "count": 1, "prop": -5}
      ],
      "gashaponTimes": {"freeTimes": 2, "countDownSeconds": 60}
    })");
    engine::Resources resources(content.Root());
    LogCapture log;
    const auto settings = ContentTables::LoadGashapon(resources);
    ASSERT_TRUE(settings);
    // Fatal on a wrong count, because the next check indexes row 1.
    ASSERT_EQ(settings->gashaponReward.size(), 2u);
    EXPECT_EQ(settings->gashaponReward[1].bonusType, BonusType::MonsterBerry);
    EXPECT_EQ(settings->gashaponTimes.freeTimes, 2);
    EXPECT_TRUE(log.Has({"Data/Gashapon.json row 2", "bonusType", "left out"}));
    EXPECT_TRUE(log.Has({"Data/Gashapon.json row 3", "prop", "left out"}));
    EXPECT_TRUE(log.Has({"扭蛋机奖励概率不对"}));
    // Only the kept rows are summed: 60 + 30 = 90, without the 10 and the -5 of the rows left out.
    EXPECT_TRUE(log.Has({"Data/Gashapon.json", "the weights sum to 90, not 100 (60, 30)"}));
}

TEST(RewardContentTest, AWholeTableIsCheckedAsRight)
{
    ScratchContent content("Data/Gashapon.json", R"({
      "gashaponReward": [{"bonusType": "LeafFood", "count": 3, "prop": 100}],
      "gashaponTimes": {"freeTimes": 3, "countDownSeconds": 300}
    })");
    engine::Resources resources(content.Root());
    LogCapture log;
    ASSERT_TRUE(ContentTables::LoadGashapon(resources));
    EXPECT_TRUE(log.Has({"扭蛋机奖励概率正确"}));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

}  // namespace

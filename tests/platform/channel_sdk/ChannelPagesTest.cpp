#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PlatformFixture.h"

using namespace platform;

namespace {

class ChannelPagesTest : public PlatformFixture {};

TEST_F(ChannelPagesTest, ExitDialogCancelsOrQuits)
{
    sdk.Pay().OpenExitDialog();
    EXPECT_TRUE(sdk.IsPageOpen(ChannelPage::ExitDialog));
    EXPECT_TRUE(sdk.IsOverlayOpen());
    Click("ChannelOverlay/ExitDialog/bCancel");
    EXPECT_FALSE(sdk.IsPageOpen(ChannelPage::ExitDialog));
    EXPECT_FALSE(IsShown("ChannelOverlay/ExitDialog"));
    EXPECT_FALSE(engine.IsQuitRequested());

    sdk.Pay().OpenExitDialog();
    Click("ChannelOverlay/ExitDialog/bSure");
    EXPECT_FALSE(sdk.IsOverlayOpen());
    EXPECT_TRUE(engine.IsQuitRequested());
}

TEST_F(ChannelPagesTest, PagesOpenAndCloseWithTheirButton)
{
    struct Case {
        ChannelPage page;
        std::function<void()> open;
        const char* path;
    };
    const Case cases[] = {
        {ChannelPage::Privacy, [this] { sdk.Core().OpenPrivacy(); }, "ChannelOverlay/Privacy"},
        {ChannelPage::UserAgreement, [this] { sdk.Core().OpenUserAgreement(); }, "ChannelOverlay/UserAgreement"},
        {ChannelPage::MoreGames, [this] { sdk.Pay().OpenMoreGames(); }, "ChannelOverlay/MoreGames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        c.open();
        EXPECT_TRUE(sdk.IsPageOpen(c.page));
        EXPECT_TRUE(IsShown(c.path));
        Click(std::string(c.path) + "/bClose");
        EXPECT_FALSE(sdk.IsPageOpen(c.page));
        EXPECT_FALSE(IsShown(c.path));
        EXPECT_FALSE(sdk.IsOverlayOpen());
    }
}

TEST_F(ChannelPagesTest, ChannelQueriesFollowTheDriverOverrides)
{
    EXPECT_EQ(sdk.Core().GetChannel(), "desktop");
    EXPECT_FALSE(sdk.Pay().HasExitDialog());
    sdk.SetChannel("oppo");
    sdk.SetHasExitDialog(true);
    sdk.SetShowsMoreGames(true);
    sdk.SetCustomSwitch("vlogo", "0");
    sdk.SetConfigValue("Feedback", "客服QQ 12345");
    EXPECT_EQ(sdk.Core().GetChannel(), "oppo");
    EXPECT_TRUE(sdk.Pay().HasExitDialog());
    EXPECT_TRUE(sdk.Pay().ShowsMoreGamesButton());
    EXPECT_EQ(sdk.Core().GetCustomSwitch("vlogo"), "0");
    EXPECT_EQ(sdk.Core().GetConfigValue("Feedback"), "客服QQ 12345");
    EXPECT_EQ(sdk.Core().GetCustomSwitch("absent"), "");
}

TEST_F(ChannelPagesTest, StatisticsKeepTheLatestEvents)
{
    StatisticsService& stats = sdk.Statistics();
    stats.CustomEvent("app_loading_show");
    stats.CustomEvent("ad_video_ready", "box_rnpt");
    stats.CustomEvent("shop", {{"item", "3"}, {"price", "video"}});
    stats.LevelFail("L_4", "lost");
    ASSERT_EQ(stats.GetRecords().size(), 4u);
    EXPECT_EQ(stats.GetRecords()[1].label, "box_rnpt");
    EXPECT_EQ(stats.GetRecords()[2].fields.size(), 2u);
    EXPECT_EQ(stats.GetRecords()[3].kind, StatisticsRecord::Kind::LevelFail);

    for (std::size_t i = 0; i < StatisticsService::MaxRecords; ++i) stats.LevelStart("L_" + std::to_string(i));
    EXPECT_EQ(stats.GetRecords().size(), StatisticsService::MaxRecords);
    EXPECT_EQ(stats.Count("app_loading_show"), 0u) << "the oldest go first";
    EXPECT_EQ(stats.GetRecords().back().id, "L_" + std::to_string(StatisticsService::MaxRecords - 1));
}

}  // namespace

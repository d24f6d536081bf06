/*
 * Exercises the channel's own pages, the back key, the driver's overrides and the event
 * statistics. A page is checked both in the SDK's state and on the screen, and is closed by
 * pressing its own button. The back key test lays ads and pages over each other and checks which
 * one a single press closes, then clears the rest so that each case starts from an empty screen. A
 * closed ad's result arrives a frame later, and until then the key still belongs to the channel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PlatformFixture.h"

using namespace platform;

namespace {

class ChannelPagesTest : public PlatformFixture {
protected:
    // Filled by the ad callbacks of the back key test, which clears it before each case.
    std::vector<AdResult> results;
};

TEST_F(ChannelPagesTest, ExitDialogCancelsOrQuits)
{
    // The dialog opens on request even though HasExitDialog is false in this fixture's
    // configuration; that flag only answers a query.
    sdk.Pay().OpenExitDialog();
    EXPECT_TRUE(sdk.IsPageOpen(ChannelPage::ExitDialog));
    EXPECT_TRUE(sdk.IsOverlayOpen());
    Click("ChannelOverlay/ExitDialog/bCancel");
    EXPECT_FALSE(sdk.IsPageOpen(ChannelPage::ExitDialog));
    EXPECT_FALSE(IsShown("ChannelOverlay/ExitDialog"));
    EXPECT_FALSE(engine.IsQuitRequested());

    sdk.Pay().OpenExitDialog();
    // This button both closes the dialog and asks the engine to quit, so the earlier check that no
    // quit was requested has to come before it.
    Click("ChannelOverlay/ExitDialog/bSure");
    EXPECT_FALSE(sdk.IsOverlayOpen());
    EXPECT_TRUE(engine.IsQuitRequested());
}

TEST_F(ChannelPagesTest, PagesOpenAndCloseWithTheirButton)
{
    struct Case {
        ChannelPage page;
        // A function for each page, since two are opened through Core and one through Pay.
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

// The back key belongs to the channel's screen on top: it closes it as its close button does, the
// exit dialog excepted; the game gets the key only when nothing of the channel covers it and no
// closed ad's result is still on its way.
TEST_F(ChannelPagesTest, BackKeyGoesToTheChannelsScreenOnTop)
{
    struct Case {
        const char* name;
        std::function<void()> open;
        bool taken;
        std::vector<const char*> openAfter;  // overlays still shown after one back
        std::optional<AdResult> result;      // of the ad the back closed
    };
    auto record = [this](AdResult result, const AdResultParams&) { results.push_back(result); };
    auto video = [this, record] { sdk.Ads().Open("fast_rnpt", AdFormat::RewardedVideo, record); };
    auto interstitial = [this, record] { sdk.Ads().Open("level_up", AdFormat::Interstitial, record); };
    // Neither gets a callback, so nothing can reach results, and neither counts as a screen on
    // top: the key stays with the game.
    auto bannerAndNative = [this] {
        sdk.Ads().Open("banner", AdFormat::Banner);
        sdk.Ads().ShowNative("load_msg", nullptr);
    };
    const Case cases[] = {
        {"nothing", [] {}, false, {}, std::nullopt},
        {"banner and native", bannerAndNative, false, {}, std::nullopt},
        {"video", video, true, {}, AdResult::NotReady},
        {"video watched to the end",
         [&] {
             video();
             // Goes past the five seconds of the video, so the back key closes a finished one and
             // gives Success instead of the NotReady of the case before.
             StepSeconds(5.2);
         },
         true, {}, AdResult::Success},
        {"interstitial", interstitial, true, {}, AdResult::Success},
        {"privacy page", [this] { sdk.Core().OpenPrivacy(); }, true, {}, std::nullopt},
        {"interstitial over the privacy page",
         [&] {
             // What opens last lies on top: the back key closes the interstitial and leaves the
             // page under it open.
             sdk.Core().OpenPrivacy();
             interstitial();
         },
         true, {"ChannelOverlay/Privacy"}, AdResult::Success},
        {"more games over a video",
         [&] {
             // Here the page is on top, so the video stays open and no result is due yet.
             video();
             sdk.Pay().OpenMoreGames();
         },
         true, {"ChannelOverlay/RewardedVideo"}, std::nullopt},
        {"exit dialog", [this] { sdk.Pay().OpenExitDialog(); }, true, {"ChannelOverlay/ExitDialog"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        c.open();
        Step();
        // False means that the channel left the key to the game.
        EXPECT_EQ(sdk.TakeBackKey(), c.taken);
        // All five screens are looked at, not just the expected ones, so a back press that closes
        // too much or too little is noticed.
        for (const char* path : {"ChannelOverlay/RewardedVideo", "ChannelOverlay/Interstitial", "ChannelOverlay/Privacy",
                                 "ChannelOverlay/MoreGames", "ChannelOverlay/ExitDialog"}) {
            // Compares the text through string_view, since equal literals need not share one
            // address.
            const bool expected = std::find_if(c.openAfter.begin(), c.openAfter.end(),
                                               [&](const char* p) { return std::string_view(p) == path; }) != c.openAfter.end();
            EXPECT_EQ(IsShown(path), expected) << path;
        }
        if (c.result) {
            // The ad is already off the screen, but a second press before the next frame must
            // still be kept from the game, which has not heard the result.
            EXPECT_TRUE(sdk.TakeBackKey()) << "the closed ad's result is still on its way";
            Step();
            ASSERT_EQ(results.size(), 1u);
            EXPECT_EQ(results[0], *c.result);
        }
        // Whatever is left goes the way its buttons go; then the key is the game's again.
        for (const char* close : {"ChannelOverlay/MoreGames/bClose", "ChannelOverlay/Privacy/bClose",
                                  "ChannelOverlay/Interstitial/bClose", "ChannelOverlay/RewardedVideo/bClose",
                                  "ChannelOverlay/ExitDialog/bCancel"})
            if (IsShown(close)) Click(close);
        // The back key does not reach these two, so they are closed by name in every case, whether
        // or not the case opened them.
        sdk.Ads().Close("banner");
        sdk.Ads().Close("load_msg");
        // A video closed just above still owes its result, and the key would count as taken until
        // that is delivered, so frames must pass before the last check.
        Step(2);
        EXPECT_FALSE(sdk.IsOverlayOpen());
        EXPECT_FALSE(sdk.TakeBackKey());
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
    // A switch that nobody set reads as an empty string and is no error.
    EXPECT_EQ(sdk.Core().GetCustomSwitch("absent"), "");
}

TEST_F(ChannelPagesTest, StatisticsKeepTheLatestEvents)
{
    StatisticsService& stats = sdk.Statistics();
    stats.CustomEvent("app_loading_show");
    stats.CustomEvent("ad_video_ready", "box_rnpt");
    stats.CustomEvent("shop", {{"item", "3"}, {"price", "video"}});
    stats.LevelFail("L_4", "lost");
    // Guards the indexed reads below against a list that is too short.
    ASSERT_EQ(stats.GetRecords().size(), 4u);
    EXPECT_EQ(stats.GetRecords()[1].label, "box_rnpt");
    EXPECT_EQ(stats.GetRecords()[2].fields.size(), 2u);
    EXPECT_EQ(stats.GetRecords()[3].kind, StatisticsRecord::Kind::LevelFail);

    // Adds as many events as the list can hold, which pushes out all four from above: the size
    // stays at the limit, and the newest is the one numbered MaxRecords - 1.
    for (std::size_t i = 0; i < StatisticsService::MaxRecords; ++i) stats.LevelStart("L_" + std::to_string(i));
    EXPECT_EQ(stats.GetRecords().size(), StatisticsService::MaxRecords);
    EXPECT_EQ(stats.Count("app_loading_show"), 0u) << "the oldest go first";
    EXPECT_EQ(stats.GetRecords().back().id, "L_" + std::to_string(StatisticsService::MaxRecords - 1));
}

}  // namespace

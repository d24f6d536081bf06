/*
 * Checks how SDKManager passes the game's requests to the channel SDK and brings the results back:
 * interstitials, rewarded videos, ad readiness, switches, package mode and statistics events. Each
 * test builds a ChannelWorld for some channel, calls the static functions, steps frames so that
 * ads can open and close, and then reads show counts, callbacks, toasts and event counts. Package
 * mode and the time scale matter across calls: the first decides whether ads are skipped, the
 * second is saved and restored around a pausing ad. TestMode and the VideoWatched listeners are
 * static, so a test that changes them must put them back before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChannelWorld.h"
#include "engine/core/GameObject.h"
#include "game/channel/AndroidManager.h"
#include "game/channel/VideoLogoConfig.h"
#include "game/infra/TimerManager.h"

namespace {

using platform::AdResult;

// Sets the two things that together decide the kind of channel: its name and whether it has its
// own exit dialog. The result is moved into the ChannelWorld, since the configuration has to be in
// place before the world starts.
ChannelWorld::Setup OnChannel(std::string channel, bool exitDialog)
{
    ChannelWorld::Setup setup;
    setup.config.SetChannel(std::move(channel));
    setup.config.SetHasExitDialog(exitDialog);
    return setup;
}

// Each kind of channel sees the interstitials meant for it, and only those.
TEST(SDKManagerTest, InterstitialsReachOnlyTheKindOfChannelTheyAreMeantFor)
{
    struct Case {
        const char* channel;
        bool exitDialog;
        // The flag passed to ShowInterstitial, not a property of the channel. The ad shows when
        // this flag equals IsOppoChannel().
        bool isOppo;
        bool shown;
    };
    const Case cases[] = {
        {"oppo", true, true, true},
        {"oppo", true, false, false},
        // An "oppo" channel without its own exit dialog is not of the oppo kind.
        {"oppo", false, true, false},
        {"oppo", false, false, true},
        {"oppo_cn", true, true, true},
        {"vivo", true, true, false},
        {"vivo", true, false, true},
        {"desktop", false, true, false},
        {"desktop", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channel << " exit dialog " << c.exitDialog << " isOppo " << c.isOppo);
        ChannelWorld world(OnChannel(c.channel, c.exitDialog));
        // The name only has to contain "oppo", so "oppo_cn" counts as well, but the exit dialog is
        // required too. For "oppo" without a dialog this gives false, and so the ad with isOppo
        // false is the one that shows.
        EXPECT_EQ(SDKManager::IsOppoChannel(), c.exitDialog && std::string(c.channel).find("oppo") != std::string::npos);
        SDKManager::ShowInterstitial(SDKManager::Int_WinNext, c.isOppo);
        world.Step();
        EXPECT_EQ(world.sdk.GetShowCount(SDKManager::Int_WinNext), c.shown ? 1 : 0);
        EXPECT_EQ(world.TimeScale(), 1.0f) << "no pause without asking for it";
    }
}

TEST(SDKManagerTest, InterstitialsDoNothingForAnEmptyPlacementOrInTestMode)
{
    ChannelWorld world;
    WarningCapture warnings;
    SDKManager::ShowInterstitial("", false);
    // Switched on after the first call, so the empty name is tried in normal mode and Int_Retry in
    // test mode. It is switched off again because the flag outlives this world.
    SDKManager::TestMode = true;
    SDKManager::ShowInterstitial(SDKManager::Int_Retry, false);
    SDKManager::TestMode = false;
    // Gives an ad requested by mistake a few frames to appear before its absence is checked.
    world.Step(3);
    EXPECT_FALSE(world.sdk.Ads().IsFullScreenAdOpen());
    EXPECT_EQ(world.sdk.GetShowCount(SDKManager::Int_Retry), 0);
    EXPECT_EQ(warnings.Count("unknown ad placement"), 0u) << "the empty name never reaches the SDK";
}

// A pausing interstitial saves the time scale in TimerManager.curTimeScale, pauses, and restores it
// when the ad ends, on any kind of channel.
TEST(SDKManagerTest, PausingInterstitialRestoresTheSavedTimeScaleWhenItEnds)
{
    for (const bool oppo : {false, true}) {
        SCOPED_TRACE(oppo ? "oppo channel" : "other channel");
        ChannelWorld world(OnChannel(oppo ? "oppo" : "desktop", oppo));
        // A scale other than 1 shows that the saved value is restored, not just normal speed.
        world.engine.GetTime().SetTimeScale(0.5f);
        // The flag is the opposite of the channel's kind, a call that would show nothing without
        // the pause. With the pause the ad must open all the same.
        SDKManager::ShowInterstitial(SDKManager::Int_CatchFail, /*isOppo=*/!oppo, /*pause=*/true);
        world.Step();
        ASSERT_EQ(world.sdk.GetOpenAdPlacement(), SDKManager::Int_CatchFail);
        EXPECT_EQ(world.TimeScale(), 0.0f);
        EXPECT_EQ(TimerManager::Instance()->curTimeScale, 0.5f);
        world.StepSeconds(2);
        EXPECT_EQ(world.TimeScale(), 0.0f) << "paused for as long as the ad shows";
        world.Click("ChannelOverlay/Interstitial/bClose");
        world.Step();
        EXPECT_EQ(world.TimeScale(), 0.5f);
    }
}

// The reward is granted first, then the video is counted for the achievements.
TEST(SDKManagerTest, VideoPlayedToTheEndRewardsThenCountsTheVideo)
{
    // The callbacks append to one list, so the test sees their order as well as their number.
    // Watching to the end is not enough for the reward; it comes once the player closes the video.
    ChannelWorld world;
    std::vector<std::string> order;
    // The listener refers to the local list while VideoWatched outlives the test, so it must be
    // removed before returning. A fatal assertion placed between adding and removing it would skip
    // the removal.
    const engine::ListenerId counter = SDKManager::VideoWatched.AddListener([&] { order.emplace_back("count"); });
    SDKManager::ShowVideo(
        SDKManager::Vi_RepairCapture, [&] { order.emplace_back("reward"); }, [&] { order.emplace_back("fail"); });
    world.Step();
    EXPECT_TRUE(order.empty()) << "nothing before the video ends";
    world.StepSeconds(platform::AdService::RewardedVideoSeconds + 0.5);
    EXPECT_TRUE(world.sdk.Ads().IsOpenVideoWatched());
    EXPECT_TRUE(order.empty()) << "the player has not closed the video yet";
    world.Click("ChannelOverlay/RewardedVideo/bClose");
    world.Step();
    SDKManager::VideoWatched.RemoveListener(counter);
    EXPECT_EQ(order, (std::vector<std::string>{"reward", "count"}));
    EXPECT_EQ(world.Toast(), std::nullopt);
}

// What the SDK reports for a video that gave no reward decides the toast.
TEST(SDKManagerTest, VideoWithoutRewardRunsTheFailureCallbackAndShowsItsToast)
{
    // The ways to end without a reward: the SDK is set to report a failure, the placement is not
    // ready, or the player closes the video too soon. Only the reported failure gets the loading
    // toast; a placement that is not ready gets the same toast as an early close.
    enum class Way { ConfiguredFailed, NotReady, ClosedEarly };
    struct Case {
        Way way;
        const char* toast;
    };
    const Case cases[] = {
        {Way::ConfiguredFailed, "广告加载失败"},
        {Way::NotReady, "未播放完成"},
        {Way::ClosedEarly, "未播放完成"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast);
        ChannelWorld world;
        world.FinishSplash();
        if (c.way == Way::ConfiguredFailed) world.sdk.SetPlacementResult(SDKManager::Vi_GetFood, AdResult::Failed);
        if (c.way == Way::NotReady) world.sdk.SetPlacementReady(SDKManager::Vi_GetFood, false);
        int rewards = 0, failures = 0, counted = 0;
        const engine::ListenerId counter = SDKManager::VideoWatched.AddListener([&] { ++counted; });
        SDKManager::ShowVideo(SDKManager::Vi_GetFood, [&] { ++rewards; }, [&] { ++failures; });
        world.Step();
        if (c.way == Way::ClosedEarly) {
            // One second is short of the video's full length, so closing it now counts as not
            // watched.
            world.StepSeconds(1);
            world.Click("ChannelOverlay/RewardedVideo/bClose");
        }
        world.Step();
        SDKManager::VideoWatched.RemoveListener(counter);
        EXPECT_EQ(rewards, 0);
        // The failure callback must run exactly once, and neither the reward nor the count for
        // achievements may happen.
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(counted, 0);
        EXPECT_EQ(world.Toast(), std::optional<std::string>(c.toast));
    }
}

// The second argument of IsAdReady asks for an ad_video_ready event. The event is sent when the
// video is ready as well, so Vi_Shop with the flag and Vi_Safari without it both send none, and
// Vi_Safari with it sends one labelled with the placement.
TEST(SDKManagerTest, AdReadinessFollowsTheChannelAndReportsReadyVideosWhenAsked)
{
    ChannelWorld world;
    world.sdk.SetPlacementReady(SDKManager::Vi_Shop, false);
    const platform::StatisticsService& stats = world.sdk.Statistics();
    EXPECT_FALSE(SDKManager::IsAdReady(SDKManager::Vi_Shop, true));
    EXPECT_TRUE(SDKManager::IsAdReady(SDKManager::Vi_Safari, false));
    EXPECT_EQ(stats.Count("ad_video_ready"), 0u) << "reported only when ready and asked";
    EXPECT_TRUE(SDKManager::IsAdReady(SDKManager::Vi_Safari, true));
    ASSERT_EQ(stats.Count("ad_video_ready"), 1u);
    EXPECT_EQ(stats.GetRecords().back().label, SDKManager::Vi_Safari);

    SDKManager::TestMode = true;
    // Vi_Shop is still not ready in the SDK, so the answer can only come from test mode.
    EXPECT_TRUE(SDKManager::IsAdReady(SDKManager::Vi_Shop, true)) << "test mode answers ready";
    SDKManager::TestMode = false;
    EXPECT_EQ(stats.Count("ad_video_ready"), 1u) << "and reports nothing";
}

// The switch is compared as text, not read as a number or a truth value. Only "0" itself hides the
// mark; "00", " 0" and "false" leave it showing, and so does an absent switch.
TEST(SDKManagerTest, VideoLogoShowsUnlessTheSwitchReadsZero)
{
    struct Case {
        const char* value;  // empty: the switch is absent
        bool shown;
    };
    const Case cases[] = {{"", true}, {"1", true}, {"0", false}, {"00", true}, {" 0", true}, {"false", true}};
    ChannelWorld world;
    // One world serves all cases, so each change of the switch must take effect at the next call.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.value << '"');
        world.sdk.SetCustomSwitch("vlogo", c.value);
        EXPECT_EQ(SDKManager::IsVLogoShow(), c.shown);
    }
}

// A reward button that re-enables its children in the frame it is shown still ends without the mark
// when the delay is set.
TEST(SDKManagerTest, VideoLogoConfigHidesTheMarkAndWithDelayAgainOneFrameLater)
{
    for (const bool delay : {false, true}) {
        SCOPED_TRACE(delay ? "delay" : "no delay");
        ChannelWorld world;
        world.sdk.SetCustomSwitch("vlogo", "0");
        engine::GameObject* button = world.engine.GetScene().CreateGameObject("bVideo");
        // The button is inactive while logo and delay are assigned, so the component has both when
        // it is activated.
        button->SetActive(false);
        engine::GameObject* mark = button->CreateChild("logo");
        auto* config = button->AddComponent<VideoLogoConfig>();
        config->logo = mark;
        config->delay = delay;
        button->SetActive(true);
        EXPECT_FALSE(mark->IsActiveSelf());
        mark->SetActive(true);  // the button turns its children back on
        // Without the delay the mark was hidden once, at activation, and stays on after the
        // children are turned back on. With it the component hides the mark again a frame later,
        // and two steps leave room for that.
        world.Step(2);
        EXPECT_EQ(mark->IsActiveSelf(), !delay);

        world.sdk.SetCustomSwitch("vlogo", "1");
        button->SetActive(false);
        // Turned off by hand first, so finding it on afterwards proves that the component shows it
        // rather than leaving it alone.
        mark->SetActive(false);
        button->SetActive(true);
        EXPECT_TRUE(mark->IsActiveSelf()) << "the mark shows when the switch allows it";
    }
}

// The package mode's tests run in order, so the channel name wins over "3".
TEST(SDKManagerTest, PackageModeReadsTheConfigurationThenTheChannelAndSetsTestMode)
{
    using ulm::PackageMode;
    // A configured value and a channel name with the mode they give. "0" is tested first and wins
    // even over the channel "common". Then come common by "1" or by name, sucai by "2" or by name,
    // and "3" for cheat; everything else gives none. So "3" on "sucai" is sucai, while "3" on
    // "desktop" is cheat.
    struct Case {
        const char* value;
        const char* channel;
        PackageMode mode;
    };
    const Case cases[] = {
        {"0", "common", PackageMode::none},    {"1", "desktop", PackageMode::common}, {"3", "common", PackageMode::common},
        {"2", "desktop", PackageMode::sucai},  {"3", "sucai", PackageMode::sucai},    {"x", "sucai", PackageMode::sucai},
        {"3", "desktop", PackageMode::cheat},  {"4", "desktop", PackageMode::none},   {"", "desktop", PackageMode::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.value << "\" on " << c.channel);
        ChannelWorld::Setup setup;
        setup.config.SetValue("PackageMode", c.value);
        setup.config.SetChannel(c.channel);
        ChannelWorld world(std::move(setup));
        EXPECT_EQ(ulm::AndroidManager::Instance()->PcgMode(), c.mode);
        // Cheat is not a test package: ads stay on there, as they do for none.
        const bool testPackage = c.mode == PackageMode::common || c.mode == PackageMode::sucai;
        EXPECT_EQ(SDKManager::TestMode, testPackage);
        EXPECT_EQ(world.sdk.Statistics().Count("app_loading_show"), 1u) << "sent before the package mode is read";
    }
    // Clears the static flag whatever the last case of the table left in it, so the cases can be
    // reordered.
    SDKManager::TestMode = false;
}

// Package mode "1" makes the world start in test mode. ShowVideo then grants the reward and counts
// the video before it returns, with no frame stepped in between, so callers must be ready for
// their callback to run inside the call. The failure callback can be left out.
TEST(SDKManagerTest, TestModeRewardsAtOnceAndShowsNoAd)
{
    ChannelWorld::Setup setup;
    setup.config.SetValue("PackageMode", "1");
    ChannelWorld world(std::move(setup));
    ASSERT_TRUE(SDKManager::TestMode);
    world.FinishSplash();
    std::vector<std::string> order;
    const engine::ListenerId counter = SDKManager::VideoWatched.AddListener([&] { order.emplace_back("count"); });
    SDKManager::ShowVideo(SDKManager::Vi_Gashapon, [&] { order.emplace_back("reward"); });
    SDKManager::VideoWatched.RemoveListener(counter);
    EXPECT_EQ(order, (std::vector<std::string>{"reward", "count"})) << "at once, inside the call";
    world.Step(3);
    EXPECT_FALSE(world.sdk.Ads().IsFullScreenAdOpen());
    EXPECT_FALSE(world.IsRectVisible(SDKManager::BannerPlacement)) << "the splash's banner is not shown either";
    // The home event is held back in test mode although the splash has finished, unlike the
    // loading event, which goes out before the mode is known.
    EXPECT_EQ(world.sdk.Statistics().Count("app_home_show"), 0u);
    SDKManager::TestMode = false;
}

// Without a level argument IsLevelSwitchOn uses the level saved in the data manager; a given level
// takes its place. The switch is turned off for Int_WinNext at level 2 alone, so the answer turns
// false after NextLevel, while level 3 and a placement with no setting stay on.
TEST(SDKManagerTest, LevelSwitchIsAskedAtTheSavedLevel)
{
    ChannelWorld::Setup setup;
    setup.config.SetLevelSwitch(SDKManager::Int_WinNext, 2, false);
    ChannelWorld world(std::move(setup));
    EXPECT_TRUE(SDKManager::IsLevelSwitchOn(SDKManager::Int_WinNext));
    world.dataManager->NextLevel();
    ASSERT_EQ(world.dataManager->GetLevel(), 2);
    EXPECT_FALSE(SDKManager::IsLevelSwitchOn(SDKManager::Int_WinNext));
    EXPECT_TRUE(SDKManager::IsLevelSwitchOn(SDKManager::Int_Retry));
    EXPECT_TRUE(SDKManager::IsLevelSwitchOn(SDKManager::Int_WinNext, 3));
}

// EqualChannel is true when one name in the list equals the channel exactly, including case. This
// is stricter than IsOppoChannel, which accepts a part of the name: "oppo_cn" does not match
// "oppo" here. An empty list matches nothing.
TEST(SDKManagerTest, ChannelNamesCompareExactly)
{
    ChannelWorld world(OnChannel("oppo", true));
    EXPECT_EQ(SDKManager::GetChannel(), "oppo");
    EXPECT_TRUE(SDKManager::EqualChannel({"vivo", "oppo"}));
    EXPECT_FALSE(SDKManager::EqualChannel({"oppo_cn", "Oppo"}));
    EXPECT_FALSE(SDKManager::EqualChannel({}));
}

TEST(SDKManagerTest, LoadingAndHomeEventsAreSentOncePerRun)
{
    ChannelWorld world;
    world.FinishSplash();
    // Both events have already gone out, loading at the start of the world and home at the end of
    // the splash. The repeated calls must find trackLoading and trackHome set and send nothing.
    SDKManager::LoadingEvents();
    SDKManager::HomeEvents();
    const platform::StatisticsService& stats = world.sdk.Statistics();
    EXPECT_EQ(stats.Count("app_loading_show"), 1u);
    EXPECT_EQ(stats.Count("app_home_show"), 1u);
    EXPECT_TRUE(SDKManager::trackLoading);
    EXPECT_TRUE(SDKManager::trackHome);
    SDKManager::StartLevelEvents(7);
    SDKManager::FailLevelEvents(7);
    // Start and failure of a level are recorded under the same event name, made from the level
    // number, so level 7 gives two records. Unlike the loading and home events, these are not
    // limited to one per run.
    EXPECT_EQ(stats.Count("L_7"), 2u);
}

}  // namespace

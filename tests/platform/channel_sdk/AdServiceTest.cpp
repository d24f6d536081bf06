/*
 * Plays rewarded videos, interstitials, native ads and banners through the SDK and checks what the
 * game is told and what stands on the screen. Open takes a result callback and a start callback;
 * results are stored with their frame, so a test can tell a result given inside the call from one
 * that comes a frame later. Time moves only through the fixture's steps, and the overlays' buttons
 * are pressed by their scene path. Readiness and results are set on the SDK before an ad opens,
 * except in the last test, which runs on the shipped configuration.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace platform;
using engine::GameObject;
using engine::RectTransform;

namespace {

constexpr const char* Video = "ChannelOverlay/RewardedVideo";
constexpr const char* VideoClose = "ChannelOverlay/RewardedVideo/bClose";
constexpr const char* Interstitial = "ChannelOverlay/Interstitial";
constexpr const char* InterstitialClose = "ChannelOverlay/Interstitial/bClose";

// Collects what the callbacks report, so a test can check that nothing has come yet as well as
// what came. GoogleTest builds a new fixture for each test, so the lists start empty there; loops
// inside a test must clear them.
class AdServiceTest : public PlatformFixture {
protected:
    // The parameters are kept by value because the callback receives them only by reference.
    struct Delivered {
        AdResult result;
        std::uint64_t frame;
        AdResultParams params;
    };

    // Opens `placement` recording each result with the frame it arrived in.
    void Open(const char* placement, AdFormat format)
    {
        // Starts are counted apart from results because an ad that is never shown still gives a
        // result but must not report a start.
        sdk.Ads().Open(
            placement, format,
            [this](AdResult result, const AdResultParams& params) {
                delivered.push_back({result, engine.GetTime().GetFrameCount(), params});
            },
            [this] { ++starts; });
    }
    // Call it only once the video overlay has been built, as the found object is used without a
    // check.
    std::string CountdownText() const
    {
        return ui.Find("RewardedVideo/tCountdown")->GetComponent<engine::Text>()->GetText();
    }
    // A UI element of the game on its own canvas, which a native ad is asked to cover.
    RectTransform* GameElement(const char* name, engine::Vector2 position, engine::Vector2 size)
    {
        // The first call builds the canvas and later calls in the same test share it, so several
        // elements can stand side by side.
        if (!gameCanvas) {
            gameCanvas = engine.GetScene().CreateGameObject("GameCanvas");
            gameCanvas->AddComponent<RectTransform>();
            gameCanvas->AddComponent<engine::Canvas>();
        }
        auto* rt = gameCanvas->CreateChild(name)->AddComponent<RectTransform>();
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        rt->GetGameObject()->AddComponent<engine::Image>();
        return rt;
    }

    std::vector<Delivered> delivered;
    int starts = 0;
    GameObject* gameCanvas = nullptr;
};

// One run of a rewarded video: what the SDK is set to, what the player does, and what the game
// must hear. The configured and the expected result can differ: closing early turns a configured
// Success into NotReady.
struct VideoCase {
    const char* name;
    bool ready;
    AdResult configured;
    // NotShown covers both a placement that is not ready and one configured to fail: no overlay
    // appears, yet a result still has to arrive.
    enum { WatchThenClose, CloseEarly, NotShown } play;
    AdResult expected;
    const char* hint;     // during the countdown
    const char* endText;  // the countdown's text when it was closed
};

TEST_F(AdServiceTest, RewardedVideoResultsReachTheCallbackOnALaterFrame)
{
    const VideoCase cases[] = {
        {"watched to the end", true, AdResult::Success, VideoCase::WatchThenClose, AdResult::Success, "观看完整视频即可获得奖励",
         "奖励已获得"},
        {"closed early", true, AdResult::Success, VideoCase::CloseEarly, AdResult::NotReady, "观看完整视频即可获得奖励", "3 秒"},
        {"configured to fail", true, AdResult::Failed, VideoCase::NotShown, AdResult::Failed, "", ""},
        {"not ready", false, AdResult::Success, VideoCase::NotShown, AdResult::NotReady, "", ""},
        // The end says what the game will do: no reward.
        {"configured not played to the end", true, AdResult::NotReady, VideoCase::WatchThenClose, AdResult::NotReady,
         "本视频播放结束也不发放奖励", "未获得奖励"},
    };
    // Runs on across the cases because they share one placement, whose show count is not reset.
    // Three of the five cases show a video, so the count ends at 3.
    int shows = 0;
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.name);
        delivered.clear();
        starts = 0;
        // Both overrides stay in force after a case, so every case sets both again.
        sdk.SetPlacementReady("fast_rnpt", c.ready);
        sdk.SetPlacementResult("fast_rnpt", c.configured);
        Step();

        // Taken just before Open, so a result stamped openFrame + 1 came in the very next frame,
        // neither inside the call nor later.
        const std::uint64_t openFrame = engine.GetTime().GetFrameCount();
        Open("fast_rnpt", AdFormat::RewardedVideo);
        EXPECT_TRUE(delivered.empty()) << "no callback inside Open";
        const bool shown = c.play != VideoCase::NotShown;
        EXPECT_EQ(IsShown(Video), shown);
        EXPECT_EQ(sdk.IsOverlayOpen(), shown);

        if (c.play == VideoCase::NotShown) {
            Step();
            ASSERT_EQ(delivered.size(), 1u);
            EXPECT_EQ(delivered[0].frame, openFrame + 1);
        } else {
            EXPECT_EQ(sdk.GetOpenAdPlacement(), "fast_rnpt");
            EXPECT_EQ(CountdownText(), "5 秒");
            EXPECT_EQ(ui.Find("RewardedVideo/tHint")->GetComponent<engine::Text>()->GetText(), c.hint);
            // Two of the five seconds leave the countdown at 3; 5.1 s goes just past the end, so
            // the closing text is already up.
            StepSeconds(c.play == VideoCase::CloseEarly ? 2.0 : 5.1);
            EXPECT_EQ(CountdownText(), c.endText);
            EXPECT_TRUE(delivered.empty()) << "a video waits for its close button";
            Click(VideoClose);
            EXPECT_FALSE(IsShown(Video));
            EXPECT_TRUE(delivered.empty()) << "not in the frame of the press";
            Step();
            ASSERT_EQ(delivered.size(), 1u);
        }
        if (shown) ++shows;
        // Five more frames give a second, unwanted result the time to show up before the count is
        // checked again.
        Step(5);
        ASSERT_EQ(delivered.size(), 1u) << "one result per show";
        EXPECT_EQ(delivered[0].result, c.expected);
        EXPECT_EQ(delivered[0].params.placement, "fast_rnpt");
        EXPECT_EQ(starts, shown ? 1 : 0);
        EXPECT_FALSE(sdk.IsOverlayOpen());
        EXPECT_EQ(sdk.GetShowCount("fast_rnpt"), shows);
    }
}

// One ad that is left to end by itself; endsAfter depends on the format, since a video and an
// interstitial run for different times.
struct AutoCase {
    const char* name;
    AdFormat format;
    AdResult configured;
    double endsAfter;  // seconds
};

TEST_F(AdServiceTest, AutoFinishEndsOverlaysByThemselvesInUnscaledTime)
{
    const AutoCase cases[] = {
        {"video, success", AdFormat::RewardedVideo, AdResult::Success, AdService::RewardedVideoSeconds},
        {"video, configured not played to the end", AdFormat::RewardedVideo, AdResult::NotReady, AdService::RewardedVideoSeconds},
        {"interstitial", AdFormat::Interstitial, AdResult::Success, AdService::AutoCloseSeconds},
    };
    sdk.SetAutoFinish(true);
    engine.GetTime().SetTimeScale(0);  // the game is paused: the ads still run
    for (const AutoCase& c : cases) {
        SCOPED_TRACE(c.name);
        delivered.clear();
        // The "*" entry sets every placement at once, so it reaches the one opened below without
        // naming it.
        sdk.SetPlacementResult("*", c.configured);
        Open("upgrade_dj_rnpt", c.format);
        // The two waits bracket the end: the overlay must still be up 0.2 s before it, and 0.2 s
        // after it, since 0.4 - 0.2 = 0.2, it must be gone with its result delivered.
        StepSeconds(c.endsAfter - 0.2);
        EXPECT_TRUE(sdk.IsOverlayOpen());
        EXPECT_TRUE(delivered.empty());
        StepSeconds(0.4);
        EXPECT_FALSE(sdk.IsOverlayOpen());
        ASSERT_EQ(delivered.size(), 1u);
        // Nobody closes the ad early here, so the configured result comes through unchanged, even
        // NotReady after a full video.
        EXPECT_EQ(delivered[0].result, c.configured);
        EXPECT_EQ(delivered[0].params.format, c.format);
    }
}

TEST_F(AdServiceTest, InterstitialReportsWhenClosedAndRefusesASecondAdMeanwhile)
{
    Open("game_win", AdFormat::Interstitial);
    Step();
    EXPECT_EQ(starts, 1);
    StepSeconds(3);
    EXPECT_TRUE(IsShown(Interstitial)) << "without auto-finish it stays until closed";
    EXPECT_TRUE(delivered.empty());

    // An ad opened over another is turned down with NotReady and leaves the open one alone. It
    // gets no start either, which is why starts is still 1 at the end.
    Open("fast_rnpt", AdFormat::RewardedVideo);
    Step();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].result, AdResult::NotReady);
    EXPECT_EQ(delivered[0].params.placement, "fast_rnpt");
    EXPECT_FALSE(IsShown(Video));
    EXPECT_EQ(sdk.GetOpenAdPlacement(), "game_win");

    Click(InterstitialClose);
    Step();
    // Results stand in the order they arrive, not in the order the ads were opened: the refused
    // video is at index 0 and the interstitial, opened first, at 1.
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1].result, AdResult::Success);
    EXPECT_EQ(delivered[1].params.placement, "game_win");
    EXPECT_FALSE(IsShown(Interstitial));
    EXPECT_EQ(starts, 1);
}

TEST_F(AdServiceTest, GameClosingAVideoEndsItNotPlayedToTheEnd)
{
    Open("box_rnpt", AdFormat::RewardedVideo);
    StepSeconds(1);
    // One second into the video the game's own Close acts like an early press on the close button:
    // the overlay goes at once and NotReady follows on the next step.
    sdk.Ads().Close("box_rnpt");
    EXPECT_FALSE(IsShown(Video));
    Step();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].result, AdResult::NotReady);
}

TEST_F(AdServiceTest, FullScreenAdsTakeEveryPress)
{
    // Zero clicks prove something only if the press would land on this button without the ad,
    // hence its great size. A smaller one could let the test pass with the ad blocking nothing.
    RectTransform* under = GameElement("bUnder", {0, 0}, {1248, 2688});
    int clicks = 0;
    under->GetGameObject()->AddComponent<engine::Button>()->onClick.AddListener([&clicks] { ++clicks; });
    Open("game_win", AdFormat::Interstitial);
    // No frame has run since Open, so the layout is brought up to date by hand before the press is
    // aimed.
    ui.UpdateLayout();
    input.PushPointerDown(engine::MouseFingerId, {312, 200});
    input.PushPointerUp(engine::MouseFingerId, {312, 200});
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(IsShown(Interstitial));
}

TEST_F(AdServiceTest, NativeWaitsUntilReadyThenCoversItsRectangleAndLetsPressesThrough)
{
    RectTransform* frame = GameElement("NativeFrame", {0, -600}, {900, 500});
    sdk.SetPlacementReady("load_msg", false);
    // Asked for once, while the placement is not ready. Readiness alone must bring the ad up
    // later, with no second call, and the show count stays 0 until it does.
    sdk.Ads().ShowNativeWhenReady("load_msg", frame);
    Step(2);
    EXPECT_FALSE(IsShown("ChannelOverlay/load_msg"));
    EXPECT_EQ(sdk.GetShowCount("load_msg"), 0);

    sdk.SetPlacementReady("load_msg", true);
    Step(2);
    ASSERT_TRUE(IsShown("ChannelOverlay/load_msg"));
    EXPECT_TRUE(sdk.Ads().IsRectVisible("load_msg"));
    EXPECT_EQ(sdk.GetShowCount("load_msg"), 1);
    EXPECT_FALSE(sdk.IsOverlayOpen()) << "a native ad is no full-screen overlay";

    // Both lambdas read the rectangles when they are called, not when they are made, so the same
    // check serves again after the frame has moved.
    auto placeholderRect = [this] { return RectTransform::Of(*ui.Find("ChannelOverlay/load_msg"))->GetScreenRect(); };
    auto expectCovers = [&] {
        const engine::Rect want = frame->GetScreenRect();
        const engine::Rect got = placeholderRect();
        EXPECT_NEAR(got.x, want.x, 0.5f);
        EXPECT_NEAR(got.y, want.y, 0.5f);
        EXPECT_NEAR(got.width, want.width, 0.5f);
        EXPECT_NEAR(got.height, want.height, 0.5f);
    };
    expectCovers();
    // The ad covers this point, yet the raycast finds the game's element: a native ad is seen but
    // takes no press.
    EXPECT_EQ(ui.Raycast(frame->GetScreenRect().Center()), frame->GetGameObject());

    frame->anchoredPosition = {100, 300};  // the game moves its element: the ad follows
    Step(2);
    expectCovers();

    sdk.Ads().Close("load_msg");
    EXPECT_FALSE(IsShown("ChannelOverlay/load_msg"));
    EXPECT_FALSE(sdk.Ads().IsRectVisible("load_msg"));
}

// A native ad shows over the frame it was given only while the game shows that frame, and nowhere a
// frame stood before.
TEST_F(AdServiceTest, NativeLeavesNothingWhereItsFrameWas)
{
    // Drawn means that the placeholder exists, is active with all its parents and has an alpha
    // above 0. Checking only the active state would miss one that is hidden by being transparent.
    auto drawn = [this] {
        const GameObject* placeholder = ui.Find("ChannelOverlay/load_msg");
        return placeholder && placeholder->IsActiveInHierarchy() && placeholder->GetComponent<engine::CanvasGroup>()->alpha > 0;
    };
    auto placed = [this] { return RectTransform::Of(*ui.Find("ChannelOverlay/load_msg"))->GetScreenRect(); };
    struct Case {
        const char* name;
        std::function<void(RectTransform&)> change;  // done to the frame while the ad shows over it
        bool stillDrawn;
    };
    const Case cases[] = {
        {"left alone", [](RectTransform&) {}, true},
        {"hidden by the game", [](RectTransform& frame) { frame.GetGameObject()->SetActive(false); }, false},
        {"destroyed by the game", [this](RectTransform& frame) { engine.GetScene().Destroy(frame.GetGameObject()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a frame of its own, because the change may hide or destroy it.
        RectTransform* frame = GameElement(c.name, {0, 700}, {900, 400});
        Step();
        sdk.Ads().ShowNative("load_msg", frame);
        EXPECT_FALSE(drawn()) << "not before it stands over its frame";
        Step(2);
        ASSERT_TRUE(drawn());
        EXPECT_NEAR(placed().y, frame->GetScreenRect().y, 0.5f);
        c.change(*frame);
        // From here on the frame may be destroyed, so the checks below look only at the
        // placeholder and never at the frame pointer.
        Step(2);
        EXPECT_EQ(drawn(), c.stillDrawn);
        EXPECT_TRUE(sdk.Ads().IsRectVisible("load_msg")) << "the channel still shows it; the game hid its frame";
        sdk.Ads().Close("load_msg");
        EXPECT_FALSE(drawn());
    }

    // Shown without a frame after one: its own place in the lower half, not the last frame's.
    RectTransform* high = GameElement("HighFrame", {0, 900}, {600, 300});
    Step();
    sdk.Ads().ShowNative("load_msg", high);
    Step(2);
    // Read before the ad is closed, since the next show moves the placeholder.
    const float highY = placed().y;
    sdk.Ads().Close("load_msg");
    sdk.Ads().ShowNative("load_msg", nullptr);
    Step(2);
    ASSERT_TRUE(drawn());
    // Screen y grows downwards while anchoredPosition.y grows upwards, so the frame at 900 has a
    // small screen y and a lower place has a larger one.
    EXPECT_GT(placed().y, highY + 200);
    EXPECT_GT(placed().Center().y, ui.GetScreenSize().y / 2) << "in the lower half";
}

TEST_F(AdServiceTest, BannerSitsAtTheBottomUntilClosed)
{
    Open("banner", AdFormat::Banner);
    Step();
    // A banner reports Success as soon as it is up, without waiting to be closed as an
    // interstitial does.
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].result, AdResult::Success);
    ui.UpdateLayout();
    ASSERT_TRUE(IsShown("ChannelOverlay/banner"));
    const engine::Rect r = RectTransform::Of(*ui.Find("ChannelOverlay/banner"))->GetScreenRect();
    // The bottom edge is y + height, which must meet the screen height.
    EXPECT_NEAR(r.y + r.height, ui.GetScreenSize().y, 0.5f);
    EXPECT_NEAR(r.width, ui.GetScreenSize().x, 0.5f);
    EXPECT_GT(r.height, 0);

    sdk.Ads().Close("banner");
    EXPECT_FALSE(IsShown("ChannelOverlay/banner"));
}

// Runs the same fixture on the configuration file from the source tree; the macro is a string
// literal joined to the path at compile time.
class ShippedConfigTest : public PlatformFixture {
protected:
    ShippedConfigTest() : PlatformFixture(ChannelConfig::LoadFile(SPIRITPOD_SOURCE_DIR "/assets/channel.json")) {}
};

TEST_F(ShippedConfigTest, UnknownPlacementIsNotReadyAndLoggedOnce)
{
    LogCapture log;
    EXPECT_TRUE(sdk.Ads().IsReady("fast_rnpt"));
    EXPECT_TRUE(log.lines.empty());

    EXPECT_FALSE(sdk.Ads().IsReady("no_such_ad"));
    EXPECT_FALSE(sdk.Ads().IsReady("no_such_ad"));
    // Two queries for the same unknown name may leave only one line, so a game that asks every
    // frame does not flood the log.
    EXPECT_EQ(log.Count({"no_such_ad", "unknown"}), 1u);

    // An empty optional never equals a result, so the comparison further down also proves that the
    // callback ran.
    std::optional<AdResult> result;
    sdk.Ads().Open("no_such_ad", AdFormat::Interstitial, [&result](AdResult r, const AdResultParams&) { result = r; });
    EXPECT_FALSE(sdk.IsOverlayOpen());
    Step();
    EXPECT_EQ(result, AdResult::NotReady);
    EXPECT_EQ(sdk.GetShowCount("no_such_ad"), 0);
}

}  // namespace

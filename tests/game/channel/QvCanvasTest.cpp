/*
 * Exercises the channel-facing user interface against a simulated channel SDK: toasts, the exit
 * popup, the channel's buttons, the mini video rectangle and the launch splash. Most tests fill a
 * ChannelWorld::Setup where the channel matters, build the world from it, act through clicks, back
 * presses or static QvCanvas calls, and step frames before checking what is shown. Ad rectangles,
 * show counts and the engine's time scale tell whether the interface and the SDK agree. The state
 * read through QvCanvas and PopupExitGame is static, so it is checked without holding an element.
 * The splash picture tests also write a configuration file into a folder of their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "ChannelWorld.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/channel/SplashConfig.h"
#include "game/infra/TimerManager.h"

namespace {

namespace fs = std::filesystem;
using platform::ChannelPage;

// --- toast ---

TEST(QvCanvasTest, NewToastReplacesTheTextAndHidesTwoSecondsAfterTheLatestCall)
{
    ChannelWorld world;
    QvCanvas::ShowTips("精灵莓果不足！");
    world.Step();
    EXPECT_EQ(world.Toast(), std::optional<std::string>("精灵莓果不足！"));
    world.StepSeconds(1);
    QvCanvas::ShowTips("美味树叶不足！");
    EXPECT_EQ(world.Toast(), std::optional<std::string>("美味树叶不足！")) << "replaced at once";
    // The second toast starts about 1 second in, so 1.8 seconds later the clock reads about 2.8.
    // That is past the first toast's end at 2 but short of the second's at 3; another 0.3 seconds
    // passes it.
    world.StepSeconds(1.8);
    EXPECT_EQ(world.Toast(), std::optional<std::string>("美味树叶不足！")) << "the first toast's end does not hide the second";
    world.StepSeconds(0.3);
    EXPECT_EQ(world.Toast(), std::nullopt);
    EXPECT_EQ(QvCanvas::curTipsShowTimes, 0.0f);
}

// A toast's two seconds count in scaled game time. One second before the pause plus 0.8 after it
// makes 1.8, so the toast is still up; 0.3 more makes 2.1 and hides it. The five paused seconds
// add nothing.
TEST(QvCanvasTest, ToastStaysUpWhileTheGameIsPaused)
{
    ChannelWorld world;
    QvCanvas::ShowTips("奖励已领取");
    world.StepSeconds(1);
    world.engine.GetTime().SetTimeScale(0);
    world.StepSeconds(5);
    EXPECT_EQ(world.Toast(), std::optional<std::string>("奖励已领取"));
    world.engine.GetTime().SetTimeScale(1);
    world.StepSeconds(0.8);
    EXPECT_TRUE(world.Toast().has_value());
    world.StepSeconds(0.3);
    EXPECT_EQ(world.Toast(), std::nullopt);
}

// --- exit popup ---

TEST(QvCanvasTest, BackTwiceOpensTheExitPopupOnce)
{
    // The splash is finished and the mini video showing before the press, so its disappearance is
    // the popup's doing. One press pauses the game, opens the interstitial, shows the native ad
    // and hides the mini video.
    ChannelWorld world;
    world.FinishSplash();
    QvCanvas::ShowMiniVideo();
    world.PressBack();
    ASSERT_TRUE(PopupExitGame::IsActive);
    EXPECT_TRUE(world.IsShown("PopupExitGame/btnSure"));
    EXPECT_EQ(world.TimeScale(), 0.0f);
    EXPECT_EQ(world.sdk.GetOpenAdPlacement(), SDKManager::ExitGamePlacement) << "the popup's interstitial";
    EXPECT_TRUE(world.IsRectVisible(SDKManager::NativePlacement));
    EXPECT_FALSE(world.IsRectVisible(SDKManager::MiniVideoPlacement));

    // With the popup open a further press must change nothing. Opening it again would count each
    // ad twice and save the current scale of 0 as the one to restore, leaving the game paused
    // after cancel.
    world.PressBack();
    EXPECT_EQ(world.sdk.GetShowCount(SDKManager::ExitGamePlacement), 1);
    EXPECT_EQ(world.sdk.GetShowCount(SDKManager::NativePlacement), 1);
    EXPECT_EQ(TimerManager::Instance()->curTimeScale, 1.0f) << "the second press did not save the paused scale";
}

// Cancel and close put back the scale the game had when the popup opened, also a pause already in
// force; the mini video comes back only if it was showing.
TEST(QvCanvasTest, LeavingTheExitPopupRestoresTheTimeScaleAndTheMiniVideoAsTheyWere)
{
    // One way of leaving the popup: the time scale and mini video state before it opens, and the
    // button that closes it. Both states must be found again afterwards, so a game already at
    // scale 0 stays at 0 instead of being resumed to 1.
    struct Case {
        float scale;
        bool miniVideo;
        const char* button;
    };
    const Case cases[] = {
        {1.0f, true, "PopupExitGame/btnCancel"},
        {0.0f, true, "PopupExitGame/btnCancel"},
        {0.5f, false, "PopupExitGame/btnClose"},
        {1.0f, false, "PopupExitGame/btnCancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " scale " << c.scale << " mini video " << c.miniVideo);
        ChannelWorld world;
        world.FinishSplash();  // which shows the mini video
        if (!c.miniVideo) QvCanvas::HideMiniVideo();
        // The scale is set after FinishSplash because the splash waits while the scale is 0, which
        // one of the cases uses.
        world.engine.GetTime().SetTimeScale(c.scale);
        world.sdk.SetAutoFinish(true);
        world.PressBack();
        ASSERT_TRUE(PopupExitGame::IsActive);
        // The popup has set the scale to 0, so the ad has to run out on time that the pause does
        // not stop. Its end must not resume the game either: the scale stays 0 until the popup
        // itself is left.
        world.StepSeconds(platform::AdService::AutoCloseSeconds + 0.2);  // the interstitial over the popup ends
        EXPECT_EQ(world.TimeScale(), 0.0f);
        world.Click(c.button);
        EXPECT_FALSE(PopupExitGame::IsActive);
        EXPECT_FALSE(world.IsShown("PopupExitGame/btnSure"));
        // For the 0.5 case this expects 0.5 again, which a popup that simply resumed at 1 would
        // fail.
        EXPECT_EQ(world.TimeScale(), c.scale);
        EXPECT_FALSE(world.IsRectVisible(SDKManager::NativePlacement));
        EXPECT_EQ(world.IsRectVisible(SDKManager::MiniVideoPlacement), c.miniVideo);
        EXPECT_EQ(QvCanvas::IsShowingMiniVideo, c.miniVideo);
    }
}

// The exit placement is made not ready, so no interstitial lies over the popup and its confirm
// button can be clicked straight away. The splash has not been finished, so this also shows that
// back works during loading. Opening the popup alone must not request the quit.
TEST(QvCanvasTest, ConfirmingTheExitPopupQuits)
{
    ChannelWorld::Setup setup;
    setup.config.SetReady(SDKManager::ExitGamePlacement, false);
    ChannelWorld world(std::move(setup));
    world.PressBack();
    EXPECT_FALSE(world.engine.IsQuitRequested());
    world.Click("PopupExitGame/btnSure");
    EXPECT_TRUE(world.engine.IsQuitRequested());
}

// When the channel brings its own exit dialog, back goes there instead. The game's popup stays
// closed, so there is neither its pause nor its interstitial, even after a second press.
TEST(QvCanvasTest, WithTheChannelsOwnExitDialogBackNeverShowsTheGamesPopup)
{
    ChannelWorld::Setup setup;
    setup.config.SetHasExitDialog(true);
    ChannelWorld world(std::move(setup));
    world.FinishSplash();
    world.PressBack();
    world.PressBack();
    EXPECT_TRUE(world.sdk.IsPageOpen(ChannelPage::ExitDialog));
    EXPECT_FALSE(PopupExitGame::IsActive);
    EXPECT_FALSE(world.IsShown("PopupExitGame/btnSure"));
    EXPECT_EQ(world.TimeScale(), 1.0f);
    EXPECT_EQ(world.sdk.GetShowCount(SDKManager::ExitGamePlacement), 0);
    world.Click("ChannelOverlay/ExitDialog/bSure");
    EXPECT_TRUE(world.engine.IsQuitRequested()) << "the channel's dialog quits by itself";
}

// --- buttons of the channel ---

TEST(QvCanvasTest, FeedbackButtonShowsOnlyWithAFeedbackTextAndOpensItsWindow)
{
    // An empty feedback text hides the button, so that case ends at the visibility check; the
    // other text goes on to open the window, compare the text shown in it and close it again.
    for (const std::string info : {"", "客服QQ：800123"}) {
        SCOPED_TRACE(info);
        ChannelWorld::Setup setup;
        setup.config.SetValue("Feedback", info);
        ChannelWorld world(std::move(setup));
        world.FinishSplash();
        ASSERT_EQ(world.IsShown("QvCanvas/btnFeedBack"), !info.empty());
        if (info.empty()) continue;
        world.Click("QvCanvas/btnFeedBack");
        ASSERT_TRUE(world.IsShown("QvCanvas/feedBackWin"));
        EXPECT_EQ(world.ui.Find("feedBackWin/txtFeedBackInfo")->GetComponent<engine::Text>()->GetVisibleText(), info);
        world.Click("feedBackWin/btnFeedBackClose");
        EXPECT_FALSE(world.IsShown("QvCanvas/feedBackWin"));
    }
}

// An element of type feedbackBtn can stand on an object that has no feedback window. Clicking it
// must log FeedbackWindowMissing once rather than fail silently.
TEST(QvCanvasTest, FeedbackButtonWithoutAWindowLogsItsError)
{
    ChannelWorld::Setup setup;
    setup.config.SetValue("Feedback", "客服电话 400-000");
    ChannelWorld world(std::move(setup));
    world.FinishSplash();
    engine::GameObject* holder = world.ui.Find("QvCanvas")->CreateChild("btnLoneFeedBack");
    // The object stays inactive while it is put together, so CanvasType is already set when
    // activation lets the element set itself up. The same order is used for the mini video element
    // further down.
    holder->SetActive(false);
    auto* rect = holder->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {300, 120};
    holder->AddComponent<engine::Image>();
    holder->AddComponent<QvCanvas>()->CanvasType = QvCanvasType::feedbackBtn;
    holder->SetActive(true);
    ASSERT_NE(holder->GetComponent<engine::Button>(), nullptr) << "the element adds its own button";
    // The capture starts right before the click, which keeps messages from building the world and
    // the element out of the count.
    WarningCapture errors;
    world.Click("QvCanvas/btnLoneFeedBack");
    EXPECT_EQ(errors.Count(QvCanvas::FeedbackWindowMissing), 1u);
}

TEST(QvCanvasTest, MoreGamesButtonShowsOnlyWhenTheChannelAsks)
{
    for (const bool asks : {false, true}) {
        SCOPED_TRACE(asks ? "asks" : "does not ask");
        ChannelWorld::Setup setup;
        setup.config.SetShowsMoreGames(asks);
        ChannelWorld world(std::move(setup));
        world.FinishSplash();
        ASSERT_EQ(world.IsShown("QvCanvas/btnOppoCenter"), asks);
        // Without the channel's request the button is hidden, so there is nothing to click.
        if (!asks) continue;
        world.Click("QvCanvas/btnOppoCenter");
        EXPECT_TRUE(world.sdk.IsPageOpen(ChannelPage::MoreGames));
    }
}

// Both buttons sit on the loading screen, so they are clicked without finishing the splash, which
// would hide it. The first page is closed before the second button is used.
TEST(QvCanvasTest, PrivacyAndUserAgreementButtonsOpenTheChannelsPages)
{
    ChannelWorld world;
    world.Click("Loading/btnPrivacy");
    EXPECT_TRUE(world.sdk.IsPageOpen(ChannelPage::Privacy));
    world.Click("ChannelOverlay/Privacy/bClose");
    world.Click("Loading/btnUserAgreement");
    EXPECT_TRUE(world.sdk.IsPageOpen(ChannelPage::UserAgreement));
}

// --- mini video ---

TEST(QvCanvasTest, MiniVideoRectangleIsMeasuredOnceUntilReset)
{
    // ShowMiniVideo takes the place of a target element and keeps it. Later calls reuse the stored
    // place although the target has moved, until ResetRect makes the next call measure again. That
    // last call passes no target, so the earlier one must still be remembered, and it has to be
    // alive then.
    ChannelWorld world;
    // The element the mini video covers, on a canvas of the game.
    engine::GameObject* gameCanvas = world.engine.GetScene().CreateGameObject("GameCanvas");
    gameCanvas->AddComponent<engine::RectTransform>();
    gameCanvas->AddComponent<engine::Canvas>();
    engine::RectTransform* target = gameCanvas->CreateChild("miniVideoSlot")->AddComponent<engine::RectTransform>();
    target->anchoredPosition = {-300, 400};
    target->sizeDelta = {260, 340};
    world.ui.UpdateLayout();

    const engine::RectTransform* rect = QvCanvas::s_miniVideoRect.Get();
    ASSERT_NE(rect, nullptr);
    // Rectangles match when position and size each differ by less than half a unit, which absorbs
    // rounding in the layout. The target later moves by 500 and 900 units, far beyond this
    // tolerance.
    auto near = [](const engine::Rect& a, const engine::Rect& b) {
        return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f && std::abs(a.width - b.width) < 0.5f &&
               std::abs(a.height - b.height) < 0.5f;
    };
    // A copy, so it keeps the first place after the target moves.
    const engine::Rect placed = target->GetScreenRect();
    // The rectangle must start somewhere else, or the match after ShowMiniVideo would prove
    // nothing.
    ASSERT_FALSE(near(rect->GetScreenRect(), placed));
    QvCanvas::ShowMiniVideo(target);
    // The layout has to be updated after a change before screen rectangles are compared; the later
    // steps do the same.
    world.ui.UpdateLayout();
    EXPECT_TRUE(near(rect->GetScreenRect(), placed));
    EXPECT_TRUE(world.IsRectVisible(SDKManager::MiniVideoPlacement));

    target->anchoredPosition = {200, -500};
    world.ui.UpdateLayout();
    QvCanvas::HideMiniVideo();
    QvCanvas::ShowMiniVideo();
    world.ui.UpdateLayout();
    EXPECT_TRUE(near(rect->GetScreenRect(), placed)) << "measured once";

    QvCanvas::ResetRect();
    QvCanvas::ShowMiniVideo();
    world.ui.UpdateLayout();
    EXPECT_TRUE(near(rect->GetScreenRect(), target->GetScreenRect())) << "measured again after ResetRect";
    EXPECT_FALSE(near(rect->GetScreenRect(), placed));
}

// An element of type miniVideo needs no call from the game: activating its object shows the mini
// video and deactivating it hides it. The static flag and the SDK's rectangle must change
// together.
TEST(QvCanvasTest, MiniVideoElementFollowsItsActivation)
{
    ChannelWorld world;
    engine::GameObject* holder = world.ui.Find("QvCanvas")->CreateChild("miniVideoEntry");
    holder->SetActive(false);
    holder->AddComponent<engine::RectTransform>();
    holder->AddComponent<QvCanvas>()->CanvasType = QvCanvasType::miniVideo;
    holder->SetActive(true);
    EXPECT_TRUE(QvCanvas::IsShowingMiniVideo);
    EXPECT_TRUE(world.IsRectVisible(SDKManager::MiniVideoPlacement));
    holder->SetActive(false);
    EXPECT_FALSE(QvCanvas::IsShowingMiniVideo);
    EXPECT_FALSE(world.IsRectVisible(SDKManager::MiniVideoPlacement));
}

// --- launch splash ---

TEST(QvCanvasTest, SplashFillsItsBarAfterTwoSecondsThenShowsTheBannerAndTheMiniVideo)
{
    ChannelWorld world;
    const engine::Image* fill = world.ui.Find("Loading/imgLoading")->GetComponent<engine::Image>();
    // Counting starts at 1 for the frame the world has already run. The loop stops at the first
    // frame that fills anything, and the limit of 200 keeps a splash that never starts from
    // hanging the test.
    int frames = 1;  // the world's first frame
    for (; fill->fillAmount == 0 && frames < 200; ++frames) world.Step();
    EXPECT_NEAR(frames, 61, 1) << "nothing loads for two seconds";
    EXPECT_TRUE(world.IsShown("QvCanvas/Loading"));
    world.Step(30);
    // The loop ended with one filling step done, so 30 more make 31. Two seconds taking about 60
    // frames means a frame of about 1/30 second, so each step adds about 1/60 and the bar stands
    // near 0.52.
    EXPECT_NEAR(fill->fillAmount, 31 * ChannelWorld::FrameTime * 0.5f, 0.001f) << "frame time x 0.5 per frame";
    EXPECT_FALSE(QvCanvas::IsLoadingSceneFinish);
    EXPECT_FALSE(world.IsRectVisible(SDKManager::BannerPlacement));
    EXPECT_EQ(world.sdk.Statistics().Count("app_home_show"), 0u);

    // These bring the filling steps to 60, where the sum of 1/60 each is only just at full; the
    // splash ends on the step after that. Banner, mini video and home event must all wait for that
    // end.
    world.Step(29);
    EXPECT_FALSE(QvCanvas::IsLoadingSceneFinish) << "the bar is not full yet";
    world.Step(1);
    EXPECT_FALSE(world.IsShown("QvCanvas/Loading"));
    EXPECT_TRUE(QvCanvas::IsLoadingSceneFinish);
    EXPECT_TRUE(world.IsRectVisible(SDKManager::BannerPlacement));
    EXPECT_TRUE(world.IsRectVisible(SDKManager::MiniVideoPlacement));
    EXPECT_TRUE(QvCanvas::IsShowingMiniVideo);
    EXPECT_EQ(world.sdk.Statistics().Count("app_home_show"), 1u);
    EXPECT_EQ(world.sdk.Statistics().Count("app_loading_show"), 1u);
}

// Six seconds would be more than the whole splash, about two of waiting and two of filling. At
// scale 0 it must not move on, and once the scale is back it must still be able to finish.
TEST(QvCanvasTest, SplashWaitsWhileTheGameIsPaused)
{
    ChannelWorld world;
    world.engine.GetTime().SetTimeScale(0);
    world.StepSeconds(6);
    EXPECT_TRUE(world.IsShown("QvCanvas/Loading"));
    EXPECT_FALSE(QvCanvas::IsLoadingSceneFinish);
    world.engine.GetTime().SetTimeScale(1);
    world.FinishSplash();
}

// A folder of its own per test, with a resources folder holding one picture, Splash/Good.png.
class SplashFolder {
public:
    // Leftovers of an interrupted run are deleted first, so the name must not be shared by folders
    // in use at the same time. The picture is a copy of the shipped Splash.png.
    explicit SplashFolder(const std::string& name)
        : root(fs::path(SPIRITPOD_BINARY_DIR) / "test_data" / "game_channel" / name)
    {
        fs::remove_all(root);
        fs::create_directories(resources / "Splash");
        fs::copy_file(fs::path(SPIRITPOD_SOURCE_DIR) / "assets/resources/Splash/Splash.png", resources / "Splash/Good.png");
    }
    ~SplashFolder() { fs::remove_all(root); }
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it. Binary mode keeps line ends and the byte order mark exactly as given.
    void WriteConfig(const std::string& text) const { std::ofstream(root / SplashConfig::FileName, std::ios::binary) << text; }

    fs::path root;
    // Built from root, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    fs::path resources = root / "resources";
};

// The path must be a plain relative one that names an existing picture. A byte order mark,
// surrounding white space and the .png ending are dropped, so "Splash/Good.png" with a mark and a
// line end reads as "Splash/Good". Dot segments, backslashes and absolute paths are refused even
// where they would lead to the real picture.
TEST(QvCanvasTest, SplashPicturePathMustNameAPictureInsideTheResourcesFolder)
{
    const SplashFolder folder("paths");
    const std::string absolute = (folder.resources / "Splash/Good").string();
    struct Case {
        std::string text;  // "<none>": no configuration file
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {"Splash/Good", "Splash/Good"},
        {"\xEF\xBB\xBFSplash/Good.png\r\n", "Splash/Good"},
        {"  Splash/Good\n", "Splash/Good"},
        {"../resources/Splash/Good", std::nullopt},
        {"Splash/../Splash/Good", std::nullopt},
        {"./Splash/Good", std::nullopt},
        {"Splash\\Good", std::nullopt},
        {absolute, std::nullopt},
        {"Splash/Missing", std::nullopt},
        {"", std::nullopt},
        {"<none>", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fs::remove(folder.root / SplashConfig::FileName);
        if (c.text != "<none>") folder.WriteConfig(c.text);
        WarningCapture warnings;
        EXPECT_EQ(SplashConfig::ReadPicturePath(folder.root / SplashConfig::FileName, folder.resources), c.path);
        EXPECT_EQ(warnings.lines.size(), c.path ? 0u : 1u) << "one line for a refused path";
    }
}

// A refused or missing picture must leave the splash usable: the background has no sprite, one
// warning is logged and the splash still runs to its end.
TEST(QvCanvasTest, SplashShowsTheConfiguredPictureOrElseTheDefaultColour)
{
    const SplashFolder folder("splash");
    for (const std::string text : {"Splash/Good", "../Splash/Good", "Splash/Missing"}) {
        SCOPED_TRACE(text);
        const bool good = text == "Splash/Good";
        folder.WriteConfig(text);
        // The capture begins before the world is built, because the splash configuration may be
        // read while it is being set up.
        WarningCapture warnings;
        ChannelWorld::Setup setup;
        setup.options.dataFolder = folder.root;
        setup.resourcesRoot = folder.resources;
        ChannelWorld world(std::move(setup));
        const engine::Image* background = world.ui.Find("Loading/imgLoadingBg")->GetComponent<engine::Image>();
        if (good) {
            ASSERT_NE(background->sprite, nullptr);
            // 78 is the width of the shipped Splash.png that SplashFolder copies, so replacing
            // that picture by one of another width means changing this number.
            EXPECT_EQ(background->sprite->texture->GetWidth(), 78) << "the picture itself, not a placeholder";
        } else {
            EXPECT_EQ(background->sprite, nullptr) << "the flat colour";
        }
        EXPECT_EQ(warnings.Count("splash:"), good ? 0u : 1u);
        world.FinishSplash();
    }
}

// ReadPicturePath also refuses a picture that does not exist, so renaming the shipped file without
// its configuration, or the reverse, fails here.
TEST(QvCanvasTest, ShippedSplashConfigurationNamesAShippedPicture)
{
    const fs::path assets = fs::path(SPIRITPOD_SOURCE_DIR) / "assets";
    EXPECT_EQ(SplashConfig::ReadPicturePath(assets / SplashConfig::FileName, assets / "resources"),
              std::optional<std::string>("Splash/Splash"));
}

}  // namespace

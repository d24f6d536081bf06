#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "CoreSceneFixture.h"
#include "../UiPresses.h"
#include "engine/input/Input.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/core/DataManager.h"
#include "game/core/LevelNumController.h"
#include "game/core/MenuConfirmBack.h"
#include "game/core/MenuFailCapture.h"
#include "game/infra/TimerManager.h"
#include "game/rewards/GiftBagContent.h"
#include "platform/channel_sdk/ChannelSdk.h"

// The main scene with the simulated channel SDK behind the ad facade (every placement ready and
// successful, every per-level switch on, overlays that end by themselves as in a driver run), the
// launch splash already over, the shipped sign-in table with today's day claimed (its panel does
// not open by itself over the menus unless a test clears signedInToday), the game's clock standing
// still at Today.
// Presses go through the UI as a player's would: a covered or hidden button cannot be clicked.
class MenuFixture : public CoreSceneFixture {
protected:
    MenuFixture()
    {
        clock = &engine::Clock::Install(engine);
        clock->SetMode(engine::ClockMode::Manual);
        clock->Set(Today);
        QvCanvas::IsLoadingSceneFinish = true;
        sdk = &platform::ChannelSdk::Install(engine);
        sdk->SetAutoFinish(true);
    }

    // Boots at the saved `level` on the given channel, with a two-step map.
    void BootMenus(int level = 1, std::string channel = "desktop", bool exitDialog = false)
    {
        if (level != DataManager::DEFAULT_LEVEL) store->SetInt("LEVEL1", level);
        if (signedInToday) SignedInToday();
        SetChannel(std::move(channel), exitDialog);
        mapTemplate = buildMap({{{0, 0, 0}, {{0, 0, 12}}}, {{0, 0, 11}, {{0, 0, 24}}}});
        MainScene::Options options;
        options.unlockCaptureLevel = unlockCaptureLevel;
        options.giftBag = giftBag;
        options.menuArt = SharedMenuArt();
        options.safaris = std::vector<HomeMenuBuilder::Safari>{{"野外狩猎", 2}, {"城市公园", 8}};
        options.signInTable = ShippedSignInTable();
        // Without it only its toast and mini-video rectangle (its splash would cover the game for 4 s).
        options.channelCanvas = withChannelCanvas;
        parts = MainScene::Build(engine, options);
        OneMapForEveryLevel(*parts.resourcesManager, *mapTemplate->GetComponent<Map>());
        if (!withChannelCanvas) AddToastCanvas();
        game = parts.game;
        ASSERT_NE(SDKManager::Instance(), nullptr);  // the facade's scene object, as the channel canvas makes it
        Frames(1);
    }

    // The player claimed today's sign-in before this launch: the panel does not open by itself.
    void SignedInToday()
    {
        store->SetInt("SignInCurrentDay", 1);
        store->SetString("SignInDate", Today.ToString());
    }

    static std::string ShippedSignInTable()
    {
        std::ifstream file(std::filesystem::path(SPIRITPOD_SOURCE_DIR) / "assets/resources/Tables/SignIn.txt");
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    void SetChannel(std::string name, bool exitDialog)
    {
        sdk->SetChannel(std::move(name));
        sdk->SetHasExitDialog(exitDialog);
    }

    engine::UISystem& Ui() { return *engine.GetContext().Get<engine::UISystem>(); }
    engine::GameObject* FindUi(std::string_view path) { return Ui().Find(path); }
    bool IsShown(std::string_view path) { return ui_presses::IsShown(Ui(), path); }
    std::string TextOf(std::string_view path) { return ui_presses::TextOf(Ui(), path); }
    std::string LevelLabel() const
    {
        return parts.levelNum->IsShown() ? parts.levelNum->levelNum->GetText() : std::string("<hidden>");
    }

    // Presses and releases the middle of the UI object at `path` and runs the frame that handles it.
    // Fails when the object is missing, hidden or covered by something else.
    void Click(std::string_view path)
    {
        ASSERT_TRUE(ui_presses::Press(engine, path));
        Frames(1);
    }
    // Two presses of the button at `path` delivered within one frame (its listeners run twice).
    void DoublePress(std::string_view path) { ASSERT_TRUE(ui_presses::DoublePress(engine, path)); }
    void PressBack()
    {
        engine::Input& input = *engine.GetContext().Get<engine::Input>();
        input.PushKeyDown(engine::Key::Back);
        Frames(1);
        input.PushKeyUp(engine::Key::Back);
        Frames(1);
    }

    float TimeScale() { return engine.GetTime().GetTimeScale(); }
    // The channel shows its native ad (wherever it is drawn).
    bool NativeShown() const { return sdk->Ads().IsRectVisible(SDKManager::NativePlacement); }
    int Shows(std::string_view placement) const { return sdk->GetShowCount(placement); }
    // Runs frames until no channel overlay covers the game (a rewarded video takes 5 s).
    void FinishOverlays()
    {
        for (int i = 0; i < 400 && sdk->IsOverlayOpen(); ++i) Frames(1);
        Frames(2);  // the results arrive on the next frame
        ASSERT_FALSE(sdk->IsOverlayOpen());
    }

    // The game's channel canvas as the shipped scene builds it; FinishSplash then waits for its splash.
    void FinishSplash()
    {
        for (int i = 0; i < 300 && !QvCanvas::IsLoadingSceneFinish; ++i) Frames(1);
        ASSERT_TRUE(QvCanvas::IsLoadingSceneFinish) << "the splash never finished";
        Frames(1);
    }

    static inline const engine::DateTime Today{2026, 12, 22, 10, 0, 0};

    bool withChannelCanvas = false;
    bool signedInToday = true;
    engine::Clock* clock = nullptr;
    // The map every level is played on (BuildMap<Safari>, BuildMap<Stadium> for a special one).
    std::unique_ptr<engine::GameObject> (*buildMap)(const std::vector<StepLayout>&) = &BuildMap<Map>;
    platform::ChannelSdk* sdk = nullptr;
    std::vector<int> unlockCaptureLevel = {3, 6};
    std::optional<GiftBagContent> giftBag;  // none: no gift bag
};

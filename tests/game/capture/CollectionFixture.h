#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "../UiPresses.h"
#include "../data/ContentFixture.h"
#include "engine/app/EngineServices.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/capture/BtCaptureCube.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/capture/MenuMonster.h"
#include "game/capture/MenuMonsterFavor.h"
#include "game/capture/MonsterInventory.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/core/Cam.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/MainScene.h"
#include "game/core/Player.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/Monster.h"
#include "game/widgets/ScrollDragItem.h"
#include "platform/channel_sdk/ChannelSdk.h"
#include "platform/channel_sdk/ChannelSdkOptions.h"
#include "platform/game_utility/GameUtilityManager.h"

// The consumables the player owns at start.
struct Stocks {
    int berries = 0, food = 0, springs = 0;
};

// The game as main.cpp builds it (the shipped content, the simulated channel with its packaged
// settings, the channel canvas with its toasts), on a store in memory, headless: the collection
// menus are played through the UI as a player would, with the channel's ads ending by themselves.
// Boot stores the given slots and stocks first, then waits for the launch splash.
//
// Species of the shipped catalogue used here: 0 a first form, 2 a final form (of the same chain),
// 4 a second form.
class CollectionFixture : public ::testing::Test {
protected:
    static constexpr int FirstForm = 0, FinalForm = 2, SecondForm = 4;

    CollectionFixture()
    {
        ScrollDragItem::IsDirty = false;
        engine::EngineServicesOptions options;
        options.resourceRoot = ContentRoot();
        options.mute = true;
        options.manualClock = true;
        installed = services.Install(engine, nullptr, options);
        const std::filesystem::path channelFile = ContentRoot().parent_path() / "channel.json";
        sdk = &platform::ChannelSdk::Install(engine, platform::ChannelSdkOptions{}.Resolve(channelFile));
        sdk->SetAutoFinish(true);
        platform::GameUtilityManager::Install(engine);
        store = engine.GetContext().Get<engine::PrefStore>();
        // A player past the tutorial.
        for (const char* step : {"Tuto_FirstGame", "Tuto_MonsterCapture", "Tuto_HomeLand"}) store->SetInt(step, 1);
    }
    ~CollectionFixture() override { engine.Quit(); }

    // `slots` saved as the player's collection, then the game built and run past its splash.
    void Boot(const std::vector<Capture>& slots, Stocks stocks = {})
    {
        ASSERT_TRUE(installed);
        if (!slots.empty()) store->SetString("CAPTURES1", nlohmann::ordered_json(slots).dump());
        store->SetInt("MonsterFruit", stocks.berries);
        store->SetInt("Food", stocks.food);
        store->SetInt("Spring", stocks.springs);
        parts = MainScene::Build(engine);
        game = parts.game;
        for (int i = 0; i < 300 && !QvCanvas::IsLoadingSceneFinish; ++i) Frames(1);
        ASSERT_TRUE(QvCanvas::IsLoadingSceneFinish) << "the splash never finished";
        Frames(2);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i, time += 1.0 / 30.0) engine.Frame(1.0f / 30.0f, time);
    }
    // Runs frames until no ad covers the game and its result has arrived (a video takes 5 s).
    void FinishAds()
    {
        for (int i = 0; i < 400 && sdk->IsOverlayOpen(); ++i) Frames(1);
        Frames(2);
        ASSERT_FALSE(sdk->IsOverlayOpen());
    }

    engine::UISystem& Ui() { return *engine.GetContext().Get<engine::UISystem>(); }
    engine::GameObject* FindUi(std::string_view path) { return Ui().Find(path); }
    bool IsShown(std::string_view path) { return ui_presses::IsShown(Ui(), path); }
    // With its markup: the quality's colour is part of what the menu tests check.
    std::string TextOf(std::string_view path)
    {
        const engine::GameObject* object = FindUi(path);
        const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : std::string("<no text at ") + std::string(path) + ">";
    }
    // The toast on screen now, none when hidden.
    std::optional<std::string> Toast()
    {
        if (!IsShown("QvCanvas/objTips")) return std::nullopt;
        return TextOf("QvCanvas/objTips/txtTips");
    }
    // A press and release in the middle of the object, as a finger would: it fails when the object
    // is hidden or covered.
    void Click(std::string_view path)
    {
        Ui().UpdateLayout();
        engine::GameObject* target = FindUi(path);
        ASSERT_NE(target, nullptr) << path;
        ASSERT_TRUE(target->IsActiveInHierarchy()) << path << " is hidden";
        const engine::Vector2 at = engine::RectTransform::Of(*target)->GetScreenRect().Center();
        const engine::GameObject* hit = Ui().Raycast(at);
        ASSERT_TRUE(hit && (hit == target || hit->IsChildOf(*target)))
            << path << " is covered by " << (hit ? hit->GetPath() : std::string("nothing"));
        engine::Input& input = *engine.GetContext().Get<engine::Input>();
        input.PushPointerDown(engine::MouseFingerId, at);
        Frames(1);
        input.PushPointerUp(engine::MouseFingerId, at);
        Frames(1);
    }
    void PressBack()
    {
        engine::Input& input = *engine.GetContext().Get<engine::Input>();
        input.PushKeyDown(engine::Key::Back);
        Frames(1);
        input.PushKeyUp(engine::Key::Back);
        Frames(1);
    }
    bool Interactable(std::string_view path)
    {
        const engine::GameObject* object = FindUi(path);
        const engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
        return button && button->interactable;
    }

    // The monster menu of the slot on the bar's button `index` (a bar button opens it on any tap).
    void OpenMenu(int index = 0)
    {
        Click("MonsterInventory/staticCaptureCubes" + std::to_string(index));
        ASSERT_TRUE(game->menuMonster->IsDisplayed());
    }
    std::shared_ptr<Capture> SlotOf(int id) const { return parts.captureManager->GetCapture(id); }
    nlohmann::json SavedSlot(int id) const
    {
        for (const auto& record : nlohmann::json::parse(store->GetString("CAPTURES1", "[]")))
            if (record["Id"] == id) return record;
        return nullptr;
    }
    int Shows(std::string_view placement) const { return sdk->GetShowCount(placement); }

    engine::Engine engine{5};
    engine::EngineServices services;
    bool installed = false;
    platform::ChannelSdk* sdk = nullptr;
    engine::PrefStore* store = nullptr;
    MainScene::Parts parts;
    Game* game = nullptr;
    double time = 0;
};

// A saved slot holding `monsterId` (or none, -1).
inline Capture MonsterSlot(int id, int monsterId, int favor = 3, int talent = 50, int life = 3, int type = 0)
{
    Capture c(id, id);
    c.MonsterId = monsterId;
    c.MonsterLife = favor;
    c.MonsterTalent = talent;
    c.Life = life;
    c.Type = type;
    c.CustomName = std::string();
    c.Hunger = 8;
    return c;
}

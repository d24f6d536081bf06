#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/core/BonusData.h"
#include "game/core/HomeMenuBuilder.h"

namespace engine {
class Canvas;
class Engine;
class GameObject;
}  // namespace engine
namespace platform {
class GameUtilityManager;
}
class Cam;
class CaptureManager;
class DataManager;
class Game;
class GameManager;
class LevelNumController;
class MenuAllCaptures;
class MenuArt;
class MonsterInventory;
class MonsterTalent;
class Player;
class ResourcesManager;

// Builds the game's main scene in code, after the engine's services are installed (routines,
// tweens, prefs, resources, physics, navigation, animation, input, UI, camera rig, and the
// platform's game-utility layer when there is one). The scene, in start-up order:
//   GameManager        the bootstrap, initialised before every other component
//   DataManager        save data
//   ResourcesManager   (an empty object until the resource manager is written)
//   CaptureManager     the capture slots, loaded from the save
//   HomeLand           (an empty object until the home land is written)
//   Cam                the scene camera ("MainCamera"), driven by the camera rig
//   MonsterNames       the canvas of the name labels over monsters, under the menus' canvas
//                      (MonsterNameCanvas; kept when the engine already has one)
//   Player             the trainer; its character is made by every new map
//   Directional Light
//   Canvas             the menus (each an AMenu named after its class), the collection panel and
//                      the slot bar (CaptureUiBuilder), the level label (MainSceneCanvas)
//   Game               the state machine, with its "Trash" and "ShowModelPoint" children
//   Templates          an inactive holder of the templates built here (trainer, capture cubes, the
//                      blow of an attack on the trainer)
// Each root is activated in that order, so the registry is filled by the first NVBehaviour from
// GameManager; Game's first frame then enters Home, which builds the first map.
//
// Without a map choice (Options::getMap) and with engine::Resources installed, it loads the shipped
// content (GameContent): the ResourcesManager on its object, configured from "Data/Resources" and
// loading its templates when activated, the monster table (ReadDataManager), the links of the
// monsters and slot buttons to them, the trainer of "Characters/Trainer", and the map choice and its
// reset from the manager. With a channel SDK installed it builds the channel canvas
// (Options::channelCanvas), whose splash is configured from the resources' parent folder.
//
// It also installs the links of the features that are not written yet (QvCanvasLink, CaptureLinks,
// MonsterLinks, MenuLinks) when absent, and points what it can at the menus: the failed capture at
// MenuFailCapture, the tutorial's one-shot hooks at the home and level menus, the sign-in and
// achievement buttons at their stand-in panels (calls already set by the caller are kept).
class MainScene {
public:
    struct Options {
        // The level's map template (ResourcesManager.GetMap) and forgetting it after a win
        // (ResourcesManager.mapLast), until the resource manager exists.
        std::function<const engine::GameObject*()> getMap;
        std::function<void()> clearMapLast;
        // Templates from the content. Without a trainer, TrainerTemplate's is built; without cubes,
        // CaptureCubeTemplates' (both kept under "Templates"). A given trainer keeps the cubes it names.
        const engine::GameObject* characterTemplate = nullptr;
        const engine::GameObject* captureCubeTemplate = nullptr;
        const engine::GameObject* superCaptureCubeTemplate = nullptr;
        // The talent bands; without them, "Data/TalentBands.json" of the resources when installed.
        std::shared_ptr<const MonsterTalent> monsterTalent;
        std::vector<BonusData> bonusData;
        // The home menu's scene data: the levels that grant a free capture slot and the safari
        // buttons. Unset: "Data/HomeMenu.json" of the resources when installed (with each safari
        // map's name and unlock level), else none.
        std::optional<std::vector<int>> unlockCaptureLevel;
        std::optional<std::vector<HomeMenuBuilder::Safari>> safaris;
        // The menus' pictures, drawn on first use; shared by builds that pass the same one (tests
        // that boot many scenes). Unset: drawn for this build.
        std::shared_ptr<MenuArt> menuArt;
        // The channel's canvas (toasts, the launch splash, the ad rectangles, the exit popup) and the
        // facade's singletons, built when a channel SDK is installed (ChannelCanvas).
        bool channelCanvas = true;
    };

    // What was built, for main.cpp, the driver and tests.
    struct Parts {
        GameManager* gameManager = nullptr;
        Game* game = nullptr;
        DataManager* dataManager = nullptr;
        CaptureManager* captureManager = nullptr;
        Player* player = nullptr;
        Cam* cam = nullptr;
        engine::Canvas* canvas = nullptr;
        ResourcesManager* resourcesManager = nullptr;  // with the shipped content only
        LevelNumController* levelNum = nullptr;
        MonsterInventory* monsterInventory = nullptr;
        MenuAllCaptures* menuAllCaptures = nullptr;
        engine::GameObject* templates = nullptr;
    };

    static Parts Build(engine::Engine& engine, Options options);
    static Parts Build(engine::Engine& engine);
};

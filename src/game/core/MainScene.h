#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/HomeMenuBuilder.h"
#include "game/rewards/GiftBagContent.h"

namespace engine {
class Canvas;
class Engine;
class GameObject;
}  // namespace engine
namespace platform {
class GameUtilityManager;
}
class AchivementController;
class Cam;
class CaptureManager;
class DataManager;
class Game;
class GameBridge;
class GameManager;
class LevelNumController;
class MenuAllCaptures;
class MenuArt;
class MonsterInventory;
class Player;
class ReadDataManager;
class ResourcesManager;
class SignInController;
class TutoManager;

// Builds the game's main scene in code, after the engine's services are installed (routines,
// tweens, prefs, resources, physics, navigation, animation, input, UI, camera rig, and the
// platform's game-utility layer when there is one). The scene, in start-up order:
//   GameManager        the bootstrap, initialised before every other component
//   DataManager        save data
//   ResourcesManager   the numbered templates and the map choice (an empty object without content)
//   ReadDataManager    the monster table (with the content only)
//   CaptureManager     the capture slots, loaded from the save
//   HomeLand           the home land: its producers ("Data/HomeLandProducers") and the valley's
//                      map; it credits the production of the time the game was closed
//   GameBridge         the reward bridge
//   Cam                the scene camera ("MainCamera"), driven by the camera rig
//   MonsterNames       the canvas of the name labels over monsters, under the menus' canvas
//                      (MonsterNameCanvas; kept when the engine already has one)
//   Player             the trainer; its character is made by every new map
//   Directional Light
//   Canvas             the menus (each an AMenu named after its class), the collection panel and
//                      the slot bar (CaptureUiBuilder), the gashapon, the sign-in and the
//                      achievement panels, the level label (MainSceneCanvas)
//   EvolutionManager   the growth stage, a hidden menu with its own camera (built with the canvas)
//   Game               the state machine, with its "Trash" and "ShowModelPoint" children (the
//                      display models' stage with its own camera, ExhibitionStage)
//   Templates          an inactive holder of the templates built here: the trainer and cubes when
//                      the content has none, the blow of an attack on the trainer
//   Eggclosion         the egg's hatching scene, inactive until an egg hatches
// Each root is activated in that order, so the registry is filled by the first NVBehaviour from
// GameManager; Game's first frame then enters Home, which builds the first map.
//
// With engine::Resources installed it sets the scene up from the shipped content (GameContent),
// each value from the one file that holds it: the resource manager's scene values and the paths
// of the trainer and the monster table ("Data/Resources"), the bonus rows and icons
// ("Data/BonusData"), the talent bands, the home menu's data, the gift bag ("Data/GiftBag"), the
// store's items ("Data/Store"), the gashapon's table and machine ("Data/Gashapon",
// "Skeletons/GashaponMachine"), the sign-in's settings and table ("Data/SignIn" and the table it
// names) and the achievements ("Data/Achievements"). Game takes each level's map from the resource
// manager's choice. Without resources (scenes of tests) nothing is loaded: the resource manager is
// there but empty (a test registers its species and maps into it), and the trainer and the cubes
// are built in code. With a channel SDK installed it builds the channel canvas
// (Options::channelCanvas), whose splash is configured from the resources' parent folder.
class MainScene {
public:
    // What a test scene may give in place of data; main.cpp gives none. Nothing here changes how the
    // services are wired.
    struct Options {
        // The home menu's scene data: the levels that grant a free capture slot and the safari
        // buttons. Unset: "Data/HomeMenu.json" of the resources when installed, else none.
        std::optional<std::vector<int>> unlockCaptureLevel;
        std::optional<std::vector<HomeMenuBuilder::Safari>> safaris;
        // The sign-in table's text. Unset: the table "Data/SignIn.json" names, when the resources
        // are installed, else none (a sign-in with no days).
        std::optional<std::string> signInTable;
        // The gift bag (its period, distributions and popup delays). Unset: "Data/GiftBag.json" of
        // the resources when installed, else none (no gift bag).
        std::optional<GiftBagContent> giftBag;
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
        ResourcesManager* resourcesManager = nullptr;  // empty without the shipped content
        ReadDataManager* readDataManager = nullptr;    // with the shipped content only
        LevelNumController* levelNum = nullptr;
        MonsterInventory* monsterInventory = nullptr;
        MenuAllCaptures* menuAllCaptures = nullptr;
        GameBridge* gameBridge = nullptr;
        SignInController* signIn = nullptr;
        AchivementController* achievements = nullptr;
        TutoManager* tutoManager = nullptr;
        engine::GameObject* templates = nullptr;
    };

    static Parts Build(engine::Engine& engine, Options options);
    static Parts Build(engine::Engine& engine);
};

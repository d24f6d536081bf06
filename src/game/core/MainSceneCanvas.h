#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/HomeMenuBuilder.h"
#include "game/core/MainScene.h"
#include "game/data/ContentTables.h"

namespace engine {
class GameObject;
class Resources;
class Scene;
}  // namespace engine
class AMenu;
class MenuArt;

// The main scene's UI: the canvas (1248 x 2688 portrait reference) holding every top-level menu and
// panel of Game as an object named after its class, the capture UI (the collection panel and the slot
// bar), the reward panels, the home land's screen (MenuHomeLandBuilder) and the level label.
// Children draw in this order, later ones over earlier ones:
//   MenuHome, EggManager (the egg widget's controller; the widget is in MenuHome), MenuShop,
//   MenuGame, MenuExchange, MenuEvolution, MenuHomeLand   the screens of the states
//   MenuAllCaptures, MonsterInventory, FreeCaptiveTips      the capture UI (CaptureUiBuilder)
//   MenuMonster                          the monster menu, over the bar and the panel
//   MenuWin, MenuLose                    the results, over the slot bar
//   MenuMonsterFavor                     the favor prompts after a level, over its result
//   MenuDrawing, Gashapon, SignInPanel, AchivementPanel, GiftBag            panels opened from home
//                                        (by their builders in game/rewards; the gift bag also
//                                        makes the home menu's tile its button)
//   TutoManager                          the tutorial's mask and hints (TutoUiBuilder)
//   MenuFailCapture, MenuConfirmBack     the dialogs that pause the game, over the tutorial
//   LevelNumController                   the level label, over everything
// All menus start hidden. The growth stage that MenuEvolution serves, EvolutionManager, is a scene
// root of its own, built here with its panel (EvolutionStageBuilder).
class MainSceneCanvas {
public:
    // What the reward panels are made of; empty values make empty panels (scenes of tests).
    struct RewardContent {
        engine::Resources* resources = nullptr;  // the gashapon's machine
        std::optional<ContentTables::GashaponSettings> gashapon;
        std::optional<ContentTables::SignInSettings> signIn;
        std::string signInTable;      // the table's text
        std::string signInTableName;  // its resource path, for the log
        std::optional<AchievementDatas> achievements;
        std::optional<GiftBagContent> giftBag;
        std::vector<StoreItemData> store;  // the store's items, in grid order
    };

    // Creates the inactive root "Canvas" and fills parts.canvas, parts.levelNum, parts.game's menu
    // references, parts.menuAllCaptures and parts.monsterInventory.
    static engine::GameObject* Build(engine::Scene& scene, MainScene::Parts& parts, MenuArt& art,
                                     const std::vector<HomeMenuBuilder::Safari>& safaris, const RewardContent& rewards);

private:
    static AMenu* AddMenu(engine::GameObject& parent, std::string_view name);
    static LevelNumController* AddLevelLabel(engine::GameObject& parent);
};

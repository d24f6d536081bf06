#pragma once

#include <string_view>
#include <vector>

#include "game/core/HomeMenuBuilder.h"
#include "game/core/MainScene.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class AMenu;
class MenuArt;

// The main scene's UI: the canvas (1248 x 2688 portrait reference) holding every top-level menu and
// panel of Game as an object named after its class, the capture UI (the collection panel and the slot
// bar), the stand-in panels of the features that are not written yet, and the level label. Children
// draw in this order, later ones over earlier ones:
//   MenuHome, EggManager (the egg widget's controller; the widget is in MenuHome), MenuShop,
//   MenuGame, MenuExchange, MenuMonster, MenuMonsterFavor, EvolutionManager,
//   MenuHomeLand                         the screens of the states
//   MenuAllCaptures, MonsterInventory, FreeCaptiveTips      the capture UI (CaptureUiBuilder)
//   MenuWin, MenuLose                    the results, over the slot bar
//   MenuDrawing, Gashapon, SignInPanel, AchivementPanel, GiftBag            panels opened from home
//   MenuFailCapture, MenuConfirmBack     the dialogs that pause the game
//   LevelNumController                   the level label, over everything
// All menus start hidden.
class MainSceneCanvas {
public:
    // What the scene builder wires after the build.
    struct Panels {
        AMenu* signIn = nullptr;
        AMenu* achievements = nullptr;
        AMenu* giftBag = nullptr;
    };

    // Creates the inactive root "Canvas" and fills parts.canvas, parts.levelNum, parts.game's menu
    // references, parts.menuAllCaptures and parts.monsterInventory.
    static engine::GameObject* Build(engine::Scene& scene, MainScene::Parts& parts, MenuArt& art,
                                     const std::vector<HomeMenuBuilder::Safari>& safaris, Panels& panels);

private:
    static AMenu* AddMenu(engine::GameObject& parent, std::string_view name);
    static LevelNumController* AddLevelLabel(engine::GameObject& parent);
};

#pragma once

#include <string_view>

#include "game/core/MainScene.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class AMenu;

// The main scene's UI: the canvas (1248 x 2688 portrait reference), every top-level menu and
// panel of Game as an object named after its class, the collection panel and the slot bar of the
// capture UI, and the level label. Menus that are not written yet are plain AMenus under their
// names; all menus start hidden.
class MainSceneCanvas {
public:
    // Creates the inactive root "Canvas" and fills parts.canvas, parts.levelNum, parts.game's menu
    // references, parts.menuAllCaptures and parts.monsterInventory.
    static engine::GameObject* Build(engine::Scene& scene, MainScene::Parts& parts);

private:
    static engine::GameObject* AddPanel(engine::GameObject& parent, std::string_view name);
    static AMenu* AddMenu(engine::GameObject& parent, std::string_view name);
    static LevelNumController* AddLevelLabel(engine::GameObject& parent);
};

#include "game/core/MainSceneCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/capture/CaptureUiBuilder.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/core/AMenu.h"
#include "game/core/Game.h"
#include "game/core/LevelNumController.h"

namespace {
constexpr float LabelTop = 260.0f;  // canvas units from the top edge to the level label's centre
}  // namespace

engine::GameObject* MainSceneCanvas::AddPanel(engine::GameObject& parent, std::string_view name)
{
    engine::GameObject* panel = parent.CreateChild(std::string(name));
    panel->AddComponent<engine::RectTransform>()->Stretch();
    return panel;
}

AMenu* MainSceneCanvas::AddMenu(engine::GameObject& parent, std::string_view name)
{
    engine::GameObject* panel = AddPanel(parent, name);
    panel->SetActive(false);
    return panel->AddComponent<AMenu>();
}

LevelNumController* MainSceneCanvas::AddLevelLabel(engine::GameObject& parent)
{
    engine::GameObject* holder = parent.CreateChild("LevelNumController");
    auto* rect = holder->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->anchoredPosition = {0, -LabelTop};
    rect->sizeDelta = {900, 160};

    engine::GameObject* label = holder->CreateChild("levelNum");
    label->AddComponent<engine::RectTransform>()->Stretch();
    auto* text = label->AddComponent<engine::Text>();
    text->fontSize = 96;
    text->alignment = engine::TextAnchor::MiddleCenter;
    label->SetActive(false);

    auto* controller = holder->AddComponent<LevelNumController>();
    controller->levelNum = text;
    return controller;
}

engine::GameObject* MainSceneCanvas::Build(engine::Scene& scene, MainScene::Parts& parts)
{
    engine::GameObject* root = scene.CreateGameObject("Canvas");
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>();
    parts.canvas = root->AddComponent<engine::Canvas>();

    Game& game = *parts.game;
    game.menuHome = AddMenu(*root, "MenuHome");
    game.menuShop = AddMenu(*root, "MenuShop");
    game.menuGame = AddMenu(*root, "MenuGame");
    game.menuWin = AddMenu(*root, "MenuWin");
    game.menuLose = AddMenu(*root, "MenuLose");
    game.menuExchange = AddMenu(*root, "MenuExchange");
    game.menuMonster = AddMenu(*root, "MenuMonster");
    game.menuMonsterFavor = AddMenu(*root, "MenuMonsterFavor");
    game.evolutionManager = AddMenu(*root, "EvolutionManager");
    game.menuDrawing = AddMenu(*root, "MenuDrawing");
    game.menuFailCapture = AddMenu(*root, "MenuFailCapture");
    game.menuConfirmBack = AddMenu(*root, "MenuConfirmBack");
    game.menuHomeLand = AddMenu(*root, "MenuHomeLand");

    // The collection panel and the slot bar, left inactive: Game activates the panel at start-up and
    // every new map displays the bar.
    const CaptureUiBuilder::Result ui = CaptureUiBuilder::Build(*root);
    parts.menuAllCaptures = ui.menuAllCaptures;
    parts.monsterInventory = ui.monsterInventory;
    game.menuAllCaptures = ui.menuAllCaptures;

    parts.levelNum = AddLevelLabel(*root);
    return root;
}

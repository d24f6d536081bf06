/*
 * Assembles the main scene's canvas by running one builder after another on a single root, so the
 * order of the calls is the draw order of the menus. Each result is stored in Game or in the
 * scene's parts, and later steps read what earlier ones stored: the egg manager needs the home
 * menu, and the tutorial needs the home menu, the monster menu, the slot bar and the gift bag.
 * Small helpers resolve the tutorial's targets and make the level label. A builder call that is
 * moved changes both what covers what and which references are already filled.
 */
#include "game/core/MainSceneCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "game/capture/BtCaptureCube.h"
#include "game/capture/CaptureUiBuilder.h"
#include "game/capture/CollectionMenuBuilder.h"
#include "game/capture/MenuMonster.h"
#include "game/capture/MenuMonsterFavor.h"
#include "game/capture/FreeCaptiveTips.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/capture/MonsterInventory.h"
#include "game/core/AMenu.h"
#include "game/core/Game.h"
#include "game/core/LevelMenuBuilder.h"
#include "game/core/LevelNumController.h"
#include "game/core/MenuArt.h"
#include "game/core/MenuConfirmBack.h"
#include "game/core/MenuFailCapture.h"
#include "game/core/MenuGame.h"
#include "game/core/MenuHome.h"
#include "game/core/MenuLose.h"
#include "game/core/MenuWidgets.h"
#include "game/core/MenuWin.h"
#include "game/core/StackedPanel.h"
#include "game/core/TutoUiBuilder.h"
#include "game/rewards/AchievementPanelBuilder.h"
#include "game/rewards/GashaponBuilder.h"
#include "game/rewards/GiftBag.h"
#include "game/rewards/GiftBagBuilder.h"
#include "game/rewards/GiftBagButton.h"
#include "game/rewards/MenuShop.h"
#include "game/rewards/MenuShopBuilder.h"
#include "game/rewards/MenuDrawing.h"
#include "game/rewards/MenuDrawingBuilder.h"
#include "game/rewards/Gashapon.h"
#include "game/rewards/SignInPanelBuilder.h"
#include "game/evolution/EvolutionManager.h"
#include "game/evolution/EvolutionStageBuilder.h"
#include "game/homeland/MenuHomeLand.h"
#include "game/homeland/MenuHomeLandBuilder.h"
#include "game/monsters/EggManager.h"
#include "game/monsters/MenuExchange.h"
#include "game/monsters/VenueMenusBuilder.h"

namespace {
constexpr float LabelTop = 260.0f;  // canvas units from the top edge to the level label's centre

// A null component gives a null rect, so callers can pass references that may not be set.
engine::RectTransform* RectOf(const engine::Component* component)
{
    return component ? engine::RectTransform::Of(*component->GetGameObject()) : nullptr;
}

// The controls the tutorial's steps highlight.
TutoUiBuilder::Targets TutorialTargets(const Game& game, const MonsterInventory* bar, AMenu* giftBag)
{
    // A control that is not found is skipped and its target keeps the default that Targets gives
    // it.
    TutoUiBuilder::Targets targets;
    // The empty check must come first, because front() on an empty vector is undefined. Only the
    // first capture cube of the bar is highlighted.
    if (bar && !bar->staticCaptureCubes.empty()) targets.monsterCapture = RectOf(bar->staticCaptureCubes.front().Get());
    // Found by object name. Build looks up the same name for the level menu, so renaming the
    // object in its builder would silently lose both references.
    if (bar)
        if (engine::GameObject* empty = bar->GetGameObject()->Find("BEmptyCaptureCube"))
            targets.emptyCapture = engine::RectTransform::Of(*empty);
    // The three upgrade buttons keep fixed places in goods: degree, then hunger, then talent.
    if (const MenuMonster* menu = game.menuMonster.Get()) {
        targets.goods[0] = RectOf(menu->btnUpDegree.Get());
        targets.goods[1] = RectOf(menu->btnUpHungerValue.Get());
        targets.goods[2] = RectOf(menu->btnUpTalent.Get());
    }
    if (const MenuHome* home = game.menuHome.Get()) targets.homeLandBtn = RectOf(home->bHomeLand.Get());
    targets.giftBagPanel = giftBag;
    return targets;
}
}  // namespace

AMenu* MainSceneCanvas::AddMenu(engine::GameObject& parent, std::string_view name)
{
    engine::GameObject* panel = parent.CreateChild(std::string(name));
    panel->AddComponent<engine::RectTransform>()->Stretch();
    panel->SetActive(false);
    return panel->AddComponent<AMenu>();
}

// Two objects make the label: a holder that carries the controller, and a child that carries the
// text and is switched on and off.
LevelNumController* MainSceneCanvas::AddLevelLabel(engine::GameObject& parent)
{
    engine::GameObject* holder = parent.CreateChild("LevelNumController");
    auto* rect = holder->AddComponent<engine::RectTransform>();
    // Both anchors sit at the middle of the top edge, so the position is an offset from that edge
    // and negative y goes down.
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->anchoredPosition = {0, -LabelTop};
    // With coinciding anchors the size delta is the full size. Centred 260 units down, a height of
    // 160 covers 180 to 340 units below the top edge.
    rect->sizeDelta = {900, 160};

    engine::GameObject* label = holder->CreateChild("levelNum");
    label->AddComponent<engine::RectTransform>()->Stretch();
    engine::Text* text = MenuWidgets::Write(*engine::RectTransform::Of(*label), "", 104, MenuWidgets::Gold,
                                            {0.25f, 0.12f, 0.02f, 0.95f});
    // Only the text is hidden. The holder stays active itself, so its controller is not switched
    // off along with the label.
    label->SetActive(false);

    auto* controller = holder->AddComponent<LevelNumController>();
    controller->levelNum = text;
    return controller;
}

// Expects parts.game to be set and its bonus data to be available, since both are used without a
// check.
engine::GameObject* MainSceneCanvas::Build(engine::Scene& scene, MainScene::Parts& parts, MenuArt& art,
                                           const std::vector<HomeMenuBuilder::Safari>& safaris,
                                           const RewardContent& rewards)
{
    engine::GameObject* root = scene.CreateGameObject("Canvas");
    // The root is inactive before it gets any component or child, and it is returned that way: the
    // caller decides when the canvas comes alive.
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>();
    parts.canvas = root->AddComponent<engine::Canvas>();

    MenuWidgets widgets(art);
    Game& game = *parts.game;

    // Built first because it lies under the other menus and because the egg manager below takes it
    // by reference.
    game.menuHome = HomeMenuBuilder::Build(*root, widgets, safaris);
    game.eggManager = VenueMenusBuilder::BuildEggManager(*root, *game.menuHome, widgets);
    game.menuGame = LevelMenuBuilder::BuildMenuGame(*root, widgets);
    game.menuExchange = VenueMenusBuilder::BuildMenuExchange(*root, widgets);
    // Takes the scene as well as the canvas, since the growth stage is a scene root and only its
    // panel belongs under this root.
    game.evolutionManager = EvolutionStageBuilder::Build(scene, *root, widgets);
    game.menuHomeLand = MenuHomeLandBuilder::Build(*root, widgets);

    // The collection panel and the slot bar, left inactive: Game activates the panel at start-up and
    // every new map displays the bar.
    const CaptureUiBuilder::Result ui = CaptureUiBuilder::Build(*root, widgets);
    // The panel is recorded twice: the scene keeps it in parts, and Game keeps the reference
    // through which a map resets its cube buttons.
    parts.menuAllCaptures = ui.menuAllCaptures;
    parts.monsterInventory = ui.monsterInventory;
    game.menuAllCaptures = ui.menuAllCaptures;
    // The back key closes them as their own buttons do: the collection shrinks, the let-go question
    // is declined.
    if (MenuAllCaptures* collection = ui.menuAllCaptures) {
        // The callback holds a Ref instead of a raw pointer and tests it when called, so a panel
        // that has been destroyed by then is left alone.
        engine::Ref<MenuAllCaptures> panel = collection;
        StackedPanel::Attach(*collection->GetGameObject(), [panel] {
            if (panel) panel->Shrink();
        });
        if (FreeCaptiveTips* tips = collection->freeCaptiveTips.Get()) {
            engine::Ref<FreeCaptiveTips> question = tips;
            StackedPanel::Attach(*tips->GetGameObject(), [question] {
                if (question) question->Hide();
            });
        }
    }

    // The store over the slot bar and the collection panel's buttons, which stay at home behind it.
    game.menuShop = MenuShopBuilder::Build(*root, widgets, rewards.store);

    // The monster menu opens from the slot bar and the collection panel, over both.
    CollectionMenuBuilder::Icons icons;
    // The upgrade icons come from the game's bonus data, so the monster menu shows the same
    // pictures as those bonuses do elsewhere.
    icons.berry = game.GetBonusData(BonusType::MonsterBerry).Icon;
    icons.food = game.GetBonusData(BonusType::LeafFood).Icon;
    icons.spring = game.GetBonusData(BonusType::ForestSprings).Icon;
    game.menuMonster = CollectionMenuBuilder::BuildMenuMonster(*root, widgets, icons);

    game.menuWin = LevelMenuBuilder::BuildMenuWin(*root, widgets);
    game.menuLose = LevelMenuBuilder::BuildMenuLose(*root, widgets);
    // The favor prompts follow a won or lost level: over its result menu.
    game.menuMonsterFavor = CollectionMenuBuilder::BuildMenuMonsterFavor(*root, widgets);

    game.menuDrawing = MenuDrawingBuilder::Build(*root, widgets);
    game.gashapon = GashaponBuilder::Build(*root, widgets, rewards.resources, rewards.gashapon);
    parts.signIn = SignInPanelBuilder::Build(*root, widgets, rewards.signInTable, rewards.signInTableName, rewards.signIn);
    parts.achievements = AchievementPanelBuilder::Build(*root, widgets, rewards.achievements);
    // Kept in a local because two later steps need it: the home menu's tile becomes its button,
    // and the tutorial receives it as a target.
    GiftBag* giftBag = GiftBagBuilder::Build(*root, widgets, rewards.giftBag);
    if (engine::GameObject* tile = game.menuHome->GetGameObject()->Find("GiftBagButton"))
        if (auto* button = tile->GetComponent<engine::Button>())
            game.menuHome->giftBagButton = GiftBagBuilder::BuildButton(widgets, *button, *giftBag, rewards.giftBag);

    // The targets are collected at this moment, so this call has to stay after the monster menu,
    // the slot bar and the gift bag are built. Moved up, it would find null references and leave
    // those targets out.
    parts.tutoManager = TutoUiBuilder::Build(*root, widgets, TutorialTargets(game, ui.monsterInventory, giftBag));

    game.menuFailCapture = LevelMenuBuilder::BuildMenuFailCapture(*root, widgets);
    game.menuConfirmBack = LevelMenuBuilder::BuildMenuConfirmBack(*root, widgets);

    // The level's empty-cube and extra-slot buttons, which the stadium's banner replaces.
    if (MenuGame* menuGame = game.menuGame.Get(); menuGame && ui.monsterInventory) {
        // Both buttons live in the slot bar's hierarchy, not in the level menu's, hence the search
        // from the bar. The level menu only keeps references to them.
        engine::GameObject* bar = ui.monsterInventory->GetGameObject();
        menuGame->gEmptyCapture = bar->Find("BEmptyCaptureCube");
        menuGame->gAddCapture = bar->Find("BtUnlockSlot");
    }

    // Created last so that it draws over every other child of the canvas.
    parts.levelNum = AddLevelLabel(*root);
    return root;
}

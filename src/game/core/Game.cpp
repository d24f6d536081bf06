/*
 * Switches the game between its screens and owns the objects that change with them. SetState
 * records the state, runs its entry actions, which hide the menus and display the one that belongs
 * to it, and then notifies the listeners. Entering Home also rebuilds the level through Reset, and
 * Playing goes on with that map, while HomeLand clears it and has its own map created. Services
 * such as the data manager are looked up at the point of use and tested for null, so a missing one
 * skips its step.
 */
#include "game/core/Game.h"

#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/capture/MenuMonster.h"
#include "game/capture/MenuMonsterFavor.h"
#include "game/channel/QvCanvas.h"
#include "game/core/AMenu.h"
#include "game/core/DataManager.h"
#include "game/core/ExhibitionStage.h"
#include "game/core/LevelNumController.h"
#include "game/core/Map.h"
#include "game/core/MenuConfirmBack.h"
#include "game/core/MenuFailCapture.h"
#include "game/core/MenuGame.h"
#include "game/core/MenuHome.h"
#include "game/core/MenuLose.h"
#include "game/core/MenuWin.h"
#include "game/data/ResourcesManager.h"
#include "game/evolution/EvolutionManager.h"
#include "game/evolution/ExhibitionMonster.h"
#include "game/homeland/HomeLand.h"
#include "game/homeland/MenuHomeLand.h"
#include "game/monsters/EggManager.h"
#include "game/monsters/MenuExchange.h"
#include "game/rewards/MenuDrawing.h"
#include "game/rewards/MenuShop.h"
#include "platform/game_utility/GameUtilityManager.h"

void Game::Awake()
{
    NVBehaviour::Awake();
    // The collection menu initialises on its first activation, although it is not shown yet.
    if (menuAllCaptures) menuAllCaptures->GetGameObject()->SetActive(true);
}

void Game::Start()
{
    // `_state` begins as None, so this passes the unchanged-state test in SetState and runs Home's
    // entry actions.
    SetState(States::Home);
    if (menuDrawing) menuDrawing->Init();
}

void Game::RemapRefs(const engine::RefRemap& remap)
{
    // The list covers every engine::Ref field of Game, so a new one needs its line here as well.
    remap(gashapon);
    remap(menuShop);
    remap(menuDrawing);
    remap(evolutionManager);
    remap(menuHomeLand);
    remap(menuMonster);
    remap(menuMonsterFavor);
    remap(menuHome);
    remap(menuGame);
    remap(menuLose);
    remap(menuWin);
    remap(menuExchange);
    remap(eggManager);
    remap(menuFailCapture);
    remap(menuConfirmBack);
    remap(menuAllCaptures);
    remap(showModelPoint);
    remap(map);
    remap(trash);
}

void Game::SetState(States value)
{
    if (value == _state) return;
    // Stored before the entry actions, so code that reads state() while they run already sees the
    // new value, and a nested call with the same state returns at once.
    _state = value;
    platform::GameUtilityManager* utility = nvManager();
    DataManager* data = dataManager();
    switch (value) {
    case States::Home:
        HideAllMenus();
        if (isFirstShowMiniVideo) {
            QvCanvas::ShowMiniVideo();
        } else {
            isFirstShowMiniVideo = true;  // not on the very first home screen after launch
        }
        if (menuHome) menuHome->Display();
        Reset();
        break;
    case States::Shop:
        HideAllMenus();
        if (menuShop) menuShop->Display();
        break;
    case States::Playing:
        if (utility)
            utility->ReportGameStart(data ? data->GetLevel() : DataManager::DEFAULT_LEVEL,
                                     menuAllCaptures ? static_cast<int>(menuAllCaptures->captureTeam.size()) : 0);
        HideAllMenus();
        if (menuGame) menuGame->Display();
        break;
    case States::Lose:
        if (utility) utility->ReportGameEnd(false, 0);
        HideAllMenus();
        if (menuLose) menuLose->Display();
        break;
    case States::SafariLose:
        if (utility) utility->ReportGameEnd(false, 0);
        HideAllMenus();
        if (menuLose) menuLose->DisplayMenuSafari();
        break;
    case States::Win:
        if (ResourcesManager* resources = resourcesManager()) resources->mapLast(nullptr);
        // Reported while the level is still the one just won; NextLevel moves it on below.
        if (utility) utility->ReportGameEnd(true, 0);
        // Before the win menu shows, so that it already reads the next level.
        if (data) data->NextLevel();
        HideAllMenus();
        if (menuWin) menuWin->Display();
        break;
    case States::Safari:
        HideAllMenus();
        if (menuHome) menuHome->ShowSafari();
        // Has to follow HideAllMenus, which hides the mini-video entry along with the menus.
        QvCanvas::ShowMiniVideo();
        break;
    case States::HomeLand:
        HideAllMenus();
        ResetTrash();  // this destroys the level map too
        if (HomeLand* land = homeLand()) land->CreateMap();
        if (menuHomeLand) menuHomeLand->Show();
        break;
    case States::None: break;
    }
    // Raised last, so listeners find the menus already switched and, for Home, the level already
    // rebuilt.
    onStateChange.Invoke(value);
}

const BonusData& Game::GetBonusData(BonusType type) const
{
    // Static, because the function returns a reference that has to outlive the call. A reference
    // to a found row, in contrast, holds only until `bonusData` is resized or replaced.
    static const BonusData none{};
    for (const BonusData& row : bonusData)
        if (row.BonusType == type) return row;
    return none;
}

int Game::GetBonusOwnCount(BonusType type) const
{
    DataManager* data = dataManager();
    switch (type) {
    case BonusType::MonsterBerry: return data ? data->GetMonsterFruit() : 0;
    case BonusType::ForestSprings: return data ? data->GetSpring() : 0;
    case BonusType::LeafFood: return data ? data->GetFood() : 0;
    default: engine::log::Error("未接入"); return 0;
    }
}

engine::GameObject* Game::ShowExhibitionMonster(int monsterId, bool isCry)
{
    const std::string path = "ExhibitionMonsters/Monster" + std::to_string(monsterId);
    engine::Resources* resources = GetScene()->GetContext().Get<engine::Resources>();
    const engine::GameObject* model = resources ? resources->Load(path) : nullptr;
    if (!model || !showModelPoint) {
        engine::log::Error("Game: no display model {}{}", path, showModelPoint ? "" : " (no ShowModelPoint)");
        return nullptr;
    }
    engine::GameObject* instance = GetScene()->Instantiate(*model, showModelPoint.Get());
    engine::Transform& transform = instance->GetTransform();
    transform.SetLocalPosition({0, 0, 0});
    // The w component comes first, so this is the identity rotation.
    transform.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    ExhibitionMonster* exhibition = instance->GetComponent<ExhibitionMonster>();
    // One ratio serves all three axes: 0.8 gives (0.8, 0.8, 0.8). A model without an
    // ExhibitionMonster keeps scale 1.
    transform.SetLocalScale(engine::Vector3(exhibition ? exhibition->scaleRatio : 1.0f));
    if (isCry && exhibition) exhibition->Cry();
    // The stage camera draws a single layer, so a model left on its template's layer would be
    // missing from the picture.
    ExhibitionStage::PutOnStage(*instance);
    // Comes last, so a model whose template is stored inactive appears already placed, scaled and
    // on the right layer.
    instance->SetActive(true);
    return instance;
}

void Game::Reset()
{
    ResetTrash();
    // The level's map is the resource manager's choice, kept until a won or skipped level clears it.
    ResourcesManager* resources = resourcesManager();
    const Map* chosen = resources ? resources->GetMap() : nullptr;
    // `chosen` serves as the template; the level plays on a copy made below, which is what `map`
    // refers to.
    const engine::GameObject* mapTemplate = chosen ? chosen->GetGameObject() : nullptr;
    if (!mapTemplate) {
        engine::log::Error("Game: no map to build for level {}", dataManager() ? dataManager()->GetLevel() : 0);
        // By now the trash is renewed and the old map is on its way out, but no new map takes its
        // place.
        return;
    }
    engine::GameObject* instance = GetScene()->Instantiate(*mapTemplate, GetGameObject());
    map = instance->GetComponent<Map>();
    if (!map) engine::log::Error("Game: the map template {} has no Map", mapTemplate->GetName());
}

void Game::ResetTrash()
{
    if (trash) GetScene()->DestroyImmediate(trash.Get());
    // The outgoing map lives on until the end of the frame, so during Reset it stands beside its
    // successor. Use `map` to reach the current one rather than searching the children.
    if (map) GetScene()->Destroy(map->GetGameObject());
    // Created straight away, so level-time objects have a parent as soon as this call returns.
    trash = GetGameObject()->CreateChild("Trash");
}

void Game::HideAllMenus()
{
    // The list leaves out menuDrawing, menuMonster, menuMonsterFavor, menuFailCapture,
    // menuConfirmBack and gashapon, so a state change does not hide those here. A new top-level
    // menu must be added to be hidden on each switch.
    const std::initializer_list<engine::Ref<AMenu>> menus = {menuHome, menuShop,     menuGame,     menuLose,
                                                             menuWin,  menuExchange, menuHomeLand, menuAllCaptures};
    for (const engine::Ref<AMenu>& menu : menus)
        if (menu) menu->Hide();
    if (LevelNumController* label = LevelNumController::Instance()) label->Hide();
    QvCanvas::HideNative();
    QvCanvas::HideMiniVideo();
}

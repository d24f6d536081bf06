/*
 * Drives the game from debug buttons by calling the objects that normal play uses. Awake ties each
 * assigned button to a handler, and the handlers look up the managers they need at the moment of
 * the press. Most of them first check that those exist and that the game is in a fitting state,
 * and otherwise do nothing or show a toast. The number field feeds AddMonster and SetLevel through
 * TypedNumber, whose -1 both refuse.
 */
#include "game/core/CheatPanel.h"

#include "engine/core/GameObject.h"
#include <charconv>

#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/channel/GameBridge.h"
#include "game/channel/QvCanvas.h"
#include "game/core/DataManager.h"
#include "game/core/MenuHome.h"
#include "game/data/ResourcesManager.h"
#include "game/capture/CaptureManager.h"
#include "game/channel/AndroidManager.h"
#include "game/core/Character.h"
#include "game/core/Game.h"
#include "game/core/Map.h"
#include "game/core/MenuFailCapture.h"
#include "game/core/Player.h"
#include "game/core/Step.h"
#include "game/core/Steps.h"
#include "game/monsters/CaptureCube.h"
#include "game/monsters/Monster.h"

void CheatPanel::Awake()
{
    NVBehaviour::Awake();
    if (bWin) bWin->onClick.AddListener(this, [this] { Win(); });
    if (bLose) bLose->onClick.AddListener(this, [this] { Lose(); });
    if (bFailCapture) bFailCapture->onClick.AddListener(this, [this] { FailCapture(); });
    if (bAddMonster) bAddMonster->onClick.AddListener(this, [this] { AddMonster(TypedNumber()); });
    if (bAddGoods) bAddGoods->onClick.AddListener(this, [this] { AddGoods(); });
    if (bSetLevel) bSetLevel->onClick.AddListener(this, [this] { SetLevel(TypedNumber()); });
    if (bClockHour) bClockHour->onClick.AddListener(this, [this] { ClockHour(); });
}

int CheatPanel::TypedNumber() const
{
    if (!inputNumber) return -1;
    const std::string& text = inputNumber->GetText();
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12" gives 12, while "12a", " 12", "+12" and an empty field
    // give -1, as does a number too large for an int.
    return error == std::errc{} && end == text.data() + text.size() ? value : -1;
}

void CheatPanel::AddMonster(int monsterId)
{
    // Granted as a reward would be: the collection and the slot bar learn of it.
    const ResourcesManager* resources = resourcesManager();
    GameBridge* bridge = GameBridge::Ins.Get();
    // The sign is tested before the lookup, so the -1 of an unreadable field never reaches
    // GetMonster.
    if (!bridge || !resources || monsterId < 0 || !resources->GetMonster(monsterId)) {
        QvCanvas::ShowTips("没有这个精灵");
        return;
    }
    bridge->AddMonster(monsterId);
}

void CheatPanel::AddGoods()
{
    DataManager* data = dataManager();
    if (!data) return;
    data->AddFood(GoodsCount);
    data->AddMonsterFruit(GoodsCount);
    data->AddSpring(GoodsCount);
}

void CheatPanel::SetLevel(int level)
{
    DataManager* data = dataManager();
    Game* g = game();
    if (!data || !g || level < 1) {
        QvCanvas::ShowTips("关卡从1开始");
        return;
    }
    data->SetLevel(level);
    // Outside the home screen only the stored number changes, and the running map is left alone.
    if (g->state() == GameStates::Home) {
        // The remembered map is dropped first, so that the map chosen next belongs to the new
        // level.
        if (ResourcesManager* resources = resourcesManager()) resources->mapLast(nullptr);
        g->Reset();
        if (g->menuHome) g->menuHome->Display();
    }
}

void CheatPanel::ClockHour()
{
    // The clock advances in seconds, 3600 to the hour.
    if (auto* clock = GetScene()->GetContext().Get<engine::Clock>()) clock->Advance(3600);
}

void CheatPanel::OnEnable()
{
    NVBehaviour::OnEnable();
    const ulm::AndroidManager* android = ulm::AndroidManager::Instance();
    // Without an AndroidManager the package counts as an ordinary one and the row stays hidden.
    const bool cheat = android && android->PcgMode() == ulm::PackageMode::cheat;
    // The children are switched rather than this object, which must stay active for OnEnable to
    // have its effect.
    for (const auto& child : GetGameObject()->GetChildren()) child->SetActive(cheat);
}

void CheatPanel::Win()
{
    const Game* g = game();
    // The state is tested first, so a press outside play cannot end a level that is not running.
    if (g && g->state() == GameStates::Playing && g->map && g->map->steps) g->map->steps->LevelWin();
}

void CheatPanel::Lose()
{
    const Game* g = game();
    if (g && g->state() == GameStates::Playing)
        if (Player* p = player()) p->Lose();
}

void CheatPanel::FailCapture()
{
    const Game* g = game();
    Player* p = player();
    if (!g || g->state() != GameStates::Playing || !g->map || !p || !p->character) return;
    auto* cube = dynamic_cast<CaptureCube*>(p->character->throwable.Get());
    const CaptureManager* captures = captureManager();
    const std::shared_ptr<Capture> slot = captures ? captures->CurCapture : nullptr;
    const std::vector<Monster*> monsters = g->map->GetStepMonsters();
    // Every condition is settled before the dialog opens: a cube in hand, a current slot that is
    // still empty, and at least one monster on the step.
    if (!cube || !slot || slot->HasMonster() || monsters.empty()) return;
    // The answer arrives later, when the cube or the monster may have been destroyed, so the
    // callback holds Refs instead of raw pointers.
    engine::Ref<CaptureCube> self = cube;
    engine::Ref<Monster> target = monsters.front();
    engine::Ref<engine::GameObject> origin = monsters.front()->GetGameObject();
    // A declined capture reads the position when the dialog closes, so the cross appears where the
    // monster stands then.
    auto onClose = [self, target, origin](bool forced) {
        if (!self) return;
        if (forced)
            self->Capture(target.Get());
        else if (origin)
            self->CantCapture(origin->GetTransform().GetPosition(), origin.Get());
    };
    // Without the dialog nothing is shown and the callback is dropped, leaving the cube in hand.
    if (Game* g = game(); g && g->menuFailCapture)
        g->menuFailCapture->Show(slot->Id, monsters.front()->monsterCustomization.name, onClose);
}

void CheatPanel::RemapRefs(const engine::RefRemap& remap)
{
    // Every Ref field of the panel is listed here; a newly added one belongs in this list too.
    remap(bWin);
    remap(bLose);
    remap(bFailCapture);
    remap(inputNumber);
    remap(bAddMonster);
    remap(bAddGoods);
    remap(bSetLevel);
    remap(bClockHour);
}

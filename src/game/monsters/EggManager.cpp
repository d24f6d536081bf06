/*
 * Drives the egg through its saved state frame by frame and stages the hatching. UpdateEgg moves
 * Incubating to Ready, and DisplayEgg moves Ready to Announced and hooks up the tap; Hatch then
 * opens the scene, creates the Egg and clears the state. From there the Egg leads: its Explode
 * calls Reset, whose delayed callback closes the scene. The state goes through DataManager, while
 * the gauge and the timer text are worked out from _timer, which is not saved.
 */
#include "game/monsters/EggManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/capture/MonsterInventory.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/Map.h"
#include "game/core/MenuHome.h"
#include "game/core/Player.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/Egg.h"

namespace {
engine::TweenManager* Tweens(const engine::Component& owner)
{
    return owner.GetScene()->GetContext().Get<engine::TweenManager>();
}
}  // namespace

std::string EggManager::TimerText(float remaining)
{
    if (remaining <= 0) return {};
    // The fraction is cut off: 247.9 gives 4:07, and 0.5 gives 0:00, not the empty text.
    const int whole = static_cast<int>(remaining);
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

void EggManager::Awake()
{
    AMenu::Awake();
    _timer = Now();
    // DisplayEgg sets up the wiggle and the tap only for a Ready egg, and neither outlives the
    // program, so a saved Announced has to pass through Ready again.
    if (GetState() == Announced) SetState(Ready);
}

void EggManager::RemapRefs(const engine::RefRemap& remap)
{
    remap(eggFill);
    remap(timerEgg);
    remap(bEgg);
    remap(egg);
    remap(eggclosion);
    remap(cameraPivot);
    remap(eggMonster);
}

double EggManager::Now() const
{
    return GetTime().GetTime();
}

int EggManager::GetState() const
{
    const DataManager* data = dataManager();
    const int state = data ? data->GetInt(StateKey, NoEgg) : NoEgg;
    if (state >= NoEgg && state <= Announced) return state;
    // The state is read every frame, so without the flag one bad value would fill the log.
    if (!_badStateLogged) {
        _badStateLogged = true;
        engine::log::Warn("saved egg state {} is not one of 0 to 3; read as no egg", state);
    }
    return NoEgg;
}

void EggManager::SetState(int state)
{
    if (DataManager* data = dataManager()) data->SetInt(StateKey, state);
}

void EggManager::UpdateEgg()
{
    // Checked before DisplayEgg, so an egg that has just ripened is announced in the same frame.
    if (GetState() == Incubating && Now() - _timer > MAX_LIFE) SetState(Ready);
    TextTimer();
    DisplayEgg();
}

void EggManager::TextTimer()
{
    if (timerEgg) timerEgg->SetText(TimerText(static_cast<float>(MAX_LIFE - (Now() - _timer))));
}

void EggManager::DisplayEgg()
{
    const int state = GetState();
    if (eggFill) eggFill->fillAmount = 0;
    if (bEgg) bEgg->GetGameObject()->SetActive(state > NoEgg);
    // Leaves the gauge of an announced egg at 0, even when the clock has started again since.
    if (state == Announced) return;
    // After 75 of the 300 s this gives 0.75; the min keeps it from falling below 0 once the time
    // is over.
    if (eggFill) eggFill->fillAmount = 1 - std::min(1.0f, static_cast<float>((Now() - _timer) / MAX_LIFE));
    if (state != Ready) return;
    // Set before the wiggle starts, so later frames return above and the endless tween and the
    // listener are set up once per announcement.
    SetState(Announced);
    if (egg)
        if (engine::TweenManager* tweens = Tweens(*this))
            tweens->LocalRotate(egg->GetTransform(), {0, 0, WiggleDegrees}, WiggleSeconds)
                .SetEase(engine::Ease::InOutSine)
                .SetLoops(-1, engine::LoopType::Yoyo);
    if (bEgg) {
        // Clears what an earlier announcement may have left, so that one tap calls Hatch once.
        bEgg->onClick.RemoveAllListeners();
        bEgg->onClick.AddListener(this, [this] { Hatch(); });
    }
}

void EggManager::Hatch()
{
    const Game* g = game();
    // A tap in any other game state is ignored and leaves the egg and its listener in place for a
    // later one.
    if (!g || g->state() != GameStates::Home) return;
    DisplayEgglosion(true);
    if (bEgg) {
        bEgg->GetGameObject()->SetActive(false);
        bEgg->onClick.RemoveAllListeners();
    }
    // With NoEgg saved, DisplayEgg keeps the button hidden; left at Announced, it would show the
    // button again on the next frame.
    SetState(NoEgg);
}

void EggManager::DisplayEgglosion(bool mode)
{
    if (eggclosion) eggclosion->SetActive(mode);
    if (const Game* g = game(); g && g->map) g->map->GetGameObject()->SetActive(!mode);
    if (!mode) {
        Hide();
        return;
    }
    Display();
    const ResourcesManager* resources = resourcesManager();
    const engine::GameObject* prefab = resources ? resources->GetPrefab("Egg") : nullptr;
    if (!prefab) {
        engine::log::Error("EggManager: no \"Egg\" prefab; the hatching scene has no egg");
        return;
    }
    // The egg stands at the centre of the hatching scene, where its camera looks.
    engine::GameObject* holder = eggclosion ? eggclosion.Get() : GetGameObject();
    engine::GameObject* created = GetScene()->Instantiate(*prefab, holder->GetTransform().GetPosition(),
                                                          engine::Quaternion(1, 0, 0, 0), holder);
    eggMonster = created->GetComponent<Egg>();
    if (eggMonster) eggMonster->Open();
}

void EggManager::Display()
{
    if (Game* g = game()) g->HideAllMenus();
    if (const Player* p = player(); p && p->monsterInventory) p->monsterInventory->Hide();
    engine::GameObject* pivot = cameraPivot.Get();
    engine::TweenManager* tweens = Tweens(*this);
    if (!pivot || !tweens) return;
    // A sweep still running from before would turn the pivot away from the start pose set below.
    tweens->KillAll(*pivot);
    pivot->GetTransform().SetLocalPosition({0, 0, 0});
    pivot->GetTransform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    engine::Tween sweep =
        tweens->Rotate(pivot->GetTransform(), {0, 360, 0}, SweepSeconds, engine::RotateMode::WorldAxisAdd)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
    // The sweep loops without end, so something has to kill it; Hide does so too if the scene
    // closes earlier.
    InvokeCallback(SweepStop, [sweep] { sweep.Kill(); });
}

void EggManager::Hide()
{
    if (engine::GameObject* pivot = cameraPivot.Get())
        if (engine::TweenManager* tweens = Tweens(*this)) tweens->KillAll(*pivot);
    const Game* g = game();
    if (g && g->menuHome) g->menuHome->Display();
    if (const Player* p = player(); p && p->monsterInventory) p->monsterInventory->Display();
}

void EggManager::ResetTimer()
{
    if (egg) {
        // The wiggle never ends by itself and would overwrite the rest tilt if it were not killed
        // first.
        if (engine::TweenManager* tweens = Tweens(*this)) tweens->KillAll(*egg->GetGameObject(), true);
        egg->GetTransform().SetLocalEulerAngles({0, 0, RestDegrees});
    }
    _timer = Now();
}

void EggManager::Reset()
{
    ResetTimer();
    SetState(NoEgg);
    // The state is cleared at once, but the scene stays up for CloseDelay, the same 3 s the Egg
    // gives its monster.
    InvokeCallback(CloseDelay, [this] { DisplayEgglosion(false); });
}

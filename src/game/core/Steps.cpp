/*
 * Polls the current step each frame and moves the level forward once it is empty. _actualStep
 * advances at once, while _step, which step() returns, follows when the delayed NextStep runs, so
 * the two differ during the delay. Entering Playing wakes the monsters of _step. The last step
 * leads to a delayed win instead of a jump.
 */
#include "game/core/Steps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game/core/Game.h"
#include "game/core/Map.h"
#include "game/core/Player.h"
#include "game/core/Step.h"
#include "platform/game_utility/GameUtilityManager.h"

void Steps::Awake()
{
    NVBehaviour::Awake();
    if (Game* g = game()) g->onStateChange.AddListener(this, [this](GameStates state) { OnGameStateChanged(state); });
    _step = StepAt(_actualStep);
}

Step* Steps::StepAt(int index) const
{
    const engine::GameObject* self = GetGameObject();
    // Null past either end is how Update recognises the last step: with 3 children, StepAt(3) is
    // null.
    if (index < 0 || static_cast<std::size_t>(index) >= self->GetChildCount()) return nullptr;
    return self->GetChild(static_cast<std::size_t>(index))->GetComponent<Step>();
}

void Steps::OnGameStateChanged(GameStates state)
{
    if (state != GameStates::Playing) return;
    if (Step* current = step()) current->ActivateMonsters();
}

void Steps::Update()
{
    const Step* current = StepAt(_actualStep);
    if (!current || current->HasEnemiesLeft()) return;
    if (StepAt(_actualStep + 1)) {
        // A step cleared outside Playing still advances.
        ++_actualStep;
        // The index has already moved, so the following frames test the next step and do not
        // schedule this jump again.
        InvokeCallback(StepDelay, [this] { NextStep(); });
        return;
    }
    const Game* g = game();
    // Update comes back here every frame once the last step is empty; the flag lets just the first
    // pass schedule the win.
    if (!_winActivation && g && g->state() == GameStates::Playing) {
        _winActivation = true;
        InvokeCallback(StepDelay, [this] {
            // A level lost in the meantime (a blow already flying when the last enemy fell) stays
            // lost: the win waits for Playing and is not declared over a Lose.
            if (const Game* now = game(); !now || now->state() != GameStates::Playing) return;
            LevelWin();
            if (Player* p = player()) p->ShowMonsterFavor();
        });
    }
}

void Steps::NextStep()
{
    _step = StepAt(_actualStep);
    Step* next = _step.Get();
    if (!next) return;
    Player* p = player();
    auto* tweens = GetScene()->GetContext().Get<engine::TweenManager>();
    const engine::GameObject* landing = next->GetLandingPoint();
    if (p && tweens && landing) {
        // The Ref lets the end of the tween notice that the step was destroyed during the jump.
        engine::Ref<Step> landed(next);
        tweens->Jump(p->GetTransform(), landing->GetTransform().GetPosition(), next->jumpPower, 1, next->jumpDuration)
            .OnComplete([landed] {
                if (landed) landed->ActivateMonsters();
            });
    } else {
        // Without a player, a tween manager or a landing point there is no landing to wait for.
        next->ActivateMonsters();
    }
    // The allies come back while the jump starts.
    if (Game* g = game(); g && g->map) g->map->RetrieveAllMonsters();
}

void Steps::LevelWin()
{
    if (Game* g = game()) g->SetState(GameStates::Win);
    if (platform::GameUtilityManager* utility = nvManager()) utility->PlaySound("Win");
}

void Steps::SafariLose()
{
    if (Game* g = game()) g->SetState(GameStates::SafariLose);
    if (platform::GameUtilityManager* utility = nvManager()) utility->PlaySound("Lose");
}

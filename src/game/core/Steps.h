#pragma once

#include "engine/core/Ref.h"
#include "game/core/GameStates.h"
#include "game/core/NVBehaviour.h"

class Step;

// Drives a level's progress. Each child is one Step, in play order. When the current step is
// emptied the player jumps to the next one 1.5 s later (recalling the allies as the jump starts;
// the next step's monsters wake when it lands); emptying the last one wins 1.5 s later, but only
// while Playing. Entering Playing wakes the current step's monsters.
//
// Lifecycle: Awake subscribes to Game.onStateChange (never unsubscribing: the event skips a
// destroyed listener) and takes the first step; Update checks the current step every frame.
class Steps : public NVBehaviour {
    ENGINE_COMPONENT(Steps)
public:
    static constexpr float StepDelay = 1.5f;  // seconds of game time after a step is emptied

    Step* step() const { return _step.Get(); }
    int GetActualStep() const { return _actualStep; }
    bool IsWinActivated() const { return _winActivation; }

    // The player jumps onto the current step; the allies are recalled as the jump starts and the
    // step's monsters wake when it lands.
    void NextStep();
    void LevelWin();
    void SafariLose();

    void RemapRefs(const engine::RefRemap& remap) override { remap(_step); }

protected:
    void Awake() override;
    void Update() override;

private:
    void OnGameStateChanged(GameStates state);
    Step* StepAt(int index) const;

    engine::Ref<Step> _step;
    int _actualStep = 0;
    bool _winActivation = false;
};

#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/core/AMenu.h"
#include "game/core/MenuActionGate.h"

class BSafari;

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class GiftBagButton;

// The hub shown in the state Home, with the next level's map already built behind it: play, the
// settings, the store, the sign-in, the achievements, the codex, the home land, the gashapon and the
// safari list. Entries unlock by level (L = DataManager.GetLevel()): the codex, store (while its
// "box_rnpt" video is ready), achievements, sign-in (until every day is claimed), gashapon and the
// safari area from level 2; the home land from level 5; the gift bag from level 3 within its dates.
// It also starts the first tutorials, opens the daily sign-in by itself at most once per run, and
// grants the free capture slots promised at the levels of UnlockCaptureLevel.
//
// Display(), in order: shows the menu; the safari area when L > 1 (with its list, which a safari
// chosen earlier in the run hid); clears the pending selections of
// the collection and the slot bar and deselects the empty cube; the level label; the entries'
// visibility; the gift-bag button; each safari button re-checks its lock; the free-slot hint ("第{0}关"
// with the next level of UnlockCaptureLevel, hidden once all were granted); the tutorial (one frame
// later: "MonsterCapture" once a monster is owned; the home land's step, from level 5, is started by
// the tutorial and hands back tutoHomeLandInvoke, which bHomeLand runs once); the delayed sign-in
// (once the launch splash has finished and 0.1 s of game time later: if L > 1, no tutorial runs, the
// panel has not opened by itself in this run and the player has not signed in today); the sign-in
// dot while the player has not signed in today.
// Hide(): hides the menu and the gift-bag button. ShowSafari() (state Safari): shows the menu without
// that refresh; on a safari map the label shows the safari's name; the store only while its video is
// ready.
// FreeUnlockCapture(): called by DataManager.NextLevel before the level grows. With g free slots
// already granted, when g is below the length of UnlockCaptureLevel and the level just finished is
// at least UnlockCaptureLevel[g]: one new empty slot (CaptureManager.AddCapture), announced
// (BtUnlockSlot.AddEmptyCaptureHandler) and counted (DataManager.FreeUnlockEmptyCaptureLevel). At
// most one slot per finished level.
//
// Button presses go through one gate: one action per frame, none while a channel overlay is open.
//
// Lifecycle: Awake (first display) wires the buttons, listens to the achievements' state
// (AchivementController.ItemsStateChange) and the sign-in's claims (SignInController.ClickHandler)
// and sets the achievement dot. The sign-in routine dies when the menu
// hides; hasShowSignIn lasts for the run.
class MenuHome : public AMenu {
    ENGINE_COMPONENT(MenuHome)
public:
    static constexpr float SignInDelay = 0.1f;  // seconds of game time after the splash

    engine::Ref<engine::Button> bPlay;
    engine::Ref<engine::Button> bSetting;
    engine::Ref<engine::Button> bShop;
    engine::Ref<engine::Button> bSignIn;
    engine::Ref<engine::Button> bAchivement;
    engine::Ref<engine::Button> bDraw;  // the codex
    engine::Ref<engine::Button> bHomeLand;
    engine::Ref<engine::Button> bGashapon;
    engine::Ref<engine::GameObject> tSafaris;   // the container of the safari buttons
    engine::Ref<engine::GameObject> allSafari;  // the safari area
    engine::Ref<engine::GameObject> signInRedDot;
    engine::Ref<engine::GameObject> achivementRedDot;
    engine::Ref<GiftBagButton> giftBagButton;
    std::vector<engine::Ref<BSafari>> bSafaris;  // the safari buttons
    engine::Ref<engine::GameObject> objFreeCapture;
    engine::Ref<engine::Text> tFreeCaptureText;
    // Levels that grant a free capture slot, increasing: the k-th grants the (k+1)-th free slot.
    std::vector<int> UnlockCaptureLevel;
    std::function<void()> tutoInvoke;          // handed back by the tutorial; run by the first cube press
    std::function<void()> tutoHomeLandInvoke;  // handed back by the tutorial; run by bHomeLand
    bool hasShowSignIn = false;                // the sign-in panel opened by itself in this run

    void Display() override;
    void Hide() override;
    void ShowSafari();
    void FreeUnlockCapture();
    void SetAchivementState(bool active);
    void CheckShowGiftBagBtn();

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;

private:
    // Wires a button to an action behind the gate.
    void OnPress(const engine::Ref<engine::Button>& button, std::function<void()> action);
    void RefreshEntries(int level);
    void RefreshFreeCaptureHint();
    void Tuto();
    engine::Routine DelayShowSignIn();
    void OnSignIn();
    static bool SignedInToday();
    // No sign-in controller counts as finished: there is nothing to sign.
    static bool SignInFinished();
    void GoHomeLand();

    MenuActionGate _gate;
    engine::RoutineHandle _signInRoutine;
};

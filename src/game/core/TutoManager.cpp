/*
 * Runs tutorial steps that lay a mask over one control and show a pointer on it. Highlight starts
 * a step and records the game state and the awaited control; the step methods then hand their
 * caller an Action that, when run, advances or finishes the step. Update interrupts a step if the
 * game state changes or the control leaves the screen. Stop clears the mask and the hints but
 * leaves a running capture phase alive, which EndCapture ends.
 */
#include "game/core/TutoManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/GuideMask.h"
#include "game/core/AMenu.h"
#include "game/monsters/CaptureCube.h"
#include "game/rewards/SignInController.h"

namespace {
constexpr float BobHeight = 24.0f;  // canvas units the pointer hint moves up and down
constexpr float BobSpeed = 6.0f;    // radians a second

void SetShown(engine::GameObject* object, bool shown)
{
    if (object) object->SetActive(shown);
}

// Puts `hint` (a child of a full-screen holder) over the centre of `target` as last laid out.
void PlaceOn(engine::GameObject* hint, const engine::RectTransform* target, float lift)
{
    if (!hint || !target || !target->IsLaidOut()) return;
    engine::RectTransform* rt = engine::RectTransform::Of(*hint);
    const engine::GameObject* parent = hint->GetParent();
    const engine::RectTransform* holder = parent ? engine::RectTransform::Of(*parent) : nullptr;
    if (!rt || !holder) return;
    const engine::Vector2 centre = holder->ScreenToLocal(target->GetScreenRect().Center());
    // With both anchors at the holder's (0, 0) corner, the position counts from there, so the
    // rect's minimum is subtracted. A local centre of (0, 100) in a holder whose minimum is (-500,
    // -900) gives (500, 1000), plus the lift.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->anchoredPosition = centre - holder->GetRect().Min() + engine::Vector2{0, lift};
}
}  // namespace

bool TutoManager::Running()
{
    // HasInstance is asked first because Instance() would create the manager for a mere query.
    const TutoManager* tutorial = HasInstance() ? Instance() : nullptr;
    return tutorial && tutorial->IsTutoing;
}

void TutoManager::Init()
{
    if (guideMask) guideMask->Init();
    SetEnabled(false);
}

bool TutoManager::Highlight(const std::string& step, engine::RectTransform* target, engine::GameObject* pointer,
                            const std::string& text)
{
    // SetTuto is called here just as for a finished step, and the callers return on false without
    // setting their action.
    if (!target || !guideMask) {
        engine::log::Warn("TutoManager: no control to highlight for \"{}\"; the step is skipped", step);
        if (DataManager* data = dataManager()) data->SetTuto(step);
        Stop();
        return false;
    }
    IsTutoing = true;
    const Game* g = game();
    // Update compares the game with this state and interrupts the step as soon as they differ.
    _stepState = g ? g->state() : GameStates::None;
    guideMask->Play(target);
    if (txtTips) {
        txtTips->SetText(text);
        txtTips->GetGameObject()->SetActive(!text.empty());
    }
    SetShown(pointer, true);
    _pointer = pointer;
    _awaited = target;
    // A control that is not active yet is tolerated: Update treats an inactive control as gone
    // only after it has been seen active.
    _awaitedSeen = target->GetGameObject()->IsActiveInHierarchy();
    PlaceOn(pointer, target, 0);
    SetEnabled(true);
    return true;
}

void TutoManager::FirstSelect(Action& action)
{
    if (!Highlight("FirstGame", emptyCapture.Get(), tutoCapture.Get(), "点击选择空白精灵舱")) return;
    // The action may outlive the manager, so it holds a Ref and tests it before use.
    engine::Ref<TutoManager> self = this;
    action = [self] {
        if (!self) return;
        self->Stop();
        self->FirstCapture();
    };
}

void TutoManager::FirstCapture()
{
    IsTutoing = true;
    _capturing = true;
    // Set in advance rather than read from the game: if the game is in another state at the next
    // Update, the capture phase is interrupted there.
    _stepState = GameStates::Playing;
    SetEnabled(true);
    SetShown(tutoGameCapture.Get(), true);
    // A nonzero handle means the listener is already added, so a repeated call does not subscribe
    // twice.
    if (!_captureListener)
        _captureListener = CaptureCube::CaptureInvoke.AddListener(this, [this](Monster* monster) { CaptureSucc(monster); });
}

void TutoManager::EndCapture()
{
    if (_captureListener) CaptureCube::CaptureInvoke.RemoveListener(_captureListener);
    _captureListener = 0;
    _capturing = false;
    SetShown(tutoGameCapture.Get(), false);
}

void TutoManager::CaptureSucc(Monster*)
{
    // EndCapture goes first because Stop copies _capturing into IsTutoing and the enabled flag;
    // the other way round the tutorial would stay on.
    EndCapture();
    Stop();
    if (DataManager* data = dataManager()) data->SetTuto("FirstGame");
}

void TutoManager::MonsterCapture(Action& action)
{
    if (!Highlight("MonsterCapture", monsterCapture.Get(), tutoCapture.Get(), "点击头像了解精灵详细情况")) return;
    engine::Ref<TutoManager> self = this;
    action = [self] {
        if (!self) return;
        SetShown(self->tutoCapture.Get(), false);
        self->tutoGoodsIndex = 0;
        engine::Ref<TutoManager> owner = self;
        self->TutoGoodsInvoke = [owner] {
            if (owner) owner->TutoGoods();
        };
        self->TutoGoods();
        if (DataManager* data = self->dataManager()) data->SetTuto("MonsterCapture");
    };
}

void TutoManager::TutoGoods()
{
    // The index runs 0, 1, 2, and each call hides the previous tip and highlights the next
    // control. The third call leaves it at 3, so the fourth ends the tour.
    if (tutoGoodsIndex > 2) {
        Stop();
        return;
    }
    const auto index = static_cast<std::size_t>(tutoGoodsIndex);
    if (guideMask) guideMask->Close();
    if (tutoGoodsIndex > 0) SetShown(goodsTips[index - 1].Get(), false);
    if (!Highlight("MonsterCapture", goodsRect[index].Get(), tutoGoods.Get(), "")) return;
    SetShown(goodsTips[index].Get(), true);
    ++tutoGoodsIndex;
}

void TutoManager::TutoHomeLand(Action& action)
{
    if (!Highlight("HomeLand", homeLandBtn.Get(), tutoHomeLand.Get(), "点击进入家园，派精灵去打工")) return;
    // The panels that may have opened over the home screen first.
    if (giftBagPanel && giftBagPanel->GetGameObject()->IsActiveInHierarchy()) giftBagPanel->Hide();
    if (SignInController* signIn = SignInController::HasInstance() ? SignInController::Instance() : nullptr; signIn && signIn->IsShown())
        signIn->Hide();
    engine::Ref<TutoManager> self = this;
    action = [self] {
        if (!self) return;
        self->Stop();
        if (DataManager* data = self->dataManager()) data->SetTuto("HomeLand");
    };
}

void TutoManager::Stop()
{
    if (guideMask) guideMask->Close();
    for (const engine::Ref<engine::GameObject>& hint : {tutoCapture, tutoGoods, tutoHomeLand}) SetShown(hint.Get(), false);
    for (const engine::Ref<engine::GameObject>& tip : goodsTips) SetShown(tip.Get(), false);
    if (txtTips) txtTips->GetGameObject()->SetActive(false);
    _awaited = nullptr;
    _pointer = nullptr;
    _awaitedSeen = false;
    // Outside a capture both go off; during one they stay on, so that Update keeps watching the
    // game state.
    IsTutoing = _capturing;
    SetEnabled(_capturing);
}

void TutoManager::Update()
{
    const Game* g = game();
    if (g && g->state() != _stepState) {
        engine::log::Info("TutoManager: the game left the step's screen; the step is interrupted");
        EndCapture();
        Stop();
        return;
    }
    engine::RectTransform* awaited = _awaited.Get();
    // The capture phase has no awaited control, yet updates continue for the state check above.
    if (!awaited) {
        if (!_capturing) SetEnabled(false);
        return;
    }
    const bool onScreen = awaited->GetGameObject()->IsActiveInHierarchy();
    if (onScreen) {
        _awaitedSeen = true;
    } else if (_awaitedSeen) {
        // Its menu closed under the mask: never leave the player behind a mask with no way through.
        engine::log::Info("TutoManager: the highlighted control left the screen; the step is interrupted");
        Stop();
        return;
    }
    // Unscaled time keeps the pointer moving while the game's time scale is zero.
    _bob += GetTime().GetUnscaledDeltaTime() * BobSpeed;
    // The sine's range of -1 to 1 becomes a lift of 0 to 24, with 12 at _bob = 0, so the pointer
    // does not sink below the control's centre. Placing it again each frame also follows a control
    // that moves.
    PlaceOn(_pointer.Get(), awaited, BobHeight * 0.5f * (1 + std::sin(_bob)));
}

void TutoManager::OnDestroyNotQuitting()
{
    EndCapture();
    // Self is cleared just when it is this manager's mask, so another mask registered there stays.
    if (GuideMask::Self.Get() == guideMask.Get()) GuideMask::Self = nullptr;
}

void TutoManager::RemapRefs(const engine::RefRemap& remap)
{
    remap(guideMask);
    remap(monsterCapture);
    for (engine::Ref<engine::RectTransform>& rect : goodsRect) remap(rect);
    remap(homeLandBtn);
    remap(tutoCapture);
    remap(tutoGameCapture);
    remap(tutoGoods);
    for (engine::Ref<engine::GameObject>& tip : goodsTips) remap(tip);
    remap(tutoHomeLand);
    remap(txtTips);
    remap(giftBagPanel);
    remap(_awaited);
    remap(_pointer);
}

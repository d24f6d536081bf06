/*
 * Turns a one-finger drag into aiming, throwing and capturing, and runs the sequence by which a
 * hit costs the level. Each frame the state is derived from the item in the character's hand, and
 * the gesture handlers choose between beam and throw by that state. A hit runs through two chained
 * delays kept in one handle, so leaving Playing can cancel it at either stage; if it runs out,
 * Lose changes the game state and starts the favor prompts.
 */
#include "game/core/Player.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/PanGestureRecognizer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/capture/MenuMonsterFavor.h"
#include "game/capture/MonsterInventory.h"
#include "game/channel/QvCanvas.h"
#include "game/core/Cam.h"
#include "game/core/Character.h"
#include "game/core/Game.h"
#include "game/core/Map.h"
#include "game/monsters/AThrowable.h"
#include "game/monsters/CaptureCube.h"
#include "game/monsters/Monster.h"
#include "game/monsters/Safari.h"
#include "platform/game_utility/GameUtilityManager.h"

// The recogniser belongs to one live player; a copy starts without one and makes its own.
Player::Player(const Player& other)
    : NVBehaviour(other), character(other.character), characterPrefab(other.characterPrefab),
      monsterInventory(other.monsterInventory), fxStrike(other.fxStrike), state(other.state),
      rangeLose(other.rangeLose), CaptureNums(other.CaptureNums), FavorZeroMonsterCount(other.FavorZeroMonsterCount)
{
}

Player::Player() = default;
// Defined here, where PanGestureRecognizer is a complete type: the unique_ptr's deleter needs
// that, and the header only declares the class.
Player::~Player() = default;

void Player::RemapRefs(const engine::RefRemap& remap)
{
    remap(character);
    remap(characterPrefab);
    remap(monsterInventory);
    remap(fxStrike);
}

// Examples with (-40, 40): -10 becomes 350 and stays there, 300 is raised to 320, and 60 is
// lowered to 40.
float Player::ClampAngle(float angle, float from, float to)
{
    if (angle < 0) angle += 360;
    if (angle > 180) return std::max(angle, from + 360);
    return std::min(angle, to);
}

void Player::Start()
{
    if (!character) character = GetGameObject()->GetComponentInChildren<Character>();
    if (Game* g = game()) g->onStateChange.AddListener(this, [this](GameStates state) { OnGameStateChanged(state); });
    auto* input = GetScene()->GetContext().Get<engine::Input>();
    if (!input) {
        engine::log::Warn("Player: no input service; the trainer cannot aim");
        return;
    }
    _pan = std::make_unique<engine::PanGestureRecognizer>(*input, 0.0f);
    _pan->began.AddListener(this, [this](const engine::PanGestureEvent& e) { OnPanBegan(e); });
    _pan->changed.AddListener(this, [this](const engine::PanGestureEvent& e) { OnPanChanged(e); });
    _pan->ended.AddListener(this, [this](const engine::PanGestureEvent& e) { OnPanEnded(e); });
}

void Player::OnDestroy()
{
    _pan.reset();
    NVBehaviour::OnDestroy();
}

void Player::Update()
{
    UpdatePlayerState();
}

void Player::OnGameStateChanged(GameStates state)
{
    if (state == GameStates::Playing) return;
    // Gestures count only while Playing, so the lift that would end a beam or an aim held at the
    // level's end never comes: they end here, and the beam decides nothing.
    EndCapture();
    // Cancels a hit in either of its delays, so a blow from the finished level cannot lose the
    // next one.
    StopRoutine(_struck);
    _struck = {};
}

bool Player::IsPlaying() const
{
    const Game* g = game();
    return g && g->state() == GameStates::Playing;
}

bool Player::IsHandFree() const
{
    return state == States::None || state == States::Throw || state == States::Capture;
}

int Player::HeldHunger() const
{
    const AThrowable* held = character ? character->throwable.Get() : nullptr;
    CaptureManager* captures = captureManager();
    // An item handed out for no slot has no hunger to check.
    if (!held || held->GetCaptureId() < 0 || !captures) return CaptureManager::DefaultHunger;
    return captures->HungerValue(held->GetCaptureId());
}

bool Player::HeldIsWorking() const
{
    const AThrowable* held = character ? character->throwable.Get() : nullptr;
    const CaptureManager* captures = captureManager();
    if (!held || held->GetCaptureId() < 0 || !captures) return false;
    return captures->GetWorkingType(held->GetCaptureId()) != WorkingType::None;
}

// A held capture whose hunger is zero or less gets no aim pose, though the drag still turns the
// character.
void Player::OnPanBegan(const engine::PanGestureEvent& e)
{
    if (!IsPlaying() || !character) return;
    engine::Animator* animator = character->animator.Get();
    if (state == States::Capture) {
        if (animator) animator->SetBool("capturing", true);
        character->StartCapture();
    } else if (state == States::Throw && HeldHunger() > 0) {
        if (animator) animator->SetBool("aim", true);
    }
    Turn(e.delta);  // the movement that began the pan turns too
}

void Player::OnPanChanged(const engine::PanGestureEvent& e)
{
    if (!IsPlaying() || !character) return;
    Turn(e.delta);
}

// Both axes are divided by the height scale, so the same share of the screen height turns the
// character equally on different screens: 100 pixels give 10 degrees at a height of 2688 (scale 1)
// and 20 degrees at 1344 (scale 0.5).
void Player::Turn(const engine::Vector2& delta)
{
    if (GetTime().GetTimeScale() == 0) return;  // paused by a dialog or an ad
    engine::Transform& aim = character->GetTransform();
    // (-dY, dX) with y up: window pixels run down, so a finger moving up (negative y) looks up.
    const engine::Vector3 turn = engine::Vector3(delta.y, delta.x, 0) / ScreenScaleH() * TurnPerPixel;
    engine::Vector3 angles = aim.GetLocalEulerAngles() + turn;
    angles.x = ClampAngle(angles.x, PitchMin, PitchMax);
    // Roll is cleared each time so that repeated turns cannot tilt the aim.
    angles.z = 0;
    aim.SetLocalEulerAngles(angles);
}

void Player::OnPanEnded(const engine::PanGestureEvent&)
{
    if (!IsPlaying() || !character) return;
    if (state == States::Capture) {
        EndCapture();
    } else if (state == States::Throw) {
        // Both refusals return before the state changes, so the item stays in hand.
        if (HeldHunger() <= 0) {
            QvCanvas::ShowTips("已经饿到站不起来哦");
            return;
        }
        if (HeldIsWorking()) {
            QvCanvas::ShowTips("精灵在工作无法参与战斗");
            return;
        }
        if (engine::Animator* animator = character->animator.Get()) {
            animator->SetBool("aim", false);
            animator->SetTrigger("launch");
        }
        state = States::ThrowItem;
    }
}

// Runs every frame, and the order of the checks matters: ChangingItem lasts until an item appears
// in hand, and ThrowItem is never overridden here, even with an empty hand. In the other states an
// empty hand gives None.
void Player::UpdatePlayerState()
{
    const AThrowable* held = character ? character->throwable.Get() : nullptr;
    if (state == States::ChangingItem && !held) return;
    if (state == States::ThrowItem) return;  // the thrown item decides what comes next
    if (!held) {
        state = States::None;
        return;
    }
    if (dynamic_cast<const CaptureCube*>(held)) {
        // Fullness is read from the manager's current capture, not from the cube in hand. With a
        // monster the state is Throw on an ordinary map and None on a safari; without one, or with
        // no current capture, it is Capture on either.
        const CaptureManager* captures = captureManager();
        const bool full = captures && captures->CurCapture && captures->CurCapture->HasMonster();
        // On a safari a full cube leaves the player with nothing to do: it cannot be thrown there.
        const Game* g = game();
        const bool safari = g && dynamic_cast<const Safari*>(g->map.Get());
        state = full ? (safari ? States::None : States::Throw) : States::Capture;
        return;
    }
    state = States::Throw;  // a potion
}

void Player::Reset()
{
    GetGameObject()->SetActive(true);
    InitCharacter();
    if (monsterInventory) monsterInventory->Display();
}

void Player::InitCharacter()
{
    engine::Scene* scene = GetScene();
    if (character) scene->DestroyImmediate(character->GetGameObject());
    // Cleared before the template check, so a failed creation leaves a null character, which the
    // other methods test for, and not a reference to the destroyed one.
    character.Reset();
    if (!characterPrefab) {
        engine::log::Error("Player: no character template");
        return;
    }
    engine::GameObject* instance =
        scene->Instantiate(*characterPrefab, {0, 0, 0}, engine::Quaternion(1, 0, 0, 0), GetGameObject());
    character = instance->GetComponent<Character>();
    if (Cam* camera = cam()) camera->ResetCam();
}

void Player::Destroy()
{
    if (character) GetScene()->DestroyImmediate(character->GetGameObject());
    character.Reset();
    GetGameObject()->SetActive(false);
}

// Serves both the lift that ends a beam and a game state change, so it clears both flags and ends
// the character's capture whichever was active, even if neither had begun.
void Player::EndCapture()
{
    if (!character) return;
    if (engine::Animator* animator = character->animator.Get()) {
        animator->SetBool("capturing", false);
        animator->SetBool("aim", false);
    }
    character->EndCapture();
}

void Player::Lose()
{
    Game* g = game();
    if (!g || g->state() == GameStates::Win) return;
    platform::GameUtilityManager* utility = nvManager();
    if (utility) utility->Vibrate(platform::HapticType::Heavy);
    if (character && character->animator) character->animator->SetTrigger("lose");
    g->SetState(GameStates::Lose);
    if (utility) utility->PlaySound("Lose");
    ShowMonsterFavor();
}

// The delays add up: a hit at 0 s bursts at 0.3 s and loses the level at 0.7 s. An attacker that
// is not a Monster sends a white blow and has no burst, but the sound and the loss still follow.
void Player::HitBy(const AMonster& attacker)
{
    if (IsStruck()) return;
    const auto* monster = dynamic_cast<const Monster*>(&attacker);
    const engine::Vector3 up(0, StrikeHeight, 0);
    const engine::Vector3 chest = GetTransform().GetPosition() + up;
    FlyStrike(attacker.GetTransform().GetPosition() + up, chest,
              monster ? monster->monsterCustomization.uiColor : engine::Color::White());
    // Read now and captured together with chest, so the landing does not need the attacker any
    // more; the burst appears where the trainer stood when the attack came.
    engine::Ref<const engine::GameObject> hitFx = monster ? monster->monsterCustomization.fxHit : nullptr;
    _struck = InvokeCallback(StrikeFlightTime, [this, hitFx, chest] {
        if (const engine::GameObject* burst = hitFx.Get())
            GetScene()->Instantiate(*burst, chest, burst->GetTransform().GetRotation(), CurrentMapObject());
        if (platform::GameUtilityManager* utility = nvManager()) utility->PlaySound("Punch1");
        // The second delay takes over the handle, so IsStruck stays true between burst and fall
        // and a state change can still cancel it.
        _struck = InvokeCallback(StruckTime, [this] {
            _struck = {};
            if (IsPlaying()) Lose();
        });
    });
}

bool Player::IsStruck() const
{
    // A set handle is not enough: deactivating the player ends the routine without clearing
    // _struck, so the scheduler is asked whether it still runs.
    return static_cast<bool>(_struck) && GetRoutines() && GetRoutines()->IsRunning(_struck);
}

void Player::FlyStrike(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color)
{
    const engine::GameObject* strike = fxStrike.Get();
    auto* tweens = GetScene()->GetContext().Get<engine::TweenManager>();
    // Without a template or a tween service the blow is just not seen: HitBy's delays run on
    // regardless.
    if (!strike || !tweens) return;
    engine::GameObject* blow =
        GetScene()->Instantiate(*strike, from, engine::Quaternion(1, 0, 0, 0), CurrentMapObject());
    for (engine::ParticleSystem* particles : blow->GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->startColor = color;
    tweens->Move(blow->GetTransform(), to, StrikeFlightTime);
    GetScene()->Destroy(blow, StrikeFlightTime);
}

engine::GameObject* Player::CurrentMapObject() const
{
    const Game* g = game();
    return g && g->map ? g->map->GetGameObject() : nullptr;
}

void Player::ShowMonsterFavor()
{
    engine::log::Info("ShowMonsterFavor");
    FavorZeroMonsterCount = 0;
    const Game* g = game();
    const MenuAllCaptures* panel = g ? g->menuAllCaptures.Get() : nullptr;
    // One constant list is shared by the whole sequence, so captures changing while the prompts
    // are open neither reorder nor lengthen it.
    auto queue = std::make_shared<const std::vector<std::shared_ptr<Capture>>>(
        panel ? panel->GetFavorZeroCaptures() : std::vector<std::shared_ptr<Capture>>{});
    // Counted at once: the level menu's back button reads it right after this call.
    FavorZeroMonsterCount = static_cast<int>(queue->size());
    ShowFavorPanel(queue, 0);
}

// Each prompt's closing callback calls this again with index + 1. With two captures, indexes 0 and
// 1 show prompts and 2 ends the sequence; an empty list or a missing panel goes straight to the
// end.
void Player::ShowFavorPanel(std::shared_ptr<const std::vector<std::shared_ptr<Capture>>> queue, std::size_t index)
{
    const Game* g = game();
    MenuMonsterFavor* prompt = g ? g->menuMonsterFavor.Get() : nullptr;
    if (index < queue->size() && prompt) {
        // The sequence dies with the player, as a routine of it would.
        engine::Ref<Player> self(this);
        prompt->Display((*queue)[index], [self, queue, index] {
            if (Player* player = self.Get()) player->ShowFavorPanel(queue, index + 1);
        });
        return;
    }
    // The game state is read only now, so prompts begun after a loss still lead to the entry if
    // the game has reached Home by the time the last one closes.
    if (g && g->state() == GameStates::Home) QvCanvas::ShowMiniVideo();
}

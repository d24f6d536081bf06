#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/GameStates.h"
#include "game/core/NVBehaviour.h"

class AMonster;
class Capture;
class Character;
class MonsterInventory;

namespace engine {
class GameObject;
class PanGestureRecognizer;
struct PanGestureEvent;
}  // namespace engine

// The trainer standing on the current step. The player does not walk: a one-finger drag turns the
// character to aim, lifting the finger throws the item in hand, and holding with an empty capture
// cube points its beam. Gestures count only while the game is Playing.
//
// Lifecycle: the object lives for the whole game (deactivated in the home land). Start finds the
// character, creates the pan gesture (threshold 0) and listens to Game.onStateChange (leaving
// Playing ends a held beam or aim); Update keeps `state` in step with the hand; OnDestroy drops the
// gesture. Every new map calls Reset, which re-creates the character.
class Player : public NVBehaviour {
    ENGINE_COMPONENT(Player)
public:
    enum class States {
        None = 0,          // nothing in hand
        ChangingItem = 1,  // an item is being taken in hand
        Throw = 2,         // holding a cube with a monster, or a potion
        ThrowItem = 3,     // the throw animation is running
        Capture = 4,       // holding an empty capture cube
    };

    // Degrees the character turns per pixel of drag at the reference screen height.
    static constexpr float TurnPerPixel = 0.1f;
    static constexpr float PitchMin = -40.0f;
    static constexpr float PitchMax = 40.0f;
    // The blow of an attack that reaches the trainer: its flight from the attacker, then the beat
    // between its burst on the trainer and the fall (Lose), both seconds of game time.
    static constexpr float StrikeFlightTime = 0.3f;
    static constexpr float StruckTime = 0.4f;
    static constexpr float StrikeHeight = 1.1f;  // metres above the feet, from the attacker to the chest

    Player();
    Player(const Player& other);
    ~Player() override;

    engine::Ref<Character> character;
    engine::Ref<const engine::GameObject> characterPrefab;  // the trainer template
    engine::Ref<MonsterInventory> monsterInventory;         // the slot bar
    engine::Ref<const engine::GameObject> fxStrike;         // the blow that flies to the trainer
    States state = States::None;
    float rangeLose = 7.5f;  // a wild monster's hit reaches the player within this distance
    int CaptureNums = 0;     // monsters captured in the current level
    int FavorZeroMonsterCount = 0;

    // Nothing in hand, or a cube or potion held and ready: a slot may be picked. While an item is
    // being taken in hand (ChangingItem, also the second a capture flies into the cube) or a throw
    // is on its way (ThrowItem), picks wait.
    bool IsHandFree() const;

    // Shows the player, re-creates the character and displays the slot bar (every new map).
    void Reset();
    // Destroys the current character at once and creates a new one from the template at the
    // origin, as a child; the camera then follows the new character's virtual camera.
    void InitCharacter();
    // Destroys the character at once and hides the player (the home land).
    void Destroy();
    void EndCapture();
    // A wild monster's attack reached the player: the level is lost, unless already won.
    void Lose();
    // The hit of `attacker` reaches the trainer while Playing: its blow (fxStrike, in the attacker's
    // colour) flies to the trainer, the attacker's hit effect bursts on him, and StruckTime later
    // the level is lost (Lose), unless the game has left Playing meanwhile. Further hits while one
    // is under way change nothing.
    void HitBy(const AMonster& attacker);
    bool IsStruck() const;
    // Counts the monsters whose favor fell to zero (FavorZeroMonsterCount, at once) and shows their
    // favor prompts (Game's menuMonsterFavor) one after the other, in slot order, each once the
    // previous one has closed; then the mini-video entry when back home.
    void ShowMonsterFavor();

    // Degrees: a negative angle gains 360; then above 180 it is at least from + 360, otherwise at
    // most `to`. With (-40, 40) a pitch stays within 40 degrees up or down and never flips over.
    static float ClampAngle(float angle, float from, float to);

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The pan gesture, only while Playing.
    void OnPanBegan(const engine::PanGestureEvent& e);
    void OnPanChanged(const engine::PanGestureEvent& e);
    void OnPanEnded(const engine::PanGestureEvent& e);
    // Shows the favor panel of queue[index], and the next one once it has closed; after the last,
    // the mini-video entry when at home.
    void ShowFavorPanel(std::shared_ptr<const std::vector<std::shared_ptr<Capture>>> queue, std::size_t index);
    // Turns the character by a finger's movement in pixels: yaw free, pitch clamped.
    void Turn(const engine::Vector2& delta);
    void UpdatePlayerState();
    // Leaving Playing ends what the finger was holding (the beam, the aim) and a hit under way.
    void OnGameStateChanged(GameStates state);
    bool IsPlaying() const;
    // The hunger and work of the capture of the item in hand.
    int HeldHunger() const;
    bool HeldIsWorking() const;

    // The flight of fxStrike from `from` to `to` (a look only: HitBy keeps the time).
    void FlyStrike(const engine::Vector3& from, const engine::Vector3& to, const engine::Color& color);
    // Where the blow and its burst go, so that they vanish with the level; none outside a level.
    engine::GameObject* CurrentMapObject() const;

    std::unique_ptr<engine::PanGestureRecognizer> _pan;
    engine::RoutineHandle _struck;  // a hit under way, from the attack to the fall
};

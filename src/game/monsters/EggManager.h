#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/core/AMenu.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class Egg;

// The home screen's egg widget and the hatching scene's controller. An egg incubates for MAX_LIFE
// seconds of game time; then the egg button wiggles, and a tap on the home screen plays the
// hatching scene (the level map hidden, the scene's camera sweeping round a cracking egg) and uses
// the egg up. Nothing in the game starts an incubation: the widget shows only when the saved state
// says there is an egg.
//
// The state is the saved int StateKey: NoEgg, Incubating, Ready (not yet announced), Announced (the
// button wiggles). A value outside them is read as no egg (logged once). The incubation clock
// (_timer) lives in memory: it counts from the widget's creation or the last Reset, so an egg left
// incubating starts its five minutes again at every launch.
//
// Every frame (UpdateEgg): an incubating egg older than MAX_LIFE becomes Ready; the timer text shows
// the time left (TextTimer, empty once it is over, whatever the state); DisplayEgg shows the button
// and the draining gauge while there is an egg, and announces a Ready egg (Announced: the wiggle, and
// a tap hatches).
//
// Display() and Hide() stage the hatching scene (the widget itself stays where the home menu has
// it): Display hides every menu and the slot bar and sweeps the scene's camera pivot 144 degrees
// over 2 s; Hide stops it and brings the home menu and the slot bar back.
//
// Lifecycle: Awake starts the clock and turns a saved Announced back into Ready (the announcement is
// replayed after every launch). The widget's objects (bEgg, egg, eggFill, timerEgg) may sit under
// the home menu: this component's own object stays active, so the clock and the scene's delays run
// while the home menu is hidden.
class EggManager : public AMenu {
    ENGINE_COMPONENT(EggManager)
public:
    static constexpr float MAX_LIFE = 300.0f;  // seconds of incubation
    static constexpr std::string_view StateKey = "hasEgg";
    static constexpr int NoEgg = 0;
    static constexpr int Incubating = 1;
    static constexpr int Ready = 2;
    static constexpr int Announced = 3;
    static constexpr float WiggleDegrees = 30.0f;
    static constexpr float WiggleSeconds = 0.5f;  // each way
    static constexpr float RestDegrees = -11.0f;  // the egg picture's tilt at rest
    static constexpr float SweepSeconds = 5.0f;   // one full turn of the camera pivot
    static constexpr float SweepStop = 2.0f;      // the turn stops after this long
    static constexpr float CloseDelay = 3.0f;     // seconds from the hatch to the end of the scene

    engine::Ref<engine::Image> eggFill;     // the incubation gauge
    engine::Ref<engine::Text> timerEgg;     // the time left
    engine::Ref<engine::Button> bEgg;
    engine::Ref<engine::Image> egg;         // the picture on the button, which wiggles when ready
    engine::Ref<engine::GameObject> eggclosion;   // the hatching scene
    engine::Ref<engine::GameObject> cameraPivot;  // the pivot of the hatching scene's camera
    engine::Ref<Egg> eggMonster;                  // the egg of the running hatching scene

    // "m:ss" of `remaining` seconds (4:07, 0:59); empty at or below 0.
    static std::string TimerText(float remaining);

    void Display() override;
    void Hide() override;
    void Reset();
    void ResetTimer();
    void DisplayEgg();
    void DisplayEgglosion(bool mode);
    void TextTimer();
    void UpdateEgg();

    // The saved state, NoEgg for a value out of range.
    int GetState() const;
    void SetState(int state);

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Update() override { UpdateEgg(); }

private:
    void Hatch();
    double Now() const;

    double _timer = 0;  // game time the incubation counts from, seconds
    mutable bool _badStateLogged = false;
};

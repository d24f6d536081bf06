#pragma once

#include <string>
#include <string_view>

#include "engine/app/DriverCommand.h"
#include "engine/core/Math.h"

namespace engine {
class DriverCommandSet;
class DriverContext;
class Scene;
}  // namespace engine
class Monster;
class Player;

// The game's part of the driver's language:
//   expect state NAME   the Game's state (the GameStates names: Home, Playing, Win, ...)
//   expect toast TEXT   the channel canvas's toast shows TEXT now
//   aim NAME            turns the trainer with a finger dragged across the screen as a player would
//                       (one pan: press, drag, lift) until it faces the nearest living monster whose
//                       object name starts with NAME: its yaw towards the monster and its pitch
//                       towards the monster's body (seen from the hand, whose rise while aiming it
//                       waits for), as far as the trainer's pitch limits allow. The
//                       lift ends the pan as a player's does: a held monster's cube is thrown, an
//                       empty cube's beam stops. Fails when the trainer has not turned there within
//                       MaxAimFrames (it turns only while the game is Playing).
//   autoplay LEVELS     the bot (Bot) plays LEVELS levels through a finger's input, one line of
//                       output a level and a summary; a soft-lock ends the run with status 4
//   wait state NAME SECONDS  holds the script until the Game's state is NAME, at most SECONDS of
//                       unscaled time (then an unmet expectation)
//   wait step N SECONDS holds the script until the trainer has landed on the map's step N (1 is the
//                       first), at most SECONDS
// and the fields of `dump`: "state" (the state's name, null without a Game), "level" (the saved
// level as the game reads it) and "captures" (the saved capture records, [] when none are saved).
class GameDriverCommands {
public:
    static constexpr int MaxAimFrames = 90;
    static constexpr int MaxAutoplayLevels = 1'000'000;
    static constexpr float AimToleranceDegrees = 0.5f;
    // The finger's fastest movement, in reference-canvas pixels per frame.
    static constexpr float MaxAimStep = 120.0f;

    static void Register(engine::DriverCommandSet& commands);

    // The pan of `aim` at `target`: pressed now, turned a step a frame, lifted once facing it. When
    // the target dies meanwhile the pan turns to the nearest living monster whose name starts with
    // `prefix` (empty: the target's own name). An empty task after a reported problem.
    static engine::DriverTask AimAt(engine::DriverContext& context, Monster& target, std::string prefix = {});
    // One frame of the aim: the finger's move, in window pixels (at most MaxAimStep), that turns the
    // trainer towards `target`, and whether it faces it already within AimToleranceDegrees (the
    // move is then what is left). `aim` moves by it each frame; a test's player can too.
    struct AimStep {
        engine::Vector2 move{0, 0};
        float yawError = 0, pitchError = 0;  // degrees left to turn
        bool facing = false;
    };
    static AimStep NextAimStep(const Player& player, const Monster& target);

    // The living, active monster nearest to `from` whose object's name starts with `prefix`; null
    // when there is none.
    static Monster* FindNearestMonster(const engine::Scene& scene, std::string_view prefix, const engine::Vector3& from);
};

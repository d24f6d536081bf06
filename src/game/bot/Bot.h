#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/DriverContext.h"
#include "game/bot/BotErrands.h"
#include "game/bot/BotFinger.h"
#include "game/core/GameStates.h"

class Capture;
class Game;
class Monster;
class Player;

namespace engine {
class PrefStore;
}

// A player made of code: plays levels one after the other through a finger's input alone (the slot
// buttons, the aiming drag, the beam's hold, the menus' buttons; BotFinger presses only what a
// finger could). In a level it releases its monsters at the wild ones and captures with its empty
// cubes (a seeded coin decides which it tries first); it answers the failed-capture dialog (a
// seeded coin between the video's forced capture and letting go) and the favor prompts (the video
// that keeps the monster, else letting go), takes the offers a player takes (the win's next, a
// monster's upgrade at home once a visit, a slot for a video when it has no empty cube, the trade's
// accept), feeds its monsters at home, runs its errands between levels (BotErrands: achievements,
// the gashapon, the home land, a safari now and then), continues after a win, retries after a loss
// (after three lost fights with a trainer it takes the skip for a video), and closes the pop-ups
// that open by themselves (the sign-in, the gift bag, the achievements, the egg). It waits a second on each new
// screen before it presses, as a player would (a prompt may still open over it).
//
// Writes one line a level ("level", the map, the result, game seconds, frames), a summary and the
// count of each pop-up button it pressed. A level not ended within SoftLockSeconds of game time
// (counted from the end of the level before) is a soft-lock: the bot writes the seed, the level and
// what the run shows, and fails the run with SoftLockStatus.
//
// Lifecycle: made by the `autoplay` command when its line starts (after the scene's first frame);
// Step runs at the start of every frame (the driver's task) until it answers true.
class Bot {
public:
    static constexpr double SoftLockSeconds = 600;
    static constexpr int SoftLockStatus = 4;
    // Seconds before a slot is released again (a cube that missed comes back in the meantime).
    static constexpr double ReleaseCooldown = 3;
    static constexpr double CaptureCooldown = 3;
    // Seconds after the game's state changes before the bot presses anything on the new screen.
    static constexpr double ReactionSeconds = 1;
    // Seconds before the same pop-up button is pressed again.
    static constexpr double PopupRepeatSeconds = 5;
    static constexpr int SkipAfterLosses = 3;  // lost fights with a trainer before the bot skips it
    static constexpr std::size_t WantedSlots = 4;  // slots the bot unlocks videos for
    static constexpr int MaxFavor = 10;        // a monster's favor when content
    static constexpr int MaxFeedPresses = 20;  // presses in one visit of a monster menu
    // The tutorial's steps, counted as done for the bot's runs (the first level, the first monster
    // menu, the first home-land visit): the bot does not follow the guide's mask.
    static constexpr std::array<std::string_view, 3> TutorialKeys = {"Tuto_FirstGame", "Tuto_MonsterCapture",
                                                                     "Tuto_HomeLand"};

    using Output = std::function<void(std::string_view line)>;

    // `output` takes each line without its newline; the default writes to stdout and flushes.
    Bot(engine::DriverContext& context, int levels, std::uint32_t seed, Output output = {});

    // One frame; true once `levels` levels have ended or the run failed.
    bool Step();

    // The set-up lines of a run of the bot (the tutorial counted as done), then `autoplay LEVELS`.
    static std::string Script(int levels);
    // Counts the tutorial as done in a running game.
    static void SkipTutorial(engine::PrefStore& prefs);
    // The UI paths of every button the bot answers a pop-up with.
    static std::vector<std::string_view> PopupButtons();

    int GetWon() const { return _won; }
    int GetLost() const { return _lost; }

private:
    // A level's bookkeeping from the moment the game is first seen Playing.
    struct Level {
        int number = 0;
        std::string map;
        double start = 0;  // unscaled seconds
        int startFrame = 0;
    };

    void Observe(const Game& game);
    void EndLevel(GameStates result);
    void Decide(const Game& game);
    bool PressPopup();
    bool Feed(const Player& player);
    bool PressUpgrade(const Player& player);
    bool UnlockSlot(const Player& player);
    void Play(const Player& player);
    bool TryRelease(const Player& player);
    bool TryCapture(const Player& player, const Monster& target);
    Monster* ChooseTarget(const Player& player) const;
    void SoftLock(const Game* game);
    std::string DescribeRun(const Game* game) const;
    double Now() const;
    void Write(const std::string& line) const;

    engine::DriverContext& _context;
    BotFinger _finger;
    BotErrands _errands{_context, _finger};
    int _levels;
    std::uint32_t _seed;
    Output _output;
    std::mt19937 _random;

    std::optional<Level> _level;  // the level being played, none between levels
    GameStates _lastState = GameStates::None;
    double _stateSince = 0;       // unscaled time of the last change of state
    double _clockStart = 0;       // the soft-lock clock: since the end of the last level
    int _frames = 0;              // since the bot started
    int _ended = 0;
    int _won = 0;
    int _lost = 0;
    int _lossStreak = 0;  // levels lost since the last win
    double _playedSeconds = 0;
    std::map<int, double> _released;  // slot id -> unscaled time of its last release
    std::map<int, bool> _upgraded;    // slot ids upgraded during this home visit
    std::map<int, bool> _fed;         // slot ids whose monster menu was opened to feed them this visit
    std::weak_ptr<Capture> _feeding;  // the slot whose monster menu is open
    int _feedPresses = 0;
    bool _unlockTried = false;  // this home visit
    std::map<std::string_view, double> _popupPressed;  // pop-up button -> unscaled time of its last press
    std::map<std::string_view, int> _answers;          // pop-up button -> presses, for the summary
    double _lastCapture = -1e9;
    bool _done = false;
};

#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/DriverCommand.h"
#include "engine/app/DriverContext.h"
#include "engine/core/Ref.h"

class Monster;

// The bot's finger: plays a queue of gestures, each a line of the driver's language ("click
// MenuWin/bNext", "hold 624 1344 1.5", "wait 0.6") or an aim at a monster, through the same
// commands a script uses, so that it presses only what a player's finger could (an inactive,
// covered or grey button is refused by `click` as it is in a script).
//
// Each gesture runs on a context of its own: a refused press does not end the run, it empties the
// queue and is kept as the last refusal (GetLastRefusal); the bot chooses again.
//
// Lifecycle: created by the bot for one driver line; Step is called once a frame, at the start of
// the frame (before input is applied), by the bot's task.
class BotFinger {
public:
    explicit BotFinger(engine::DriverContext& owner) : _owner(owner) {}

    // Queues a gesture; an aim is written "aim" and turns towards the monster chosen when it starts.
    void Queue(std::string line);
    // Tries a press at once: false (and nothing queued or pressed) when a finger could not press it.
    bool TryPress(std::string_view line);
    // Sets the monster the queued aims turn to (kept as a versioned reference: a dead one is let go).
    void SetAimTarget(Monster* target);

    // Runs the gesture in progress for one frame, then starts the next ones that finish at once.
    void Step();
    bool IsBusy() const { return static_cast<bool>(_task) || !_queue.empty(); }

    const std::string& GetLastRefusal() const { return _lastRefusal; }
    // The gesture in progress, for a soft-lock report ("" when idle).
    const std::string& GetCurrent() const { return _current; }

private:
    // Starts `line` on a fresh context; false when it was refused.
    bool Start(const std::string& line);
    void Refuse(const std::string& why);

    engine::DriverContext& _owner;  // the script's context: its engine and language
    std::deque<std::string> _queue;
    std::unique_ptr<engine::DriverContext> _context;  // of the gesture in progress
    engine::DriverTask _task;                         // of the gesture in progress
    engine::Ref<Monster> _aimTarget;
    std::string _current;
    std::string _lastRefusal;
    int _lines = 0;  // gestures started: their line numbers in refusal messages
};

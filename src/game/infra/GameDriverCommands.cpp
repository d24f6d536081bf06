/*
 * Adds the game's own commands and dump fields to the engine's driver: checking and awaiting
 * states, checking the toast, aiming, autoplay and reading the save. Register ties each name to a
 * handler; a handler either finishes at once and returns an empty task, or returns a function that
 * is called again until it gives true. Aiming is a closed loop, in which NextAimStep measures the
 * remaining error and AimTask turns it into moves of one finger. Failures and unmet expectations
 * are reported through the DriverContext.
 */
#include "game/infra/GameDriverCommands.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/app/DriverCommandSet.h"
#include "engine/app/DriverContext.h"
#include "engine/app/EngineDriverCommands.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/bot/Bot.h"
#include "game/channel/QvCanvas.h"
#include "game/core/Character.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/GameStates.h"
#include "game/core/Map.h"
#include "game/core/Player.h"
#include "game/core/Step.h"
#include "game/core/Steps.h"
#include "game/monsters/Monster.h"

namespace {

using P = engine::DriverParameter;
using engine::Vector2;
using engine::Vector3;

constexpr engine::FingerId Finger = engine::DriverContext::Finger;

// Looks the Game up afresh on each call, so no command holds on to one across frames; null when
// the scene has none.
Game* FindGame(const engine::DriverContext& context)
{
    return context.GetEngine().GetScene().FindObjectOfType<Game>();
}

// --- the saved progress, read as the game reads it ---

std::string SavedKey(const char* key)
{
    const DataManager keys;  // the composition of the save's keys, without a scene
    return keys.GetKey(key);
}

// A missing save and one stored as something other than text both give an empty array.
nlohmann::ordered_json SavedCaptures(const engine::PrefStore& prefs)
{
    const engine::PrefValue* saved = prefs.Find(SavedKey(DataManager::CAPTURES));
    const std::string* text = saved ? std::get_if<std::string>(saved) : nullptr;
    if (!text) return nlohmann::ordered_json::array();
    // A save the game cannot read either is shown as it is.
    return engine::EngineDriverCommands::SavedJson(*text);
}

// --- aim ---

float Wrap180(float degrees)
{
    // The shift by 180 puts the jump at the ends of the range: 350 becomes 530, leaves 170 and
    // ends as -10. fmod keeps the sign of its input, hence the extra turn: -190 becomes -10, then
    // 350, and ends as 170.
    float d = std::fmod(degrees + 180.0f, 360.0f);
    if (d < 0) d += 360.0f;
    return d - 180.0f;
}

// Yaw and pitch of the character's local rotation, in degrees; pitch positive looking down.
struct Heading {
    float yaw = 0;
    float pitch = 0;
};

// Wrapping makes angles on both sides of 0 comparable: a pitch of 350 reads as -10, which is ten
// degrees up.
Heading CurrentHeading(const Character& character)
{
    const Vector3 euler = character.GetTransform().GetLocalEulerAngles();
    return {Wrap180(euler.y), Wrap180(euler.x)};
}

// Where a monster's body is: the centre of its first solid collider, else its origin.
Vector3 BodyPoint(const Monster& monster)
{
    // The centre is in the space of the collider's own object, which may be a child, so that
    // object's transform and not the monster's takes it to the world.
    for (const engine::Collider* collider : monster.GetGameObject()->GetComponentsInChildren<engine::Collider>())
        if (!collider->IsTrigger()) return collider->GetGameObject()->GetTransform().TransformPoint(collider->GetCenter());
    return monster.GetTransform().GetPosition();
}

// None when the character has no hand object; HeadingTowards then looks from the character's
// origin, and AimTask has no arm to wait for.
std::optional<Vector3> HandPosition(const Character& character)
{
    const engine::GameObject* hand = character.captureCubePos.Get();
    if (!hand) return std::nullopt;
    return hand->GetTransform().GetPosition();
}

// The heading that faces `target`: turned about the character's own origin, looking from the
// height of its hand (where throws and the beam start), pitch within the trainer's limits.
Heading HeadingTowards(const Character& character, const Vector3& target)
{
    const engine::Transform& transform = character.GetTransform();
    Vector3 origin = transform.GetPosition();
    // Only the height comes from the hand. Its sideways offset turns along with the character, so
    // the yaw is measured from the point the character turns about.
    if (const std::optional<Vector3> hand = HandPosition(character)) origin.y = hand->y;
    Vector3 direction = target - origin;
    // CurrentHeading reads a local rotation, so the direction has to be in the parent's space too
    // before the two can be compared.
    if (const engine::Transform* parent = transform.GetParent()) direction = parent->InverseTransformDirection(direction);
    const float flat = std::hypot(direction.x, direction.z);
    // Negated because looking up is negative: a target 10 units away and 10 units higher needs a
    // pitch of -45.
    const float pitch = -std::atan2(direction.y, flat) * engine::math::Rad2Deg;
    // Yaw is counted from the z axis towards x, so a target straight along x is at 90 degrees.
    // Without the clamp, a target above or below the trainer's limits would leave an error that no
    // drag can remove.
    return {std::atan2(direction.x, direction.z) * engine::math::Rad2Deg,
            std::clamp(pitch, Player::PitchMin, Player::PitchMax)};
}

// A point of the reference canvas where a press reaches the scene and not the UI.
std::optional<Vector2> FreeSpot(const engine::DriverContext& context)
{
    // The candidates are tried in order, starting with the middle of the 1248 x 2688 canvas, and
    // the result is in screen coordinates. Without a UI system nothing can cover a point, so the
    // first one is taken.
    const engine::UISystem* ui = context.Get<engine::UISystem>();
    for (const Vector2 candidate : {Vector2{624, 1344}, Vector2{624, 1000}, Vector2{624, 1700}, Vector2{312, 1344},
                                    Vector2{936, 1344}, Vector2{624, 600}, Vector2{624, 2000}}) {
        const Vector2 point = context.ToScreen(candidate);
        if (!ui || !ui->Raycast(point)) return point;
    }
    return std::nullopt;
}

// One pan that turns the trainer towards its target a step a frame, then lifts.
class AimTask {
public:
    // Expects the finger to be down at `finger` already; AimAt pushes that press before it makes
    // the task.
    AimTask(std::string prefix, engine::Ref<Monster> target, Vector2 finger)
        : _prefix(std::move(prefix)), _target(std::move(target)), _finger(finger)
    {
    }

    // Each call finds the trainer and a living target, measures the error, and then either lifts,
    // gives up or moves the finger once. It gives false as long as another frame is needed.
    bool operator()(engine::DriverContext& context)
    {
        // The lift was pushed in the call before; ending one call later gives the game a frame to
        // take it in before the command is over.
        if (_released) return true;
        engine::Input* input = context.Get<engine::Input>();
        const Player* player = context.GetEngine().GetScene().FindObjectOfType<Player>();
        const Character* character = player ? player->character.Get() : nullptr;
        if (!character) return Stop(context, *input, "the trainer is gone");
        // The target can die or vanish during the drag. The nearest living monster with the same
        // prefix then takes its place, and the same press goes on.
        if (!_target || !_target->isAlive()) {
            _target = GameDriverCommands::FindNearestMonster(context.GetEngine().GetScene(), _prefix,
                                                             character->GetTransform().GetPosition());
            if (!_target) return Stop(context, *input, fmt::format("no living monster named {}...", _prefix));
        }
        const GameDriverCommands::AimStep aim = GameDriverCommands::NextAimStep(*player, *_target);
        // The pitch is taken from the hand's height, and the arm rises while aiming: the finger
        // keeps still until the hand has settled, then the heading is checked again.
        const std::optional<Vector3> hand = HandPosition(*character);
        // The first call has no earlier position to compare with, so a hand counts as still moving
        // then. Later, a shift of less than 0.001 between two calls counts as settled.
        const bool handSettled = !hand || (_lastHand && glm::distance(*hand, *_lastHand) < 1e-3f);
        _lastHand = hand;
        if (aim.facing && _moved) {
            if (!handSettled) return false;
            input->PushPointerUp(Finger, _finger);
            _released = true;
            return false;
        }
        if (context.GetCommandFrames() > GameDriverCommands::MaxAimFrames) {
            // Giving up lifts the finger too, or the press would be held into the commands that
            // follow.
            input->PushPointerUp(Finger, _finger);
            context.Mismatch(fmt::format("the trainer facing {} within {}°", _target->GetGameObject()->GetName(),
                                         GameDriverCommands::AimToleranceDegrees),
                             fmt::format("{:.1f}° off in yaw and {:.1f}° in pitch after {} frames (the trainer turns only "
                                         "while the game is Playing)",
                                         aim.yawError, aim.pitchError, GameDriverCommands::MaxAimFrames));
            return true;
        }
        Vector2 step = aim.move;
        // Already facing: one pixel still, so that the press and the lift fall in different frames.
        if (!_moved && std::abs(step.x) < 1 && std::abs(step.y) < 1) step = {1, 0};
        // Pointer events carry absolute positions, so the steps are added up here, and the lift
        // later uses the same place.
        _finger += step;
        input->PushPointerMove(Finger, _finger);
        _moved = true;
        return false;
    }

private:
    // Lifts the finger before reporting the failure, and returns true so that the caller can end
    // the task with the result.
    bool Stop(engine::DriverContext& context, engine::Input& input, std::string_view why)
    {
        input.PushPointerUp(Finger, _finger);
        context.Fail(why);
        return true;
    }

    std::string _prefix;
    engine::Ref<Monster> _target;
    Vector2 _finger;
    std::optional<Vector3> _lastHand;  // where the hand was the frame before
    bool _moved = false;
    bool _released = false;
};

}  // namespace

// Only calculates; the caller sends the move. The error is measured afresh on each call, so
// whatever the step limit or a moving target leaves over is made up by the next step.
GameDriverCommands::AimStep GameDriverCommands::NextAimStep(const Player& player, const Monster& target)
{
    const Character* character = player.character.Get();
    if (!character) return {};
    const Heading now = CurrentHeading(*character);
    const Heading wanted = HeadingTowards(*character, BodyPoint(target));
    // Wrapping picks the shorter way round: from 170 to -170 is a turn of 20 degrees, not -340.
    // Pitch needs no wrapping, as its limits keep it away from the jump.
    const float yawError = Wrap180(wanted.yaw - now.yaw);
    const float pitchError = wanted.pitch - now.pitch;
    // The trainer turns TurnPerPixel degrees per pixel at the reference height; a finger moving
    // right turns right, moving down looks down.
    const float pixelsPerDegree = player.ScreenScaleH() / Player::TurnPerPixel;
    // The limit grows with the screen just as pixelsPerDegree does, so the largest turn per step
    // stays MaxAimStep * TurnPerPixel degrees at any resolution.
    const float maxStep = MaxAimStep * player.ScreenScaleH();
    AimStep step;
    step.yawError = yawError;
    step.pitchError = pitchError;
    step.move = {std::clamp(yawError * pixelsPerDegree, -maxStep, maxStep),
                 std::clamp(pitchError * pixelsPerDegree, -maxStep, maxStep)};
    // Both axes have to be within the tolerance; the move can still be other than zero then.
    step.facing = std::abs(yawError) <= AimToleranceDegrees && std::abs(pitchError) <= AimToleranceDegrees;
    return step;
}

namespace {

// Checks that there is a trainer and a target before a finger goes down. The name is passed on as
// a prefix, so that the task can look for a replacement if this monster dies.
engine::DriverTask Aim(engine::DriverContext& context, const engine::DriverArguments& arguments)
{
    engine::Scene& scene = context.GetEngine().GetScene();
    const Player* player = scene.FindObjectOfType<Player>();
    const Character* character = player ? player->character.Get() : nullptr;
    if (!character) {
        context.Fail("no trainer on the map");
        return {};
    }
    const std::string& prefix = arguments.GetText(0);
    Monster* target = GameDriverCommands::FindNearestMonster(scene, prefix, character->GetTransform().GetPosition());
    if (!target) {
        context.Fail(fmt::format("no living monster named {}...", prefix));
        return {};
    }
    return GameDriverCommands::AimAt(context, *target, prefix);
}

// The trainer stands on step `index` (0 = the first) once the map has moved on to it and the jump
// there has ended (the step's monsters wake as it lands).
bool StandsOnStep(const Game& game, int index)
{
    const Map* map = game.map.Get();
    const Steps* steps = map ? map->steps.Get() : nullptr;
    if (!steps || steps->GetActualStep() != index) return false;
    // The map counts the next step at once but takes it in hand only when the jump starts.
    const Step* step = steps->step();
    const engine::GameObject* stepsObject = steps->GetGameObject();
    // The children of the steps object are taken to be in playing order, so the step in hand must
    // be the child at `index`. The bounds test has to come before GetChild.
    if (!step || static_cast<std::size_t>(index) >= stepsObject->GetChildCount() ||
        step->GetGameObject() != stepsObject->GetChild(static_cast<std::size_t>(index)))
        return false;
    const engine::GameObject* landing = step->GetLandingPoint();
    const Player* thePlayer = game.GetScene()->FindObjectOfType<Player>();
    if (!landing || !thePlayer) return false;
    // Standing within 0.01 of the landing point tells a finished jump from one still in the air.
    return glm::distance(thePlayer->GetTransform().GetPosition(), landing->GetTransform().GetPosition()) < 0.01f;
}

// Used for the report of a wait that ran out. The step is shown counted from 1, as "wait step"
// takes it, while GetActualStep counts from 0.
std::string SeenState(const Game& game)
{
    const Map* map = game.map.Get();
    const Steps* steps = map ? map->steps.Get() : nullptr;
    if (!steps) return fmt::format("the state {}", ToString(game.state()));
    return fmt::format("the state {} on step {}", ToString(game.state()), steps->GetActualStep() + 1);
}

// Lets frames pass until `reached` holds, at most `seconds` of unscaled time; then an unmet expectation.
engine::DriverTask WaitUntil(std::function<bool(const Game&)> reached, double seconds, std::string expected)
{
    // Everything is captured by value, because the task runs in later frames, after this call has
    // returned.
    return [reached = std::move(reached), seconds, expected = std::move(expected)](engine::DriverContext& c) {
        const Game* game = FindGame(c);
        if (!game) {
            c.Fail("no Game in this run");
            return true;
        }
        // Tested before the time, so a condition that comes true in the last frame still counts.
        if (reached(*game)) return true;
        // The small margin keeps rounding in the measured time from costing one more frame: for 2
        // seconds, 1.9999995 is already enough.
        if (c.GetCommandTime() < seconds - 1e-6) return false;
        c.Mismatch(expected, fmt::format("{} after {} s", SeenState(*game), seconds));
        return true;
    };
}

// The choices come from the enum itself, so a new state is accepted by "expect state" and "wait
// state" without a change here.
std::vector<std::string> StateNames()
{
    const auto names = EnumNames(GameStates{});
    return {names.begin(), names.end()};
}

}  // namespace

// Makes its checks first and pushes the press only when nothing more can fail, so an error here
// leaves no finger down. The returned task does the moving and the lifting.
engine::DriverTask GameDriverCommands::AimAt(engine::DriverContext& context, Monster& target, std::string prefix)
{
    engine::Input* input = context.Require<engine::Input>("input");
    if (!input) return {};
    if (!context.GetEngine().GetScene().FindObjectOfType<Player>()) {
        context.Fail("no trainer on the map");
        return {};
    }
    const std::optional<Vector2> start = FreeSpot(context);
    if (!start) {
        context.Fail("the UI covers every spot a drag could start from");
        return {};
    }
    // An empty prefix would match any monster. With the target's own name instead, only a monster
    // whose name begins the same way can replace it.
    if (prefix.empty()) prefix = target.GetGameObject()->GetName();
    input->PushPointerDown(Finger, *start);
    // Shared, as a DriverTask is a copyable function.
    auto task = std::make_shared<AimTask>(std::move(prefix), &target, *start);
    return [task](engine::DriverContext& c) { return (*task)(c); };
}

// Searches the whole scene and skips dead monsters. The distance starts at infinity, so the first
// match is taken at any range; of two equally near ones the first found stays. Null when nothing
// matches.
Monster* GameDriverCommands::FindNearestMonster(const engine::Scene& scene, std::string_view prefix, const Vector3& from)
{
    Monster* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::infinity();
    for (const auto& root : scene.GetRoots())
        for (Monster* monster : root->GetComponentsInChildren<Monster>()) {
            if (!monster->isAlive() || !monster->GetGameObject()->GetName().starts_with(prefix)) continue;
            const float distance = glm::distance(monster->GetTransform().GetPosition(), from);
            if (distance < nearestDistance) {
                nearest = monster;
                nearestDistance = distance;
            }
        }
    return nearest;
}

// The numbers the handlers pass to GetText, GetInt and GetNumber follow the parameter list next to
// the name: in "wait state", 0 is the state and 1 the seconds.
void GameDriverCommands::Register(engine::DriverCommandSet& commands)
{
    commands.Add("expect state", {P::Choice(StateNames())},
                  [](engine::DriverContext& c, const engine::DriverArguments& a) -> engine::DriverTask {
                      const Game* game = FindGame(c);
                      if (!game) {
                          c.Fail("no Game in this run");
                          return {};
                      }
                      // Compares once, in the current frame; "wait state" is the command that lets
                      // time pass.
                      if (ToString(game->state()) != a.GetText(0)) c.Mismatch(a.GetText(0), ToString(game->state()));
                      return {};
                  });
    commands.Add("expect toast", {P::Text("TEXT")},
                  [](engine::DriverContext& c, const engine::DriverArguments& a) -> engine::DriverTask {
                      // The cases go from no toast object, to a hidden toast, to a wrong text, so
                      // that the report says which of them was met. The text has to match exactly.
                      const QvCanvas* canvas = QvCanvas::Instance.Get();
                      const engine::GameObject* toast = canvas ? canvas->objTips.Get() : nullptr;
                      const engine::Text* text = canvas ? canvas->txtTips.Get() : nullptr;
                      const std::string expected = engine::DriverContext::Quote(a.GetText(0));
                      if (!toast || !text)
                          c.Mismatch(expected, "no toast (the scene has no channel canvas with a toast)");
                      else if (!toast->IsActiveInHierarchy())
                          c.Mismatch(expected, "no toast showing");
                      else if (text->GetVisibleText() != a.GetText(0))
                          c.Mismatch(expected, engine::DriverContext::Quote(text->GetVisibleText()));
                      return {};
                  });
    commands.Add("aim", {P::Word("NAME")}, Aim);
    commands.Add("autoplay", {P::Integer("LEVELS", 1, MaxAutoplayLevels)},
                  [](engine::DriverContext& c, const engine::DriverArguments& a) -> engine::DriverTask {
                      // The tutorial is skipped before the bot is made; without a preference store
                      // the bot runs all the same.
                      if (engine::PrefStore* prefs = c.Get<engine::PrefStore>()) Bot::SkipTutorial(*prefs);
                      auto bot = std::make_shared<Bot>(c, a.GetInt(0), c.GetSeed());
                      // The task holds the bot through a shared pointer, so copies of the function
                      // drive the same bot and its progress carries over from call to call.
                      return [bot](engine::DriverContext&) { return bot->Step(); };
                  });
    commands.Add("wait state", {P::Choice(StateNames()), P::Seconds()},
                  [](engine::DriverContext&, const engine::DriverArguments& a) -> engine::DriverTask {
                      // Copied out of the arguments, as the condition is tested in later frames.
                      const std::string wanted = a.GetText(0);
                      return WaitUntil([wanted](const Game& g) { return ToString(g.state()) == wanted; },
                                       a.GetNumber(1), "the state " + wanted);
                  });
    commands.Add("wait step", {P::Integer("N", 1), P::Seconds()},
                  [](engine::DriverContext&, const engine::DriverArguments& a) -> engine::DriverTask {
                      const int step = a.GetInt(0);
                      // The command counts steps from 1 and StandsOnStep from 0, so "wait step 3"
                      // waits for index 2.
                      return WaitUntil([step](const Game& g) { return StandsOnStep(g, step - 1); }, a.GetNumber(1),
                                       fmt::format("the trainer landed on step {}", step));
                  });

    // Null without a Game, whereas the two fields below need only the preference store and fall
    // back to a default level and an empty list.
    commands.AddDumpField("state", [](engine::DriverContext& c) -> nlohmann::ordered_json {
        const Game* game = FindGame(c);
        if (!game) return nullptr;
        return std::string(ToString(game->state()));
    });
    // Read from the save and not from the running Game, so it shows the level last stored.
    commands.AddDumpField("level", [](engine::DriverContext& c) -> nlohmann::ordered_json {
        const engine::PrefStore* prefs = c.Get<engine::PrefStore>();
        return prefs ? prefs->GetInt(SavedKey(DataManager::LEVEL), DataManager::DEFAULT_LEVEL) : DataManager::DEFAULT_LEVEL;
    });
    commands.AddDumpField("captures", [](engine::DriverContext& c) -> nlohmann::ordered_json {
        const engine::PrefStore* prefs = c.Get<engine::PrefStore>();
        return prefs ? SavedCaptures(*prefs) : nlohmann::ordered_json::array();
    });
}

/*
 * Registers the engine's script commands, together with the checks and formats they share. A
 * handler runs when its line starts: it fetches its service through the context, then either
 * finishes at once with an empty task or returns a task that is called again each frame until it
 * answers true. Presses and keys go down in the handler and come up in the task, so the game sees
 * the two in different frames. Some handlers use a parse result without testing it, because the
 * command's check accepted the same text when the script was parsed; a handler and its check must
 * change together.
 */
#include "engine/app/EngineDriverCommands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/app/DriverCommandSet.h"
#include "engine/app/DriverContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

using P = DriverParameter;

constexpr FingerId Finger = DriverContext::Finger;
// `frames N` holds at most a day of frames at the game's 30 a second, as `wait` holds a day.
constexpr int MaxFrames = static_cast<int>(DriverParameter::MaxSeconds) * 30;

// --- presses ---

// A finger that comes down at `from`, moves in a straight line to `to` over `seconds` of unscaled
// time (one move a frame), lifts there, and leaves one more frame for the release to take effect.
// A finger that does not move is not reported moving.
DriverTask Gesture(DriverContext& context, Vector2 from, Vector2 to, double seconds)
{
    Input* input = context.Require<Input>("input");
    if (!input) return {};
    // The finger goes down in the line's first call. The task below is first called a frame later,
    // so the press and the release do not fall into one frame.
    input->PushPointerDown(Finger, from);
    // The points are captured by value because the task outlives this call, and `released` is its
    // memory between calls. With 0 seconds the finger is down in frame 0, up in frame 1, and the
    // task answers true in frame 2.
    return [from, to, seconds, released = false](DriverContext& c) mutable {
        if (released) return true;
        Input* in = c.Get<Input>();
        // The share of the way covered so far: a drag of 0.5 seconds seen 0.1 seconds in is at
        // 0.2. The test for 0 keeps the division out of a plain tap, and the cap at 1 stops a long
        // frame from carrying the finger past `to`.
        const double progress = seconds > 0 ? std::min(1.0, c.GetCommandTime() / seconds) : 1.0;
        if (from != to) in->PushPointerMove(Finger, from + (to - from) * static_cast<float>(progress));
        // The slack absorbs rounding in summed frame times; without it a drag could need one more
        // frame because its time came out a hair short. The move above has been pushed first, so
        // the finger arrives before it lifts.
        if (progress >= 1.0 - 1e-6) {
            in->PushPointerUp(Finger, to);
            released = true;
        }
        return false;
    };
}

// Every CanvasGroup above lets the object take presses (Button::IsInteractable's rule).
bool GroupsInteractable(const GameObject& object)
{
    // The walk starts at the object itself, so a group on the object counts too. Groups that are
    // not active and enabled are passed over.
    for (const GameObject* o = &object; o; o = o->GetParent())
        if (const CanvasGroup* group = o->GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled()) {
            if (!group->interactable) return false;
            // Reached only after this group's own flag has passed: the group cuts off those above
            // it, not itself.
            if (group->ignoreParentGroups) break;
        }
    return true;
}

// Where a finger presses `object` (the centre of its rectangle, in window pixels), after checking
// that a finger could: active, interactable, laid out, and the first thing under that point. None
// after a reported problem.
std::optional<Vector2> PressPoint(DriverContext& context, const GameObject& object, bool interactable)
{
    // The checks run from the object's own state to its place on the screen, and each returns at
    // once, so the message names the first cause. A covered object that is also inactive is
    // reported as inactive.
    if (!object.IsActiveInHierarchy()) {
        context.Mismatch("an active object", "inactive");
        return std::nullopt;
    }
    if (!interactable) {
        context.Mismatch("an interactable object", "not interactable");
        return std::nullopt;
    }
    const RectTransform* rect = RectTransform::Of(object);
    if (!rect) {
        context.Fail("not a UI element (no RectTransform)");
        return std::nullopt;
    }
    // The centre below is computed from the layout, so there has to be one. A script meets this
    // when it presses an object in the same frame that created it.
    if (!rect->IsLaidOut()) {
        context.Mismatch("an object on screen", "not laid out yet (give it a frame)");
        return std::nullopt;
    }
    const Vector2 point = rect->LocalToScreen(rect->GetRect().Center());
    // The UI system is used without a test: callers get their object from FindUi, which answers
    // null when there is no UI.
    const GameObject* hit = context.Get<UISystem>()->Raycast(point);
    // A hit on a child counts as a hit on the object, as when a button's label lies on top of the
    // button's own rectangle.
    if (hit != &object && !(hit && hit->IsChildOf(object))) {
        // Reported in reference units, the ones `tap` takes, so the point can be compared with the
        // numbers in a script.
        const Vector2 reference = context.ToReference(point);
        context.Mismatch(fmt::format("it under the finger at {:.0f} {:.0f}", reference.x, reference.y),
                         hit ? "covered by " + hit->GetPath() : std::string("nothing that takes presses there"));
        return std::nullopt;
    }
    return point;
}

DriverTask Click(DriverContext& context, const DriverArguments& arguments)
{
    GameObject* object = context.FindUi(arguments.GetText(0));
    if (!object) return {};
    // A button answers by its own rule. Any other object is judged by the groups on and above it
    // alone.
    const Button* button = object->GetComponent<Button>();
    const bool interactable =
        button ? button->IsActiveAndEnabled() && button->IsInteractable() : GroupsInteractable(*object);
    const std::optional<Vector2> point = PressPoint(context, *object, interactable);
    if (!point) return {};
    // Both ends are the same point and the time is 0: down now, up in the next frame, done in the
    // one after.
    return Gesture(context, *point, *point, 0);
}

DriverTask Type(DriverContext& context, const DriverArguments& arguments)
{
    GameObject* object = context.FindUi(arguments.GetText(0));
    if (!object) return {};
    const InputField* field = object->GetComponent<InputField>();
    if (!field) {
        context.Fail("not a text field (no InputField)");
        return {};
    }
    // The field's own switch and the groups around it must both allow the press. Without this
    // check the text would be pushed with no field selected to take it.
    const std::optional<Vector2> point =
        PressPoint(context, *object, field->IsActiveAndEnabled() && field->interactable && GroupsInteractable(*object));
    if (!point) return {};
    Input* input = context.Require<Input>("input");
    if (!input) return {};
    // The press selects the field; the text follows the release, as a keyboard's would.
    input->PushPointerDown(Finger, *point);
    // The text is copied into the task, since `arguments` is only a reference here.
    return [at = *point, text = arguments.GetText(1)](DriverContext& c) {
        // The count is 1 in the first call, which lifts the finger and sends the text, and 2 in
        // the second, which ends the line. That extra frame lets the game handle the text before
        // the next line looks at the field.
        if (c.GetCommandFrames() > 1) return true;
        Input* in = c.Get<Input>();
        in->PushPointerUp(Finger, at);
        in->PushText(text);
        return false;
    };
}

DriverTask Back(DriverContext& context, const DriverArguments&)
{
    Input* input = context.Require<Input>("input");
    if (!input) return {};
    input->PushKeyDown(Key::Back);
    // Same timing as a press: down in frame 0, up in frame 1, and the next line runs in frame 2.
    return [](DriverContext& c) {
        if (c.GetCommandFrames() > 1) return true;
        c.Get<Input>()->PushKeyUp(Key::Back);
        return false;
    };
}

// Takes two neighbouring arguments as x and y, so a drag reads its start at index 0 and its end at
// index 2. The result is in reference units and has to go through ToScreen before it is pressed.
Vector2 ReferencePoint(const DriverArguments& arguments, std::size_t first)
{
    return {static_cast<float>(arguments.GetNumber(first)), static_cast<float>(arguments.GetNumber(first + 1))};
}

// --- the clock ---

// "YYYY-MM-DD" and "HH:MM:SS", digits where the letters are.
bool HasShape(std::string_view text, std::string_view shape)
{
    // Lengths are compared first because the loop uses one index for both texts. It also refuses
    // "2024-1-05", which is one character short.
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A letter in the shape asks for a digit, and any other character must match itself:
        // "2024/01/05" fails at its first slash.
        if (std::isalpha(static_cast<unsigned char>(shape[i])) ? !digit : text[i] != shape[i]) return false;
    }
    return true;
}

std::optional<DateTime> ReadDateTime(const DriverArguments& arguments)
{
    // The shape looks at digits only and lets "2024-13-01" through, so DateTime::Parse has the
    // last word on whether the date exists.
    if (!HasShape(arguments.GetText(0), "YYYY-MM-DD") || !HasShape(arguments.GetText(1), "HH:MM:SS")) return std::nullopt;
    return DateTime::Parse(arguments.GetText(0) + " " + arguments.GetText(1));
}

// --- prefs ---

enum PrefType { IntPref, FloatPref, StringPref };

// Kept as a double so that ParseFloat compares before anything is narrowed to a float.
constexpr double MaxFloat = std::numeric_limits<float>::max();

// A decimal that a float holds (rounded, but not turned into infinity).
std::optional<double> ParseFloat(std::string_view text)
{
    const std::optional<double> value = DriverArguments::ParseNumber(text);
    // A 1 followed by 39 zeros fits a double but not a float, whose largest value is about 3.4e38,
    // and gives none.
    if (!value || std::abs(*value) > MaxFloat) return std::nullopt;
    return value;
}

std::string CheckPrefValue(const DriverArguments& arguments)
{
    const std::string& value = arguments.GetText(2);
    // GetChoice answers with the position of the word in the command's list, so the order of
    // PrefType must stay that of "int", "float", "string" in `pref set`.
    switch (arguments.GetChoice(1)) {
    case IntPref:
        if (DriverArguments::ParseInteger(value)) break;
        // "3000000000" is written as a whole number and gets the limits in its message; "12a"
        // falls through to the plain refusal.
        if (DriverArguments::HasNumberForm(value, true))
            return fmt::format("'{}' is beyond an int ({} to {})", value, std::numeric_limits<int>::min(),
                               std::numeric_limits<int>::max());
        return fmt::format("'{}' is not an int", value);
    case FloatPref:
        if (ParseFloat(value)) break;
        if (DriverArguments::HasNumberForm(value, false))
            return fmt::format("'{}' is beyond a float (at most {} either side of 0)", value, MaxFloat);
        return fmt::format("'{}' is not a float", value);
    // A string takes any text.
    default: break;
    }
    return {};
}

// Floats as the shortest decimal that reads back as the same float, so 0.1f is 0.1 in a dump.
nlohmann::ordered_json PrefJson(const PrefValue& value)
{
    if (const int* i = std::get_if<int>(&value)) return *i;
    // Widening 0.1f directly would print 0.10000000149011612. Going through the text "0.1" gives
    // the double nearest to 0.1 instead.
    if (const float* f = std::get_if<float>(&value)) return std::stod(fmt::format("{}", *f));
    return std::get<std::string>(value);
}

// The same words as the type choices of `pref set`, so a mismatch shows the type in the script's
// own terms.
const char* PrefTypeName(const PrefValue& value)
{
    if (std::holds_alternative<int>(value)) return "int";
    if (std::holds_alternative<float>(value)) return "float";
    return "string";
}

// --- files ---

bool WriteFile(const std::filesystem::path& file, const std::string& content, std::string& error)
{
    std::error_code ec;
    // The error code keeps this from throwing and is not read: a folder that could not be made
    // shows up as a failed open below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // The flush belongs to the test. Short content may sit in the stream's buffer until then, and
    // a full disk would otherwise go unnoticed.
    if (!out || !(out << content) || !out.flush()) {
        error = fmt::format("cannot write {}", file.string());
        return false;
    }
    return true;
}

void Add(DriverCommandSet& commands, std::string name, std::vector<DriverParameter> parameters, DriverHandler handler,
         bool setup = false, DriverCheck check = {})
{
    // The struct has `check` before `setup`, the reverse of this function's parameters.
    commands.Add({std::move(name), std::move(parameters), std::move(handler), std::move(check), setup});
}

}  // namespace

// Turns a saved text that is JSON into its value, so a dump can show its structure; a text that
// does not parse, such as "hello there", stays a string.
nlohmann::ordered_json EngineDriverCommands::SavedJson(std::string_view text)
{
    // The parser needs no recursion, but writing the value it builds does: too deep a value is
    // not built at all.
    bool tooDeep = false;
    auto limitDepth = [&tooDeep](int depth, nlohmann::ordered_json::parse_event_t event, nlohmann::ordered_json&) {
        using Event = nlohmann::ordered_json::parse_event_t;
        // The outermost array or object starts at depth 0, so MaxDumpDepth levels are accepted and
        // the next one sets the flag. From then on the callback turns everything down.
        if ((event == Event::array_start || event == Event::object_start) && depth >= MaxDumpDepth) tooDeep = true;
        return !tooDeep;
    };
    // The last argument turns exceptions off: a syntax error comes back as a discarded value.
    nlohmann::ordered_json value = nlohmann::ordered_json::parse(text, limitDepth, false);
    // The flag is tested on its own because a value turned down by the callback can come back as
    // null, which would look like a saved "null".
    if (tooDeep || value.is_discarded()) return std::string(text);
    return value;
}

// Supplies the "seen" part of `expect pref`, where the type is added: a stored int 5 reads "5
// (int)".
std::string EngineDriverCommands::FormatPref(const PrefValue& value)
{
    if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) return fmt::format("{}", *f);
    return std::get<std::string>(value);
}

// The stored type decides how `expected` is read, so the script names no type here.
bool EngineDriverCommands::PrefMatches(const PrefValue* value, std::string_view expected)
{
    if (!value) return expected == "none";
    // An `expected` that is no int gives an empty optional, which equals no number and so does not
    // match.
    if (const int* i = std::get_if<int>(value)) return DriverArguments::ParseInteger(expected) == *i;
    if (const float* f = std::get_if<float>(value)) {
        const std::optional<double> number = ParseFloat(expected);
        // Compared as floats: the double 0.1 differs from 0.1f, but narrowed to a float it is the
        // same value.
        return number && static_cast<float>(*number) == *f;
    }
    return std::get<std::string>(*value) == expected;
}

bool EngineDriverCommands::IsVisible(const GameObject& object)
{
    if (!object.IsActiveInHierarchy()) return false;
    const RectTransform* rect = RectTransform::Of(object);
    // With no rectangle or no layout there is no alpha to judge by, and being active is enough.
    // The object's position and what covers it play no part.
    return !rect || !rect->IsLaidOut() || rect->GetGroupAlpha() > 0;
}

// The parser checks each argument's presence, kind and range before a handler sees it, so handlers
// read by index without testing. Those indices follow the order of the parameter list beside them.
void EngineDriverCommands::Register(DriverCommandSet& commands)
{
    constexpr double Width = DriverContext::ReferenceWidth, Height = DriverContext::ReferenceHeight;

    // --- holding the script ---
    Add(commands, "frames", {P::Integer("N", 0, MaxFrames)}, [](DriverContext&, const DriverArguments& a) -> DriverTask {
        const int frames = a.GetInt(0);
        // An empty task lets the next line run in this same frame; a task would first be asked a
        // frame later.
        if (frames == 0) return {};
        // For `frames 3` the count is 1, 2 and 3 in successive calls, and the third ends the line.
        return [frames](DriverContext& c) { return c.GetCommandFrames() >= frames; };
    });
    Add(commands, "wait", {P::Seconds()}, [](DriverContext&, const DriverArguments& a) -> DriverTask {
        const double seconds = a.GetNumber(0);
        if (seconds <= 0) return {};
        // Unscaled time: a paused game (time scale 0) does not stop the script.
        return [seconds](DriverContext& c) { return c.GetCommandTime() >= seconds - 1e-6; };
    });

    // --- presses ---
    Add(commands, "click", {P::Word("PATH")}, Click);
    Add(commands, "tap", {P::Number("X", 0, Width), P::Number("Y", 0, Height)},
        [](DriverContext& c, const DriverArguments& a) {
            // Unlike `click`, this does not look at what lies under the point: the press is sent
            // regardless.
            const Vector2 at = c.ToScreen(ReferencePoint(a, 0));
            return Gesture(c, at, at, 0);
        });
    Add(commands, "drag",
        {P::Number("X1", 0, Width), P::Number("Y1", 0, Height), P::Number("X2", 0, Width), P::Number("Y2", 0, Height),
         P::Seconds()},
        [](DriverContext& c, const DriverArguments& a) {
            // Both ends are converted once, when the line starts.
            return Gesture(c, c.ToScreen(ReferencePoint(a, 0)), c.ToScreen(ReferencePoint(a, 2)), a.GetNumber(4));
        });
    Add(commands, "hold", {P::Number("X", 0, Width), P::Number("Y", 0, Height), P::Seconds()},
        [](DriverContext& c, const DriverArguments& a) {
            const Vector2 at = c.ToScreen(ReferencePoint(a, 0));
            // Equal ends mean no moves are sent: the finger stays down for the given time and
            // lifts.
            return Gesture(c, at, at, a.GetNumber(2));
        });
    Add(commands, "type", {P::Word("PATH"), P::Text("TEXT")}, Type);
    Add(commands, "back", {}, Back);

    // --- the clock ---
    Add(
        commands, "clock set", {P::Word("YYYY-MM-DD"), P::Word("HH:MM:SS")},
        [](DriverContext& c, const DriverArguments& a) -> DriverTask {
            // The value is there because the check below read the same two arguments at parse
            // time.
            if (Clock* clock = c.Require<Clock>("the clock")) clock->Set(*ReadDateTime(a));
            return {};
        },
        true,
        [](const DriverArguments& a) {
            // Date and time are separate words, so they can be judged together only in this check.
            return ReadDateTime(a) ? std::string()
                                   : fmt::format("'{} {}' is not a date-time YYYY-MM-DD HH:MM:SS", a.GetText(0), a.GetText(1));
        });
    // The clock stays on the calendar (years 1 to 9999): no move is longer than the calendar, and
    // a move that would leave it from where the clock stands is refused when its line runs.
    const double calendarSeconds =
        static_cast<double>(DateTime::SecondsBetween(DateTime::MinValue(), DateTime::MaxValue()));
    Add(
        commands, "clock advance", {P::Number("SECONDS", 0, calendarSeconds)},
        [](DriverContext& c, const DriverArguments& a) -> DriverTask {
            Clock* clock = c.Require<Clock>("the clock");
            if (!clock) return {};
            const DateTime now = clock->Now();
            // A move exactly as long as the time left is still accepted. The comparison is made in
            // doubles because SECONDS may have a fraction.
            if (a.GetNumber(0) > static_cast<double>(DateTime::SecondsBetween(now, DateTime::MaxValue()))) {
                c.Fail(fmt::format("the clock would pass {} (it reads {})", DateTime::MaxValue().ToString(),
                                   now.ToString()));
                return {};
            }
            clock->Advance(a.GetNumber(0));
            return {};
        },
        true);

    // --- the random generator ---
    // Seeds it again where the line runs: at the head of a script, before the scene draws anything,
    // as a recorded play's generator was (the seed of the engine itself is the command line's).
    Add(
        commands, "seed", {P::Number("N", 0, 4294967295.0)},
        [](DriverContext& c, const DriverArguments& a) -> DriverTask {
            // N is a Number because an Integer ends at 2147483647, about half of the seeds. A
            // double holds whole numbers up to 4294967295 exactly, so the cast loses nothing.
            if (Random* random = c.Require<Random>("the random generator"))
                random->Seed(static_cast<std::uint32_t>(a.GetNumber(0)));
            return {};
        },
        true,
        [](const DriverArguments& a) {
            // A Number may have a fraction, which the cast would silently drop: 12.5 has the floor
            // 12 and is refused, while 12.0 passes.
            const double n = a.GetNumber(0);
            return n == std::floor(n) ? std::string() : fmt::format("'{}' is not a whole number", a.GetText(0));
        });

    // --- prefs ---
    Add(
        commands, "pref set", {P::Word("KEY"), P::Choice({"int", "float", "string"}), P::Text("VALUE")},
        [](DriverContext& c, const DriverArguments& a) -> DriverTask {
            PrefStore* prefs = c.Require<PrefStore>("the preference store");
            if (!prefs) return {};
            const std::string& key = a.GetText(0);
            const std::string& value = a.GetText(2);
            // CheckPrefValue has parsed this value for this type already, so the optionals below
            // hold a number.
            switch (a.GetChoice(1)) {
            case IntPref: prefs->SetInt(key, *DriverArguments::ParseInteger(value)); break;
            case FloatPref: prefs->SetFloat(key, static_cast<float>(*ParseFloat(value))); break;
            default: prefs->SetString(key, value); break;
            }
            return {};
        },
        true, CheckPrefValue);
    // A full disk, as SQLite's own cap on the file's pages: commits that need more room fail.
    Add(
        commands, "pref limit", {P::Integer("BYTES", 0)},
        [](DriverContext& c, const DriverArguments& a) -> DriverTask {
            PrefStore* prefs = c.Require<PrefStore>("the preference store");
            if (!prefs) return {};
            // Without a file there is nothing to limit, so the line fails. Otherwise the note
            // gives the figure LimitSize returns, which need not be the one asked for.
            if (!prefs->IsPersistent())
                c.Fail("the preference store keeps nothing on disk");
            else
                c.Note(fmt::format("the preferences file may grow to {} bytes", prefs->LimitSize(a.GetInt(0))));
            return {};
        },
        true);
    Add(commands, "expect pref", {P::Word("KEY"), P::Text("VALUE")},
        [](DriverContext& c, const DriverArguments& a) -> DriverTask {
            const PrefStore* prefs = c.Require<PrefStore>("the preference store");
            if (!prefs) return {};
            // A missing key is not a script error: the null goes on to PrefMatches, so `expect
            // pref KEY none` can state that nothing is saved.
            const PrefValue* value = prefs->Find(a.GetText(0));
            if (!PrefMatches(value, a.GetText(1)))
                c.Mismatch(a.GetText(1), value ? fmt::format("{} ({})", FormatPref(*value), PrefTypeName(*value)) : "none");
            return {};
        });

    // --- the UI ---
    Add(commands, "expect visible", {P::Word("PATH")}, [](DriverContext& c, const DriverArguments& a) -> DriverTask {
        // A null object needs no message here, as FindUi has reported it.
        if (const GameObject* object = c.FindUi(a.GetText(0)); object && !IsVisible(*object))
            c.Mismatch("visible", object->IsActiveInHierarchy() ? "hidden (faded out)" : "hidden (inactive)");
        return {};
    });
    Add(commands, "expect hidden", {P::Word("PATH")}, [](DriverContext& c, const DriverArguments& a) -> DriverTask {
        // A path that names nothing fails in FindUi, so a mistyped path does not pass for a hidden
        // object.
        if (const GameObject* object = c.FindUi(a.GetText(0)); object && IsVisible(*object)) c.Mismatch("hidden", "visible");
        return {};
    });
    Add(commands, "expect text", {P::Word("PATH"), P::Text("TEXT")},
        [](DriverContext& c, const DriverArguments& a) -> DriverTask {
            const GameObject* object = c.FindUi(a.GetText(0));
            if (!object) return {};
            // A text field shows its value through its text component (not its placeholder).
            const Text* text = nullptr;
            // A field with no text component leaves `text` null and falls back to the search
            // below.
            if (const InputField* field = object->GetComponent<InputField>()) text = field->textComponent.Get();
            if (!text) {
                const std::vector<Text*> texts = object->GetComponentsInChildren<Text>(true);
                // The first one found stands for the whole object.
                text = texts.empty() ? nullptr : texts.front();
            }
            if (!text) {
                c.Fail("no Text on or under it");
                return {};
            }
            // The comparison is exact, and TEXT arrives trimmed: a visible text that begins or
            // ends with a blank cannot match.
            if (text->GetVisibleText() != a.GetText(1))
                c.Mismatch(DriverContext::Quote(a.GetText(1)), DriverContext::Quote(text->GetVisibleText()));
            return {};
        });

    // --- output ---
    Add(commands, "screenshot", {P::Word("FILE")}, [](DriverContext& c, const DriverArguments& a) -> DriverTask {
        // Get and not Require: a missing renderer is only noted, so one script serves runs with
        // and without drawing.
        if (Renderer* renderer = c.Get<Renderer>())
            renderer->RequestScreenshot(a.GetText(0));
        else
            c.Note(fmt::format("screenshot {} skipped: a headless run draws nothing", a.GetText(0)));
        return {};
    });
    Add(commands, "dump", {P::Word("FILE")}, [](DriverContext& c, const DriverArguments& a) -> DriverTask {
        nlohmann::ordered_json dump = nlohmann::ordered_json::object();
        // The values are read now, in the order the fields were added, and the ordered object
        // keeps that order in the file.
        for (const auto& [name, field] : c.GetCommands().GetDumpFields()) dump[name] = field(c);
        // The engine's own field last, after those of the layers above.
        nlohmann::ordered_json& prefs = dump["prefs"] = nlohmann::ordered_json::object();
        // Without a store the dump still has "prefs", as an empty object.
        if (const PrefStore* store = c.Get<PrefStore>())
            for (const auto& [key, value] : store->GetEntries()) prefs[key] = PrefJson(value);
        std::string error;
        // A saved text need not be UTF-8 (the store keeps bytes): the dump shows U+FFFD for what is not.
        const std::string text = dump.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        // A file that cannot be written is a script error and stops the run.
        if (!WriteFile(a.GetText(0), text + "\n", error)) c.Fail(error);
        return {};
    });
    Add(commands, "quit", {}, [](DriverContext& c, const DriverArguments&) -> DriverTask {
        // Only sets a flag in the context, so an earlier failure still decides how the run ends.
        c.Quit();
        return {};
    });
}

}  // namespace engine

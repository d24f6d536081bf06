#include "engine/app/InputRecorder.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fmt/format.h>

#include "engine/app/DriverContext.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A pref key is one word of a script line.
bool FitsWord(std::string_view text)
{
    return !text.empty() && text.front() != '#' && std::none_of(text.begin(), text.end(), [](char c) {
        return IsBlank(c) || c == '\n' || c == '\r';
    });
}

// A value is the rest of a script line: not empty, no line break, no blank at either end, no word
// that would start a comment.
bool FitsText(std::string_view text)
{
    if (text.empty() || IsBlank(text.front()) || IsBlank(text.back()) || text.front() == '#') return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') return false;
        if (text[i] == '#' && IsBlank(text[i - 1])) return false;
    }
    return true;
}

// A float in the digits a script's numbers are written in (no exponent), the fewest decimals that
// read back as the same float; empty for infinity.
std::string FormatFloat(float value)
{
    if (!std::isfinite(value)) return {};
    for (int decimals = 0;; ++decimals) {
        std::string text = fmt::format("{:.{}f}", static_cast<double>(value), decimals);
        if (static_cast<float>(std::strtod(text.c_str(), nullptr)) == value || decimals >= 60) return text;
    }
}

// `pref set` of one pref, empty when a script line cannot hold it.
std::string PrefLine(const std::string& key, const PrefValue& value)
{
    if (!FitsWord(key)) return {};
    if (const int* i = std::get_if<int>(&value)) return fmt::format("pref set {} int {}", key, *i);
    if (const float* f = std::get_if<float>(&value)) {
        const std::string number = FormatFloat(*f);
        return number.empty() ? std::string() : fmt::format("pref set {} float {}", key, number);
    }
    const std::string& text = std::get<std::string>(value);
    return FitsText(text) ? fmt::format("pref set {} string {}", key, text) : std::string();
}

std::string FormatPoint(const Vector2& point)
{
    // Two decimals hold a window pixel of any size up to 8192 exactly enough to land on it again.
    auto number = [](float value) {
        std::string text = fmt::format("{:.2f}", static_cast<double>(value));
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
        return text;
    };
    return number(point.x) + " " + number(point.y);
}

}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::filesystem::path& file, std::string& error)
{
    std::FILE* handle = std::fopen(file.c_str(), "w");
    if (!handle) {
        error = fmt::format("cannot write the record {}: {}", file.string(), std::strerror(errno));
        return nullptr;
    }
    return std::make_unique<InputRecorder>(handle);
}

InputRecorder& InputRecorder::Install(Engine& engine, std::unique_ptr<InputRecorder> recorder, std::uint32_t seed)
{
    InputRecorder& installed = engine.GetContext().Register(std::move(recorder));
    installed.Start(engine, seed);
    return installed;
}

InputRecorder::InputRecorder(std::FILE* file) : _file(file) {}

InputRecorder::~InputRecorder()
{
    Close();
}

std::string InputRecorder::FormatSeconds(double seconds)
{
    const double floored = std::floor(std::max(seconds, 0.0) * 10000.0 + 1e-7) / 10000.0;
    std::string text = fmt::format("{:.4f}", floored);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

void InputRecorder::Start(Engine& engine, std::uint32_t seed)
{
    _engine = &engine;
    Context& context = engine.GetContext();
    // From here on the generator draws what the replay's does after its `seed` line.
    if (Random* random = context.Get<Random>()) random->Seed(seed);
    WriteLine("# A play recorded by --record: replay it with --script on a fresh data directory.");
    WriteLine(fmt::format("seed {}", seed));
    if (const Clock* clock = context.Get<Clock>()) {
        const DateTime now = clock->Now();
        WriteLine(fmt::format("clock set {:04}-{:02}-{:02} {:02}:{:02}:{:02}", now.GetYear(), now.GetMonth(),
                              now.GetDay(), now.GetHour(), now.GetMinute(), now.GetSecond()));
    }
    if (const PrefStore* prefs = context.Get<PrefStore>())
        for (const auto& [key, value] : prefs->GetEntries()) {
            const std::string line = PrefLine(key, value);
            WriteLine(!line.empty() ? line
                                    : fmt::format("# the pref {} is left out: it does not fit a script line",
                                                  FitsWord(key) ? key : "?"));
        }
    // Like every service, the recorder lives as long as the engine: its handler is never removed.
    engine.AddPhaseHandler(FramePhase::BeginFrame, [this] { Step(); }, BeginFrameOrder);
}

void InputRecorder::Close()
{
    if (!_file) return;
    if (_frame > 0 && !_press) WaitUntil(_lastFrameTime);  // the replay ends where the play did
    std::fclose(_file);
    _file = nullptr;
}

void InputRecorder::Step()
{
    if (!_file) return;
    ++_frame;
    const double now = _engine->GetTime().GetUnscaledTime();
    _lastFrameTime = now;
    if (!_readyKnown && _frame == _readyFrame) {
        _readyTime = now;
        _readyKnown = true;
    }
    // Where the replay of a click or a tap would be ready for its next line.
    if (_press && _frame == _press->downFrame + 2) _press->tapReadyTime = now;
    const Input* input = _engine->GetContext().Get<Input>();
    if (!input) return;
    for (const InputEvent& event : input->GetFrameEvents()) {
        switch (event.type) {
        case InputEvent::Type::PointerDown: OnDown(event, now); break;
        case InputEvent::Type::PointerMove:
            if (_press && event.finger == _press->finger) {
                const Vector2 at = ToReference(event.position);
                _press->last = at;
                if (glm::length(at - _press->from) > DragSlop) _press->moved = true;
            }
            break;
        case InputEvent::Type::PointerUp:
            if (_press && event.finger == _press->finger) OnUp(ToReference(event.position), now);
            break;
        case InputEvent::Type::PointerCancel:
            if (_press && event.finger == _press->finger) OnUp(_press->last, now);
            break;
        case InputEvent::Type::KeyDown:
            // A held key's auto-repeat is no new press.
            if (event.key == Key::Back && !_backHeld) OnBack(now);
            if (event.key == Key::Back) _backHeld = true;
            break;
        case InputEvent::Type::KeyUp:
            if (event.key == Key::Back) _backHeld = false;
            break;
        default: break;
        }
    }
}

void InputRecorder::OnDown(const InputEvent& event, double now)
{
    if (_press) {
        WriteLine(fmt::format("# a second finger at {} is left out", FormatPoint(ToReference(event.position))));
        return;
    }
    WaitUntil(now);
    const Vector2 at = ToReference(event.position);
    _press = Press{event.finger, at, at, now, _frame, false, ButtonPathAt(event.position)};
}

void InputRecorder::OnUp(const Vector2& at, double now)
{
    const Press press = *_press;
    _press.reset();
    const double held = now - press.downTime;
    const Vector2 from = Clamp(press.from);
    // A lift away from the press is a drag, moves reported or not.
    if (press.moved || glm::length(at - press.from) > DragSlop) {
        WriteLine(fmt::format("drag {} {} {}", FormatPoint(from), FormatPoint(Clamp(at)), FormatSeconds(held)));
        ReadyAfter(_frame + 1, 0);
    } else if (!press.button.empty() && held <= ClickSeconds) {
        WriteLine("click " + press.button);
        ReadyAfter(press.downFrame + 2, press.tapReadyTime);  // the replay's click lifts a frame after its press
    } else if (held <= TapSeconds) {
        WriteLine("tap " + FormatPoint(from));
        ReadyAfter(press.downFrame + 2, press.tapReadyTime);
    } else {
        WriteLine(fmt::format("hold {} {}", FormatPoint(from), FormatSeconds(held)));
        ReadyAfter(_frame + 1, 0);
    }
}

void InputRecorder::OnBack(double now)
{
    WaitUntil(now);
    WriteLine("back");
    ReadyAfter(_frame + 2, 0);  // the replay's back key lifts a frame after it goes down
}

void InputRecorder::WaitUntil(double now)
{
    // A press before the replay would be ready (during the frames of the last one) runs at once.
    if (!_readyKnown || _frame <= _readyFrame) return;
    const std::string seconds = FormatSeconds(now - _readyTime);
    if (seconds != "0") WriteLine("wait " + seconds);
    // What the replay takes next starts from here, should no gesture follow (the end of the play).
    _readyTime = now;
    _readyFrame = _frame;
}

void InputRecorder::ReadyAfter(std::uint64_t frame, double timeIfPassed)
{
    _readyFrame = frame;
    _readyKnown = frame <= _frame;
    if (_readyKnown) _readyTime = timeIfPassed;
}

Vector2 InputRecorder::ToReference(const Vector2& screen) const
{
    const UISystem* ui = _engine->GetContext().Get<UISystem>();
    const Vector2 size = ui ? ui->GetScreenSize() : Vector2(DriverContext::ReferenceWidth, DriverContext::ReferenceHeight);
    return {screen.x * DriverContext::ReferenceWidth / std::max(size.x, 1.0f),
            screen.y * DriverContext::ReferenceHeight / std::max(size.y, 1.0f)};
}

Vector2 InputRecorder::Clamp(const Vector2& reference)
{
    return {std::clamp(reference.x, 0.0f, DriverContext::ReferenceWidth),
            std::clamp(reference.y, 0.0f, DriverContext::ReferenceHeight)};
}

std::string InputRecorder::ButtonPathAt(const Vector2& screenPoint) const
{
    const UISystem* ui = _engine->GetContext().Get<UISystem>();
    if (!ui) return {};
    GameObject* object = ui->Raycast(screenPoint);
    const Button* button = nullptr;
    for (; object; object = object->GetParent())
        if ((button = object->GetComponent<Button>())) break;
    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return {};
    // `click` presses the centre: it must be the button there too, else the press is a tap.
    const RectTransform* rect = RectTransform::Of(*object);
    if (!rect || !rect->IsLaidOut()) return {};
    const GameObject* atCentre = ui->Raycast(rect->LocalToScreen(rect->GetRect().Center()));
    if (atCentre != object && !(atCentre && atCentre->IsChildOf(*object))) return {};
    // The shortest path of its names (two at least, when it has a parent) that finds it.
    std::vector<const GameObject*> chain;
    for (const GameObject* o = object; o; o = o->GetParent()) chain.push_back(o);
    for (std::size_t length = std::min<std::size_t>(2, chain.size()); length <= chain.size(); ++length) {
        std::string path;
        for (std::size_t i = length; i-- > 0;) path += (path.empty() ? "" : "/") + chain[i]->GetName();
        const bool oneWord = std::none_of(path.begin(), path.end(), [](char c) { return IsBlank(c) || c == '\n'; });
        if (oneWord && !path.starts_with('#') && ui->Find(path) == object) return path;
    }
    return {};
}

void InputRecorder::WriteLine(const std::string& line)
{
    if (!_file || _writeFailed) return;
    if (std::fputs(line.c_str(), _file) < 0 || std::fputc('\n', _file) == EOF || std::fflush(_file) != 0) {
        _writeFailed = true;
        log::Error("record: a line could not be written ({}); the record ends before it", std::strerror(errno));
    }
}

}  // namespace engine

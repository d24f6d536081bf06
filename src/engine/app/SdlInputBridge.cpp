#include "engine/app/SdlInputBridge.h"

#include <algorithm>
#include <optional>

#include <SDL.h>

#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace engine {

static std::optional<Key> TranslateKey(SDL_Keycode key)
{
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    default: return std::nullopt;
    }
}

SdlInputBridge::SdlInputBridge(Application& app, Engine& engine)
    : _app(app), _engine(engine), _input(engine.GetContext().Get<Input>())
{
    if (!_input) _input = &Input::Install(engine);
    _listener = app.sdlEvent.AddListener([this](const SDL_Event& e) { OnEvent(e); });
    // After the UI has seen this frame's events, so that a field selected by a press turns typing on.
    _frameHandler = engine.AddPhaseHandler(FramePhase::AfterLateUpdate, [this] { UpdateTextInput(); });
}

SdlInputBridge::~SdlInputBridge()
{
    _app.sdlEvent.RemoveListener(_listener);
    _engine.RemovePhaseHandler(_frameHandler);
    if (_textInputOn) SDL_StopTextInput();
}

void SdlInputBridge::OnEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive twice from SDL (as fingers and as a synthetic mouse): keep the fingers.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            _input->PushPointerDown(MouseFingerId, ScreenPoint(e.button.x, e.button.y));
        else
            _input->PushPointerUp(MouseFingerId, ScreenPoint(e.button.x, e.button.y));
        return;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return;
        _input->PushPointerMove(MouseFingerId, ScreenPoint(e.motion.x, e.motion.y));
        return;
    case SDL_MOUSEWHEEL:
        return;  // a phone game has no wheel: scrolling is a drag, and a wheel turn must not press anything
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: OnFinger(e.type, e.tfinger); return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (auto key = TranslateKey(e.key.keysym.sym)) {
            if (e.type == SDL_KEYDOWN)
                _input->PushKeyDown(*key);
            else
                _input->PushKeyUp(*key);
        }
        return;
    case SDL_TEXTINPUT: _input->PushText(e.text.text); return;
    default: return;
    }
}

Vector2 SdlInputBridge::ScreenPoint(int windowX, int windowY) const
{
    return _app.WindowToScreen(static_cast<float>(windowX), static_cast<float>(windowY));
}

void SdlInputBridge::OnFinger(std::uint32_t type, const SDL_TouchFingerEvent& finger)
{
    // Fingers SDL makes up from the mouse (a hint, on by default on phones) are the mouse again.
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;
    // SDL reports 0..1 of the window, but a finger dragged off the edge reads beyond it.
    const float x = std::clamp(finger.x, 0.0f, 1.0f);
    const float y = std::clamp(finger.y, 0.0f, 1.0f);
    Vector2 position;
    if (SDL_Window* window = _app.GetWindow()) {
        int width = 1, height = 1;
        SDL_GetWindowSize(window, &width, &height);
        // In window points, then as the mouse's: a letterboxed window's bars moved off.
        position = _app.WindowToScreen(x * static_cast<float>(width), y * static_cast<float>(height));
    } else {
        const Screen* screen = _engine.GetContext().Get<Screen>();
        position = screen ? Vector2(x * screen->GetWidth(), y * screen->GetHeight()) : Vector2(x, y);
    }
    const auto id = static_cast<FingerId>(finger.fingerId);
    if (type == SDL_FINGERDOWN) _input->PushPointerDown(id, position);
    else if (type == SDL_FINGERMOTION) _input->PushPointerMove(id, position);
    else _input->PushPointerUp(id, position);
}

void SdlInputBridge::UpdateTextInput()
{
    const bool wanted = _input->IsTextInputActive();
    if (wanted == _textInputOn) return;
    _textInputOn = wanted;
    if (wanted)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace engine

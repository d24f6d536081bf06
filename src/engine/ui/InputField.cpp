/*
 * Holds the edited string and a caret as a byte offset, and mirrors both into the text component.
 * Edits that alter the value, apart from SetTextWithoutNotify, end in Changed, which refreshes the
 * display before it tells the listeners. Focus starts in OnSelect and ends in OnDeselect, normally
 * by way of the event system's selection. Typing and keys are ignored without focus, and
 * LateUpdate blinks the caret while focus lasts.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

// Focus and blink start are left at their defaults, so a copy of a focused field starts unfocused.
// New fields have to be added to this list by hand.
InputField::InputField(const InputField& other)
    : Component(other), textComponent(other.textComponent), placeholder(other.placeholder), characterLimit(other.characterLimit),
      interactable(other.interactable), caretColor(other.caretColor), caretWidth(other.caretWidth),
      caretBlinkRate(other.caretBlinkRate), _text(other._text), _caret(other._caret)
{
}

void InputField::RemapRefs(const RefRemap& remap)
{
    remap(textComponent);
    remap(placeholder);
}

bool InputField::Assign(std::string_view text)
{
    if (characterLimit > 0) text = utf8::TruncateUtf16(text, static_cast<std::size_t>(characterLimit));
    // Compared after the cut, so an over-long text that shortens to the current value counts as no
    // change.
    if (text == _text) return false;
    _text = text;
    // A shorter text can leave the caret beyond the end, and a different one can leave it inside a
    // character. Bytes of the form 10xxxxxx continue a character: in the bytes 61 C3 A9, caret 2
    // steps back to 1.
    _caret = std::min(_caret, _text.size());
    while (_caret > 0 && _caret < _text.size() && (static_cast<unsigned char>(_text[_caret]) & 0xC0) == 0x80) --_caret;
    return true;
}

void InputField::SetTextWithoutNotify(std::string_view text)
{
    if (Assign(text)) Refresh();
}

void InputField::SetText(std::string_view text)
{
    if (Assign(text)) Changed();
}

void InputField::Changed()
{
    Refresh();
    _blinkStart = Now();
    const std::string value = _text;  // a listener may change _text
    // A listener that calls SetText comes back through here, and the nesting stops once Assign
    // sees no change, so listeners must settle on a value.
    onValueChanged.Invoke(value);
}

void InputField::Refresh()
{
    if (Text* text = textComponent.Get()) {
        text->supportRichText = false;
        text->SetText(_text);
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(_text.empty());
    // An edit may have moved the caret, so its position is passed on again.
    if (_focused) ShowCaret(true);
}

void InputField::ShowCaret(bool visible)
{
    if (Text* text = textComponent.Get()) text->SetCaret(visible ? static_cast<long>(_caret) : -1, caretColor, caretWidth);
}

double InputField::Now() const
{
    const Scene* scene = GetScene();
    return scene ? scene->GetTime().GetUnscaledTime() : 0.0;
}

void InputField::ActivateInputField()
{
    if (EventSystem* events = GetScene() ? GetScene()->GetContext().Get<EventSystem>() : nullptr) events->SetSelected(GetGameObject());
    else OnSelect();
}

void InputField::DeactivateInputField()
{
    EventSystem* events = GetScene() ? GetScene()->GetContext().Get<EventSystem>() : nullptr;
    if (events && events->GetSelected() == GetGameObject()) events->SetSelected(nullptr);
    // If SetSelected has already led to OnDeselect, _focused is false and onEndEdit is not raised
    // twice.
    if (_focused) OnDeselect();  // a disabled field gets no DeselectHandler call from the event system
}

void InputField::OnPointerDown(PointerEventData&)
{
    if (interactable && IsActiveAndEnabled()) ActivateInputField();
}

void InputField::OnSelect()
{
    if (_focused) return;
    _focused = true;
    _caret = _text.size();
    _blinkStart = Now();
    if (Input* input = GetScene()->GetContext().Get<Input>()) input->SetTextInputActive(true);
    ShowCaret(true);
}

void InputField::OnDeselect()
{
    if (!_focused) return;
    // Cleared before the event, so a listener that deactivates the field again does not end the
    // edit a second time.
    _focused = false;
    if (Input* input = GetScene()->GetContext().Get<Input>()) input->SetTextInputActive(false);
    ShowCaret(false);
    const std::string value = _text;
    onEndEdit.Invoke(value);
}

void InputField::OnTextInput(std::string_view typed)
{
    if (!_focused || !interactable) return;
    // One line: control characters (newlines, tabs) are not part of a value.
    std::string clean;
    for (std::size_t pos = 0; pos < typed.size();) {
        const char32_t c = utf8::Decode(typed, pos);
        if (c >= 0x20 && c != 0x7F) utf8::Append(clean, c);
    }
    if (characterLimit > 0) {
        const std::size_t used = utf8::Utf16Length(_text);
        // The test avoids unsigned wrap-around when the text is already over the limit. With a
        // limit of 5 and 4 units used, room is 1: a character needing two units is dropped, and
        // nothing is inserted or announced.
        const std::size_t room = used >= static_cast<std::size_t>(characterLimit) ? 0 : characterLimit - used;
        clean = std::string(utf8::TruncateUtf16(clean, room));
    }
    if (clean.empty()) return;
    _text.insert(_caret, clean);
    _caret += clean.size();
    Changed();
}

void InputField::OnKeyDown(Key key)
{
    if (!_focused) return;
    switch (key) {
    case Key::Backspace:
        if (_caret == 0 || !interactable) return;
        {
            // The caret sits after the character, so the erased bytes run from the previous
            // boundary up to it: in 61 C3 A9 with caret 3, from is 1 and two bytes go.
            const std::size_t from = utf8::PreviousBoundary(_text, _caret);
            _text.erase(from, _caret - from);
            _caret = from;
        }
        Changed();
        return;
    case Key::Delete:
        if (_caret >= _text.size() || !interactable) return;
        _text.erase(_caret, utf8::NextBoundary(_text, _caret) - _caret);
        Changed();
        return;
    // Caret movement does not check interactable, unlike the keys that edit.
    case Key::Left:
        _caret = utf8::PreviousBoundary(_text, _caret);
        break;
    case Key::Right:
        _caret = utf8::NextBoundary(_text, _caret);
        break;
    case Key::Home:
        _caret = 0;
        break;
    case Key::End:
        _caret = _text.size();
        break;
    case Key::Enter:
        // Returns without reaching the lines below, which would show the caret again on a field
        // that has lost focus.
        DeactivateInputField();
        return;
    default:
        return;
    }
    _blinkStart = Now();
    ShowCaret(true);
}

void InputField::Start()
{
    // Pushes a text set or copied earlier into the text component and sets the placeholder to
    // match.
    Refresh();
}

void InputField::OnDisable()
{
    DeactivateInputField();
}

void InputField::LateUpdate()
{
    if (!_focused) return;
    // The fraction of the phase is the place within one blink, and the caret shows for the first
    // half. At a rate of 0.85 a blink lasts about 1.18 seconds; a rate of zero or less keeps the
    // caret steady.
    const double phase = (Now() - _blinkStart) * caretBlinkRate;
    ShowCaret(caretBlinkRate <= 0 || phase - std::floor(phase) < 0.5);
}

}  // namespace engine

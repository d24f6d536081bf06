#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;
class Text;

// A one-line text entry. A press on it selects it (EventSystem): it then takes the typed text
// (Input's UTF-8 text events) at the caret, Backspace and Delete remove one whole character, Left,
// Right, Home and End move the caret, Enter ends the edit. Selecting asks the platform for text
// input (Input::SetTextInputActive); a press elsewhere or Enter deselects it and raises
// onEndEdit. characterLimit counts UTF-16 code units, as the game's rules do (a character beyond
// U+FFFF counts two); typed text that does not fit is cut, never split inside a character.
//
// onValueChanged is raised after every change of the value, typed or set with SetText; a
// listener may set the text again (the game cuts over-long names this way). The value is shown
// by textComponent (without markup); placeholder is enabled while the value is empty.
// Listeners are not copied by Instantiate.
class InputField final : public Component,
                         public PointerDownHandler,
                         public SelectHandler,
                         public DeselectHandler,
                         public TextInputHandler {
    ENGINE_COMPONENT(InputField)
public:
    InputField() = default;
    InputField(const InputField& other);

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // 0: no limit
    bool interactable = true;
    Color caretColor = Color::Black();
    float caretWidth = 3;        // canvas units
    float caretBlinkRate = 0.85f;  // blinks per second of unscaled time

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    std::size_t GetCaretPosition() const { return _caret; }  // byte offset, on a character boundary

    bool IsFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void RemapRefs(const RefRemap& remap) override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnKeyDown(Key key) override;

protected:
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;  // the caret's blink, while focused

private:
    bool Assign(std::string_view text);  // applies the limit; true when the value changed
    void Changed();
    void Refresh();
    void ShowCaret(bool visible);
    double Now() const;

    std::string _text;
    std::size_t _caret = 0;
    double _blinkStart = 0;
    bool _focused = false;
};

}  // namespace engine

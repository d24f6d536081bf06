#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A pressable control. onClick is raised by a press and release on the button (EventSystem's
// click rule) while it is interactable: its own flag and every CanvasGroup above it. Its target
// graphic (by default the graphic on the same object) is tinted by state: pressed while a press
// lasts, disabled while not interactable. Listeners are not copied by Instantiate: a copy starts
// with none, as listeners usually capture the object they were added for.
class Button final : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
    ENGINE_COMPONENT(Button)
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normalColor{1, 1, 1, 1};
        Color pressedColor{0.784f, 0.784f, 0.784f, 1};
        Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
        float colorMultiplier = 1;
    };

    Button() = default;
    Button(const Button& other);

    Event<> onClick;
    Ref<Graphic> targetGraphic;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    bool interactable = true;
    // The button's own flag and the CanvasGroups above it, as they are now.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    void RemapRefs(const RefRemap& remap) override { remap(targetGraphic); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    // Applies the tint for the current state; cheap when nothing changed.
    void LateUpdate() override;

private:
    Graphic* GetTarget() const;
    void ApplyTint(bool canInteract);

    bool _pressed = false;
};

}  // namespace engine

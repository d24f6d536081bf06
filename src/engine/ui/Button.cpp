/*
 * Keeps a button's press state and the tint of its target graphic in step. The pointer handlers
 * set _pressed and tint at once from the live walk in IsInteractable, while LateUpdate tints again
 * from the group state cached by the layout. ApplyTint is where both paths meet and the colour is
 * chosen.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// _pressed is left out too, so a copy made during a press starts unpressed.
Button::Button(const Button& other)
    : Component(other), targetGraphic(other.targetGraphic), transition(other.transition), colors(other.colors),
      interactable(other.interactable)
{
}

bool Button::IsInteractable() const
{
    if (!interactable) return false;
    for (const GameObject* o = GetGameObject(); o; o = o->GetParent())
        if (const CanvasGroup* group = o->GetComponent<CanvasGroup>(); group && group->IsActiveAndEnabled()) {
            // The flag is tested before ignoreParentGroups, so a group that ignores its parents
            // can still lock the button itself.
            if (!group->interactable) return false;
            if (group->ignoreParentGroups) break;
        }
    return true;
}

Graphic* Button::GetTarget() const
{
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetGameObject()->GetComponent<Graphic>();
}

void Button::ApplyTint(bool canInteract)
{
    if (transition != Transition::ColorTint) return;
    Graphic* target = GetTarget();
    if (!target) return;
    const bool enabled = IsActiveAndEnabled();
    // Disabled wins over pressed: a held button whose group gets locked shows disabledColor
    // although _pressed stays true.
    const Color& c = !enabled ? colors.normalColor : !canInteract ? colors.disabledColor : _pressed ? colors.pressedColor : colors.normalColor;
    const float m = colors.colorMultiplier;
    target->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Button::OnPointerDown(PointerEventData&)
{
    _pressed = IsInteractable();
    ApplyTint(IsInteractable());
}

void Button::OnPointerUp(PointerEventData&)
{
    _pressed = false;
    ApplyTint(IsInteractable());
}

void Button::OnPointerClick(PointerEventData&)
{
    // Checked again here because the state may have changed since the press.
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnDisable()
{
    _pressed = false;
    ApplyTint(interactable);
}

void Button::LateUpdate()
{
    // The groups' state as the last layout pass found it: no walk up the tree every frame.
    const RectTransform* rt = RectTransform::Of(*GetGameObject());
    ApplyTint(interactable && (!rt || rt->IsGroupInteractable()));
}

}  // namespace engine

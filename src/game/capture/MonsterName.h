#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/capture/MonsterNameData.h"
#include "game/monsters/MonsterType.h"

namespace engine {
class Outline;
class RectTransform;
class Text;
}  // namespace engine

// The name label over a monster. The component sits on a child of the monster (the rig's
// "HpBar/Name", above the health bar); what the player sees is its element on the label canvas
// (MonsterNameCanvas): white text with an outline in the label's colour, kept over this object's
// position by a WorldFollower, with a CanvasGroup through which the label canvas fades it when
// nearer labels leave it no room. Because the element belongs to this object, hiding the object (the
// monster's HideName, its hidden health bar, an inactive monster) hides the text.
//
// Lifecycle:
// - The element on the label canvas (t_Name and o_Outline are its Text and Outline) is created the
//   first time the label is enabled with a text: at OnEnable after a ShowName, or at the ShowName
//   of an enabled label. A label never named (a display model) creates nothing. Without a label
//   canvas nothing is created either: the label keeps its text only.
// - OnEnable: shows the element again.
// - OnDisable: hides the element; a hidden label costs nothing to the UI.
// - OnDestroy: destroys the element, except while the scene quits (the canvas goes with it).
// A copy (Instantiate) keeps the text and colour, and makes its own element when enabled.
class MonsterName final : public engine::Component {
    ENGINE_COMPONENT(MonsterName)
public:
    static constexpr float FontSize = 44;  // canvas units of the 1248 x 2688 reference

    engine::Ref<engine::Text> t_Name;
    engine::Ref<engine::Outline> o_Outline;

    MonsterName() = default;
    MonsterName(const MonsterName& other);

    // The quality word and colour of each type; `none` has no entry. Built once, on first use.
    static const std::map<MonsterType, MonsterNameData>& MonsterTypeNames();

    // The label's text becomes `name`, its outline colour `textColor`.
    void ShowName(const std::string& name, const engine::Color& textColor);

    // What ShowName last set (empty and white before).
    const std::string& GetName() const { return _name; }
    const engine::Color& GetColor() const { return _color; }
    // The element on the label canvas; null until the label is first enabled with a text, or
    // without a label canvas.
    engine::RectTransform* GetElement() const { return _element.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CreateElement();
    void Apply();

    std::string _name;
    engine::Color _color = engine::Color::White();
    engine::Ref<engine::RectTransform> _element;
};

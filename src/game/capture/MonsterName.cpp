/*
 * Splits a label into a component on the monster, which holds the text and colour, and a UI
 * element under the label canvas, which shows them. ShowName and OnEnable both create the element
 * when it is missing and there is a text, and Apply copies the stored values into it. Enabling,
 * disabling and destroying the component are passed on to the element by hand, because it is not a
 * child of this object.
 */
#include "game/capture/MonsterName.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldFollower.h"
#include "game/capture/MonsterNameCanvas.h"

namespace {

const engine::Vector2 ElementSize{600, 56};     // canvas units; a longer name overflows it sideways
const engine::Vector2 OutlineDistance{2, -2};  // canvas units: one pixel at half scale, so the white strokes stay wide

}  // namespace

// The element references are left null on purpose: a copy that shared them would hide or destroy
// the original's element along with its own.
MonsterName::MonsterName(const MonsterName& other) : Component(other), _name(other._name), _color(other._color)
{
}

const std::map<MonsterType, MonsterNameData>& MonsterName::MonsterTypeNames()
{
    static const std::map<MonsterType, MonsterNameData> names{
        {MonsterType::wild, {"野生", "#ff2a7a"}},
        {MonsterType::normal, {"普通", "#2a75ff"}},
        {MonsterType::rare, {"稀有", "#bb51ff"}},
        {MonsterType::legendary, {"超神", "#ff0000"}},
    };
    return names;
}

void MonsterName::ShowName(const std::string& name, const engine::Color& textColor)
{
    _name = name;
    _color = textColor;
    // On a disabled label only the text and colour are stored, and OnEnable creates the element
    // later. An empty name creates nothing, but it does blank an element that already exists.
    if (!_element && IsActiveAndEnabled() && !_name.empty()) CreateElement();
    Apply();
}

void MonsterName::Apply()
{
    // Both references are null until CreateElement has run, and then this does nothing.
    if (engine::Text* text = t_Name.Get()) text->SetText(_name);
    if (engine::Outline* outline = o_Outline.Get()) outline->effectColor = _color;
}

void MonsterName::OnEnable()
{
    if (!_element && !_name.empty()) CreateElement();
    if (engine::RectTransform* element = _element.Get()) element->GetGameObject()->SetActive(true);
}

void MonsterName::OnDisable()
{
    if (engine::RectTransform* element = _element.Get()) element->GetGameObject()->SetActive(false);
}

void MonsterName::OnDestroy()
{
    engine::Scene* scene = GetScene();
    engine::RectTransform* element = _element.Get();
    if (scene && element && !scene->IsQuitting()) scene->Destroy(element->GetGameObject());
}

void MonsterName::CreateElement()
{
    const MonsterNameCanvas* labels = MonsterNameCanvas::Find(GetScene());
    engine::GameObject* root = labels ? labels->GetRoot() : nullptr;
    // The element stays null here, so the next ShowName or OnEnable tries again.
    if (!root) return;
    engine::GameObject* object = GetScene()->CreateGameObject("MonsterName", root);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->pivot = {0.5f, 0.0f};  // the text stands on the followed point
    rect->sizeDelta = ElementSize;
    auto* text = object->AddComponent<engine::Text>();
    text->fontSize = FontSize;
    text->alignment = engine::TextAnchor::LowerCenter;
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    text->verticalOverflow = engine::VerticalWrapMode::Overflow;
    text->supportRichText = false;  // a player's custom name is shown as typed
    text->raycastTarget = false;    // presses go through to the menus and the 3D view
    auto* outline = object->AddComponent<engine::Outline>();
    outline->effectDistance = OutlineDistance;
    object->AddComponent<engine::CanvasGroup>();  // faded by the label canvas when it has no free place
    auto* follower = object->AddComponent<engine::WorldFollower>();
    follower->target = GetGameObject();
    follower->projector = labels->GetProjector();
    // The references must be set before Apply, which writes the stored text and colour through
    // them. This is how a name given while the label was disabled reaches the screen.
    _element = rect;
    t_Name = text;
    o_Outline = outline;
    Apply();
}

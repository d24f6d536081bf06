/*
 * Assembles UI objects in small steps: Fill and Place create a child with its RectTransform, Paint
 * and Write add a graphic to the object of such a transform, and Label and MakeButton combine
 * these. No state is kept between calls, and the returned pointers let the caller adjust the
 * result further.
 */
#include "platform/channel_sdk/PanelBuilder.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform {

using engine::Vector2;

engine::GameObject* PanelBuilder::CreateCanvas(engine::Scene& scene, std::string name, int sortingOrder)
{
    engine::GameObject* root = scene.CreateGameObject(std::move(name));
    root->AddComponent<engine::RectTransform>();
    // The sorting order is set before the canvas is enabled, so it registers in its final place.
    auto canvas = std::make_unique<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    root->AttachComponent(std::move(canvas));
    return root;
}

engine::RectTransform* PanelBuilder::Fill(engine::GameObject& parent, std::string name)
{
    auto* rt = parent.CreateChild(std::move(name))->AddComponent<engine::RectTransform>();
    rt->Stretch();
    return rt;
}

engine::RectTransform* PanelBuilder::Place(engine::GameObject& parent, std::string name, const Vector2& anchor,
                                           const Vector2& position, const Vector2& size)
{
    auto* rt = parent.CreateChild(std::move(name))->AddComponent<engine::RectTransform>();
    // With both anchors and the pivot at one point, sizeDelta is the plain size and the position
    // runs between matching points: anchor {0.5, 1} with position {0, -110} puts the child's top
    // centre 110 units below the parent's.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

engine::Image* PanelBuilder::Paint(engine::RectTransform& rt, const engine::Color& color, bool blocking)
{
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = blocking;
    return image;
}

engine::Text* PanelBuilder::Write(engine::RectTransform& rt, std::string_view text, float fontSize, const engine::Color& color,
                                  engine::TextAnchor alignment)
{
    auto* label = rt.GetGameObject()->AddComponent<engine::Text>(text);
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    // Presses go past the text, so a caption does not take them from the button image under it.
    label->raycastTarget = false;
    return label;
}

engine::Text* PanelBuilder::Label(engine::GameObject& parent, std::string name, std::string_view text, float fontSize,
                                  const engine::Color& color, engine::TextAnchor alignment)
{
    return Write(*Fill(parent, std::move(name)), text, fontSize, color, alignment);
}

engine::Button* PanelBuilder::MakeButton(engine::RectTransform& rt, std::string_view caption, const engine::Color& color,
                                         float fontSize)
{
    // The blocking image is what gives the button an area to press. The caption's child name is
    // relied on by SettingsPanel, which finds "Text" to redraw it.
    Paint(rt, color, true);
    auto* button = rt.GetGameObject()->AddComponent<engine::Button>();
    Label(*rt.GetGameObject(), "Text", caption, fontSize, engine::Color::White());
    return button;
}

}  // namespace platform

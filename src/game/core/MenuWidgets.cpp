/*
 * Assembles menu elements as small trees of game objects. Place or Fill creates a child with its
 * rectangle; the Make methods add an Image, a Button where the element can be pressed, and
 * captions through Write. Except for the backdrop, which is a plain colour, the pictures come from
 * the shared MenuArt and are drawn once for the size known at the call, so a rectangle needs its
 * final size beforehand.
 */
#include "game/core/MenuWidgets.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/channel/VideoLogoConfig.h"
#include "game/core/MenuArt.h"

using engine::Color;
using engine::Vector2;

engine::RectTransform* MenuWidgets::Place(engine::GameObject& parent, std::string name, const Vector2& anchor,
                                          const Vector2& position, const Vector2& size)
{
    auto* rt = parent.CreateChild(std::move(name))->AddComponent<engine::RectTransform>();
    // Coinciding anchors make sizeDelta the actual size, and the pivot on the same point makes the
    // position a corner-to-corner gap. With anchor {1, 1} and position {-20, -30}, the child's
    // top-right corner lies 20 left of and 30 below the parent's.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

engine::RectTransform* MenuWidgets::Fill(engine::GameObject& parent, std::string name)
{
    auto* rt = parent.CreateChild(std::move(name))->AddComponent<engine::RectTransform>();
    rt->Stretch();
    return rt;
}

engine::Text* MenuWidgets::Write(engine::RectTransform& rt, std::string_view text, float fontSize, const Color& color,
                                 const Color& outline, engine::TextAnchor alignment)
{
    auto* label = rt.GetGameObject()->AddComponent<engine::Text>(text);
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    if (outline.a > 0) {
        auto* edge = rt.GetGameObject()->AddComponent<engine::Outline>();
        edge->effectColor = outline;
        // A twentieth of the font size, but at least 2 units: size 56 gives 2.8, while size 30
        // would give 1.5 and gets 2.
        const float width = std::max(2.0f, fontSize / 20);
        edge->effectDistance = {width, -width};
    }
    return label;
}

engine::Button* MenuWidgets::MakeButton(engine::RectTransform& rt, std::string_view caption, const Color& face, float fontSize,
                                        std::string captionName)
{
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    // sizeDelta is the real size only while the anchors coincide, as Place leaves them; a
    // stretched rectangle from Fill would pass on its insets instead.
    image->sprite = _art.Panel(rt.sizeDelta, MenuArt::Button(face));
    auto* button = rt.GetGameObject()->AddComponent<engine::Button>();
    // The caption sits on the face, above the lip.
    engine::RectTransform* text = Fill(*rt.GetGameObject(), std::move(captionName));
    // The insets are 12 at each side, 14 below and 4 above, which lifts the centred caption by 5
    // units.
    text->Stretch({12, 14}, {12, 4});
    Write(*text, caption, fontSize, Color::White(), MenuArt::Darker(face, 0.5f));
    return button;
}

engine::Button* MenuWidgets::MakeVideoButton(engine::RectTransform& rt, std::string_view caption, const Color& face,
                                             float fontSize)
{
    engine::Button* button = MakeButton(rt, caption, face, fontSize);
    // Finds the caption by MakeButton's default captionName, so that default and this string must
    // change together.
    engine::RectTransform* text = engine::RectTransform::Of(*button->GetGameObject()->Find("Text"));
    // Raising the left inset from 12 to 110 moves the centred caption 49 units to the right, away
    // from the mark.
    text->Stretch({110, 14}, {12, 4});
    engine::GameObject* mark = MakeVideoMark(*button->GetGameObject(), 96);
    button->GetGameObject()->AddComponent<VideoLogoConfig>()->logo = mark;
    return button;
}

engine::Button* MenuWidgets::MakeCloseCross(engine::GameObject& card, std::string name)
{
    // It pokes out above the card only: a card nearly as wide as a narrow phone's canvas would
    // push a cross that also pokes out sideways past the screen's edge.
    engine::RectTransform* rt = Place(card, std::move(name), {1, 1}, {0, 22}, {110, 110});
    rt->pivot = {0.7f, 0.7f};
    return MakeButton(*rt, "X", Red, 56);
}

engine::Button* MenuWidgets::MakeTile(engine::RectTransform& rt, std::string_view glyph, std::string_view caption, const Color& face)
{
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    MenuArt::PanelStyle style = MenuArt::Button(face);
    // Changes a local copy of the style, so ordinary buttons keep their own radius; it must happen
    // before Panel draws the sprite.
    style.radius = 44;
    image->sprite = _art.Panel(rt.sizeDelta, style);
    auto* button = rt.GetGameObject()->AddComponent<engine::Button>();
    engine::RectTransform* mark = Fill(*rt.GetGameObject(), "tGlyph");
    // Only the bottom is inset, so the glyph sits 7 units above the tile's middle. Its font size
    // is half the tile's height: 100 for a tile of 200.
    mark->Stretch({0, 14}, {0, 0});
    Write(*mark, glyph, rt.sizeDelta.y * 0.5f, Color::White(), MenuArt::Darker(face, 0.5f));
    engine::RectTransform* label =
        Place(*rt.GetGameObject(), "tCaption", {0.5f, 0}, {0, -58}, {rt.sizeDelta.x + 60, 56});
    // Moving the pivot to the centre makes the -58 apply to the caption's middle. At 56 high it
    // spans 30 to 86 units below the tile's bottom edge, and it reaches 30 units past each side,
    // so a layout has to leave that room between tiles.
    label->pivot = {0.5f, 0.5f};
    Write(*label, caption, 40, Color::White(), {0.15f, 0.1f, 0.05f, 0.9f});
    return button;
}

engine::Image* MenuWidgets::MakeCard(engine::RectTransform& rt)
{
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    image->sprite = _art.Panel(rt.sizeDelta, MenuArt::Card());
    return image;
}

engine::Image* MenuWidgets::MakeBackdrop(engine::GameObject& parent, float alpha)
{
    // It fills just its parent, so the parent must span the screen for presses to be blocked
    // everywhere.
    auto* image = Fill(parent, "Backdrop")->GetGameObject()->AddComponent<engine::Image>();
    image->color = {0.05f, 0.04f, 0.1f, alpha};
    image->raycastTarget = true;
    return image;
}

engine::GameObject* MenuWidgets::MakeRedDot(engine::GameObject& parent, std::string name)
{
    // The offset of 10 on both axes makes the 56-unit dot overhang the parent's corner by 10 and
    // cover 46 units inside it.
    engine::RectTransform* rt = Place(parent, std::move(name), {1, 1}, {10, 10}, {56, 56});
    rt->pivot = {1, 1};
    auto* image = rt->GetGameObject()->AddComponent<engine::Image>();
    image->sprite = _art.Disc(56, {0.95f, 0.18f, 0.2f, 1}, Color::White(), 6);
    // Otherwise the dot would take presses meant for what lies under it; the video mark and the
    // star are set the same way.
    image->raycastTarget = false;
    return rt->GetGameObject();
}

engine::GameObject* MenuWidgets::MakeVideoMark(engine::GameObject& button, float size)
{
    // The mark starts 24 units in from the left edge and sits 4 above the middle, raised off the
    // lip much like the caption.
    engine::RectTransform* rt = Place(button, "iReward", {0, 0.5f}, {24, 4}, {size, size});
    rt->pivot = {0, 0.5f};
    auto* image = rt->GetGameObject()->AddComponent<engine::Image>();
    image->sprite = _art.VideoMark(size);
    image->raycastTarget = false;
    return rt->GetGameObject();
}

engine::Image* MenuWidgets::MakeStar(engine::GameObject& parent, std::string name, const Vector2& position, float size)
{
    // Anchor and pivot are both central, so position runs from the parent's centre to the star's
    // centre.
    engine::RectTransform* rt = Place(parent, std::move(name), {0.5f, 0.5f}, position, {size, size});
    auto* image = rt->GetGameObject()->AddComponent<engine::Image>();
    image->sprite = _art.Star(size, Gold, {0.7f, 0.38f, 0.05f, 1});
    image->raycastTarget = false;
    return image;
}

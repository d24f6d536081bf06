#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/TextGenerator.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class MenuArt;

// The building blocks of the menus' look, in canvas units of the 1248 x 2688 reference layout (y up):
// chunky buttons with outlined captions, icon tiles with a caption below, cream cards, dimmed
// backdrops that block the game behind a dialog, titles, notification dots and video marks. Every
// object is named by the caller, so that driver scripts and tests reach it by UI path. The pictures
// come from one MenuArt, shared by every menu of the scene.
class MenuWidgets {
public:
    explicit MenuWidgets(MenuArt& art) : _art(art) {}

    // Palette.
    static constexpr engine::Color Orange{1.0f, 0.62f, 0.12f, 1};
    static constexpr engine::Color Green{0.27f, 0.74f, 0.33f, 1};
    static constexpr engine::Color Blue{0.25f, 0.55f, 0.93f, 1};
    static constexpr engine::Color Red{0.92f, 0.3f, 0.28f, 1};
    static constexpr engine::Color Purple{0.62f, 0.4f, 0.9f, 1};
    static constexpr engine::Color Teal{0.12f, 0.66f, 0.68f, 1};
    static constexpr engine::Color Grey{0.52f, 0.56f, 0.64f, 1};
    static constexpr engine::Color Ink{0.3f, 0.2f, 0.12f, 1};
    static constexpr engine::Color Gold{1.0f, 0.86f, 0.3f, 1};

    // A child of `size` whose pivot, which is also its anchor point, sits `position` away from that
    // anchor (fractions of the parent, 0, 0 bottom left).
    static engine::RectTransform* Place(engine::GameObject& parent, std::string name, const engine::Vector2& anchor,
                                        const engine::Vector2& position, const engine::Vector2& size);
    // A child filling its parent.
    static engine::RectTransform* Fill(engine::GameObject& parent, std::string name);

    // A button with a gradient face over a darker lip and an outlined white caption (the child
    // `captionName`).
    engine::Button* MakeButton(engine::RectTransform& rt, std::string_view caption, const engine::Color& face, float fontSize,
                               std::string captionName = "Text");
    // A square tile holding a big glyph, with its caption below it ("tCaption").
    engine::Button* MakeTile(engine::RectTransform& rt, std::string_view glyph, std::string_view caption, const engine::Color& face);
    // A cream card with a brown rim.
    engine::Image* MakeCard(engine::RectTransform& rt);
    // A full-screen dim child that takes every press.
    engine::Image* MakeBackdrop(engine::GameObject& parent, float alpha);
    // A text filling `rt`; outlined when `outline` has alpha. Texts never take presses.
    static engine::Text* Write(engine::RectTransform& rt, std::string_view text, float fontSize, const engine::Color& color,
                               const engine::Color& outline = engine::Color::Clear(),
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A red notification dot on the top-right corner of `parent`, named `name`.
    engine::GameObject* MakeRedDot(engine::GameObject& parent, std::string name);
    // The video mark on the left of a button's face, named "iReward".
    engine::GameObject* MakeVideoMark(engine::GameObject& button, float size);
    // A button with the video mark before its caption; the channel's "vlogo" switch may hide the mark.
    engine::Button* MakeVideoButton(engine::RectTransform& rt, std::string_view caption, const engine::Color& face,
                                    float fontSize);
    // A gold star.
    engine::Image* MakeStar(engine::GameObject& parent, std::string name, const engine::Vector2& position, float size);

    MenuArt& GetArt() const { return _art; }

private:
    MenuArt& _art;
};

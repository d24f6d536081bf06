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
class Scene;
class Text;
}  // namespace engine

namespace platform {

// Builds the simple panels of the platform stand-ins (ad overlays, SDK pages, the settings panel) out
// of engine UI objects, in canvas units of the 1248 x 2688 reference layout (y up). Every object is
// named by the caller, so that driver scripts and tests reach it by UI path.
class PanelBuilder {
public:
    // A root canvas at `sortingOrder` (higher draws over lower and takes presses first).
    static engine::GameObject* CreateCanvas(engine::Scene& scene, std::string name, int sortingOrder);

    // A child filling its parent.
    static engine::RectTransform* Fill(engine::GameObject& parent, std::string name);
    // A child of `size` whose pivot sits `position` away from the anchor point `anchor` (fractions of
    // the parent, 0, 0 bottom left); the pivot is the anchor point too.
    static engine::RectTransform* Place(engine::GameObject& parent, std::string name, const engine::Vector2& anchor,
                                        const engine::Vector2& position, const engine::Vector2& size);

    // A flat-coloured image on `rt`'s object; `blocking` makes it take presses (a modal backdrop).
    static engine::Image* Paint(engine::RectTransform& rt, const engine::Color& color, bool blocking);
    // A text filling `rt`'s object; it never takes presses.
    static engine::Text* Write(engine::RectTransform& rt, std::string_view text, float fontSize, const engine::Color& color,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A text object of its own, filling a child named `name`.
    static engine::Text* Label(engine::GameObject& parent, std::string name, std::string_view text, float fontSize,
                               const engine::Color& color, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A button object: a coloured image with a button and a "Text" child holding `caption`.
    static engine::Button* MakeButton(engine::RectTransform& rt, std::string_view caption, const engine::Color& color,
                                      float fontSize = 48);
};

}  // namespace platform

#pragma once

#include <map>
#include <memory>
#include <tuple>

#include "engine/core/Math.h"

namespace engine {
struct Sprite;
}

// The pictures of the menus, drawn in code: rounded cards and chunky buttons (a face with a soft
// vertical gradient over a darker lip), round badges, stars and the video mark of reward buttons.
// Each is drawn once per size and colours, antialiased, at PixelsPerUnit of the 1248 x 2688 canvas
// (a phone shows the canvas at about half its units; large cards at half that), and shared from a
// cache.
class MenuArt {
public:
    static constexpr float PixelsPerUnit = 0.5f;

    struct PanelStyle {
        engine::Color top{1, 1, 1, 1};     // the face's colour at its top...
        engine::Color bottom{1, 1, 1, 1};  // ...and at its bottom
        engine::Color edge{0, 0, 0, 0};    // the lip below the face and the rim around it
        float radius = 40;                 // corner radius, canvas units
        float lip = 0;                     // height of the lip under the face, canvas units
        float rim = 0;                     // width of the rim around the face, canvas units
        bool gloss = true;                 // a soft highlight across the top of the face
        // Texture pixels per canvas unit: large smooth cards need fewer than buttons.
        float pixelsPerUnit = PixelsPerUnit;
    };

    // A rounded rectangle of `size` canvas units.
    std::shared_ptr<engine::Sprite> Panel(const engine::Vector2& size, const PanelStyle& style);
    // A disc with an optional rim.
    std::shared_ptr<engine::Sprite> Disc(float diameter, const engine::Color& fill, const engine::Color& rim, float rimWidth);
    // A five-pointed star.
    std::shared_ptr<engine::Sprite> Star(float size, const engine::Color& fill, const engine::Color& rim);
    // The video mark: a rounded badge with a play triangle.
    std::shared_ptr<engine::Sprite> VideoMark(float size);
    // A speech bubble of `size` canvas units (its tail included): a rounded box whose tail of
    // `tailHeight` rises from its top edge, its tip at `tailAt` (a fraction of the width).
    std::shared_ptr<engine::Sprite> Bubble(const engine::Vector2& size, float tailAt, float tailHeight,
                                           const engine::Color& fill, const engine::Color& rim, float rimWidth);

    // Ready-made styles of the menus.
    static PanelStyle Button(const engine::Color& face);
    static PanelStyle Card();
    static engine::Color Darker(const engine::Color& color, float factor);
    static engine::Color Lighter(const engine::Color& color, float amount);

private:
    using Key = std::tuple<int, int, int, unsigned, unsigned, unsigned, int, int, int>;
    std::map<Key, std::shared_ptr<engine::Sprite>> _cache;
};

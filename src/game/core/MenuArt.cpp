/*
 * Paints the menus' panels, discs, stars, video marks and speech bubbles in software and hands
 * them out as shared sprites. Each maker turns its parameters into a key, whose first number tells
 * the shapes apart, and returns the cached sprite if there is one. Otherwise it stores a new
 * sprite whose paint function runs later, when the texture needs its pixels. That function draws
 * on a Canvas from back to front, and the result is written out as bytes. Because painting is
 * delayed, the paint functions must capture their parameters by value.
 */
#include "game/core/MenuArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using engine::Color;
using engine::Vector2;

namespace {

// Packs a colour into one number for the cache keys, red in the highest byte. {1, 0.5, 0, 1} gives
// 0xFF8000FF, as 0.5 * 255 + 0.5 is 128. Colours that round to the same bytes share a picture.
unsigned Pack(const Color& c)
{
    auto byte = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

// Clamped before the conversion, since turning a float outside the byte's range into a byte is
// undefined. The added half rounds to nearest.
std::uint8_t ToByte(float v)
{
    return static_cast<std::uint8_t>((v <= 0 ? 0.0f : v >= 1 ? 1.0f : v) * 255.0f + 0.5f);
}

// Rounds to whole pixels and never goes below 2, so a tiny or zero size still gives a valid
// picture. At 0.5 pixels per unit, 45 units become 23 pixels and 1 unit becomes 2.
int Pixels(float units, float pixelsPerUnit = MenuArt::PixelsPerUnit)
{
    return std::max(2, static_cast<int>(std::lround(units * pixelsPerUnit)));
}

// A picture painted back to front with straight-alpha "over" blending. Shapes are filled row by
// row: a rounded rectangle computes its edge once per row and antialiases only the pixels near it,
// so large cards cost little more than a copy.
class Canvas {
public:
    Canvas(int width, int height) : _w(width), _h(height), _rgba(static_cast<std::size_t>(width * height), Color::Clear()) {}
    int Width() const { return _w; }
    int Height() const { return _h; }

    // A rounded rectangle (pixel units, y down) whose colour depends on the row only.
    template <class RowShade>
    void FillRoundedRect(float x0, float y0, float x1, float y1, float radius, RowShade shade)
    {
        // The limit of half the shorter side lets a square with that radius come out as a circle,
        // which is how Disc draws. The corners must be given in order, because std::clamp needs
        // its upper bound not to be below the lower one.
        radius = std::clamp(radius, 0.0f, std::min(x1 - x0, y1 - y0) / 2);
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        // Half extents of the inner rectangle whose corners are the centres of the rounding. A 100
        // x 60 shape with radius 20 has hx = 30 and hy = 10.
        const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
        // Rows and columns are cut to the picture, so a shape may reach beyond it.
        const int rowBegin = std::max(0, static_cast<int>(std::floor(y0))), rowEnd = std::min(_h, static_cast<int>(std::ceil(y1)));
        const int colBegin = std::max(0, static_cast<int>(std::floor(x0))), colEnd = std::min(_w, static_cast<int>(std::ceil(x1)));
        for (int y = rowBegin; y < rowEnd; ++y) {
            const float py = y + 0.5f;
            const Color color = shade(py);
            // Positive only on the rows that cross the rounded corners. In the 100 x 60 example
            // row 0 has qy = 29.5 - 10 = 19.5, and the half-width below shrinks from 50 to about
            // 34.4.
            const float qy = std::abs(py - cy) - hy;
            // Half-width of the shape on this row, and the span whose pixels are surely inside.
            const float half = hx + (qy > 0 ? std::sqrt(std::max(radius * radius - qy * qy, 0.0f)) : radius);
            // One pixel is kept back on each side for the antialiased edge. A middle row of the
            // example, 100 pixels wide, fills columns 1 to 98 directly and leaves 0 and 99 to the
            // distance test.
            const float innerHalf = half - 1.0f;
            // The first and last rows of the shape may be partly covered, so they get no sure span
            // and every pixel is tested.
            const bool rowInside = std::abs(py - cy) <= hy + radius - 1.0f;
            // The sure span: an opaque colour is copied, anything else blended.
            int spanBegin = colEnd, spanEnd = colEnd;
            if (rowInside) {
                spanBegin = std::clamp(static_cast<int>(std::ceil(cx - innerHalf - 0.5f)), colBegin, colEnd);
                // The lower bound spanBegin keeps a very narrow row from giving a reversed range;
                // its span is just empty.
                spanEnd = std::clamp(static_cast<int>(std::floor(cx + innerHalf - 0.5f)) + 1, spanBegin, colEnd);
            }
            // Under full coverage an opaque colour replaces what was there, so a plain copy gives
            // the same result as blending.
            if (color.a >= 1) {
                std::fill(_rgba.begin() + y * _w + spanBegin, _rgba.begin() + y * _w + spanEnd, color);
            } else {
                for (int x = spanBegin; x < spanEnd; ++x) Blend(x, y, color, 1);
            }
            for (int x = colBegin; x < colEnd; ++x) {
                if (x == spanBegin && spanEnd > spanBegin) {
                    // The loop's own increment then lands on spanEnd. Without the jump, the span
                    // would be painted twice and translucent colours would come out too strong.
                    x = spanEnd - 1;
                    continue;
                }
                const float px = x + 0.5f;
                const float qx = std::abs(px - cx) - hx;
                const float mx = std::max(qx, 0.0f), my = std::max(qy, 0.0f);
                // Signed distance to the outline, negative inside. In the example column 0 on a
                // middle row gives 19.5 - 20 = -0.5, while the corner pixel gives about 27.6 - 20
                // = 7.6.
                const float d = std::sqrt(mx * mx + my * my) + std::min(std::max(qx, qy), 0.0f) - radius;
                // Coverage falls from 1 to 0 as the distance goes from -0.5 to 0.5, an edge one
                // pixel wide.
                const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cover > 0) Blend(x, y, color, cover);
            }
        }
    }

    // A polygon (pixel units, y down), antialiased with four scanlines per row and exact coverage
    // across each row's spans.
    void FillPolygon(const std::vector<Vector2>& points, const Color& color)
    {
        // One row's coverage, reused for each row: the share of every pixel that lies inside the
        // polygon.
        std::vector<float> coverage(static_cast<std::size_t>(_w));
        std::vector<float> crossings;
        for (int y = 0; y < _h; ++y) {
            std::fill(coverage.begin(), coverage.end(), 0.0f);
            bool any = false;
            for (int sub = 0; sub < 4; ++sub) {
                const float py = y + (sub + 0.5f) / 4;
                crossings.clear();
                // j trails i and starts at the last point, so the outline closes itself and the
                // points need not repeat the first one.
                for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    const Vector2& a = points[i];
                    const Vector2& b = points[j];
                    // Counting one end of an edge but not the other makes a scanline through a
                    // vertex shared by two edges count correctly. It also skips horizontal edges,
                    // whose division would be by zero.
                    if ((a.y > py) != (b.y > py)) crossings.push_back(a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y));
                }
                std::sort(crossings.begin(), crossings.end());
                // Sorted crossings are taken in pairs: the inside lies between the first and
                // second, then the third and fourth.
                for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
                    const float x0 = std::clamp(crossings[k], 0.0f, static_cast<float>(_w));
                    const float x1 = std::clamp(crossings[k + 1], 0.0f, static_cast<float>(_w));
                    for (int x = static_cast<int>(x0); x < _w && static_cast<float>(x) < x1; ++x) {
                        const float left = std::max(x0, static_cast<float>(x)), right = std::min(x1, static_cast<float>(x + 1));
                        // Each of the four scanlines adds up to a quarter. A span from 2.25 to 4.5
                        // adds 0.75/4 to pixel 2, 1/4 to pixel 3 and 0.5/4 to pixel 4.
                        coverage[static_cast<std::size_t>(x)] += std::max(right - left, 0.0f) / 4;
                        any = true;
                    }
                }
            }
            if (!any) continue;
            // Blended once with the summed coverage. Four separate blends of a quarter would cover
            // a full pixel by only 1 - 0.75^4, about 68%.
            for (int x = 0; x < _w; ++x)
                if (coverage[static_cast<std::size_t>(x)] > 0) Blend(x, y, color, coverage[static_cast<std::size_t>(x)]);
        }
    }

    // Straight-alpha bytes, four a pixel, rows top to bottom.
    void WriteTo(std::vector<std::uint8_t>& pixels) const
    {
        // Writes without resizing, so the buffer must already hold four bytes for every pixel.
        std::uint8_t* out = pixels.data();
        for (const Color& c : _rgba) {
            *out++ = ToByte(c.r);
            *out++ = ToByte(c.g);
            *out++ = ToByte(c.b);
            *out++ = ToByte(c.a);
        }
    }

private:
    // Does no bounds check; the fill functions have already cut their ranges to the picture.
    void Blend(int x, int y, Color src, float cover)
    {
        src.a *= cover;
        Color& dst = _rgba[static_cast<std::size_t>(y * _w + x)];
        // An opaque source hides what is below and an empty pixel adds nothing to the mix, so both
        // cases simply take the source.
        if (src.a >= 1 || dst.a <= 0) {
            dst = src;
            return;
        }
        // The colours are weighted by alpha and divided by the combined alpha. White at 0.5 over
        // black at 0.5 gives a = 0.75, keep = 0.25 and a grey of 0.5 / 0.75, about 0.67.
        const float a = src.a + dst.a * (1 - src.a);
        if (a <= 0) return;
        const float keep = dst.a * (1 - src.a);
        dst = {(src.r * src.a + dst.r * keep) / a, (src.g * src.a + dst.g * keep) / a, (src.b * src.a + dst.b * keep) / a, a};
    }

    int _w, _h;
    std::vector<Color> _rgba;
};

// Adapts a single colour to the row shader that FillRoundedRect expects.
auto Flat(const Color& c)
{
    return [c](float) { return c; };
}

std::vector<Vector2> StarPoints(float cx, float cy, float outer, float inner)
{
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees, which points up because y runs down, and steps by 36 degrees, so
        // even points are tips and odd ones the notches between them.
        const float angle = engine::math::Deg2Rad * (-90.0f + 36.0f * static_cast<float>(i));
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    return points;
}

// A picture of `width` x `height` pixels that `paint` draws when it is first drawn, and again should
// the renderer need its pixels anew: until then and after its upload it holds only what `paint` holds.
std::shared_ptr<engine::Sprite> Painted(int width, int height, std::function<void(Canvas&)> paint)
{
    // The source owns the paint function and makes a fresh canvas on each call, so repainting
    // gives the same pixels and no canvas is kept in between.
    auto source = [width, height, paint = std::move(paint)](std::vector<std::uint8_t>& pixels) {
        Canvas canvas(width, height);
        paint(canvas);
        canvas.WriteTo(pixels);
        return true;
    };
    return engine::Sprite::FromTexture(
        engine::Texture::CreateFromSource(width, height, engine::Texture::Format::Rgba8, std::move(source)));
}

}  // namespace

std::shared_ptr<engine::Sprite> MenuArt::Panel(const Vector2& size, const PanelStyle& style)
{
    const float ppu = style.pixelsPerUnit;
    // Radius, lip and rim enter the key in whole units. The last number also carries the gloss in
    // its lowest bit: a rim of 5 gives 11 with gloss and 10 without.
    const Key key{0,
                  Pixels(size.x, ppu),
                  Pixels(size.y, ppu),
                  Pack(style.top),
                  Pack(style.bottom),
                  Pack(style.edge),
                  static_cast<int>(style.radius),
                  static_cast<int>(style.lip),
                  static_cast<int>(style.rim) * 2 + (style.gloss ? 1 : 0)};
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;

    return _cache[key] = Painted(Pixels(size.x, ppu), Pixels(size.y, ppu), [style](Canvas& canvas) {
        const float ppu = style.pixelsPerUnit;
        const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
        const float r = std::min(style.radius * ppu, std::min(w, h) / 2);
        const float lipPx = style.lip * ppu, rimPx = style.rim * ppu;
        // The edge colour fills the whole shape first; the face drawn over it leaves the rim and
        // the lip visible.
        if (style.edge.a > 0) canvas.FillRoundedRect(0, 0, w, h, r, Flat(style.edge));
        // The larger of lip and rim stays free below the face. A Button with lip 14 and rim 5
        // shows 14 units there, a Card with lip 0 shows its rim of 10.
        const float faceBottom = h - std::max(lipPx, rimPx);
        // Reduced by the rim so that the inner and outer corners run parallel, but kept at 1 or
        // more when the rim is as wide as the radius.
        const float faceRadius = std::max(r - rimPx, 1.0f);
        canvas.FillRoundedRect(rimPx, rimPx, w - rimPx, faceBottom, faceRadius, [&](float y) {
            return Color::Lerp(style.top, style.bottom,
                               std::clamp((y - rimPx) / std::max(faceBottom - rimPx, 1.0f), 0.0f, 1.0f));
        });
        if (!style.gloss) return;
        // A soft gloss across the top of the face.
        const float glossBottom = rimPx + (faceBottom - rimPx) * 0.45f;
        canvas.FillRoundedRect(rimPx + faceRadius * 0.4f, rimPx + 2, w - rimPx - faceRadius * 0.4f, glossBottom,
                               faceRadius * 0.8f, [&](float y) {
                                   // Runs from 0 at the face's top to 1 at the gloss's lower end,
                                   // so the white fades from at most 0.22 alpha to nothing and
                                   // leaves no visible border.
                                   const float t = std::clamp((y - rimPx) / std::max(glossBottom - rimPx, 1.0f), 0.0f, 1.0f);
                                   return Color{1, 1, 1, 0.22f * (1 - t)};
                               });
    });
}

std::shared_ptr<engine::Sprite> MenuArt::Disc(float diameter, const Color& fill, const Color& rim, float rimWidth)
{
    const Key key{1, Pixels(diameter), 0, Pack(fill), Pack(rim), 0, static_cast<int>(rimWidth), 0, 0};
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    const int d = Pixels(diameter);
    return _cache[key] = Painted(d, d, [fill, rim, rimWidth](Canvas& canvas) {
        const float size = static_cast<float>(canvas.Width());
        const float rimPx = rimWidth * PixelsPerUnit;
        if (rim.a > 0 && rimPx > 0) canvas.FillRoundedRect(0, 0, size, size, size / 2, Flat(rim));
        // The fill is inset by the rim width even when the rim is transparent, so its size does
        // not depend on the rim's colour.
        canvas.FillRoundedRect(rimPx, rimPx, size - rimPx, size - rimPx, size / 2 - rimPx, Flat(fill));
    });
}

std::shared_ptr<engine::Sprite> MenuArt::Star(float size, const Color& fill, const Color& rim)
{
    const Key key{2, Pixels(size), 0, Pack(fill), Pack(rim), 0, 0, 0, 0};
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    const int s = Pixels(size);
    return _cache[key] = Painted(s, s, [fill, rim](Canvas& canvas) {
        const float c = static_cast<float>(canvas.Width()) / 2;
        // The centre sits slightly below the middle because a five-pointed star reaches further up
        // than down. The top tip lands at 0.08 c and the lower tips at about 1.85 c of the 2 c
        // height.
        canvas.FillPolygon(StarPoints(c, c * 1.06f, c * 0.98f, c * 0.45f), rim);
        // The smaller star on top leaves the rim visible around it.
        canvas.FillPolygon(StarPoints(c, c * 1.06f, c * 0.80f, c * 0.36f), fill);
    });
}

std::shared_ptr<engine::Sprite> MenuArt::VideoMark(float size)
{
    // Size is the only parameter, as the colours are fixed.
    const Key key{3, Pixels(size), 0, 0, 0, 0, 0, 0, 0};
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    const int s = Pixels(size);
    return _cache[key] = Painted(s, s, [](Canvas& canvas) {
        const float f = static_cast<float>(canvas.Width());
        // A white plate, then a red one inset by 6% of the size, then a white triangle pointing
        // right. At 100 pixels the white plate covers rows 12 to 88 and the triangle spans columns
        // 38 to 72.
        canvas.FillRoundedRect(0, f * 0.12f, f, f * 0.88f, f * 0.18f, Flat({1, 1, 1, 1}));
        canvas.FillRoundedRect(f * 0.06f, f * 0.18f, f * 0.94f, f * 0.82f, f * 0.14f, Flat({0.93f, 0.27f, 0.32f, 1}));
        canvas.FillPolygon({{f * 0.38f, f * 0.30f}, {f * 0.38f, f * 0.70f}, {f * 0.72f, f * 0.50f}}, {1, 1, 1, 1});
    });
}

std::shared_ptr<engine::Sprite> MenuArt::Bubble(const Vector2& size, float tailAt, float tailHeight, const Color& fill,
                                               const Color& rim, float rimWidth)
{
    // The tail position is kept in thousandths of the width, so 0.25 becomes 250.
    const Key key{4,
                  Pixels(size.x),
                  Pixels(size.y),
                  Pack(fill),
                  Pack(rim),
                  static_cast<unsigned>(std::lround(std::clamp(tailAt, 0.0f, 1.0f) * 1000)),
                  static_cast<int>(tailHeight),
                  static_cast<int>(rimWidth),
                  0};
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    return _cache[key] = Painted(Pixels(size.x), Pixels(size.y), [tailAt, tailHeight, fill, rim, rimWidth](Canvas& canvas) {
        const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
        // The tail takes at most half the height, so a low bubble still has a box below it.
        const float tail = std::min(tailHeight * PixelsPerUnit, h / 2), rimPx = rimWidth * PixelsPerUnit;
        // A tip near either end puts part of the tail's base outside the picture, where
        // FillPolygon cuts it off.
        const float tip = std::clamp(tailAt, 0.0f, 1.0f) * w, halfBase = tail * 0.8f, radius = std::min(40 * PixelsPerUnit, (h - tail) / 2);
        // The rim first, then the face inset by it; the tail overlaps the box so that they join.
        canvas.FillRoundedRect(0, tail, w, h, radius, Flat(rim));
        canvas.FillPolygon({{tip - halfBase, tail + radius}, {tip, 0}, {tip + halfBase, tail + radius}}, rim);
        canvas.FillRoundedRect(rimPx, tail + rimPx, w - rimPx, h - rimPx, std::max(radius - rimPx, 1.0f), Flat(fill));
        // Both tails share the same base row, which lies inside the box. The face's tail is
        // narrower by 1.5 rims on each side and starts 2.2 rims lower, which leaves the rim
        // showing along the slanted sides.
        canvas.FillPolygon({{tip - halfBase + rimPx * 1.5f, tail + radius}, {tip, rimPx * 2.2f}, {tip + halfBase - rimPx * 1.5f, tail + radius}},
                           fill);
    });
}

// Derives the whole style from one face colour: a lighter top for the gradient and a darker edge
// that shows as rim and lip. Gloss and resolution keep the defaults of PanelStyle.
MenuArt::PanelStyle MenuArt::Button(const Color& face)
{
    PanelStyle style;
    style.top = Lighter(face, 0.18f);
    style.bottom = face;
    style.edge = Darker(face, 0.62f);
    style.radius = 46;
    style.lip = 14;
    style.rim = 5;
    return style;
}

MenuArt::PanelStyle MenuArt::Card()
{
    PanelStyle style;
    style.top = {1.0f, 0.98f, 0.93f, 1};
    style.bottom = {0.98f, 0.93f, 0.84f, 1};
    style.edge = {0.55f, 0.36f, 0.2f, 1};
    style.radius = 56;
    style.lip = 0;
    style.rim = 10;
    style.gloss = false;
    // Half the usual resolution in each direction, so a card takes about a quarter of the pixels
    // to paint and store.
    style.pixelsPerUnit = PixelsPerUnit / 2;
    return style;
}

Color MenuArt::Darker(const Color& c, float factor)
{
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

// Moves each channel towards 1 by the given share of the remaining distance, so amounts from 0 to
// 1 cannot overshoot: 0.5 at 0.18 becomes 0.59. Alpha is kept.
Color MenuArt::Lighter(const Color& c, float amount)
{
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

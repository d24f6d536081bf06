/*
 * Finds room for a glyph bitmap, copies it in and marks its page dirty. Add tries Place on the
 * newest page, enlarging that page or opening another until Place succeeds, and then copies the
 * rows. The new pixels are announced only by Commit, so it has to run after a batch of Adds and
 * before the textures are drawn from.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

static constexpr int Padding = 1;  // empty pixels around each glyph so bilinear sampling does not bleed

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize) : _initialSize(initialSize), _maxSize(std::max(initialSize, maxSize)) {}

GlyphAtlas::Page& GlyphAtlas::NewPage()
{
    Page& page = _pages.emplace_back();
    page.texture = std::make_shared<Texture>(_initialSize, _initialSize, Texture::Format::Alpha8);
    return page;
}

std::optional<GlyphAtlas::Region> GlyphAtlas::Place(Page& page, int width, int height)
{
    const int pageW = page.texture->GetWidth();
    const int pageH = page.texture->GetHeight();
    const int w = width + Padding;
    const int h = height + Padding;
    // The lowest shelf that fits without wasting more than a third of its height.
    Shelf* best = nullptr;
    // A shelf may be up to half as tall again as the padded glyph: for h = 20, heights 20 to 30
    // qualify. Taller shelves are left for taller glyphs.
    for (Shelf& shelf : page.shelves)
        if (shelf.height >= h && shelf.height * 2 <= h * 3 && pageW - shelf.x >= w && (!best || shelf.height < best->height))
            best = &shelf;
    if (!best) {
        if (page.used + h > pageH || w > pageW) return std::nullopt;
        page.shelves.push_back({page.used, h, 0});
        page.used += h;
        best = &page.shelves.back();
    }
    Region region{-1, best->x, best->y, width, height};
    best->x += w;
    return region;
}

std::optional<GlyphAtlas::Region> GlyphAtlas::Add(int width, int height, const unsigned char* pixels, int pitch)
{
    // Padding counts here too: a bitmap that passes fits an empty page of the maximum size, which
    // is what lets the loop below end.
    if (width <= 0 || height <= 0 || width + Padding > _maxSize || height + Padding > _maxSize) return std::nullopt;
    if (_pages.empty()) NewPage();
    std::optional<Region> region;
    std::size_t pageIndex = _pages.size() - 1;  // only the newest page takes glyphs: older ones are full
    while (!(region = Place(_pages[pageIndex], width, height))) {
        Texture& texture = *_pages[pageIndex].texture;
        if (texture.GetWidth() < _maxSize) {
            texture.Resize(std::min(texture.GetWidth() * 2, _maxSize), std::min(texture.GetHeight() * 2, _maxSize));
            ++_resizes;
        } else {
            NewPage();
            pageIndex = _pages.size() - 1;
        }
    }
    // Bound only now, since NewPage can reallocate _pages and leave an earlier reference dangling.
    Page& page = _pages[pageIndex];
    region->page = static_cast<int>(pageIndex);

    auto& dest = page.texture->GetPixels();
    const int stride = page.texture->GetWidth();
    // With a negative pitch the top row is last in memory: for height 3 and pitch -4 it starts at
    // pixels + 8, and the loop reads offsets 8, 4 and 0.
    const unsigned char* row0 = pitch >= 0 ? pixels : pixels + static_cast<std::ptrdiff_t>(height - 1) * -pitch;
    for (int y = 0; y < height; ++y)
        std::memcpy(&dest[static_cast<std::size_t>(region->y + y) * stride + region->x], row0 + static_cast<std::ptrdiff_t>(y) * pitch,
                    static_cast<std::size_t>(width));
    page.dirty = true;
    ++_glyphCount;
    return region;
}

void GlyphAtlas::Commit()
{
    for (Page& page : _pages)
        if (page.dirty) {
            page.texture->MarkChanged();
            page.dirty = false;
        }
}

}  // namespace engine

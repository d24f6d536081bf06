#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// Coverage bitmaps of glyphs packed into Alpha8 textures ("pages") by shelves. A page starts at
// `initialSize` square and doubles up to `maxSize` (existing glyphs keep their pixel places, so
// texture coordinates are derived from pixel rectangles and the page's current size at draw
// time); when a page is full another one opens. Pages announce new pixels through their texture
// version once per Commit, so the renderer uploads only when a glyph was added.
class GlyphAtlas {
public:
    struct Region {
        int page = -1;
        int x = 0, y = 0, width = 0, height = 0;  // pixels, top-left origin
    };

    explicit GlyphAtlas(int initialSize = 512, int maxSize = 2048);

    // Copies a bitmap whose rows lie `pitch` bytes apart (negative: bottom row first, FreeType's
    // convention) into free space. Null when the bitmap is larger than a whole page.
    std::optional<Region> Add(int width, int height, const unsigned char* pixels, int pitch);
    // Bumps the version of every page changed since the previous Commit.
    void Commit();

    std::size_t GetPageCount() const { return _pages.size(); }
    const std::shared_ptr<Texture>& GetPage(std::size_t index) const { return _pages[index].texture; }
    std::size_t GetGlyphCount() const { return _glyphCount; }
    // Grows each time a page is enlarged: texture coordinates computed before are stale.
    std::uint32_t GetResizeCount() const { return _resizes; }

private:
    struct Shelf {
        int y, height, x;
    };
    struct Page {
        std::shared_ptr<Texture> texture;
        std::vector<Shelf> shelves;
        int used = 0;  // rows taken by shelves
        bool dirty = false;
    };

    static std::optional<Region> Place(Page& page, int width, int height);
    Page& NewPage();

    std::vector<Page> _pages;
    int _initialSize;
    int _maxSize;
    std::size_t _glyphCount = 0;
    std::uint32_t _resizes = 0;
};

}  // namespace engine

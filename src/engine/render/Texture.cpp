/*
 * Holds a texture's pixels, which are a buffer of its own, the output of a source called on first
 * read, or, for a render target, not kept here at creation. Pixels from a source can be released
 * and made again, so asking for writable pixels gives up the source to keep the edits from being
 * lost.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {

static std::uint64_t NextTextureId()
{
    static std::atomic<std::uint64_t> next{1};
    // Atomic, so textures created on different threads do not share an id.
    return next++;
}

static int BytesPerPixel(Texture::Format format)
{
    return format == Texture::Format::Rgba8 ? 4 : 1;
}

Texture::Texture(int width, int height, Format format)
    : _width(width), _height(height), _format(format), _id(NextTextureId()),
      _pixels(static_cast<std::size_t>(width) * height * BytesPerPixel(format), 0)
{
}

std::shared_ptr<Texture> Texture::CreateFromSource(int width, int height, Format format, PixelSource source)
{
    // Built as 0 x 0 so that no pixel memory is taken before the first read; the real size is set
    // afterwards.
    auto t = std::make_shared<Texture>(0, 0, format);
    t->_width = width;
    t->_height = height;
    t->_source = std::move(source);
    return t;
}

const std::vector<std::uint8_t>& Texture::GetPixels() const
{
    if (_pixels.empty() && _source && _width > 0 && _height > 0) {
        _pixels.assign(static_cast<std::size_t>(_width) * _height * BytesPerPixel(_format), 0);
        // A failed source may have written part of the picture, so it is zeroed. The buffer is
        // then no longer empty, and the source is not called again unless the pixels are released.
        if (!_source(_pixels)) std::fill(_pixels.begin(), _pixels.end(), std::uint8_t{0});
    }
    return _pixels;
}

std::vector<std::uint8_t>& Texture::GetPixels()
{
    // The pixels must be fetched before the source is dropped.
    static_cast<const Texture&>(*this).GetPixels();
    _source = nullptr;
    return _pixels;
}

bool Texture::HasPixels() const
{
    return _width > 0 && _height > 0 && (_renderTarget || _source || !_pixels.empty());
}

void Texture::ReleasePixels()
{
    // Swapping with an empty vector frees the memory, which clear() would keep. Without a source
    // the pixels could not be rebuilt, so they stay.
    if (_source) std::vector<std::uint8_t>().swap(_pixels);
}

std::shared_ptr<Texture> Texture::CreateRenderTarget(int width, int height)
{
    auto t = std::make_shared<Texture>(0, 0, Format::Rgba8);
    t->_width = width;
    t->_height = height;
    t->_renderTarget = true;
    return t;
}

std::shared_ptr<Texture> Texture::CreateWhite()
{
    auto t = std::make_shared<Texture>(1, 1, Format::Rgba8);
    std::fill(t->_pixels.begin(), t->_pixels.end(), std::uint8_t{255});
    return t;
}

void Texture::Resize(int width, int height)
{
    GetPixels();  // the grown picture is the texture's own
    const int bpp = BytesPerPixel(_format);
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(width) * height * bpp, 0);
    const int rows = std::min(height, _height);
    const int rowBytes = std::min(width, _width) * bpp;
    // Copied row by row because the row length changes: growing Rgba8 from 2 to 4 wide moves row 1
    // from byte 8 to byte 16. New area stays zero, and a smaller size crops at the right and the
    // last rows.
    for (int y = 0; y < rows; ++y)
        std::memcpy(&grown[static_cast<std::size_t>(y) * width * bpp], &_pixels[static_cast<std::size_t>(y) * _width * bpp],
                    static_cast<std::size_t>(rowBytes));
    _pixels.swap(grown);
    _width = width;
    _height = height;
    MarkChanged();
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A picture the renderer can sample. Either CPU pixels (sprites, the glyph atlas) that the renderer
// uploads whenever `version` changes, or a render target that a camera draws into (its pixels stay
// on the GPU). Shared by std::shared_ptr: the renderer drops its GPU copy when the last owner lets go.
//
// A picture that never changes (a packaged sprite, a drawn panel) can be made from a source instead:
// its pixels are made when first asked for (a picture never drawn costs its source only) and given
// back by ReleasePixels once the renderer holds its copy; asked for again, the source makes them again.
class Texture {
public:
    enum class Format : std::uint8_t { Rgba8, Alpha8 };
    // Fills `pixels` (sized for the texture, zeroed) with the picture; false when it cannot, and
    // the texture then stays transparent. Called on the thread that asks for the pixels.
    using PixelSource = std::function<bool(std::vector<std::uint8_t>& pixels)>;

    Texture(int width, int height, Format format);
    static std::shared_ptr<Texture> CreateFromSource(int width, int height, Format format, PixelSource source);
    static std::shared_ptr<Texture> CreateRenderTarget(int width, int height);
    // A 1 x 1 opaque white texture, for flat-colour quads.
    static std::shared_ptr<Texture> CreateWhite();

    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    Format GetFormat() const { return _format; }
    bool IsRenderTarget() const { return _renderTarget; }
    std::uint64_t GetId() const { return _id; }

    // Pixel rows top to bottom, 4 bytes (Rgba8) or 1 byte (Alpha8) per pixel; made from the source
    // when it has given them back. Writing is only for a texture of its own pixels: the writable
    // form makes the pixels the texture's own (the source goes, ReleasePixels no longer frees them).
    std::vector<std::uint8_t>& GetPixels();
    const std::vector<std::uint8_t>& GetPixels() const;
    // Whether there is a picture to draw: pixels held, a source to make them, or a render target.
    bool HasPixels() const;
    // Frees the CPU pixels when a source can make them again (after an upload); else does nothing.
    void ReleasePixels();
    bool HoldsPixels() const { return !_pixels.empty(); }
    // Call after changing pixels; the renderer re-uploads on the next frame.
    void MarkChanged() { ++_version; }
    // Grows the texture keeping the existing pixels at the top left (the glyph atlas grows this way).
    void Resize(int width, int height);
    std::uint32_t GetVersion() const { return _version; }

private:
    int _width;
    int _height;
    Format _format;
    bool _renderTarget = false;
    std::uint64_t _id;
    std::uint32_t _version = 1;
    mutable std::vector<std::uint8_t> _pixels;  // empty while a source holds the picture
    PixelSource _source;
};

}  // namespace engine

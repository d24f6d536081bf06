#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// A picture the renderer can sample. Either CPU pixels (sprites, the glyph atlas) that the renderer
// uploads whenever `version` changes, or a render target that a camera draws into (its pixels stay
// on the GPU). Shared by std::shared_ptr: the renderer drops its GPU copy when the last owner lets go.
class Texture {
public:
    enum class Format : std::uint8_t { Rgba8, Alpha8 };

    Texture(int width, int height, Format format);
    static std::shared_ptr<Texture> CreateRenderTarget(int width, int height);
    // A 1 x 1 opaque white texture, for flat-colour quads.
    static std::shared_ptr<Texture> CreateWhite();

    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    Format GetFormat() const { return _format; }
    bool IsRenderTarget() const { return _renderTarget; }
    std::uint64_t GetId() const { return _id; }

    // Pixel rows top to bottom, 4 bytes (Rgba8) or 1 byte (Alpha8) per pixel.
    std::vector<std::uint8_t>& GetPixels() { return _pixels; }
    const std::vector<std::uint8_t>& GetPixels() const { return _pixels; }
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
    std::vector<std::uint8_t> _pixels;
};

}  // namespace engine

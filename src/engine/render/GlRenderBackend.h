#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/render/GlProgram.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace engine {

struct DrawItem;

// The OpenGL 3.3 core back end. Lives on the thread of a current context; Shutdown (or the
// destructor, with the context still current) frees its GL objects.
//
// Meshes and CPU textures are uploaded on first use and again when their version changes; render
// targets get a colour texture and a 16-bit depth buffer of their size. GPU copies whose Mesh or
// Texture has been released are freed every few seconds.
class GlRenderBackend final : public RenderBackend {
public:
    // Null (with `error` set) when the context lacks GL 3.3 core or a shader does not build.
    static std::unique_ptr<GlRenderBackend> Create(std::string& error);
    ~GlRenderBackend() override;

    void BeginFrame(int width, int height) override;
    void DrawView(const RenderView& view, const RenderQueue& queue) override;
    void DrawOverlay(const DrawList2D& list) override;
    bool ReadFrame(FrameImage& image) override;
    void EndFrame() override;
    void Shutdown() override;

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        std::uint32_t version = 0;
        std::weak_ptr<Mesh> owner;
    };
    struct GpuTexture {
        GLuint texture = 0;
        GLuint framebuffer = 0, depth = 0;  // render targets only
        int width = 0, height = 0;
        std::uint32_t version = 0;
        std::weak_ptr<Texture> owner;
    };
    struct BoundTexture {
        GLuint name;
        bool flipV;
    };

    GlRenderBackend() = default;
    bool Init(std::string& error);
    GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
    BoundTexture Resolve(const std::shared_ptr<Texture>& texture);
    GpuTexture* EnsureRenderTarget(const std::shared_ptr<Texture>& texture);
    void ReleaseMesh(GpuMesh& mesh);
    void ReleaseTexture(GpuTexture& texture);
    void SweepReleased();
    void SetBlend(int mode);
    void DrawSky(const RenderView& view);
    void DrawMesh(const RenderView& view, const DrawItem& item);
    void DrawQuads(const RenderView& view, const DrawItem& item);
    void EnsureQuadIndices(std::size_t quads);

    bool _live = false;
    int _frameWidth = 1, _frameHeight = 1;
    std::uint32_t _frame = 0;
    int _blend = -1;

    GlProgram _meshProgram, _skyProgram, _quadProgram, _overlayProgram;
    struct {
        GLint modelViewProjection, normalMatrix, color, directionToLight, lightColor, ambient, unlit;
    } _meshUniforms{};
    struct {
        GLint inverseViewProjection, cameraPosition, top, horizon, bottom, exponent;
    } _skyUniforms{};
    struct {
        GLint viewProjection, texture, coverage, round, flipV;
    } _quadUniforms{};
    struct {
        GLint screenSize, texture, coverage, flipV;
    } _overlayUniforms{};

    GLuint _emptyVao = 0;
    GLuint _quadVao = 0, _quadVbo = 0, _quadIbo = 0;
    std::size_t _quadIndexCapacity = 0;  // in quads
    GLuint _overlayVao = 0, _overlayVbo = 0, _overlayIbo = 0;
    GLuint _white = 0;

    std::unordered_map<std::uint64_t, GpuMesh> _meshes;
    std::unordered_map<std::uint64_t, GpuTexture> _textures;
};

}  // namespace engine

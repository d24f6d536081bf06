#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/render/GlMeshArena.h"
#include "engine/render/GlProgram.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"

namespace engine {

struct DrawBatch;
struct DrawItem;

// The OpenGL 3.3 core or OpenGL ES 3.0 back end (whichever context is current: the same programs
// and formats serve both). Lives on the thread of a current context; Shutdown (or the
// destructor, with the context still current) frees its GL objects.
//
// Each batch of the queue is one draw call: meshes from the mesh arena with their matrices and
// colours in a palette uniform buffer, quads from the view's quad stream with their styles per
// vertex, both through one index stream built per view in the queue's order. The palette is bound
// a block at a time (as many slots as the context's uniform blocks hold, at most 512): a mesh
// batch whose copies lie in several blocks takes one call for each run of copies in one block. The sky is drawn after the
// opaque batches, where they left the far plane. Meshes and CPU textures are uploaded on first use
// and again when their version changes; render targets get a colour texture and a 16-bit depth
// buffer of their size. GPU copies whose Mesh or Texture has been released are freed every few
// seconds.
class GlRenderBackend final : public RenderBackend {
public:
    // Null (with `error` set) when the context lacks GL 3.3 core (or ES 3.0) or a shader does not build.
    static std::unique_ptr<GlRenderBackend> Create(std::string& error);
    ~GlRenderBackend() override;

    void BeginFrame(int width, int height) override;
    void SetFrameOrigin(int x, int y) override;
    int DrawView(const RenderView& view, const RenderQueue& queue) override;
    void DrawOverlay(const DrawList2D& list) override;
    bool ReadFrame(FrameImage& image) override;
    void EndFrame() override;
    void Shutdown() override;

private:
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
    BoundTexture Resolve(const std::shared_ptr<Texture>& texture);
    GpuTexture* EnsureRenderTarget(const std::shared_ptr<Texture>& texture);
    void ReleaseTexture(GpuTexture& texture);
    void SweepReleased();
    void SetBlend(int mode);
    void DrawSky(const RenderView& view);
    // A mesh batch's indices of copies in one palette block.
    struct MeshRun {
        std::uint32_t block;
        std::size_t firstIndex, indexCount;
    };

    // Fills the palette and the index stream of every batch of the view, and uploads them.
    void PrepareBatches(const RenderView& view, const RenderQueue& queue);
    // Returns the draw calls made: one a run.
    int DrawMeshBatch(const DrawBatch& batch, const DrawItem& first, const MeshRun* runs, std::size_t runCount);
    void DrawQuadBatch(const RenderQueue& queue, const DrawBatch& batch, std::size_t firstIndex, std::size_t indexCount);

    bool _live = false;
    bool _es = false;  // an OpenGL ES context
    int _frameWidth = 1, _frameHeight = 1;
    int _frameX = 0, _frameY = 0;  // the frame's corner in the window, from its bottom left
    std::uint32_t _frame = 0;
    int _blend = -1;

    GlProgram _meshProgram, _skyProgram, _quadProgram, _quadDepthProgram, _overlayProgram, _overlayFlatProgram;
    struct {
        GLint directionToLight, lightColor, ambient, inverseProjection;
    } _meshUniforms{};
    struct {
        GLint inverseViewProjection, cameraPosition, top, horizon, bottom, exponent;
    } _skyUniforms{};
    struct QuadUniforms {
        GLint viewProjection, flipV;
    } _quadUniforms{}, _quadDepthUniforms{};
    const QuadUniforms* _currentQuadUniforms = &_quadUniforms;  // of the quad program in use
    struct {
        GLint screenSize, texture, coverage, flipV;
    } _overlayUniforms{};
    GLint _overlayFlatScreenSize = -1;

    GLuint _emptyVao = 0;
    GLuint _quadVao = 0, _quadVbo = 0, _quadStyleVbo = 0;
    GLuint _streamIbo = 0;  // the view's indices, of the arena's vertices and of the quad stream
    GLuint _overlayVao = 0, _overlayVbo = 0, _overlayIbo = 0;
    GLuint _white = 0;
    GLuint _palette = 0;             // uniform buffer, PaletteTexelsPerSlot vec4 a mesh copy
    std::size_t _paletteSlots = 0;   // the buffer's size, whole blocks
    std::uint32_t _slotsPerBlock = 0;

    GlMeshArena _arena;
    std::unordered_map<std::uint64_t, GpuTexture> _textures;

    // Per view, kept to reuse their storage.
    std::vector<std::uint32_t> _indices;
    std::vector<std::size_t> _batchIndexStart;  // per batch, then the end
    std::vector<MeshRun> _runs;
    std::vector<std::size_t> _batchRunStart;    // per batch (quad batches have no runs), then the end
    std::vector<std::uint8_t> _quadStyles;      // per quad vertex
    std::vector<Vector4> _paletteData;
    std::unordered_map<std::uint64_t, std::uint32_t> _meshUses;  // copies of each mesh used so far
};

}  // namespace engine

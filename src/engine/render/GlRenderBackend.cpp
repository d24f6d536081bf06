/*
 * Draws frames with OpenGL 3.3 or OpenGL ES 3.0: batches of meshes and world-space quads for each
 * view, then a 2D overlay. A frame runs BeginFrame, DrawView for each view, DrawOverlay and
 * EndFrame, with the context current. DrawView lets PrepareBatches write the whole view's indices,
 * mesh palette and quad styles into shared buffers, then draws each batch as a range of them.
 * Textures and render targets get their GL objects on first use and lose them in a periodic sweep
 * once their owners are gone. The blend mode and the frame rectangle are remembered between calls.
 */
#include "engine/render/GlRenderBackend.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/FrameImage.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderView.h"

namespace engine {

namespace {

constexpr std::uint32_t SweepInterval = 150;  // frames between frees of released GPU copies
constexpr GLuint PaletteBinding = 0;  // the uniform buffer binding of the mesh palette
constexpr std::size_t SlotBytes = gl_shaders::PaletteTexelsPerSlot * sizeof(Vector4);

// The most palette slots one bound block can hold on this context (a power of two, so that every
// block starts at a multiple of the offset alignment); 0 when even one does not fit.
std::uint32_t PaletteSlotsPerBlock()
{
    // DrawMeshBatch binds block n at n times the block size, so that size has to be a multiple of
    // the offset alignment. Halving keeps the count a power of two: were the start 256, a limit
    // with room for 100 slots would end at 64. The limit starts at 0, so a failed query gives no
    // slots.
    GLint maxBlockBytes = 0, alignment = 1;
    glGetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE, &maxBlockBytes);
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    std::uint32_t slots = gl_shaders::MaxPaletteSlotsPerBlock;
    while (slots > 0 && slots * SlotBytes > static_cast<std::size_t>(maxBlockBytes)) slots /= 2;
    if (slots == 0 || (slots * SlotBytes) % static_cast<std::size_t>(std::max(alignment, 1)) != 0) return 0;
    return slots;
}

// GL takes offsets into a bound buffer through a pointer parameter, so the number travels as an
// address that is not dereferenced.
const void* ByteOffset(std::size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

void SetColorUniform(GLint location, const Color& c)
{
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

}  // namespace

// On failure Shutdown frees whatever Init had made by then, and the destructor's own Shutdown
// finds _live false and returns at once. The caller gets null, with the reason in `error`.
std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(std::string& error)
{
    std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend());
    if (!backend->Init(error)) {
        backend->Shutdown();
        return nullptr;
    }
    return backend;
}

GlRenderBackend::~GlRenderBackend()
{
    Shutdown();
}

bool GlRenderBackend::Init(std::string& error)
{
    _es = !epoxy_is_desktop_gl();
    // epoxy_gl_version gives ten times the major version plus the minor: a desktop context of 3.2
    // gives 32, fails the test against 33 and is reported as 3.2.
    if (epoxy_gl_version() < (_es ? 30 : 33)) {
        error = std::string(_es ? "OpenGL ES 3.0" : "OpenGL 3.3") + " is not available (the context offers " +
                std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10) + ")";
        return false;
    }
    // From here on there may be GL objects to free. Set any later, a failed Build below would
    // leave Shutdown doing nothing; the version failure above returns with nothing created.
    _live = true;
    _slotsPerBlock = PaletteSlotsPerBlock();
    if (_slotsPerBlock == 0) {
        error = "the context's uniform blocks cannot hold the mesh palette";
        return false;
    }
    const std::string header = gl_shaders::Header(_es);
    const auto source = [&header](const char* body, const std::string& defines = "") { return header + defines + body; };
    const std::string paletteSize = "#define PALETTE_SLOTS " + std::to_string(_slotsPerBlock) + "\n";
    // The chain stops at the first program that fails, which leaves its text in `error`.
    // PALETTE_SLOTS has to equal the block size that DrawMeshBatch binds, so both come from
    // _slotsPerBlock. The temporary strings live until the whole condition is evaluated, so their
    // c_str() pointers hold during each Build.
    if (!_meshProgram.Build(source(gl_shaders::MeshVertex, paletteSize).c_str(), source(gl_shaders::MeshFragment).c_str(),
                            error) ||
        !_skyProgram.Build(source(gl_shaders::SkyVertex).c_str(), source(gl_shaders::SkyFragment).c_str(), error) ||
        !_quadProgram.Build(source(gl_shaders::QuadVertex).c_str(), source(gl_shaders::QuadFragmentBody).c_str(),
                            error) ||
        !_quadDepthProgram.Build(source(gl_shaders::QuadVertex).c_str(),
                                 source(gl_shaders::QuadFragmentBody, "#define DEPTH_OVERRIDE\n").c_str(), error) ||
        !_overlayProgram.Build(source(gl_shaders::OverlayVertex).c_str(), source(gl_shaders::OverlayFragment).c_str(),
                               error) ||
        !_overlayFlatProgram.Build(source(gl_shaders::OverlayVertex).c_str(),
                                   source(gl_shaders::OverlayFlatFragment).c_str(), error))
        return false;

    const GlProgram& m = _meshProgram;
    // The locations fill the struct by position, so their order must follow the order of its
    // members; the same goes for the uniform sets below.
    _meshUniforms = {m.Uniform("uDirectionToLight"), m.Uniform("uLightColor"), m.Uniform("uAmbient"),
                     m.Uniform("uInverseProjection")};
    const GlProgram& s = _skyProgram;
    _skyUniforms = {s.Uniform("uInverseViewProjection"), s.Uniform("uCameraPosition"), s.Uniform("uTop"),
                    s.Uniform("uHorizon"), s.Uniform("uBottom"), s.Uniform("uExponent")};
    _quadUniforms = {_quadProgram.Uniform("uViewProjection"), _quadProgram.Uniform("uFlipV")};
    _quadDepthUniforms = {_quadDepthProgram.Uniform("uViewProjection"), _quadDepthProgram.Uniform("uFlipV")};
    const GlProgram& o = _overlayProgram;
    _overlayUniforms = {o.Uniform("uScreenSize"), o.Uniform("uTexture"), o.Uniform("uCoverage"), o.Uniform("uFlipV")};
    _overlayFlatScreenSize = _overlayFlatProgram.Uniform("uScreenSize");

    glGenVertexArrays(1, &_emptyVao);
    glGenBuffers(1, &_streamIbo);
    // _streamIbo has to exist by now: the arena's vertex array and the quad one below both record
    // it as their index buffer, so one upload serves meshes and quads.
    _arena.Init(_streamIbo);

    // World-space quads: QuadVertex {vec3 position, vec2 uv, rgba8 colour} and a style byte a vertex.
    glGenVertexArrays(1, &_quadVao);
    glGenBuffers(1, &_quadVbo);
    glGenBuffers(1, &_quadStyleVbo);
    glBindVertexArray(_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, _quadVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _streamIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), ByteOffset(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), ByteOffset(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex), ByteOffset(offsetof(QuadVertex, color)));
    // An attribute pointer keeps the buffer that was bound to GL_ARRAY_BUFFER when it was set, so
    // this switch leaves attributes 0 to 2 on _quadVbo. The style holds bits and goes through the
    // integer form, while the colour's GL_TRUE above maps bytes 0..255 to 0..1.
    glBindBuffer(GL_ARRAY_BUFFER, _quadStyleVbo);
    glEnableVertexAttribArray(3);
    glVertexAttribIPointer(3, 1, GL_UNSIGNED_BYTE, 1, nullptr);

    // The 2D overlay: Vertex2D {vec2 position, vec2 uv, rgba8 colour} with its own indices.
    glGenVertexArrays(1, &_overlayVao);
    glGenBuffers(1, &_overlayVbo);
    glGenBuffers(1, &_overlayIbo);
    glBindVertexArray(_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, _overlayVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _overlayIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), ByteOffset(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), ByteOffset(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D), ByteOffset(offsetof(Vertex2D, color)));
    // The index buffer binding is part of the vertex array, so leaving this one bound would let a
    // later index buffer bind change the overlay's setup.
    glBindVertexArray(0);

    glGenBuffers(1, &_palette);

    // Resolve hands out this one white texel whenever there is no picture to draw, so that a
    // texture is bound in that case too.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Sampler units and block bindings belong to the program and hold until it is linked again, so
    // they are set once here and not for each draw. glUniform writes to the program in use, hence
    // the glUseProgram before it; glUniformBlockBinding names its program instead.
    glUseProgram(_overlayProgram.Get());
    glUniform1i(_overlayProgram.Uniform("uTexture"), 0);
    // Quad textures on units 0..7.
    const GLint units[DrawBatch::MaxTextures] = {0, 1, 2, 3, 4, 5, 6, 7};
    for (const GlProgram* p : {&_quadProgram, &_quadDepthProgram}) {
        glUseProgram(p->Get());
        glUniform1iv(p->Uniform("uTextures"), DrawBatch::MaxTextures, units);
    }
    glUniformBlockBinding(_meshProgram.Get(), glGetUniformBlockIndex(_meshProgram.Get(), "Palette"), PaletteBinding);
    glUseProgram(0);

    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up the renderer";
        return false;
    }
    return true;
}

void GlRenderBackend::Shutdown()
{
    // Returns early when nothing was created or all is freed already, so Create and the destructor
    // may both call it. The counts given to the delete calls below have to match their arrays;
    // names still 0 after a partly failed Init are ignored by GL.
    if (!_live) return;
    for (auto& [id, texture] : _textures) ReleaseTexture(texture);
    _textures.clear();
    _arena.Release();
    _meshProgram.Release();
    _skyProgram.Release();
    _quadProgram.Release();
    _quadDepthProgram.Release();
    _overlayProgram.Release();
    _overlayFlatProgram.Release();
    const GLuint buffers[] = {_quadVbo, _quadStyleVbo, _streamIbo, _overlayVbo, _overlayIbo, _palette};
    glDeleteBuffers(6, buffers);
    const GLuint arrays[] = {_emptyVao, _quadVao, _overlayVao};
    glDeleteVertexArrays(3, arrays);
    glDeleteTextures(1, &_white);
    _quadVbo = _quadStyleVbo = _streamIbo = _overlayVbo = _overlayIbo = _palette = 0;
    _emptyVao = _quadVao = _overlayVao = _white = 0;
    // The buffer's storage is gone, so the next palette upload has to take the branch that
    // allocates it anew.
    _paletteSlots = 0;
    _live = false;
}

// Frees what the entry has; an uploaded picture has neither framebuffer nor depth buffer. The
// reset clears the owner too, so a caller that refills the entry must set the owner after this
// call, as EnsureRenderTarget does.
void GlRenderBackend::ReleaseTexture(GpuTexture& texture)
{
    if (texture.framebuffer) glDeleteFramebuffers(1, &texture.framebuffer);
    if (texture.depth) glDeleteRenderbuffers(1, &texture.depth);
    if (texture.texture) glDeleteTextures(1, &texture.texture);
    texture = GpuTexture{};
}

// An entry is dropped once its owner pointer has expired. EndFrame runs this after the frame's
// draws, because the arena's Sweep ends the validity of the copies that PrepareBatches works with.
void GlRenderBackend::SweepReleased()
{
    _arena.Sweep();
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.owner.expired()) {
            ReleaseTexture(it->second);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Gives the GL target of a render texture, built on first use and again when the texture's size no
// longer matches. A new size frees the old objects, and what was drawn in them is lost. Sizes
// below 1 count as 1, since a zero-sized image cannot make a complete framebuffer.
GlRenderBackend::GpuTexture* GlRenderBackend::EnsureRenderTarget(const std::shared_ptr<Texture>& texture)
{
    GpuTexture& gpu = _textures[texture->GetId()];
    const int width = std::max(texture->GetWidth(), 1), height = std::max(texture->GetHeight(), 1);
    if (gpu.framebuffer && gpu.width == width && gpu.height == height) return &gpu;
    ReleaseTexture(gpu);
    gpu.owner = texture;
    // Created in the middle of a frame: leave the caller's framebuffer, viewport and scissor as found.
    GLint previousFramebuffer = 0, previousViewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    gpu.width = width;
    gpu.height = height;
    glGenTextures(1, &gpu.texture);
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter reads mipmaps; with level 0 alone the texture would be
    // incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &gpu.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
    glGenFramebuffers(1, &gpu.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
    // Only logged: the entry is returned all the same, and as its size is recorded, later calls
    // with that size neither build nor log again.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log::Error("render texture {} x {}: the framebuffer is incomplete", width, height);
    // A fresh target reads as transparent black until a camera draws into it.
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box but not the viewport, so a scissor left on by the DrawView in
    // progress would clear just part of the new target.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    return &gpu;
}

// Gives the GL name to sample and whether V has to be flipped. Render targets are flipped because
// GL draws them with row 0 at the bottom, while uploaded pictures keep the row order of their
// pixels. A null texture, one without pixels or one with too few bytes for its size gives the
// white texel.
GlRenderBackend::BoundTexture GlRenderBackend::Resolve(const std::shared_ptr<Texture>& texture)
{
    if (!texture) return {_white, false};
    if (texture->IsRenderTarget()) return {EnsureRenderTarget(texture)->texture, true};
    const int width = texture->GetWidth(), height = texture->GetHeight();
    const bool alpha = texture->GetFormat() == Texture::Format::Alpha8;
    if (!texture->HasPixels()) return {_white, false};
    // With an unchanged version nothing is uploaded. The lookup uses find and not [], so a texture
    // that fails the size test below leaves no empty entry behind.
    if (const auto it = _textures.find(texture->GetId());
        it != _textures.end() && it->second.texture && it->second.version == texture->GetVersion())
        return {it->second.texture, false};
    // Read through the const form: a picture made from a source stays one.
    const std::vector<std::uint8_t>& pixels = static_cast<const Texture&>(*texture).GetPixels();
    // A 16 x 16 picture needs 1024 bytes as RGBA and 256 as Alpha8; with fewer, the upload would
    // read past the end of the vector.
    if (pixels.size() < static_cast<std::size_t>(width) * height * (alpha ? 1 : 4)) return {_white, false};

    GpuTexture& gpu = _textures[texture->GetId()];
    const bool created = !gpu.texture;
    if (created) {
        glGenTextures(1, &gpu.texture);
        gpu.owner = texture;
    }
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    // The rows are packed without padding. Under GL's default alignment of 4, an Alpha8 picture 5
    // pixels wide would be read at 8 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = alpha ? GL_RED : GL_RGBA;
    // Storage is made for a new entry or a new size only. Otherwise the pixels replace those in
    // the present storage, and the filter, wrap and swizzle settings stay with the texture.
    if (created || gpu.width != width || gpu.height != height) {
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, width, height, 0, format, GL_UNSIGNED_BYTE,
                     pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes the single channel read as white with that alpha: a texel of 255 samples as (1, 1,
        // 1, 1) and one of 0 as (1, 1, 1, 0).
        if (alpha) {
            // One channel at a time: ES 3.0 has no GL_TEXTURE_SWIZZLE_RGBA.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
        }
        gpu.width = width;
        gpu.height = height;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, pixels.data());
    }
    gpu.version = texture->GetVersion();
    texture->ReleasePixels();  // the GL copy is the one drawn from now on
    return {gpu.texture, false};
}

// Skips the GL calls when the mode is already set. The remembered mode outlives the frame, so
// blend state changed anywhere else would go unnoticed here: make every change through this
// method.
void GlRenderBackend::SetBlend(int mode)
{
    if (mode == _blend) return;
    _blend = mode;
    switch (static_cast<BlendMode>(mode)) {
    case BlendMode::Opaque:
        glDisable(GL_BLEND);
        break;
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // Colour is mixed by the source alpha, while alpha itself adds up as coverage: 0.5 over
        // 0.5 gives 0.5 + 0.5 * (1 - 0.5) = 0.75. Render targets keep that alpha for later
        // sampling.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        // Adds to the colour and leaves the alpha already in the target as it was.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    }
}

void GlRenderBackend::BeginFrame(int width, int height)
{
    if (!_live) return;
    // DrawView, DrawOverlay and ReadFrame work with this size until the next BeginFrame; a window
    // of size 0 counts as 1 x 1.
    _frameWidth = std::max(width, 1);
    _frameHeight = std::max(height, 1);
    ++_frame;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(_frameX, _frameY, _frameWidth, _frameHeight);
    glDisable(GL_SCISSOR_TEST);  // the clear takes the whole window, bars included
    // glClear leaves the depth buffer alone while depth writes are masked off.
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderBackend::EndFrame()
{
    if (!_live) return;
    glBindVertexArray(0);
    glUseProgram(0);
    // A window's swap hands the frame's commands to the driver; an offscreen surface's swap does
    // nothing, and a software driver would go on collecting frames of commands up to its own limit
    // (llvmpipe's is some 36 MB) before drawing any: handed over here, frame by frame, in both.
    glFlush();
    if (_frame % SweepInterval == 0) SweepReleased();
}

// Fills the view with a single triangle that has no vertex data; a core context wants a vertex
// array bound even so, hence _emptyVao. Depth is not written, so blended items drawn later are
// tested against the opaque ones alone. DrawView's GL_LEQUAL is needed here: cleared depth is 1.0,
// and a sky at the far plane equals it, which GL_LESS would reject.
void GlRenderBackend::DrawSky(const RenderView& view)
{
    glUseProgram(_skyProgram.Get());
    const Matrix4 inverse = glm::inverse(view.viewProjection);
    glUniformMatrix4fv(_skyUniforms.inverseViewProjection, 1, GL_FALSE, &inverse[0][0]);
    glUniform3f(_skyUniforms.cameraPosition, view.position.x, view.position.y, view.position.z);
    SetColorUniform(_skyUniforms.top, view.sky.top);
    SetColorUniform(_skyUniforms.horizon, view.sky.horizon);
    SetColorUniform(_skyUniforms.bottom, view.sky.bottom);
    glUniform1f(_skyUniforms.exponent, std::max(view.sky.exponent, 1e-3f));
    SetBlend(static_cast<int>(BlendMode::Opaque));
    glEnable(GL_DEPTH_TEST);  // at the far plane: only where no opaque item was drawn
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Turns the view's batches into one index stream plus the data for each mesh copy and quad, and
// uploads it all before the first draw. Mesh items are gathered into runs, each a stretch of items
// whose slots lie in one palette block. The start tables tell DrawView which indices and runs
// belong to which batch.
void GlRenderBackend::PrepareBatches(const RenderView& view, const RenderQueue& queue)
{
    const std::vector<DrawItem>& items = queue.GetItems();
    const std::vector<DrawBatch>& batches = queue.GetBatches();
    _indices.clear();
    _batchIndexStart.clear();
    _runs.clear();
    _batchRunStart.clear();
    _quadStyles.assign(queue.GetQuadVertices().size(), 0);
    _meshUses.clear();
    // An empty range, low above high, until a mesh item narrows it; a view without meshes
    // therefore skips the palette upload.
    std::size_t lowSlot = SIZE_MAX, highSlot = 0;
    for (const DrawBatch& batch : batches) {
        _batchIndexStart.push_back(_indices.size());
        _batchRunStart.push_back(_runs.size());
        for (std::uint32_t i = batch.firstItem; i < batch.firstItem + batch.itemCount; ++i) {
            const DrawItem& item = items[i];
            if (!batch.quads) {
                // The counter numbers a mesh's copies within the view: its first item gets copy 0,
                // the second copy 1. Were two items to share a copy, they would share a slot, and
                // the later matrix and colour would replace the earlier. The counters restart with
                // each view, so views use the same copies again.
                const GlMeshArena::Copy& copy = _arena.Get(item.mesh, _meshUses[item.mesh->GetId()]++);
                const std::uint32_t block = copy.slot / _slotsPerBlock;
                // A run also ends when the block changes, as one draw call sees one bound block.
                // With 64 slots a block, slots 3, 60, 70 and 5 lie in blocks 0, 0, 1 and 0 and
                // make three runs.
                if (_runs.size() == _batchRunStart.back() || _runs.back().block != block)
                    _runs.push_back({block, _indices.size(), 0});
                // _paletteData mirrors the GL palette and is not cleared between views: the upload
                // below may also cover slots that this view does not draw.
                const std::size_t needed = (copy.slot + 1) * gl_shaders::PaletteTexelsPerSlot;
                if (_paletteData.size() < needed) _paletteData.resize(needed);
                Vector4* texels = &_paletteData[copy.slot * gl_shaders::PaletteTexelsPerSlot];
                const Matrix4 modelViewProjection = view.viewProjection * item.model;
                // A slot holds the four matrix columns, then the colour, then the unlit flag in x.
                // The mesh vertex shader has to read the same layout.
                for (int c = 0; c < 4; ++c) texels[c] = modelViewProjection[c];
                texels[4] = {item.color.r, item.color.g, item.color.b, item.color.a};
                texels[5] = {item.unlit ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f};
                lowSlot = std::min<std::size_t>(lowSlot, copy.slot);
                highSlot = std::max<std::size_t>(highSlot, copy.slot);
                // The indices count from the mesh's first corner, so the copy's place in the arena
                // is added: index 2 of a copy starting at vertex 500 becomes 502. Read them right
                // after this item's Get, as the next Get may invalidate the list.
                for (const std::uint32_t index : _arena.GetIndices(*item.mesh)) _indices.push_back(copy.firstVertex + index);
                _runs.back().indexCount = _indices.size() - _runs.back().firstIndex;
                continue;
            }
            // The texture slot takes the low bits and the flags are set on top of it, so slot
            // numbers have to stay below the lowest flag. All four corners of a quad get the same
            // byte.
            std::uint8_t style = queue.GetTextureSlot(i);
            if (item.coverage) style |= gl_shaders::QuadStyleCoverage;
            if (item.round) style |= gl_shaders::QuadStyleRound;
            if (!item.depthTest) style |= gl_shaders::QuadStyleNoDepthTest;
            for (std::uint32_t q = item.firstQuad; q < item.firstQuad + item.quadCount; ++q) {
                const std::uint32_t base = q * 4;
                // Two triangles share the diagonal from corner 0 to corner 2: quad 3 starts at
                // vertex 12 and gives 12, 13, 14 and 12, 14, 15.
                for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) _indices.push_back(base + corner);
                std::fill_n(_quadStyles.begin() + base, 4, style);
            }
        }
    }
    // Closing entries, so that batch b runs from start[b] to start[b + 1] for the last batch as
    // well.
    _batchIndexStart.push_back(_indices.size());
    _batchRunStart.push_back(_runs.size());

    glBindVertexArray(_arena.GetVertexArray());  // the index stream is part of both vertex arrays
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(std::uint32_t)),
                 _indices.data(), GL_STREAM_DRAW);
    if (lowSlot <= highSlot) {
        glBindBuffer(GL_UNIFORM_BUFFER, _palette);
        const std::size_t slots = _paletteData.size() / gl_shaders::PaletteTexelsPerSlot;
        if (slots > _paletteSlots) {
            // Grown, to whole blocks (a bound block lies inside the buffer): the whole palette
            // again, as the new storage holds nothing yet.
            _paletteSlots = (slots + _slotsPerBlock - 1) / _slotsPerBlock * _slotsPerBlock;
            // With 64 slots a block, 70 slots were rounded to (70 + 63) / 64 * 64 = 128. The
            // mirror has to grow along, since glBufferData reads that many slots from it.
            _paletteData.resize(_paletteSlots * gl_shaders::PaletteTexelsPerSlot);
            glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(_paletteSlots * SlotBytes), _paletteData.data(),
                         GL_DYNAMIC_DRAW);
        } else {
            // Sends the span from the lowest to the highest slot drawn: slots 2 and 9 make 8
            // slots, and those between are rewritten with their last values. Draws issued for an
            // earlier view still see the old data, as GL keeps the order of commands.
            glBufferSubData(GL_UNIFORM_BUFFER, static_cast<GLintptr>(lowSlot * SlotBytes),
                            static_cast<GLsizeiptr>((highSlot - lowSlot + 1) * SlotBytes),
                            &_paletteData[lowSlot * gl_shaders::PaletteTexelsPerSlot]);
        }
    }
    const auto& quads = queue.GetQuadVertices();
    if (!quads.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, _quadVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(QuadVertex)), quads.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, _quadStyleVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_quadStyles.size()), _quadStyles.data(), GL_STREAM_DRAW);
    }
}

// The blend mode, culling and winding come from the first item, so all items of a mesh batch have
// to agree on them. Blended meshes are depth tested like the rest of their batch but write no
// depth. Returns the number of draw calls, one for each run.
int GlRenderBackend::DrawMeshBatch(const DrawBatch& batch, const DrawItem& first, const MeshRun* runs,
                                   std::size_t runCount)
{
    SetBlend(static_cast<int>(first.blend));
    glDepthMask(first.blend == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
    if (batch.depthTested)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    if (first.doubleSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    // Outward faces wind clockwise on screen once the left-handed world is seen through GL's
    // right-handed view; a mirroring model matrix turns that over. Double-sided faces need it too:
    // the fragment shader lights the side seen from behind as the outward one.
    glFrontFace(first.mirrored ? GL_CCW : GL_CW);
    glBindVertexArray(_arena.GetVertexArray());
    const std::size_t blockBytes = _slotsPerBlock * SlotBytes;
    // The offset meets GL's alignment rule because PaletteSlotsPerBlock checked the block size,
    // and the range ends inside the buffer because the palette grows by whole blocks.
    for (const MeshRun* run = runs; run != runs + runCount; ++run) {
        glBindBufferRange(GL_UNIFORM_BUFFER, PaletteBinding, _palette, static_cast<GLintptr>(run->block * blockBytes),
                          static_cast<GLsizeiptr>(blockBytes));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run->indexCount), GL_UNSIGNED_INT,
                       ByteOffset(run->firstIndex * sizeof(std::uint32_t)));
    }
    return static_cast<int>(runCount);
}

// Draws a quad batch in one call. The caller first has to put the right program in use and point
// _currentQuadUniforms at its locations, since glUniform1iv writes to the program in use.
void GlRenderBackend::DrawQuadBatch(const RenderQueue& queue, const DrawBatch& batch, std::size_t firstIndex,
                                    std::size_t indexCount)
{
    const DrawItem& first = queue.GetItems()[batch.firstItem];
    // Resolved first: an upload binds on the active unit, which must not be one already set.
    BoundTexture textures[DrawBatch::MaxTextures] = {};
    GLint flipV[DrawBatch::MaxTextures] = {};
    for (std::uint8_t slot = 0; slot < batch.textureCount; ++slot) {
        textures[slot] = Resolve(queue.GetItems()[batch.textureItems[slot]].texture);
        flipV[slot] = textures[slot].flipV ? 1 : 0;
    }
    // Counts down so that unit 0 is the active one at the end: three textures are bound on units
    // 2, 1 and 0. The test comes before the decrement, which keeps the unsigned counter from
    // wrapping inside the loop.
    for (std::uint8_t slot = batch.textureCount; slot-- > 0;) {
        glActiveTexture(GL_TEXTURE0 + slot);
        glBindTexture(GL_TEXTURE_2D, textures[slot].name);
    }
    glUniform1iv(_currentQuadUniforms->flipV, DrawBatch::MaxTextures, flipV);
    SetBlend(static_cast<int>(first.blend));
    glDepthMask(first.blend == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
    if (batch.depthTested)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_quadVao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   ByteOffset(firstIndex * sizeof(std::uint32_t)));
}

// Draws one view into its render target or the window and returns the number of draw calls, the
// sky included. It ends with the window's framebuffer and viewport set, the scissor off and depth
// writes on.
int GlRenderBackend::DrawView(const RenderView& view, const RenderQueue& queue)
{
    if (!_live) return 0;
    int targetHeight = _frameHeight;
    GLuint framebuffer = 0;
    int originX = _frameX, originY = _frameY;
    if (view.target) {
        GpuTexture* target = EnsureRenderTarget(view.target);
        framebuffer = target->framebuffer;
        targetHeight = target->height;
        originX = originY = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const int x = originX + view.viewportX;
    // Views count rows from the top and GL from the bottom: a viewport at Y 0 and 200 high, in a
    // target 600 high, starts at GL row 600 - (0 + 200) = 400.
    const int y = originY + targetHeight - (view.viewportY + view.viewportHeight);
    glViewport(x, y, view.viewportWidth, view.viewportHeight);
    glScissor(x, y, view.viewportWidth, view.viewportHeight);
    // Confines the clears below to the view's rectangle, so other views in the same target keep
    // their pixels.
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    bool skyPending = false;
    const Color& bg = view.background;
    switch (view.clear) {
    case CameraClear::Sky:
        // The sky will fill what the opaque items leave free, so the colour is not cleared and the
        // sky waits in skyPending. A view that asks for a sky but has none falls through to its
        // background colour.
        if (view.hasSky) {
            glClear(GL_DEPTH_BUFFER_BIT);
            skyPending = true;
            break;
        }
        [[fallthrough]];
    case CameraClear::SolidColor:
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::Nothing:
        break;
    }
    glDepthFunc(GL_LEQUAL);

    PrepareBatches(view, queue);
    const SceneLighting& light = view.lighting;
    glUseProgram(_meshProgram.Get());
    // Lit in view space: the view turns (and mirrors) directions without changing their angles.
    const Vector3 towardLight = glm::mat3(view.view) * light.directionToLight;
    glUniform3f(_meshUniforms.directionToLight, towardLight.x, towardLight.y, towardLight.z);
    const Matrix4 inverseProjection = glm::inverse(view.projection);
    glUniformMatrix4fv(_meshUniforms.inverseProjection, 1, GL_FALSE, &inverseProjection[0][0]);
    glUniform3f(_meshUniforms.lightColor, light.directional.r, light.directional.g, light.directional.b);
    glUniform3f(_meshUniforms.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    // Both quad programs get the matrix, as the choice between them is made batch by batch.
    glUseProgram(_quadProgram.Get());
    glUniformMatrix4fv(_quadUniforms.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    glUseProgram(_quadDepthProgram.Get());
    glUniformMatrix4fv(_quadDepthUniforms.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);

    int drawCalls = 0;
    GLuint program = 0;
    // Skips glUseProgram when the program is already in use. DrawSky switches programs by itself,
    // so `program` has to be updated after it, or the next batch could draw with the sky's.
    const auto use = [&program](GLuint wanted) {
        if (wanted != program) glUseProgram(wanted);
        program = wanted;
    };
    const std::vector<DrawBatch>& batches = queue.GetBatches();
    for (std::size_t b = 0; b < batches.size(); ++b) {
        const DrawBatch& batch = batches[b];
        const DrawItem& first = queue.GetItems()[batch.firstItem];
        // The sky goes in just before the first blended batch: after the opaque ones, so the depth
        // test drops it behind them, and before the blended ones, which have to mix with it. This
        // counts on the queue putting opaque batches first.
        if (skyPending && first.blend != BlendMode::Opaque) {
            DrawSky(view);
            ++drawCalls;
            program = _skyProgram.Get();
            skyPending = false;
        }
        const std::size_t firstIndex = _batchIndexStart[b], indexCount = _batchIndexStart[b + 1] - firstIndex;
        // Also guards the &_runs[...] below, as a mesh batch without indices may have no run.
        if (indexCount == 0) continue;
        if (batch.quads) {
            // GL's depth test is one switch for a whole draw call. A batch with both kinds of
            // quads keeps it on and takes the DEPTH_OVERRIDE program, with the style bit from
            // PrepareBatches marking the quads that ignore depth.
            const bool mixed = batch.depthTested && batch.depthUntested;
            use(mixed ? _quadDepthProgram.Get() : _quadProgram.Get());
            _currentQuadUniforms = mixed ? &_quadDepthUniforms : &_quadUniforms;
            DrawQuadBatch(queue, batch, firstIndex, indexCount);
            ++drawCalls;
        } else {
            use(_meshProgram.Get());
            drawCalls += DrawMeshBatch(batch, first, &_runs[_batchRunStart[b]], _batchRunStart[b + 1] - _batchRunStart[b]);
        }
    }
    // No blended batch came up, perhaps no batch at all; the sky is still due, since the colour
    // was not cleared.
    if (skyPending) {
        DrawSky(view);
        ++drawCalls;
    }

    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(_frameX, _frameY, _frameWidth, _frameHeight);
    return drawCalls;
}

// Sets the lower left corner of the frame rectangle in GL window coordinates, which offsets
// viewports, scissor boxes and the read-back. Render targets do not use it.
void GlRenderBackend::SetFrameOrigin(int x, int y)
{
    _frameX = std::max(x, 0);
    _frameY = std::max(y, 0);
}

// Draws the commands in list order over the window, without depth testing. Those with a texture
// use the overlay program and the others the flat one; both get the screen size up front, so a
// switch needs no further setup.
void GlRenderBackend::DrawOverlay(const DrawList2D& list)
{
    if (!_live || list.commands.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(_frameX, _frameY, _frameWidth, _frameHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    SetBlend(static_cast<int>(BlendMode::Alpha));
    const float width = static_cast<float>(_frameWidth), height = static_cast<float>(_frameHeight);
    glUseProgram(_overlayFlatProgram.Get());
    glUniform2f(_overlayFlatScreenSize, width, height);
    glUseProgram(_overlayProgram.Get());
    glUniform2f(_overlayUniforms.screenSize, width, height);
    bool flat = false;  // the program in use
    glBindVertexArray(_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, _overlayVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    for (const DrawCommand2D& command : list.commands) {
        if (command.indexCount == 0) continue;
        // A clip without width means no clipping. The start is cut down and the end rounded: x
        // 10.6 with width 5 runs from 10 to int(16.1) = 16. Rows are turned over: y 10 and height
        // 20 in a frame 100 high start at row 100 - 30 = 70. Negative sizes become 0, as glScissor
        // rejects them.
        if (command.clip.width > 0) {
            // Clip rectangles are top-left based; GL's scissor counts rows from the bottom.
            const int x0 = static_cast<int>(command.clip.x), x1 = static_cast<int>(command.clip.x + command.clip.width + 0.5f);
            const int y0 = static_cast<int>(command.clip.y), y1 = static_cast<int>(command.clip.y + command.clip.height + 0.5f);
            glEnable(GL_SCISSOR_TEST);
            glScissor(_frameX + x0, _frameY + _frameHeight - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // `flat` has to follow the program in use; it starts false because the overlay program was
        // selected last above.
        if (!command.texture != flat) {
            flat = !command.texture;
            glUseProgram(flat ? _overlayFlatProgram.Get() : _overlayProgram.Get());
        }
        if (!flat) {
            const BoundTexture texture = Resolve(command.texture);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, texture.name);
            // Uniforms keep their values from one draw to the next, so both flags are set for each
            // textured command.
            glUniform1i(_overlayUniforms.coverage, command.alphaTexture ? 1 : 0);
            glUniform1i(_overlayUniforms.flipV, texture.flipV ? 1 : 0);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       ByteOffset(static_cast<std::size_t>(command.indexOffset) * sizeof(std::uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

// Copies the frame rectangle out of the back buffer, so call it before the swap, after which that
// buffer's content is undefined. Rows arrive bottom first, which bottomUp passes on to the reader.
bool GlRenderBackend::ReadFrame(FrameImage& image)
{
    if (!_live) return false;
    image.width = _frameWidth;
    image.height = _frameHeight;
    image.bottomUp = true;
    image.pixels.resize(static_cast<std::size_t>(_frameWidth) * _frameHeight * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(_frameX, _frameY, _frameWidth, _frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // A window is opaque whatever alpha the blending left in its buffer.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine

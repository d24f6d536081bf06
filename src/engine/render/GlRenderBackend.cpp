#include "engine/render/GlRenderBackend.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/FrameImage.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderView.h"

namespace engine {

namespace {

constexpr std::uint32_t SweepInterval = 150;  // frames between frees of released GPU copies

const void* ByteOffset(std::size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

void SetColorUniform(GLint location, const Color& c)
{
    glUniform4f(location, c.r, c.g, c.b, c.a);
}

}  // namespace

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
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available (the context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + ")";
        return false;
    }
    _live = true;
    if (!_meshProgram.Build(gl_shaders::MeshVertex, gl_shaders::MeshFragment, error) ||
        !_skyProgram.Build(gl_shaders::SkyVertex, gl_shaders::SkyFragment, error) ||
        !_quadProgram.Build(gl_shaders::QuadVertex, gl_shaders::QuadFragment, error) ||
        !_overlayProgram.Build(gl_shaders::OverlayVertex, gl_shaders::QuadFragment, error))
        return false;

    const GlProgram& m = _meshProgram;
    _meshUniforms = {m.Uniform("uModelViewProjection"), m.Uniform("uNormalMatrix"), m.Uniform("uColor"),
                     m.Uniform("uDirectionToLight"),    m.Uniform("uLightColor"),   m.Uniform("uAmbient"),
                     m.Uniform("uUnlit")};
    const GlProgram& s = _skyProgram;
    _skyUniforms = {s.Uniform("uInverseViewProjection"), s.Uniform("uCameraPosition"), s.Uniform("uTop"),
                    s.Uniform("uHorizon"), s.Uniform("uBottom"), s.Uniform("uExponent")};
    const GlProgram& q = _quadProgram;
    _quadUniforms = {q.Uniform("uViewProjection"), q.Uniform("uTexture"), q.Uniform("uCoverage"), q.Uniform("uRound"),
                     q.Uniform("uFlipV")};
    const GlProgram& o = _overlayProgram;
    _overlayUniforms = {o.Uniform("uScreenSize"), o.Uniform("uTexture"), o.Uniform("uCoverage"), o.Uniform("uFlipV")};

    glGenVertexArrays(1, &_emptyVao);

    // World-space quads: QuadVertex {vec3 position, vec2 uv, rgba8 colour}.
    glGenVertexArrays(1, &_quadVao);
    glGenBuffers(1, &_quadVbo);
    glGenBuffers(1, &_quadIbo);
    glBindVertexArray(_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, _quadVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), ByteOffset(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), ByteOffset(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex), ByteOffset(offsetof(QuadVertex, color)));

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
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    for (const GlProgram* p : {&_quadProgram, &_overlayProgram}) {
        glUseProgram(p->Get());
        glUniform1i(glGetUniformLocation(p->Get(), "uTexture"), 0);
    }
    glUseProgram(0);

    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up the renderer";
        return false;
    }
    return true;
}

void GlRenderBackend::Shutdown()
{
    if (!_live) return;
    for (auto& [id, mesh] : _meshes) ReleaseMesh(mesh);
    for (auto& [id, texture] : _textures) ReleaseTexture(texture);
    _meshes.clear();
    _textures.clear();
    _meshProgram.Release();
    _skyProgram.Release();
    _quadProgram.Release();
    _overlayProgram.Release();
    const GLuint buffers[] = {_quadVbo, _quadIbo, _overlayVbo, _overlayIbo};
    glDeleteBuffers(4, buffers);
    const GLuint arrays[] = {_emptyVao, _quadVao, _overlayVao};
    glDeleteVertexArrays(3, arrays);
    glDeleteTextures(1, &_white);
    _quadVbo = _quadIbo = _overlayVbo = _overlayIbo = _emptyVao = _quadVao = _overlayVao = _white = 0;
    _quadIndexCapacity = 0;
    _live = false;
}

void GlRenderBackend::ReleaseMesh(GpuMesh& mesh)
{
    const GLuint buffers[] = {mesh.vbo, mesh.ibo};
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &mesh.vao);
    mesh = GpuMesh{};
}

void GlRenderBackend::ReleaseTexture(GpuTexture& texture)
{
    if (texture.framebuffer) glDeleteFramebuffers(1, &texture.framebuffer);
    if (texture.depth) glDeleteRenderbuffers(1, &texture.depth);
    if (texture.texture) glDeleteTextures(1, &texture.texture);
    texture = GpuTexture{};
}

void GlRenderBackend::SweepReleased()
{
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.owner.expired()) {
            ReleaseMesh(it->second);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.owner.expired()) {
            ReleaseTexture(it->second);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

GlRenderBackend::GpuMesh* GlRenderBackend::Upload(const std::shared_ptr<Mesh>& mesh)
{
    GpuMesh& gpu = _meshes[mesh->GetId()];
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), ByteOffset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), ByteOffset(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), ByteOffset(offsetof(MeshVertex, color)));
        gpu.owner = mesh;
    }
    if (gpu.version != mesh->GetVersion()) {
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        const auto& vertices = mesh->GetVertices();
        const auto& indices = mesh->GetIndices();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                     GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        gpu.indexCount = static_cast<GLsizei>(indices.size());
        gpu.version = mesh->GetVersion();
    }
    return &gpu;
}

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
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log::Error("render texture {} x {}: the framebuffer is incomplete", width, height);
    // A fresh target reads as transparent black until a camera draws into it.
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    return &gpu;
}

GlRenderBackend::BoundTexture GlRenderBackend::Resolve(const std::shared_ptr<Texture>& texture)
{
    if (!texture) return {_white, false};
    if (texture->IsRenderTarget()) return {EnsureRenderTarget(texture)->texture, true};
    const int width = texture->GetWidth(), height = texture->GetHeight();
    const bool alpha = texture->GetFormat() == Texture::Format::Alpha8;
    const std::size_t bytes = static_cast<std::size_t>(width) * height * (alpha ? 1 : 4);
    if (width <= 0 || height <= 0 || texture->GetPixels().size() < bytes) return {_white, false};

    GpuTexture& gpu = _textures[texture->GetId()];
    if (gpu.texture && gpu.version == texture->GetVersion()) return {gpu.texture, false};
    const bool created = !gpu.texture;
    if (created) {
        glGenTextures(1, &gpu.texture);
        gpu.owner = texture;
    }
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = alpha ? GL_RED : GL_RGBA;
    if (created || gpu.width != width || gpu.height != height) {
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, width, height, 0, format, GL_UNSIGNED_BYTE,
                     texture->GetPixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if (alpha) {
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        }
        gpu.width = width;
        gpu.height = height;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, format, GL_UNSIGNED_BYTE, texture->GetPixels().data());
    }
    gpu.version = texture->GetVersion();
    return {gpu.texture, false};
}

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
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    }
}

void GlRenderBackend::BeginFrame(int width, int height)
{
    if (!_live) return;
    _frameWidth = std::max(width, 1);
    _frameHeight = std::max(height, 1);
    ++_frame;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _frameWidth, _frameHeight);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderBackend::EndFrame()
{
    if (!_live) return;
    glBindVertexArray(0);
    glUseProgram(0);
    if (_frame % SweepInterval == 0) SweepReleased();
}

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
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlRenderBackend::EnsureQuadIndices(std::size_t quads)
{
    if (quads <= _quadIndexCapacity) return;
    std::size_t capacity = std::max<std::size_t>(_quadIndexCapacity * 2, 1024);
    while (capacity < quads) capacity *= 2;
    std::vector<std::uint32_t> indices(capacity * 6);
    for (std::size_t q = 0; q < capacity; ++q) {
        const auto base = static_cast<std::uint32_t>(q * 4);
        const std::uint32_t pattern[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        std::copy(pattern, pattern + 6, indices.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBindVertexArray(_quadVao);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    _quadIndexCapacity = capacity;
}

void GlRenderBackend::DrawMesh(const RenderView& view, const DrawItem& item)
{
    GpuMesh* gpu = Upload(item.mesh);
    if (!gpu || gpu->indexCount == 0) return;
    const Matrix4 modelViewProjection = view.viewProjection * item.model;
    const glm::mat3 linear(item.model);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    glUniformMatrix4fv(_meshUniforms.modelViewProjection, 1, GL_FALSE, &modelViewProjection[0][0]);
    glUniformMatrix3fv(_meshUniforms.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
    SetColorUniform(_meshUniforms.color, item.color);
    glUniform1i(_meshUniforms.unlit, item.unlit ? 1 : 0);
    SetBlend(static_cast<int>(item.blend));
    glDepthMask(item.blend == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
    if (item.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    if (item.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        // Outward faces wind clockwise on screen once the left-handed world is seen through GL's
        // right-handed view; a mirroring model matrix turns that over.
        glFrontFace(glm::determinant(linear) < 0 ? GL_CCW : GL_CW);
    }
    glBindVertexArray(gpu->vao);
    glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlRenderBackend::DrawQuads(const RenderView&, const DrawItem& item)
{
    const BoundTexture texture = Resolve(item.texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glUniform1i(_quadUniforms.coverage, item.coverage ? 1 : 0);
    glUniform1i(_quadUniforms.round, item.round ? 1 : 0);
    glUniform1i(_quadUniforms.flipV, texture.flipV ? 1 : 0);
    SetBlend(static_cast<int>(item.blend));
    glDepthMask(item.blend == BlendMode::Opaque ? GL_TRUE : GL_FALSE);
    if (item.depthTest)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_quadVao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.quadCount * 6), GL_UNSIGNED_INT,
                   ByteOffset(static_cast<std::size_t>(item.firstQuad) * 6 * sizeof(std::uint32_t)));
}

void GlRenderBackend::DrawView(const RenderView& view, const RenderQueue& queue)
{
    if (!_live) return;
    int targetHeight = _frameHeight;
    GLuint framebuffer = 0;
    if (view.target) {
        GpuTexture* target = EnsureRenderTarget(view.target);
        framebuffer = target->framebuffer;
        targetHeight = target->height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const int y = targetHeight - (view.viewportY + view.viewportHeight);
    glViewport(view.viewportX, y, view.viewportWidth, view.viewportHeight);
    glScissor(view.viewportX, y, view.viewportWidth, view.viewportHeight);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    const Color& bg = view.background;
    switch (view.clear) {
    case CameraClear::Sky:
        if (view.hasSky) {
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(view);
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
    const auto& quads = queue.GetQuadVertices();
    if (!quads.empty()) {
        EnsureQuadIndices(queue.GetQuadCount());
        glBindBuffer(GL_ARRAY_BUFFER, _quadVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(QuadVertex)), quads.data(),
                     GL_STREAM_DRAW);
        glUseProgram(_quadProgram.Get());
        glUniformMatrix4fv(_quadUniforms.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    }
    glUseProgram(_meshProgram.Get());
    const SceneLighting& light = view.lighting;
    glUniform3f(_meshUniforms.directionToLight, light.directionToLight.x, light.directionToLight.y,
                light.directionToLight.z);
    glUniform3f(_meshUniforms.lightColor, light.directional.r, light.directional.g, light.directional.b);
    glUniform3f(_meshUniforms.ambient, light.ambient.r, light.ambient.g, light.ambient.b);

    GLuint program = _meshProgram.Get();
    for (const DrawItem& item : queue.GetItems()) {
        const GLuint wanted = item.mesh ? _meshProgram.Get() : _quadProgram.Get();
        if (wanted != program) {
            glUseProgram(wanted);
            program = wanted;
        }
        if (item.mesh)
            DrawMesh(view, item);
        else
            DrawQuads(view, item);
    }

    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _frameWidth, _frameHeight);
}

void GlRenderBackend::DrawOverlay(const DrawList2D& list)
{
    if (!_live || list.commands.empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _frameWidth, _frameHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    SetBlend(static_cast<int>(BlendMode::Alpha));
    glUseProgram(_overlayProgram.Get());
    glUniform2f(_overlayUniforms.screenSize, static_cast<float>(_frameWidth), static_cast<float>(_frameHeight));
    glBindVertexArray(_overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, _overlayVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    for (const DrawCommand2D& command : list.commands) {
        if (command.indexCount == 0) continue;
        if (command.clip.width > 0) {
            // Clip rectangles are top-left based; GL's scissor counts rows from the bottom.
            const int x0 = static_cast<int>(command.clip.x), x1 = static_cast<int>(command.clip.x + command.clip.width + 0.5f);
            const int y0 = static_cast<int>(command.clip.y), y1 = static_cast<int>(command.clip.y + command.clip.height + 0.5f);
            glEnable(GL_SCISSOR_TEST);
            glScissor(x0, _frameHeight - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const BoundTexture texture = Resolve(command.texture);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture.name);
        glUniform1i(_overlayUniforms.coverage, command.alphaTexture ? 1 : 0);
        glUniform1i(_overlayUniforms.flipV, texture.flipV ? 1 : 0);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       ByteOffset(static_cast<std::size_t>(command.indexOffset) * sizeof(std::uint32_t)));
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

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
    glReadPixels(0, 0, _frameWidth, _frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // A window is opaque whatever alpha the blending left in its buffer.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return glGetError() == GL_NO_ERROR;
}

}  // namespace engine

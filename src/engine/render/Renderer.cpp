/*
 * Draws a frame from the registered cameras, lights, drawables and overlays. Render works out the
 * lighting once, then refills and sorts one shared queue for each camera and hands it to the back
 * end; overlays and requested screenshots follow before the frame ends. The lists hold plain
 * pointers, so an object must be removed before it is destroyed.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/FrameImage.h"
#include "engine/render/Light.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Screen.h"
#include "engine/render/Skybox.h"

namespace engine {

// A null back end is replaced by the null renderer, so the other methods use _backend without a
// check.
Renderer::Renderer(Scene& scene, std::unique_ptr<RenderBackend> backend)
    : _scene(scene), _backend(backend ? std::move(backend) : std::make_unique<NullRenderBackend>())
{
}

Renderer::~Renderer()
{
    _screenshots.Flush();
    // Drawables may outlive the renderer. Add skips one that still has a slot, so the slots are
    // reset to let another renderer take them.
    for (Drawable* d : _drawables) d->_rendererSlot = Drawable::NoSlot;
}

Renderer& Renderer::Install(Engine& engine, std::unique_ptr<RenderBackend> backend)
{
    Renderer& renderer = engine.GetContext().Emplace<Renderer>(engine.GetScene(), std::move(backend));
    // Add ignores an object that is already listed, so one that has registered itself is not drawn
    // twice.
    for (const auto& root : engine.GetScene().GetRoots()) {
        for (Camera* c : root->GetComponentsInChildren<Camera>())
            if (c->IsActiveAndEnabled()) renderer.Add(*c);
        for (Light* l : root->GetComponentsInChildren<Light>())
            if (l->IsActiveAndEnabled()) renderer.Add(*l);
        for (Drawable* d : root->GetComponentsInChildren<Drawable>())
            if (d->IsActiveAndEnabled()) renderer.Add(*d);
    }
    // The handler keeps a reference, so the renderer must live for as long as the engine runs this
    // phase.
    engine.AddPhaseHandler(FramePhase::Render, [&renderer] { renderer.Render(); });
    return renderer;
}

void Renderer::Add(Camera& camera)
{
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
}

void Renderer::Remove(Camera& camera)
{
    std::erase(_cameras, &camera);
}

void Renderer::Add(Light& light)
{
    if (std::find(_lights.begin(), _lights.end(), &light) == _lights.end()) _lights.push_back(&light);
}

void Renderer::Remove(Light& light)
{
    std::erase(_lights, &light);
}

void Renderer::Add(Drawable& drawable)
{
    // The slot doubles as the mark of being registered, which saves a search through the list.
    if (drawable._rendererSlot != Drawable::NoSlot) return;
    drawable._rendererSlot = _drawables.size();
    _drawables.push_back(&drawable);
}

void Renderer::Remove(Drawable& drawable)
{
    const std::size_t slot = drawable._rendererSlot;
    if (slot == Drawable::NoSlot || slot >= _drawables.size() || _drawables[slot] != &drawable) return;
    // The last drawable fills the gap, so removal takes constant time: removing A from [A, B, C]
    // leaves [C, B]. The removed one's slot is reset last because, when it is itself the last
    // entry, the line below has just written to it.
    _drawables[slot] = _drawables.back();
    _drawables[slot]->_rendererSlot = slot;
    _drawables.pop_back();
    drawable._rendererSlot = Drawable::NoSlot;
}

std::uint64_t Renderer::AddOverlay(const DrawList2D* list, int order)
{
    // Ids start at 1, so 0 never names an overlay.
    const std::uint64_t id = ++_nextOverlayId;
    // Inserting after equal orders keeps them in the order of adding: with orders 0, 5, 5, a new 0
    // goes to index 1 and a new 5 to the end.
    auto at = std::upper_bound(_overlays.begin(), _overlays.end(), order,
                               [](int o, const Overlay& overlay) { return o < overlay.order; });
    _overlays.insert(at, Overlay{id, order, list});
    return id;
}

void Renderer::RemoveOverlay(std::uint64_t id)
{
    std::erase_if(_overlays, [id](const Overlay& o) { return o.id == id; });
}

void Renderer::RequestScreenshot(std::filesystem::path path)
{
    _screenshotRequests.push_back(std::move(path));
}

bool Renderer::FlushScreenshots()
{
    // The wait comes first whatever _screenshotFailed says, so both kinds of failure are collected
    // and reset together. Requests that no frame has served yet are not waited for.
    const bool written = _screenshots.Flush();
    const bool ok = written && !_screenshotFailed;
    _screenshotFailed = false;
    return ok;
}

void Renderer::ShutdownBackend()
{
    if (_shutDown) return;
    _backend->Shutdown();
    // The null back end takes over, so Render can still be called. A reference obtained earlier
    // from GetBackend is no longer valid.
    _backend = std::make_unique<NullRenderBackend>();
    _shutDown = true;
}

void Renderer::ComputeLighting()
{
    _lighting = SceneLighting{};
    if (_lights.empty()) return;  // no light at all: the materials' own colours
    const Light* sun = nullptr;
    Color ambient = Color::Black();
    bool hasAmbient = false;
    // Ambient lights add up: white ones of intensity 0.2 and 0.3 give 0.5 per channel. Of the
    // others only the strongest counts, and on a tie the first in the list.
    for (const Light* l : _lights) {
        if (l->type == LightType::Ambient) {
            ambient = {ambient.r + l->color.r * l->intensity, ambient.g + l->color.g * l->intensity,
                       ambient.b + l->color.b * l->intensity, 1};
            hasAmbient = true;
        } else if (!sun || l->intensity > sun->intensity) {
            sun = l;
        }
    }
    _lighting.ambient = hasAmbient ? ambient : Light::DefaultAmbient;
    if (sun) {
        // The light shines along its forward axis, so the direction to it is the reverse: a light
        // facing (0, -1, 0) gives (0, 1, 0).
        _lighting.directionToLight = -glm::normalize(sun->GetTransform().Forward());
        _lighting.directional = {sun->color.r * sun->intensity, sun->color.g * sun->intensity,
                                 sun->color.b * sun->intensity, 1};
    }
}

void Renderer::DrawCamera(Camera& camera)
{
    RenderView view = camera.MakeView();
    view.lighting = _lighting;
    if (const Skybox* sky = camera.GetComponent<Skybox>(); sky && sky->IsEnabled()) {
        view.hasSky = true;
        view.sky = sky->gradient;
    }
    _queue.Clear();
    for (const Drawable* d : _drawables)
        if (camera.SeesLayer(d->GetGameObject()->GetLayer())) d->CollectDraws(view, _queue);
    _queue.Sort();
    const int drawCalls = _backend->DrawView(view, _queue);

    ++_stats.views;
    // Counted after Sort, which has dropped the empty runs.
    _stats.drawItems += static_cast<int>(_queue.GetItems().size());
    _stats.drawCalls += drawCalls;
    _stats.quads += _queue.GetQuadCount();
    for (const DrawItem& item : _queue.GetItems())
        if (item.mesh) _stats.triangles += item.mesh->GetTriangleCount();
}

void Renderer::Render()
{
    _stats = FrameStats{};
    const Screen* screen = _scene.GetContext().Get<Screen>();
    _backend->BeginFrame(screen ? screen->GetWidth() : Screen::DefaultWidth,
                         screen ? screen->GetHeight() : Screen::DefaultHeight);
    ComputeLighting();

    // A copy is sorted, so _cameras keeps the enabling order that the stable sort uses for ties.
    // Window cameras of depth 1 and 0 and a texture camera of depth 5 draw as texture, 0, 1.
    std::vector<Camera*> order = _cameras;
    std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) {
        const bool aTexture = a->targetTexture != nullptr, bTexture = b->targetTexture != nullptr;
        if (aTexture != bTexture) return aTexture;
        return a->depth < b->depth;
    });
    for (Camera* camera : order) DrawCamera(*camera);

    for (const Overlay& overlay : _overlays) {
        if (!overlay.list || overlay.list->commands.empty()) continue;
        _backend->DrawOverlay(*overlay.list);
        _stats.overlayCommands += static_cast<int>(overlay.list->commands.size());
    }

    if (!_screenshotRequests.empty()) {
        FrameImage image;
        if (_backend->ReadFrame(image)) {
            // The frame is read once for all requests. Each path but the last gets a copy and the
            // last takes the image itself, so three requests make two copies.
            for (std::size_t i = 0; i + 1 < _screenshotRequests.size(); ++i)
                _screenshots.Enqueue(std::move(_screenshotRequests[i]), image);
            _screenshots.Enqueue(std::move(_screenshotRequests.back()), std::move(image));
        } else {
            log::Error("screenshot: the renderer has no picture to read");
            _screenshotFailed = true;
        }
        // Requests are dropped after a failed read too; the next frame does not try them again.
        _screenshotRequests.clear();
    }
    _backend->EndFrame();
}

}  // namespace engine

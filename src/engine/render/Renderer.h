#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Context.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderView.h"
#include "engine/render/ScreenshotWriter.h"

namespace engine {

class Camera;
class Drawable;
class DrawList2D;
class Engine;
class Light;
class Scene;

// Draws the scene once per frame in FramePhase::Render through a back end (GL in the window, the
// null one in tests). Absent when headless: components find no Renderer in the context and skip
// their registration, so a headless run pays nothing for drawing.
//
// A frame: every active camera, those with a target texture first, then by ascending depth (ties
// in the order they were enabled), each drawing the active drawables whose layer is in its culling
// mask; then the 2D overlays (the UI) over the window by ascending order; then the screenshot, if
// one was requested. Objects are hidden by deactivating them (or a parent): they leave the lists.
class Renderer final : public Subsystem {
public:
    struct FrameStats {
        int views = 0;
        int drawItems = 0;
        int drawCalls = 0;  // of the views, as their back end made them (the overlays' are overlayCommands)
        std::size_t triangles = 0;
        std::size_t quads = 0;
        int overlayCommands = 0;
    };

    Renderer(Scene& scene, std::unique_ptr<RenderBackend> backend);
    ~Renderer() override;
    // Emplaces the renderer into the engine's context, takes in the cameras, lights and drawables
    // already active, and draws in FramePhase::Render.
    static Renderer& Install(Engine& engine, std::unique_ptr<RenderBackend> backend);

    // A 2D list drawn over the window every frame. The list must outlive its registration.
    std::uint64_t AddOverlay(const DrawList2D* list, int order = 0);
    void RemoveOverlay(std::uint64_t id);

    // A PNG of the next drawn frame at `path`, written on a worker thread.
    void RequestScreenshot(std::filesystem::path path);
    // Waits for the screenshots taken so far. False if one of them could not be written.
    bool FlushScreenshots();

    // Draws one frame now; the Render phase calls it.
    void Render();
    // Frees the back end's GPU objects before the graphics context goes; later frames draw nothing.
    void ShutdownBackend();

    // Off: every draw item is drawn by a call of its own, to compare pictures with. On by default.
    void SetBatching(bool batching) { _queue.SetBatching(batching); }

    RenderBackend& GetBackend() { return *_backend; }
    const FrameStats& GetLastFrameStats() const { return _stats; }
    const SceneLighting& GetLastLighting() const { return _lighting; }

    // Registration by the components themselves (OnEnable / OnDisable).
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);

private:
    struct Overlay {
        std::uint64_t id;
        int order;
        const DrawList2D* list;
    };
    void ComputeLighting();
    void DrawCamera(Camera& camera);

    Scene& _scene;
    std::unique_ptr<RenderBackend> _backend;
    std::vector<Camera*> _cameras;      // in the order they were enabled
    std::vector<Light*> _lights;
    std::vector<Drawable*> _drawables;  // unordered; each knows its slot
    std::vector<Overlay> _overlays;
    std::uint64_t _nextOverlayId = 0;
    RenderQueue _queue;                 // reused from view to view
    SceneLighting _lighting;
    FrameStats _stats;
    std::vector<std::filesystem::path> _screenshotRequests;
    ScreenshotWriter _screenshots;
    bool _screenshotFailed = false;  // a frame could not be read since the last flush
    bool _shutDown = false;
};

}  // namespace engine

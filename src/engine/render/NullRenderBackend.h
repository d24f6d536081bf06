#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderView.h"

namespace engine {

// A back end that draws nothing and only remembers what it was given in the last frame, for tests
// of what the renderer submits and for runs that want the renderer's bookkeeping without a GPU.
class NullRenderBackend final : public RenderBackend {
public:
    struct ViewRecord {
        RenderView view;
        RenderQueue queue;
    };

    void BeginFrame(int width, int height) override;
    int DrawView(const RenderView& view, const RenderQueue& queue) override;
    void DrawOverlay(const DrawList2D& list) override;
    bool ReadFrame(FrameImage& image) override;
    void EndFrame() override { ++_frames; }

    int GetFrameCount() const { return _frames; }
    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    const std::vector<ViewRecord>& GetViews() const { return _views; }
    const std::vector<const DrawList2D*>& GetOverlays() const { return _overlays; }

private:
    int _frames = 0;
    int _width = 0;
    int _height = 0;
    std::vector<ViewRecord> _views;
    std::vector<const DrawList2D*> _overlays;
};

}  // namespace engine

/*
 * Records a frame's views and overlays instead of drawing them; BeginFrame empties both lists, so
 * they hold what has arrived since its latest call.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/FrameImage.h"

namespace engine {

void NullRenderBackend::BeginFrame(int width, int height)
{
    _width = width;
    _height = height;
    _views.clear();
    _overlays.clear();
}

int NullRenderBackend::DrawView(const RenderView& view, const RenderQueue& queue)
{
    _views.push_back({view, queue});
    // The bool adds 0 or 1: three batches with a sky give 4.
    return static_cast<int>(queue.GetBatches().size()) + (view.hasSky && view.clear == CameraClear::Sky);
}

void NullRenderBackend::DrawOverlay(const DrawList2D& list)
{
    // Stores only the address, so the list must outlive its use through GetOverlays.
    _overlays.push_back(&list);
}

bool NullRenderBackend::ReadFrame(FrameImage& image)
{
    // A black picture of the window's size: screenshots of a null frame are still files.
    image.width = _width;
    image.height = _height;
    image.bottomUp = false;
    image.pixels.assign(static_cast<std::size_t>(_width) * _height * 4, 0);
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return _width > 0 && _height > 0;
}

}  // namespace engine

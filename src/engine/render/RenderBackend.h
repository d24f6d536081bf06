#pragma once

namespace engine {

class DrawList2D;
class RenderQueue;
struct FrameImage;
struct RenderView;

// The part of the renderer that talks to a graphics API. The renderer calls, once per frame:
// BeginFrame, DrawView for each camera (render-texture cameras first), DrawOverlay for each 2D list,
// ReadFrame when a screenshot is due, then EndFrame. Presenting the picture is the window's job.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The size in pixels of the frame (the game's part of the window); the window is cleared to black.
    virtual void BeginFrame(int width, int height) = 0;
    // Where the frame lies in the window, in pixels from its bottom-left corner (a letterboxed
    // window has black bars around it); kept until changed. Frames start at (0, 0).
    virtual void SetFrameOrigin(int /*x*/, int /*y*/) {}
    // Returns the draw calls it took. A back end that draws nothing counts what a GPU one would
    // take at least: a call a batch, and the sky.
    virtual int DrawView(const RenderView& view, const RenderQueue& queue) = 0;
    virtual void DrawOverlay(const DrawList2D& list) = 0;
    // The window's pixels as drawn so far. False when the back end has no pixels to give.
    virtual bool ReadFrame(FrameImage& image) = 0;
    virtual void EndFrame() = 0;
    // Frees every GPU object while the graphics context still exists; later calls draw nothing.
    virtual void Shutdown() {}
};

}  // namespace engine

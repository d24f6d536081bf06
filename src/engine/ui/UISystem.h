#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Context.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Engine;
class GameObject;
class Scene;
class UIDrawContext;

// The retained UI: lays out every canvas and builds the frame's 2D draw list, answers raycasts
// (which object a press lands on) and finds objects by path. Window pixels are y down; canvas
// units y up (see Canvas, RectTransform).
//
// Frame: the layout pass runs in AfterLateUpdate at LayoutOrder (after the camera rig, so world
// followers use this frame's camera); the renderer draws GetDrawList() in Render. Events of a
// frame (EventSystem, BeginFrame) use the rectangles of the previous pass. Headless runs disable
// the draw list: layout, text measurement and raycasts work the same, nothing is drawn.
class UISystem final : public Subsystem {
public:
    static constexpr int LayoutOrder = 100;

    struct Options {
        FontCandidates fonts = FontCandidates::Debian();
        Vector2 screenSize{624, 1344};
        bool buildDrawList = true;
    };

    static UISystem& Install(Engine& engine, Options options);
    static UISystem& Install(Engine& engine) { return Install(engine, Options{}); }
    UISystem(Scene& scene, Options options);
    ~UISystem() override;

    // Window size in pixels; the platform layer reports it at start and on every resize.
    void SetScreenSize(const Vector2& size) { _screenSize = size; }
    const Vector2& GetScreenSize() const { return _screenSize; }
    // Pixels at the top and bottom of the screen that the canvases leave out (a notch, the
    // system's bars): canvases scale to the screen between them.
    void SetSafeInsets(float top, float bottom) { _safeTop = top; _safeBottom = bottom; }
    void SetDrawListEnabled(bool enabled) { _buildDrawList = enabled; }
    bool IsDrawListEnabled() const { return _buildDrawList; }

    // The last pass's geometry, in draw order (empty when the draw list is disabled).
    const DrawList2D& GetDrawList() const { return _drawList; }
    Font& GetFont() { return _font; }
    const std::shared_ptr<Texture>& GetPlaceholderTexture() const { return _placeholder; }

    // The layout pass. Runs every frame; call it to see changes made since (tests, start-up).
    void UpdateLayout();

    // The topmost raycast target under a window point: canvases from the last drawn, then
    // objects from the last drawn (later siblings over earlier ones, children over parents).
    // Skips what a CanvasGroup lets through, what a RectMask2D clips away and what a
    // RaycastFilter refuses.
    GameObject* Raycast(const Vector2& screenPoint) const;

    // "MenuHome/bPlay": a path of names, each a descendant (at any depth) of the previous one,
    // the first at or under a canvas; active and inactive objects alike. The first match in
    // depth-first order whose whole path matches; null when none.
    GameObject* Find(std::string_view path) const;

    const std::vector<Canvas*>& GetCanvases() const { return _canvases; }

private:
    friend class Canvas;

    struct Frame {
        Rect rect;                // parent's own rectangle in its local units
        Matrix3 toCanvas{1.0f};
        Matrix3 toScreen{1.0f};
        ClipRect clip;
        float alpha = 1;
        bool interactable = true;
        bool culled = false;      // clipped away entirely: laid out, not drawn
    };

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    void SortCanvases();
    void LayoutCanvas(Canvas& canvas);
    void Visit(GameObject& object, const Frame& parent);
    void Draw(class RectTransform& rt, const Frame& self);
    GameObject* RaycastNode(GameObject& object, const Vector2& point, bool blocks) const;
    static bool PassesFilters(GameObject& object, const Vector2& point);

    Scene& _scene;
    Font _font;
    DrawList2D _drawList;
    std::unique_ptr<UIDrawContext> _draw;
    std::shared_ptr<Texture> _placeholder;
    std::vector<Canvas*> _canvases;  // sorted by SortCanvases
    std::uint64_t _nextEnableOrder = 0;
    Vector2 _screenSize;
    float _safeTop = 0, _safeBottom = 0;
    Matrix3 _canvasToScreen{1.0f};
    bool _buildDrawList;
    bool _drawing = false;  // inside a pass that builds the draw list
};

}  // namespace engine

#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class GridLayoutGroup;
class LayoutElement;
class Outline;
class RectMask2D;
class WorldFollower;

// The rectangle of a UI object, placed relative to its parent's rectangle. Canvas units, y up:
// anchors and pivot are fractions (0, 0 = bottom left, 1, 1 = top right). The anchors mark a
// region of the parent; the object's size is that region's size plus sizeDelta, and its pivot
// sits anchoredPosition away from the anchor point (the anchors' region interpolated at the
// pivot). The object's Transform adds scale and rotation about z around the pivot; its position
// is not used (tween anchoredPosition instead).
//
// The computed values (Get*Rect, corners, conversions) are those of the UI system's last layout
// pass: each frame in AfterLateUpdate, or UISystem::UpdateLayout. Before the first pass
// IsLaidOut() is false and they are empty.
class RectTransform final : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    RectTransform() = default;
    // A copy has the placement only; it is laid out (and can be hit) from the next pass on.
    RectTransform(const RectTransform& other)
        : Component(other), anchorMin(other.anchorMin), anchorMax(other.anchorMax), pivot(other.pivot),
          anchoredPosition(other.anchoredPosition), sizeDelta(other.sizeDelta)
    {
    }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // Offsets of the lower-left and upper-right corners from their anchors; setting one keeps the
    // other corner in place.
    Vector2 GetOffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vector2 GetOffsetMax() const { return anchoredPosition + sizeDelta * (Vector2{1, 1} - pivot); }
    void SetOffsetMin(const Vector2& offset);
    void SetOffsetMax(const Vector2& offset);
    // Fills the parent, inset by the given offsets (left/bottom and right/top, positive inwards).
    void Stretch(const Vector2& insetMin = {0, 0}, const Vector2& insetMax = {0, 0});
    void SetAnchors(const Vector2& min, const Vector2& max)
    {
        anchorMin = min;
        anchorMax = max;
    }

    // --- results of the last layout pass ---
    bool IsLaidOut() const { return _laidOut; }
    // Own rectangle in own local units, relative to the pivot (Unity's rect).
    const Rect& GetRect() const { return _rect; }
    // Corners in window pixels (y down) in the order bottom-left, top-left, top-right, bottom-right.
    void GetScreenCorners(Vector2 corners[4]) const;
    // Bounds of the corners in window pixels (x, y = top left).
    Rect GetScreenRect() const;
    Vector2 LocalToScreen(const Vector2& local) const { return TransformPoint(_localToScreen, local); }
    Vector2 ScreenToLocal(const Vector2& screen) const { return TransformPoint(_screenToLocal, screen); }
    Vector2 LocalToCanvas(const Vector2& local) const { return TransformPoint(_localToCanvas, local); }
    // False for an element with no area on screen (scaled to zero), whatever its rectangle.
    bool ContainsScreenPoint(const Vector2& screen) const { return !_degenerate && _rect.Contains(ScreenToLocal(screen)); }
    const Matrix3& GetLocalToScreen() const { return _localToScreen; }
    // anchoredPosition as the last pass used it (scroll views offset from it within a frame).
    const Vector2& GetLaidOutAnchoredPosition() const { return _laidOutAnchoredPosition; }
    // CanvasGroup state inherited down to this object at the last pass.
    float GetGroupAlpha() const { return _groupAlpha; }
    bool IsGroupInteractable() const { return _groupInteractable; }

    // The UI components on the same object, found once and refound when its component list
    // changes. Used by the layout pass and raycasts so they do not search every frame.
    struct Parts {
        Canvas* canvas = nullptr;
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        RectMask2D* mask = nullptr;
        GridLayoutGroup* grid = nullptr;
        ContentSizeFitter* fitter = nullptr;
        LayoutElement* layoutElement = nullptr;
        WorldFollower* follower = nullptr;
        Outline* outline = nullptr;
    };
    const Parts& GetParts() const;
    // The object's RectTransform, or null; cheaper than GetComponent in the per-frame passes.
    static RectTransform* Of(const GameObject& object);

private:
    friend class UISystem;

    Rect _rect;
    Matrix3 _localToCanvas{1.0f};
    Matrix3 _localToScreen{1.0f};
    Matrix3 _screenToLocal{1.0f};
    bool _degenerate = false;  // the last layout mapped the element onto a line or a point
    Vector2 _laidOutAnchoredPosition{0, 0};
    ClipRect _clip;  // screen clip in force for this object (width 0: none)
    float _groupAlpha = 1;
    bool _groupInteractable = true;
    bool _laidOut = false;
    bool _hidden = false;  // a world follower whose point is off screen: not drawn, not hit

    mutable Parts _parts;
    mutable std::uint64_t _partsSignature = ~std::uint64_t{0};
};

}  // namespace engine

#pragma once

#include "engine/core/Component.h"

namespace engine {

// The root of a UI tree, drawn over the 3D view. The canvas is laid out in canvas units scaled
// from a reference resolution (the game's layout is made for 1248 x 2688 portrait) to the
// window. Expand (the default) keeps the whole reference layout on screen: the scale is the
// smaller of the width and height ratios, and the canvas grows on the other axis, where the
// anchors spread the layout. MatchWidthOrHeight blends the two ratios (0 width, 1 height);
// Shrink takes the larger ratio and may cut the layout.
//
// Canvases draw in ascending sortingOrder (equal orders in the order they were enabled); the
// last drawn is hit first. A Canvas below another one is an ordinary element.
class Canvas final : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    Canvas() = default;
    // A copy has the settings only: it registers itself when it is enabled.
    Canvas(const Canvas& other)
        : Component(other), referenceResolution(other.referenceResolution), screenMatchMode(other.screenMatchMode),
          matchWidthOrHeight(other.matchWidthOrHeight), sortingOrder(other.sortingOrder)
    {
    }

    Vector2 referenceResolution{1248, 2688};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0;
    int sortingOrder = 0;

    // Window pixels per canvas unit for a window of `screenSize` pixels.
    float ComputeScaleFactor(const Vector2& screenSize) const;
    // Of the last layout pass.
    float GetScaleFactor() const { return _scaleFactor; }
    Vector2 GetSize() const { return _size; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    float _scaleFactor = 1;
    Vector2 _size{0, 0};
    bool _registered = false;
    std::uint64_t _enableOrder = 0;
};

}  // namespace engine

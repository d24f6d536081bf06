#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {
class GridLayoutGroup;
class RectTransform;
}  // namespace engine

// Sizes the square cells of the grid on its object so that columnCount of them, with the grid's
// padding and spacing, fill the width of parentRect:
//   cell = (width of parentRect - left padding - right padding - spacing x * (columnCount - 1)) / columnCount
// The width is the one the layout gives parentRect, so the sizing runs one frame after Start, once
// the first layout pass has placed it. Resize calls it again.
//
// Lifecycle: Awake finds the grid and the own rectangle; Start waits a frame, then sizes the cells.
class CustomGridLayout final : public engine::Component {
    ENGINE_COMPONENT(CustomGridLayout)
public:
    int columnCount = 5;
    engine::Ref<engine::GridLayoutGroup> gridLayoutGroup;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::RectTransform> parentRect;

    // The cell's side for a parent `width` units wide.
    float CellSide(float width) const;
    // Sizes the cells from parentRect's laid-out width; nothing before it has been laid out.
    void Resize();

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::RoutineHandle _sizing;
};

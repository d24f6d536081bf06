#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class RectTransform;

// Places its children (active, with a RectTransform, not ignoring layout) in a grid of equal
// cells, in sibling order from the start corner along the start axis. Every layout pass it sets
// each placed child's anchors to the top left, its size to the cell and its anchored position so
// that it covers its cell (its pivot is kept), so those fields of the children belong to the grid. The block of
// cells is placed inside the padding by childAlignment.
class GridLayoutGroup final : public Component {
    ENGINE_COMPONENT(GridLayoutGroup)
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Padding padding;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns and rows for `count` children in a rectangle `width` wide (Flexible fills the width).
    void GetGridSize(std::size_t count, float width, int& columns, int& rows) const;
    // Padding plus cells plus spacing for `count` children.
    Vector2 GetPreferredSize(std::size_t count, float width) const;
    // The children the grid places, in order.
    std::vector<RectTransform*> GetLayoutChildren() const;
    // Places the children in a group rectangle of `rectSize`.
    void Arrange(const Vector2& rectSize, const std::vector<RectTransform*>& children) const;
};

}  // namespace engine

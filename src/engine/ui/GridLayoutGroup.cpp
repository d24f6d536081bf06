/*
 * Works out a grid's column and row counts and writes anchors, size and position into the
 * children. GetLayoutChildren picks the children, and their number goes through GetGridSize.
 * GetPreferredSize and Arrange both rely on that method, so measured size and placement agree when
 * given the same count and width.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> GridLayoutGroup::GetLayoutChildren() const
{
    std::vector<RectTransform*> out;
    for (const auto& child : GetGameObject()->GetChildren()) {
        if (!child->IsActiveInHierarchy()) continue;
        RectTransform* rt = RectTransform::Of(*child);
        if (!rt) continue;
        const LayoutElement* element = rt->GetParts().layoutElement;
        if (element && element->IsActiveAndEnabled() && element->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

void GridLayoutGroup::GetGridSize(std::size_t count, float width, int& columns, int& rows) const
{
    const int n = static_cast<int>(count);
    const int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
        // Rounds up: 5 children in 2 columns need 3 rows. The fixed count stands even with fewer
        // children, so empty columns still take up space.
        rows = (n + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        columns = (n + rows - 1) / rows;
    } else {
        const float inner = width - padding.left - padding.right + spacing.x;
        // n cells and their n - 1 gaps fit when n * (cell + gap) is at most the inner width plus
        // one gap: 320 inside the padding, cells of 100 and gaps of 10 give 330 / 110 = 3. The
        // 0.001 keeps rounding from losing a column, and the inner max prevents division by zero.
        columns = std::max(1, static_cast<int>(std::floor((inner + 0.001f) / std::max(1.0f, cellSize.x + spacing.x))));
        rows = (n + columns - 1) / columns;
    }
    // Both become zero, so the preferred size is just the padding and Arrange returns early.
    if (n == 0) rows = columns = 0;
}

Vector2 GridLayoutGroup::GetPreferredSize(std::size_t count, float width) const
{
    int columns, rows;
    GetGridSize(count, width, columns, rows);
    const auto span = [](int cells, float cell, float gap) { return cells > 0 ? cells * cell + (cells - 1) * gap : 0.0f; };
    return {padding.left + padding.right + span(columns, cellSize.x, spacing.x),
            padding.top + padding.bottom + span(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::Arrange(const Vector2& size, const std::vector<RectTransform*>& children) const
{
    int columns, rows;
    GetGridSize(children.size(), size.x, columns, rows);
    if (columns == 0) return;
    // With a fixed row count the cells run down the columns unless the start axis says otherwise;
    // the counts below are cells per line along the start axis.
    const int perLine = startAxis == Axis::Horizontal ? columns : rows;
    const Vector2 block{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    const Vector2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    // Reads the anchor as row * 3 + column, so it depends on the enum's order: value 4 gives 1 and
    // 1, half of the spare space on both axes. Spare space is negative when the block is larger
    // than the inner area, and the block then sticks out.
    const int alignColumn = static_cast<int>(childAlignment) % 3, alignRow = static_cast<int>(childAlignment) / 3;
    // Offsets from the top-left corner (x right, y down) of the block's first cell.
    const float left = padding.left + (inner.x - block.x) * 0.5f * static_cast<float>(alignColumn);
    const float top = padding.top + (inner.y - block.y) * 0.5f * static_cast<float>(alignRow);
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (std::size_t i = 0; i < children.size(); ++i) {
        const int index = static_cast<int>(i);
        int column = startAxis == Axis::Horizontal ? index % perLine : index / perLine;
        int row = startAxis == Axis::Horizontal ? index / perLine : index % perLine;
        // Mirroring also shifts a short last line: 5 children in 3 columns from the right put the
        // last two in columns 2 and 1.
        if (fromRight) column = columns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        RectTransform& child = *children[i];
        child.anchorMin = child.anchorMax = {0, 1};
        child.sizeDelta = cellSize;
        // The cell's top-left corner, moved to where the child's pivot falls (it scales about it).
        const Vector2 corner{left + column * (cellSize.x + spacing.x), -(top + row * (cellSize.y + spacing.y))};
        // Pivot y counts from the bottom, hence 1 - pivot.y. A 100 x 100 cell with its corner at
        // (110, 0) and a centred pivot gives (160, -50).
        child.anchoredPosition = corner + Vector2{child.pivot.x * cellSize.x, -(1 - child.pivot.y) * cellSize.y};
    }
}

}  // namespace engine

/*
 * Computes a square cell size from the parent's width and writes it to the grid. Start hands
 * Resize to a routine that waits a frame, or calls it at once when the scene offers no scheduler.
 * Resize leaves the cells as they are while the parent has no layout, and nothing here retries, so
 * it must then be called again.
 */
#include "game/widgets/CustomGridLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/routine/Waits.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

void CustomGridLayout::Awake()
{
    // Only empty fields are filled. parentRect is not searched for and has to be set from outside.
    if (!gridLayoutGroup) gridLayoutGroup = GetGameObject()->GetComponent<engine::GridLayoutGroup>();
    if (!rectTransform) rectTransform = engine::RectTransform::Of(*GetGameObject());
}

void CustomGridLayout::Start()
{
    engine::RoutineScheduler* routines = GetScene() ? GetScene()->GetContext().Get<engine::RoutineScheduler>() : nullptr;
    if (!routines) {
        Resize();
        return;
    }
    // The reference is passed as an argument because the coroutine keeps its parameters, while
    // captures would die with the temporary lambda. It is tested after the wait, since the grid
    // may be gone by then.
    engine::Ref<CustomGridLayout> self = this;
    _sizing = routines->Start(*this, [](engine::Ref<CustomGridLayout> grid) -> engine::Routine {
        co_await engine::NextFrame();
        if (grid) grid->Resize();
    }(self));
}

float CustomGridLayout::CellSide(float width) const
{
    // A column count below 1 is taken as 1, which avoids dividing by zero.
    const int columns = std::max(columnCount, 1);
    const engine::GridLayoutGroup* grid = gridLayoutGroup.Get();
    const float padding = grid ? grid->padding.left + grid->padding.right : 0;
    const float spacing = grid ? grid->spacing.x : 0;
    // A width of 1000 with padding 20 + 20, spacing 10 and 5 columns gives (1000 - 40 - 40) / 5 =
    // 184. A parent too narrow for its gaps gives 0, not a negative side.
    return std::max(0.0f, (width - padding - spacing * static_cast<float>(columns - 1)) / static_cast<float>(columns));
}

void CustomGridLayout::Resize()
{
    if (!gridLayoutGroup || !parentRect) {
        engine::log::Error("CustomGridLayout {}: no grid or no parent rectangle to fill", GetGameObject()->GetName());
        return;
    }
    if (!parentRect->IsLaidOut()) return;
    const float side = CellSide(parentRect->GetRect().width);
    gridLayoutGroup->cellSize = {side, side};
}

void CustomGridLayout::RemapRefs(const engine::RefRemap& remap)
{
    remap(gridLayoutGroup);
    remap(rectTransform);
    remap(parentRect);
}

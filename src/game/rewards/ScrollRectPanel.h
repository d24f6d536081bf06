#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/rewards/ScrollRectData.h"

class DrawingItem;

// One page of the codex carousel: nine entries in a 3 x 3 grid, left to right, top to bottom.
class ScrollRectPanel final : public engine::Component {
    ENGINE_COMPONENT(ScrollRectPanel)
public:
    static constexpr int ItemsPerPage = 9;
    static constexpr int Columns = 3;

    std::vector<engine::Ref<DrawingItem>> drawingItems;  // nine, in grid order

    // Entry i shows record i and is shown; entries past the records are hidden.
    void Show(const ScrollRectPage& rectData);

    void RemapRefs(const engine::RefRemap& remap) override;
};

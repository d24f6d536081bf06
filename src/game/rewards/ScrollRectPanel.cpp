/*
 * Fills the page's entries from the records by position and hides an entry whose record is missing
 * or null: with 4 records, entries 0 to 3 show and 4 to 8 are hidden.
 */
#include "game/rewards/ScrollRectPanel.h"

#include "engine/core/GameObject.h"
#include "game/rewards/DrawingItem.h"

void ScrollRectPanel::Show(const ScrollRectPage& rectData)
{
    for (std::size_t i = 0; i < drawingItems.size(); ++i) {
        DrawingItem* item = drawingItems[i].Get();
        if (!item) continue;
        const bool used = i < rectData.size() && rectData[i];
        if (used) item->Init(rectData[i], static_cast<int>(i));
        item->GetGameObject()->SetActive(used);
    }
}

void ScrollRectPanel::RemapRefs(const engine::RefRemap& remap)
{
    for (engine::Ref<DrawingItem>& item : drawingItems) remap(item);
}

/*
 * Fills, shows and hides the level label through the one text it refers to; while that reference
 * is unset, showing and hiding do nothing and the label counts as not shown.
 */
#include "game/core/LevelNumController.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/DataManager.h"

void LevelNumController::Show()
{
    const DataManager* data = dataManager();
    // Without a data manager the label shows the default level.
    Show(fmt::format("第{}关", data ? data->GetLevel() : DataManager::DEFAULT_LEVEL));
}

void LevelNumController::Show(std::string_view map)
{
    if (!levelNum) return;
    levelNum->SetText(map);
    levelNum->GetGameObject()->SetActive(true);
}

void LevelNumController::Hide()
{
    if (levelNum) levelNum->GetGameObject()->SetActive(false);
}

bool LevelNumController::IsShown() const
{
    return levelNum && levelNum->GetGameObject()->IsActiveInHierarchy();
}

void LevelNumController::RemapRefs(const engine::RefRemap& remap)
{
    remap(levelNum);
}

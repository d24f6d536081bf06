#include "game/core/GameManager.h"

#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/core/NVBehaviour.h"
#include "game/data/ForbiddenWords.h"

engine::Ref<GameManager> GameManager::Ins;

void GameManager::Awake()
{
    Ins = this;
    // A new main scene fills the registry afresh from this manager (the previous scene's entries
    // are gone with it).
    NVBehaviour::HasInit = false;
    GetTime().SetTargetFrameRate(30);
    if (auto* resources = GetScene()->GetContext().Get<engine::Resources>()) ulm::ForbiddenWords::Load(*resources);
}

#include "game/channel/VideoLogoConfig.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"
#include "game/channel/SDKManager.h"

void VideoLogoConfig::OnEnable()
{
    if (engine::GameObject* mark = logo.Get()) mark->SetActive(true);
    if (SDKManager::IsVLogoShow()) return;
    if (engine::GameObject* mark = logo.Get()) mark->SetActive(false);
    // A mark on this very object has just stopped the component: nothing can re-enable it this frame.
    if (!delay || !GetGameObject()->IsActiveInHierarchy()) return;
    if (auto* routines = GetScene()->GetContext().Get<engine::RoutineScheduler>()) routines->Start(*this, HideNextFrame());
}

engine::Routine VideoLogoConfig::HideNextFrame()
{
    co_await engine::NextFrame();
    if (engine::GameObject* mark = logo.Get()) mark->SetActive(false);
}

/*
 * Keeps one hook object in the engine's context, where gameplay code finds it through its scene
 * and calls whatever action has been plugged into it.
 */
#include "game/capture/CaptureLinks.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

CaptureLinks& CaptureLinks::Install(engine::Engine& engine)
{
    return engine.GetContext().Emplace<CaptureLinks>();
}

CaptureLinks* CaptureLinks::Find(const engine::Scene* scene)
{
    return scene ? scene->GetContext().Get<CaptureLinks>() : nullptr;
}

void CaptureLinks::ChangeDrawingItemInfo(const std::string& name) const
{
    if (changeDrawingItemInfo) changeDrawingItemInfo(name);
}

/*
 * Routes toast and mini-video requests to callbacks held by a subsystem in the engine's context,
 * and falls back to a log line when a callback is empty.
 */
#include "game/core/QvCanvasLink.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

QvCanvasLink& QvCanvasLink::Install(engine::Engine& engine)
{
    return engine.GetContext().Emplace<QvCanvasLink>();
}

QvCanvasLink* QvCanvasLink::Find(const engine::Scene* scene)
{
    // A null scene also gives null, so callers need just one check on the result.
    return scene ? scene->GetContext().Get<QvCanvasLink>() : nullptr;
}

namespace {
void Call(const std::function<void()>& fn, std::string_view name)
{
    if (fn)
        fn();
    else
        engine::log::Debug("QvCanvas.{}: no channel canvas", name);
}
}  // namespace

void QvCanvasLink::ShowTips(std::string_view text) const
{
    if (showTips)
        showTips(text);
    else
        engine::log::Info("QvCanvas.ShowTips: {}", text);
}

void QvCanvasLink::ShowMiniVideo() const { Call(showMiniVideo, "ShowMiniVideo"); }
void QvCanvasLink::HideMiniVideo() const { Call(hideMiniVideo, "HideMiniVideo"); }

/*
 * Keeps the open panels in opening order and raises OpenChanged only when the stack goes from
 * empty to non-empty or back. CloseTop acts on the panel and does not erase its entry itself; the
 * entry goes when Remove is called.
 */
#include "game/core/PanelStack.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/core/StackedPanel.h"

PanelStack& PanelStack::Of(engine::Scene& scene)
{
    engine::Context& context = scene.GetContext();
    if (PanelStack* stack = context.Get<PanelStack>()) return *stack;
    return context.Emplace<PanelStack>();
}

PanelStack* PanelStack::Find(const engine::Scene& scene)
{
    return scene.GetContext().Get<PanelStack>();
}

StackedPanel* PanelStack::GetTop() const
{
    return _panels.empty() ? nullptr : _panels.back().Get();
}

bool PanelStack::CloseTop()
{
    StackedPanel* top = GetTop();
    if (!top) return false;
    if (top->close) {
        top->close();
    } else {
        engine::log::Warn("PanelStack: {} has no close action; hidden", top->GetGameObject()->GetPath());
        top->GetGameObject()->SetActive(false);
    }
    return true;
}

void PanelStack::Push(StackedPanel& panel)
{
    const bool wasOpen = IsAnyOpen();
    // An earlier entry of the same panel is erased first, so a panel is listed once. wasOpen is
    // read before the erase, so pushing the sole open panel again raises no event.
    std::erase_if(_panels, [&panel](const engine::Ref<StackedPanel>& p) { return p.Get() == &panel; });
    _panels.emplace_back(&panel);
    if (!wasOpen) OpenChanged.Invoke(true);
}

void PanelStack::Remove(StackedPanel& panel)
{
    const bool wasOpen = IsAnyOpen();
    // A destroyed panel has had its OnDisable: none of the entries is stale.
    std::erase_if(_panels, [&panel](const engine::Ref<StackedPanel>& p) { return !p || p.Get() == &panel; });
    if (wasOpen && !IsAnyOpen()) OpenChanged.Invoke(false);
}

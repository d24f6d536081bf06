/*
 * Ties a panel's place on the scene's stack to its enabled state: enabling pushes it, disabling
 * removes it.
 */
#include "game/core/StackedPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/PanelStack.h"

StackedPanel& StackedPanel::Attach(engine::GameObject& panel, std::function<void()> close)
{
    StackedPanel* stacked = panel.GetComponent<StackedPanel>();
    if (!stacked) stacked = panel.AddComponent<StackedPanel>();
    // A repeated call reuses the component and replaces its earlier close action.
    stacked->close = std::move(close);
    return *stacked;
}

void StackedPanel::OnEnable()
{
    PanelStack::Of(*GetScene()).Push(*this);
}

void StackedPanel::OnDisable()
{
    if (PanelStack* stack = PanelStack::Find(*GetScene())) stack->Remove(*this);
}

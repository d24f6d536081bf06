#pragma once

#include <functional>

#include "engine/core/Component.h"

// Puts the panel it sits on onto the scene's PanelStack while its object is active, so that the back
// key closes it before the screen's own back rule runs. `close` is what the back key does: the
// panel's own close button (a panel without one is simply hidden).
class StackedPanel final : public engine::Component {
    ENGINE_COMPONENT(StackedPanel)
public:
    std::function<void()> close;

    // The panel's StackedPanel, added when it has none, with `close` set. An active panel joins the
    // stack at once.
    static StackedPanel& Attach(engine::GameObject& panel, std::function<void()> close);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

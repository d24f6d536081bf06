#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Scene;
}
class StackedPanel;

// The panels open over the current screen (the settings panel, the collection panel and its let-go
// confirmation, the cards of the features still to come), in the order they opened. The back key
// closes the last one before the screen's own back rule runs (the exit popup, QvCanvas); a panel
// joins by carrying a StackedPanel, and is on the stack while its object is active, however it was
// opened or closed.
//
// OpenChanged tells when the first panel opens (true) and the last one closes (false): the channel
// canvas hides the mini-video entry meanwhile, which the channel's SDK draws over every game view.
//
// One per engine, made on first use (Of). Main thread only.
class PanelStack final : public engine::Subsystem {
public:
    static PanelStack& Of(engine::Scene& scene);
    // Null when no panel has ever opened in the scene's engine.
    static PanelStack* Find(const engine::Scene& scene);

    engine::Event<bool> OpenChanged;

    bool IsAnyOpen() const { return !_panels.empty(); }
    std::size_t GetCount() const { return _panels.size(); }
    // The panel opened last, null when none is open.
    StackedPanel* GetTop() const;
    // Closes the panel opened last, as its own close button does; false when none is open.
    bool CloseTop();

private:
    friend class StackedPanel;
    // A panel that opens again moves to the top.
    void Push(StackedPanel& panel);
    void Remove(StackedPanel& panel);

    std::vector<engine::Ref<StackedPanel>> _panels;  // the top is last
};

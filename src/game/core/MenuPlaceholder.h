#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/core/AMenu.h"
#include "game/core/MenuActionGate.h"

namespace engine {
class Button;
}

// The panel that stands in for a feature whose menu is not in the game yet (the store, the codex,
// the gift bag, the home land): its title, a line saying it is coming, and a close button. Closing runs onClose when set (the store and the home land
// go back Home), otherwise hides the panel.
//
// Lifecycle: Awake (first display) wires bClose.
class MenuPlaceholder : public AMenu {
    ENGINE_COMPONENT(MenuPlaceholder)
public:
    engine::Ref<engine::Button> bClose;
    std::function<void()> onClose;

    void Close();

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;

private:
    MenuActionGate _gate;
};

#pragma once

#include "engine/core/Ref.h"
#include "game/core/AMenu.h"
#include "game/core/MenuActionGate.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

// The video-unlock store, the menu of the state Shop (opened from the home menu, and from the home
// menu as the safari shows it): a grid of store items (BtStore), each paid for with rewarded videos.
//
// Display shows the grid, the native ad in its frame and the display rigs of the monster items; when
// the current map is a safari map it is deactivated while the store is shown. Hide hides the native
// ad, the grid, the rigs and the menu. bBack (and the back key) returns to Safari with the map active
// again when the current map is a safari map, otherwise to Home.
//
// Lifecycle: Awake (first display) wires bBack.
class MenuShop final : public AMenu {
    ENGINE_COMPONENT(MenuShop)
public:
    engine::Ref<engine::GameObject> shopGO;       // the grid of items
    engine::Ref<engine::Button> bBack;
    engine::Ref<engine::RectTransform> nativeRect;  // where the native ad shows
    engine::Ref<engine::GameObject> displayRoot;  // the monster items' rigs, outside the canvas

    void Display() override;
    void Hide() override;
    void Back();

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;

private:
    MenuActionGate _gate;
};

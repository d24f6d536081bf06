#pragma once

#include <vector>

#include "game/rewards/StoreItemData.h"

namespace engine {
class GameObject;
}
class MenuShop;
class MenuWidgets;

// Builds the store in the 1248 x 2688 reference layout, inactive, its fields filled:
//   MenuShop
//     Backdrop
//     Card: tTitle, bBack ("X")
//       Grid (shopGO: GridLayoutGroup sized by CustomGridLayout, three square cells a row)
//         Item0.. (one per content item, in order; the item's component and its button on the
//         object): iFace, tTitle, the picture (icon, imgIcon or iDisplayMonster), tDes, iPrice (the
//         video mark and tPrice), objUnlock
//       nativeRect (the native ad's frame)
// and the inactive scene root "StoreDisplays", far below every map, under which the monster items
// make their display rigs (each 20 m from the next, so that no rig's camera sees another's model).
class MenuShopBuilder {
public:
    static constexpr int Columns = 3;

    static MenuShop* Build(engine::GameObject& canvas, MenuWidgets& widgets, const std::vector<StoreItemData>& items);
};

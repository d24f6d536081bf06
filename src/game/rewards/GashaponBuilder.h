#pragma once

#include <optional>

#include "game/data/ContentTables.h"

namespace engine {
class GameObject;
class Resources;
}  // namespace engine
class Gashapon;
class MenuWidgets;

// Builds the gashapon menu in the 1248 x 2688 reference layout, inactive, its fields filled:
//   Gashapon
//     Backdrop
//     Card (canvasGroup: locked during a draw)
//       tTitle, btnTips ("?", top left), btnClose ("X", top right)
//       Machine (the skeleton "Skeletons/GashaponMachine", when the resources have it)
//       txtLeftRewardTimes, btnFree (txtCountDownTimes below it), btnVideo (video mark)
//     objTips (Backdrop, Card: tTitle, tRules, btnCloseTips)
//     objReward (Backdrop, Card: tTitle, imgReward, txtRewardName, txtReward, btnConfirmReward)
// The back key closes the popup or the rules first, then the menu (not during a draw: nothing of
// the menu reacts then).
class GashaponBuilder {
public:
    static constexpr const char* MachinePath = "Skeletons/GashaponMachine";

    // `resources` may be null (a scene without content: no machine); `settings` the reward table
    // and allowance, none for an empty table.
    static Gashapon* Build(engine::GameObject& canvas, MenuWidgets& widgets, engine::Resources* resources,
                           const std::optional<ContentTables::GashaponSettings>& settings);
};

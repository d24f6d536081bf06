#pragma once

#include <optional>

#include "game/rewards/GiftBagContent.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class GiftBag;
class GiftBagButton;
class MenuWidgets;

// Builds the gift bag in the 1248 x 2688 reference layout, inactive, its fields filled:
//   GiftBag
//     Backdrop
//     Card: tTitle, btnClose ("X"), tTips
//       Rewards: imgRewards0, txtRewardCounts0, imgRewards1, ... (two reward slots)
//       btnReward (video mark)
//       Day: tDay, Row0.. (one per distribution: txtTime, txtState)
//     nativeRect (the native ad's frame)
// and turns the home menu's tile into its GiftBagButton (objCountDown with txtCountDown below the
// tile, objActive the red dot). Both share one GiftBagData bound to the scene. Without content there
// is no gift bag: the button never shows.
class GiftBagBuilder {
public:
    static constexpr int RewardSlots = 2;

    static GiftBag* Build(engine::GameObject& canvas, MenuWidgets& widgets, const std::optional<GiftBagContent>& content);
    // The button on the home menu's tile, wired to `panel`, with the popup delays of `content`.
    static GiftBagButton* BuildButton(MenuWidgets& widgets, engine::Button& tile, GiftBag& panel,
                                      const std::optional<GiftBagContent>& content);
};

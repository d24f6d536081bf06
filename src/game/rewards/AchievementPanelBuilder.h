#pragma once

#include <optional>

#include "game/rewards/AchievementDatas.h"

namespace engine {
class GameObject;
}  // namespace engine
class AchivementController;
class MenuWidgets;

// Builds the achievement panel in the 1248 x 2688 reference layout, inactive, with its
// controller's fields filled; the controller makes the rows at Init:
//   AchivementPanel
//     Backdrop
//     Card: tTitle, _btnClose ("X"), tItems (_itemNode: one column of rows)
//     Templates (inactive): AchiItem and MonsterAchiItem, each with _icon, _txtDes, objProgress
//       (_imgProgress, _txtProgress), _imgReward, _txtRewardCount, _btn, _btnMultiple (video mark),
//       _objFinish
// The back key closes the panel as its close button does.
class AchievementPanelBuilder {
public:
    static AchivementController* Build(engine::GameObject& canvas, MenuWidgets& widgets,
                                       const std::optional<AchievementDatas>& datas);
};

#pragma once

namespace engine {
class GameObject;
}
class MenuHomeLand;
class MenuWidgets;

// Builds the home land's screen in the 1248 x 2688 reference layout, over the valley:
//   MenuHomeLand
//     HomeLandResources (Row0..2: Icon, Title, Des, Have)   the owned consumables, across the top
//     tHint, btnBack                                         the plain view, along the bottom
//     objWorkInfo                                            the work view, a card over the lower part
//       txtTitle, txtDes, btnClose
//       Worker (imgWorker, txtName, hungerProgressNode: Pip0..9, each with its "Fill")
//       Reward (imgReward, txtRewardCount, txtProduceCount, StoreFill (imgStoreFill, txtStoreFill),
//               txtLeftTime)
//       btnReward, btnDoubleReward (with its video mark)
//       Scroll/workItemNode                                  the worker list, a grid of WorkerItem
//       btnChangeWorker, btnResign
//     pfWorkItem                                             the entry template, inactive
// Objects are named after the fields that refer to them. The menu is left inactive with its fields
// filled; it wires its buttons itself when it first runs.
class MenuHomeLandBuilder {
public:
    static constexpr int HungerPips = 10;

    static MenuHomeLand* Build(engine::GameObject& canvas, MenuWidgets& widgets);
};

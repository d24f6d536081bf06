#pragma once

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
class AMenu;
class MenuWidgets;
class TutoManager;

// The tutorial's objects, a child "TutoManager" of the main canvas that fills it:
//   GuideMask          the dim overlay with its hole ("Hole", the gold frame) and four dim pieces
//   txtTips            the tutorial's text line
//   tutoCapture, tutoGoods, tutoHomeLand   the moving pointers (a ring with an arrow above it)
//   tutoGameCapture    the in-level capture hint (a text band, no mask)
//   goodsTips0..2      the consumables' hint texts
// Everything starts hidden. The controls it highlights are found through the given references.
class TutoUiBuilder {
public:
    struct Targets {
        engine::RectTransform* monsterCapture = nullptr;  // the slot bar's first button
        engine::RectTransform* emptyCapture = nullptr;    // the empty-cube button
        engine::RectTransform* goods[3] = {};              // berry, leaf food, spring spend buttons
        engine::RectTransform* homeLandBtn = nullptr;
        AMenu* giftBagPanel = nullptr;
    };

    static TutoManager* Build(engine::GameObject& canvas, MenuWidgets& widgets, const Targets& targets);
};

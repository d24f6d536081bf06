#pragma once

#include <memory>

namespace engine {
class GameObject;
struct Sprite;
}  // namespace engine
class MenuMonster;
class MenuMonsterFavor;
class MenuWidgets;

// Builds the monster menu and the favor prompt out of engine UI objects in the 1248 x 2688
// reference layout (canvas units, y up), each an inactive child of the canvas named after its
// class, with a StackedPanel so that the back key closes it as its close button does (the rename
// panel of the monster menu closes on its own first). Objects are named after the menus' fields
// ("MenuMonster/Card/blockFavor/btnUpDegree"), so that driver scripts reach them by UI path.
//
// The monster menu's card sits above the frame it keeps for the native ad; its upper part shows the
// display stage's picture on a dark stage with the stats beside it, then the cube's damage and the
// three consumable blocks (favor and hunger with ten pips each, talent with its value), each with
// its stock, its spend button and, in its place when the stock is empty, a video button.
class CollectionMenuBuilder {
public:
    // The pictures of the three consumables on their blocks' buttons; none draws a plain button.
    struct Icons {
        std::shared_ptr<engine::Sprite> berry, food, spring;
    };

    static MenuMonster* BuildMenuMonster(engine::GameObject& canvas, MenuWidgets& widgets, const Icons& icons);
    static MenuMonsterFavor* BuildMenuMonsterFavor(engine::GameObject& canvas, MenuWidgets& widgets);
};

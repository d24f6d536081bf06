#pragma once

namespace engine {
class GameObject;
}  // namespace engine
class BtCaptureCube;
class FreeCaptiveTips;
class MenuAllCaptures;
class MenuWidgets;
class MonsterInventory;

// Builds the capture UI out of engine UI objects in the 1248 x 2688 reference layout (canvas
// units, y up): the slot bar along the bottom of the screen, the collection panel rising from the
// bottom, the let-go confirmation, and the slot button they share. Objects are named after their
// classes and fields ("MonsterInventory/staticCaptureCubes0/bDel"); the panel's buttons after the
// template and the slot id ("MenuAllCaptures/BtCaptureCube3").
//
// Every root is left inactive with its fields filled, so that nothing runs before the scene is
// wired: Game activates the panel at start-up, Player::Reset displays the bar, the bar shows the
// confirmation. The cube pictures are drawn here (flat shapes); the portraits are the species'.
class CaptureUiBuilder {
public:
    struct Result {
        MonsterInventory* monsterInventory = nullptr;
        MenuAllCaptures* menuAllCaptures = nullptr;
        FreeCaptiveTips* freeCaptiveTips = nullptr;
    };

    // The panel, the bar (with `barButtons` slot buttons) and the confirmation, under `canvas`, in
    // that order (the confirmation draws on top). The slot button template is an inactive child
    // of the panel named "pfBtCapture".
    static Result Build(engine::GameObject& canvas, MenuWidgets& widgets, int barButtons = 5);

    // A slot button (190 x 190) as an inactive child of `parent` named `name`.
    static BtCaptureCube* BuildButton(engine::GameObject& parent, const char* name);
    static MenuAllCaptures* BuildMenuAllCaptures(engine::GameObject& canvas, FreeCaptiveTips* tips);
    static MonsterInventory* BuildMonsterInventory(engine::GameObject& canvas, FreeCaptiveTips* tips, int barButtons);
    // The let-go confirmation, a card in the menus' look.
    static FreeCaptiveTips* BuildFreeCaptiveTips(engine::GameObject& canvas, MenuWidgets& widgets);
};

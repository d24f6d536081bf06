#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class EggManager;
class MenuExchange;
class MenuHome;
class MenuWidgets;

// Builds the screens of the special maps and of the egg in the 1248 x 2688 reference layout:
//   MenuExchange   tTips, bExchange (with the video mark), bNo, at the bottom: the trader and its
//                  offer panel, over its head, stay in view
//   EggManager     an empty, always active object under the canvas (the clock runs while the home
//                  menu is hidden), whose widget sits in the home menu's top left corner:
//                  MenuHome/EggWidget/bEgg (Rays (RotateAnim), Face, eggFill, egg, timerEgg)
//   Eggclosion     the hatching scene, a root of the world far from the maps, inactive: a lit stage
//                  with its floor, its sky (MapAtmosphere) and CameraPivot/VirtualCamera, whose
//                  priority takes the scene camera while the scene is shown
// Objects are named after the fields that refer to them; menus are left inactive with their
// fields filled and wire their own buttons when they first run.
class VenueMenusBuilder {
public:
    static constexpr float HatchingSceneX = 300.0f;  // metres along x: clear of every map

    static MenuExchange* BuildMenuExchange(engine::GameObject& canvas, MenuWidgets& widgets);
    static EggManager* BuildEggManager(engine::GameObject& canvas, MenuHome& home, MenuWidgets& widgets);
    // The hatching scene, given to `manager` (eggclosion, cameraPivot).
    static engine::GameObject* BuildHatchingScene(engine::Scene& scene, EggManager& manager);
};

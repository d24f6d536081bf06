#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "game/core/NVBehaviour.h"

class Capture;
namespace engine {
class Button;
class GameObject;
class Image;
struct Sprite;
}  // namespace engine

// One entry of the home land menu's worker list: a capture slot's monster picture, a selection
// frame and a working badge. A click tells the menu (the select callback) and then marks the
// entry selected.
//
// Lifecycle: made by the menu (AddWorkItem) for every capture slot, possibly while the menu is
// still hidden; Init wires the click at once. An entry lives as long as the menu.
class WorkerItem final : public NVBehaviour {
    ENGINE_COMPONENT(WorkerItem)
public:
    using SelectCallback = std::function<void(WorkerItem& item)>;

    engine::Ref<engine::GameObject> objSelect;   // selection frame
    engine::Ref<engine::GameObject> objWorking;  // working badge
    engine::Ref<engine::Image> imgIcon;          // the monster's picture
    engine::Ref<engine::Button> btn;
    std::shared_ptr<Capture> capture;

    void Init(std::shared_ptr<Capture> slot, SelectCallback selectCallback);
    void Show(std::shared_ptr<engine::Sprite> sprite);
    void Hide();
    void Working();
    void Resign();
    void Select();
    void Unselect();
    bool IsSelected() const;
    bool IsWorking() const;

    void RemapRefs(const engine::RefRemap& remap) override;

private:
    SelectCallback _selectCallback;
};

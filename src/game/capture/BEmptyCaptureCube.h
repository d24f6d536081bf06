#pragma once

#include <memory>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/NVBehaviour.h"

class Capture;

namespace engine {
class Button;
class Image;
class Outline;
class Text;
struct Sprite;
}  // namespace engine

// The empty-cube button of the slot bar: the number of empty, unbroken cubes of the kind shown
// (normal or super), a switch between the kinds, and a pick of the first such cube in a level.
//
// Lifecycle: Awake wires the buttons and listens to the events after which the count may change;
// Start refreshes. The kind shown (IsSuper) is shared by every instance and kept for the run.
class BEmptyCaptureCube : public NVBehaviour {
    ENGINE_COMPONENT(BEmptyCaptureCube)
public:
    engine::Ref<engine::Button> btnClick;
    engine::Ref<engine::Button> btnSwitch;
    engine::Ref<engine::Text> txtNums;
    engine::Ref<engine::Outline> outline;
    engine::Ref<engine::Image> icon;
    std::shared_ptr<engine::Sprite> spNormal;
    std::shared_ptr<engine::Sprite> spSuper;

    // (selected, super or not when the kind was just set): outlines the button, refreshing when
    // the kind is given.
    static engine::Event<bool, std::optional<bool>> SelectHandler;
    // Raised by the rewards that add an empty slot.
    static engine::Event<const std::shared_ptr<Capture>&> AddEmptyCapture;
    static inline bool IsSuper = false;

    // The count of the kind shown, in txtNums; clickable when it is at least 1; the kind's icon.
    void Refresh();
    void Switch();
    void Select(bool enable, std::optional<bool> isSuper);
    // In a level, while the trainer's hand is free (Player.IsHandFree, as for the slot buttons): the
    // first empty cube of the kind shown goes in hand. The button stays clickable meanwhile, as it
    // does outside a level: the press does nothing.
    void MonsterAction();
    int GetCount() const;

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Start() override;
};

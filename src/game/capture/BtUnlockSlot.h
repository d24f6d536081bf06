#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/NVBehaviour.h"

class Capture;

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

// The extra-slot button: a rewarded video (Vi_AddSlot) adds an empty normal slot. The test variant
// (isTest) exists only in the common, sucai and cheat packages and adds a super slot instead.
// It is visible (scale 0.9) only while a video for the placement is ready; otherwise its scale is 0.
//
// Lifecycle: Awake wires the button (and hides the test variant outside its packages); OnEnable
// sets the scale each time it becomes visible.
class BtUnlockSlot : public NVBehaviour {
    ENGINE_COMPONENT(BtUnlockSlot)
public:
    static constexpr float ShownScale = 0.9f;

    engine::Ref<engine::Image> iReward;
    engine::Ref<engine::GameObject> freeObj;  // optional: scaled with the button
    engine::Ref<engine::Button> button;       // the button on this object
    bool isTest = false;

    // Raised with every slot unlocked empty (here and by the free unlock at level milestones).
    static engine::Event<const std::shared_ptr<Capture>&> AddEmptyCaptureHandler;

    // The video's reward: a new slot (super for the test variant), announced.
    void Unlock();
    void RefreshScale();
    // The package mode (ulm::AndroidManager) is common, sucai or cheat: the test variant exists.
    static bool IsTestPackage();

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void OnEnable() override;
};

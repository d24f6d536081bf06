#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

// The video mark of a reward button. Each time its object becomes active: the mark (logo) is
// activated, then deactivated when the channel's custom switch "vlogo" reads "0"
// (SDKManager::IsVLogoShow), and with `delay` deactivated once more one frame later, so that a button
// that re-enables its children in the same frame still ends without the mark.
class VideoLogoConfig final : public engine::Component {
    ENGINE_COMPONENT(VideoLogoConfig)
public:
    engine::Ref<engine::GameObject> logo;
    bool delay = false;

    void RemapRefs(const engine::RefRemap& remap) override { remap(logo); }

protected:
    void OnEnable() override;

private:
    engine::Routine HideNextFrame();
};

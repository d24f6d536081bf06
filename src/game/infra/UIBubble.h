#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/core/NVBehaviour.h"

// The pop-in of a bubble: when the object is first activated it grows from nothing back to its own
// scale over PopInSeconds with a bounce. A pooled bubble taken again is not popped again.
//
// Lifecycle: Awake records the scale and starts the pop-in, which drives the scale from 0 to the
// recorded one whatever its placer sets meanwhile; OnDestroy (not while quitting) stops it.
class UIBubble final : public NVBehaviour {
    ENGINE_COMPONENT(UIBubble)
public:
    static constexpr float PopInSeconds = 2.0f;

protected:
    void Awake() override;
    void OnDestroyNotQuitting() override;

private:
    engine::Vector3 _initialScale{1, 1, 1};
    engine::Tween _popIn;
};

#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Keeps its object turned to a source, as a sign is turned to its reader: the object's forward
// points away from the source, so its front (and its +x to the reader's right) faces the source.
// Labels, health bars and crosses use it to face the player; home-land workers to look at a point.
//
// Only the first source with a positive weight counts; a weight below 1 turns the object part of
// the way from its rest rotation (the local rotation it had when the constraint started). A
// missing or destroyed source leaves the object at rest. Runs in LateUpdate while enabled.
class LookAtConstraint final : public engine::Component {
    ENGINE_COMPONENT(LookAtConstraint)
public:
    struct Source {
        engine::Ref<engine::GameObject> sourceTransform;
        float weight = 1;
    };

    std::vector<Source> sources;
    bool keepUpright = true;  // turn about the vertical axis only

    int GetSourceCount() const { return static_cast<int>(sources.size()); }
    Source GetSource(int index) const;
    void SetSource(int index, const Source& source);

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Quaternion _restRotation{1, 0, 0, 0};
};

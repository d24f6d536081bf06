#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The root component of a display model ("ExhibitionMonsters/Monster" + species id): the species'
// model as the monster menu and the favor prompt show it, turning in place. Game.ShowExhibitionMonster
// places a copy and scales it by scaleRatio; the panel that asked for it destroys it when it closes.
//
// The tear and the bandage hang in the model's head, hidden in the template; Cry shows them. The
// fields point into the template's own tree and follow Instantiate.
class ExhibitionMonster final : public engine::Component {
    ENGINE_COMPONENT(ExhibitionMonster)
public:
    engine::Ref<engine::GameObject> objTear;
    engine::Ref<engine::GameObject> objBandage;
    float scaleRatio = 1;  // the model's uniform display scale

    // The sad monster of the favor prompt: tear and bandage shown.
    void Cry();

    void RemapRefs(const engine::RefRemap& remap) override;
};

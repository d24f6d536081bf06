#pragma once

#include <array>
#include <memory>

#include "engine/physics/ContactListener.h"
#include "game/monsters/AThrowable.h"
#include "game/monsters/Potions.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

// A throwable bottle of one of four kinds that bursts on contact. Nothing in the game hands one
// to the character; its burst shows the kind's effect and sound and records the time for Burn.
//
// Lifecycle: Init() draws the kind (the scene builder calls it after instantiation); every contact
// calls Explode(). OnDestroy (not while quitting) stops its tweens.
class Potion : public AThrowable, public engine::ContactListener {
    ENGINE_COMPONENT(Potion)
public:
    static constexpr int KindCount = static_cast<int>(Potions::Count);

    float time = 0;  // game time of the burst (read by Monster::Burn)
    engine::Ref<engine::GameObject> meshes;  // the bottle
    engine::Ref<engine::MeshRenderer> mesh;  // whose material shows the kind
    std::array<std::shared_ptr<engine::Material>, KindCount> materials;
    std::array<engine::Ref<engine::GameObject>, KindCount> effects;  // the burst effects, by kind

    void Init();
    Potions GetType() const { return _type; }
    void Launch(const engine::Vector3& throwDirection) override;
    void Explode();

    void OnCollisionEnter(const engine::Collision& collision) override;
    void RemapRefs(const engine::RefRemap& remap) override;

private:
    Potions _type = Potions::Stun;
};

#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/core/NVBehaviour.h"

namespace engine {
class Camera;
class Texture;
}  // namespace engine
class Monster;

// A self-contained rig that renders one monster model into a picture ("DisplayMonsters/
// DisplayMonster" + n): the model, the rig's own camera and its light. Its owner reads
// `displayedMonster` (to freeze it with SetIdle) and `renderTexture` (to show it in a picture
// element).
//
// The model and everything under it live on the layer "MonsterDisplay", which only the rig's camera
// draws: no other camera of the game sees it, and the rig's camera sees nothing else.
//
// Lifecycle: Awake finds the model and the camera among the children, moves the model to the
// layer, creates the 512 x 512 picture (16-bit depth) and makes the camera render into it; Start
// puts the model at the rig's origin, unturned. When the rig is destroyed (not at application
// exit) the picture goes with it.
class DisplayMonster : public NVBehaviour {
    ENGINE_COMPONENT(DisplayMonster)
public:
    static constexpr int MonsterDisplayLayer = 8;
    static constexpr std::string_view MonsterDisplayLayerName = "MonsterDisplay";
    static constexpr int TextureSize = 512;

    engine::Ref<Monster> displayedMonster;
    std::shared_ptr<engine::Texture> renderTexture;

    engine::Camera* GetCamera() const { return _camera.Get(); }
    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroyNotQuitting() override;

private:
    engine::Ref<engine::Camera> _camera;
};

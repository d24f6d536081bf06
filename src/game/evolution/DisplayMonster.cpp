#include "game/evolution/DisplayMonster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/monsters/Monster.h"

void DisplayMonster::RemapRefs(const engine::RefRemap& remap)
{
    NVBehaviour::RemapRefs(remap);
    remap(displayedMonster);
    remap(_camera);
}

void DisplayMonster::Awake()
{
    NVBehaviour::Awake();
    engine::GameObject* rig = GetGameObject();
    displayedMonster = rig->GetComponentInChildren<Monster>(true);
    if (Monster* model = displayedMonster.Get())
        model->GetGameObject()->SetLayerRecursively(MonsterDisplayLayer);
    else
        engine::log::Error("DisplayMonster {}: no monster model in the rig", rig->GetName());
    _camera = rig->GetComponentInChildren<engine::Camera>(true);
    if (!_camera) {
        engine::log::Error("DisplayMonster {}: no camera in the rig", rig->GetName());
        return;
    }
    renderTexture = engine::Texture::CreateRenderTarget(TextureSize, TextureSize);
    _camera->targetTexture = renderTexture;
    _camera->cullingMask = engine::Camera::LayerBit(MonsterDisplayLayer);
    _camera->SetEnabled(true);
}

void DisplayMonster::Start()
{
    if (Monster* model = displayedMonster.Get()) {
        model->GetTransform().SetLocalPosition({0, 0, 0});
        model->GetTransform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    }
}

void DisplayMonster::OnDestroyNotQuitting()
{
    NVBehaviour::OnDestroyNotQuitting();
    if (engine::Camera* camera = _camera.Get()) {
        camera->SetEnabled(false);
        camera->targetTexture.reset();
    }
    renderTexture.reset();
}

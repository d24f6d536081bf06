#include "game/data/MapAtmosphere.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Skybox.h"

void MapAtmosphere::OnEnable()
{
    engine::Camera* camera = engine::Camera::FindMain(*GetScene());
    if (!camera) return;
    engine::Skybox* skybox = camera->GetComponent<engine::Skybox>();
    if (!skybox) skybox = camera->GetGameObject()->AddComponent<engine::Skybox>();
    skybox->gradient = sky;
}

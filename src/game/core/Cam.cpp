/*
 * Steers the scene camera through priorities: Awake hands the output camera to the rig, and SetCam
 * lowers the former virtual camera before raising the next.
 */
#include "game/core/Cam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/Character.h"
#include "game/core/Player.h"

void Cam::Awake()
{
    NVBehaviour::Awake();
    if (auto* rig = GetScene()->GetContext().Get<engine::CameraRig>(); rig && Camera) rig->SetOutputCamera(Camera.Get());
}

void Cam::RemapRefs(const engine::RefRemap& remap)
{
    remap(nvCamera);
    remap(Camera);
}

void Cam::ResetCam()
{
    const Player* p = player();
    const Character* character = p ? p->character.Get() : nullptr;
    // Without a player or character this passes null, which leaves no virtual camera recorded.
    SetCam(character ? character->GetGameObject()->GetComponentInChildren<engine::VirtualCamera>(true) : nullptr);
}

void Cam::SetCam(engine::VirtualCamera* camera)
{
    // Without this drop, two cameras would share the live priority of 20.
    if (nvCamera && nvCamera.Get() != camera) nvCamera->priority = IdlePriority;
    nvCamera = camera;
    if (camera) camera->priority = LivePriority;
}

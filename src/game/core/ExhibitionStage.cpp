/*
 * Films display models that stand far from the maps and delivers the result as a sprite. Build
 * wires the point, its camera and the component; GetPicture ties the camera to a render target on
 * its first call; LateUpdate then switches the camera according to the point's children. A model
 * has to be put under the point and passed to PutOnStage, as the camera's mask draws a single
 * layer.
 */
#include "game/core/ExhibitionStage.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

ExhibitionStage* ExhibitionStage::Build(engine::GameObject& point)
{
    point.GetTransform().SetLocalPosition(PointPosition);
    engine::GameObject* cameraObject = point.CreateChild("StageCamera");
    cameraObject->GetTransform().SetLocalPosition(CameraOffset);
    // The view direction is (0, 0.6, 0) - (0, 0.66, 3.3) = (0, -0.06, -3.3), about one degree
    // downwards.
    cameraObject->GetTransform().SetLocalRotation(engine::math::LookRotation(LookAtOffset - CameraOffset));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = FieldOfView;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 20;
    camera->clearFlags = engine::CameraClear::SolidColor;
    camera->backgroundColor = {0, 0, 0, 0};  // the menu's own backdrop shows around the model
    camera->cullingMask = engine::Camera::LayerBit(Layer);
    camera->SetEnabled(false);
    auto* stage = point.AddComponent<ExhibitionStage>();
    stage->stageCamera = camera;
    return stage;
}

std::shared_ptr<engine::Sprite> ExhibitionStage::GetPicture()
{
    if (!_picture) {
        std::shared_ptr<engine::Texture> target = engine::Texture::CreateRenderTarget(PictureSize, PictureSize);
        // The camera takes its share before the move below empties `target`.
        if (stageCamera) stageCamera->targetTexture = target;
        _picture = engine::Sprite::FromTexture(std::move(target));
    }
    return _picture;
}

void ExhibitionStage::PutOnStage(engine::GameObject& model)
{
    model.SetLayerRecursively(Layer);
}

void ExhibitionStage::LateUpdate()
{
    if (!stageCamera) return;
    bool modelStands = false;
    // The camera is a child of the point too, so it must not count as a model.
    for (const auto& child : GetGameObject()->GetChildren())
        if (child.get() != stageCamera->GetGameObject() && child->IsActiveSelf()) modelStands = true;
    // Without a picture nothing would show it: the camera would draw onto the screen.
    stageCamera->SetEnabled(modelStands && stageCamera->targetTexture != nullptr);
}

void ExhibitionStage::RemapRefs(const engine::RefRemap& remap)
{
    remap(stageCamera);
}

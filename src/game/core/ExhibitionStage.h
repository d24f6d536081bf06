#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
struct Sprite;
}  // namespace engine

// Where the display models of the monster menu and the favor prompt stand: the show point of Game,
// away from every map, with its own camera that draws only the display models' layer into a
// picture the menus show. The main camera leaves that layer out, so a display model is seen in its
// menu only. The camera draws only while a model stands at the point.
//
// Lifecycle: Build makes the camera a child of the point; the picture is made on first use.
// LateUpdate switches the camera on while the point holds an active model.
class ExhibitionStage final : public engine::Component {
    ENGINE_COMPONENT(ExhibitionStage)
public:
    static constexpr int Layer = 29;          // the display models'
    static constexpr int PictureSize = 768;   // pixels a side
    // Where the point stands: under the ground of every map and out of the level camera's view.
    static constexpr engine::Vector3 PointPosition{0, -300, 0};
    // The camera frames a model of up to 1.4 units, standing at the point, from the front.
    static constexpr engine::Vector3 CameraOffset{0, 0.66f, 3.3f};
    static constexpr engine::Vector3 LookAtOffset{0, 0.6f, 0};
    static constexpr float FieldOfView = 30;

    engine::Ref<engine::Camera> stageCamera;

    // The camera under `point` and the stage on it.
    static ExhibitionStage* Build(engine::GameObject& point);
    // The picture the camera draws into.
    std::shared_ptr<engine::Sprite> GetPicture();
    // Puts a model and everything under it on the display layer.
    static void PutOnStage(engine::GameObject& model);

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void LateUpdate() override;

private:
    std::shared_ptr<engine::Sprite> _picture;
};

#include "game/core/TrainerTemplate.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ProceduralClips.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "game/core/Character.h"
#include "game/core/TrainerCamera.h"

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;

constexpr Color Jacket{0.86f, 0.2f, 0.18f};
constexpr Color Trousers{0.18f, 0.24f, 0.45f};
constexpr Color Skin{0.98f, 0.8f, 0.66f};
constexpr Color Cap{0.95f, 0.95f, 0.95f};
constexpr Color Pack{0.95f, 0.7f, 0.15f};
constexpr Color Shoes{0.15f, 0.12f, 0.1f};

std::shared_ptr<engine::Mesh> BodyMesh()
{
    MeshBuilder b;
    // Legs and shoes.
    for (float side : {-0.11f, 0.11f}) {
        b.AddBox(MeshBuilder::Trs({side, 0.42f, 0}, {}, {0.16f, 0.78f, 0.18f}), Trousers);
        b.AddBox(MeshBuilder::Trs({side, 0.05f, 0.04f}, {}, {0.18f, 0.1f, 0.28f}), Shoes);
    }
    // Torso, left arm (the right one is its own part) and the backpack seen by the camera.
    b.AddBox(MeshBuilder::Trs({0, 1.08f, 0}, {}, {0.46f, 0.6f, 0.26f}), Jacket);
    b.AddBox(MeshBuilder::Trs({-0.3f, 1.08f, 0}, {0, 0, -8}, {0.12f, 0.56f, 0.13f}), Jacket);
    b.AddSphere(MeshBuilder::Trs({-0.33f, 0.76f, 0}, {}, Vector3(0.13f)), Skin);
    b.AddBox(MeshBuilder::Trs({0, 1.1f, -0.22f}, {}, {0.36f, 0.44f, 0.18f}), Pack);
    // Head and cap.
    b.AddSphere(MeshBuilder::Trs({0, 1.58f, 0}, {}, Vector3(0.34f)), Skin);
    b.AddSphere(MeshBuilder::Trs({0, 1.65f, 0}, {}, {0.37f, 0.26f, 0.37f}), Jacket);
    b.AddCylinder(MeshBuilder::Trs({0, 1.63f, 0}, {}, {0.375f, 0.04f, 0.375f}), Cap);
    b.AddBox(MeshBuilder::Trs({0, 1.64f, 0.22f}, {}, {0.3f, 0.03f, 0.18f}), Jacket);
    return b.Build();
}

std::shared_ptr<engine::Mesh> ArmMesh()
{
    MeshBuilder b;
    // From the shoulder (the part's origin) down along -Y.
    b.AddBox(MeshBuilder::Trs({0, -0.27f, 0}, {}, {0.12f, 0.54f, 0.13f}), Jacket);
    b.AddSphere(MeshBuilder::Trs({0, -0.58f, 0}, {}, Vector3(0.13f)), Skin);
    return b.Build();
}

std::shared_ptr<const engine::AnimatorController> TrainerController()
{
    auto controller = std::make_shared<engine::AnimatorController>("Trainer");
    controller->AddBool("aim");
    controller->AddBool("capturing");
    controller->AddTrigger("change");
    controller->AddTrigger("launch");
    controller->AddTrigger("lose");

    auto change = engine::clips::HitFlinch("Body", 0.06f, 6.0f, 0.3f);
    change->SetName("Change");
    auto lose = engine::clips::DieFallOver("Body", 0.8f, 0.1f);
    lose->SetName("Lose");
    const int idle = controller->AddState("Idle", engine::clips::IdleBob("Body", 0.02f, 2.0f));
    const int throwing = controller->AddState(
        "Throw", engine::clips::ThrowArmSwing("ArmR", 110.0f, TrainerTemplate::ThrowLength,
                                              TrainerTemplate::ThrowRelease, "Launch"));
    const int changing = controller->AddState("Change", change);
    const int losing = controller->AddState("Lose", lose);
    controller->SetDefaultState(idle);

    using Mode = engine::AnimatorConditionMode;
    controller->AddAnyStateTransition(throwing).When("launch", Mode::If).CanTransitionToSelf(false);
    controller->AddAnyStateTransition(changing).When("change", Mode::If);
    controller->AddAnyStateTransition(losing).When("lose", Mode::If).CanTransitionToSelf(false);
    controller->AddTransition(throwing, idle).ExitTime(1.0f).Duration(0.1f);
    controller->AddTransition(changing, idle).ExitTime(1.0f).Duration(0.1f);
    return controller;
}

engine::GameObject* AddPart(engine::GameObject& parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                            const Vector3& position, const Vector3& euler = {0, 0, 0})
{
    engine::GameObject* part = parent.CreateChild(std::move(name));
    part->GetTransform().SetLocalPosition(position);
    part->GetTransform().SetLocalEulerAngles(euler);
    if (mesh) part->AddComponent<engine::MeshRenderer>(std::move(mesh), engine::Material::Create(Color::White()));
    return part;
}

}  // namespace

std::unique_ptr<engine::GameObject> TrainerTemplate::Build()
{
    // Detached, so never updated; active, so that its copies are.
    auto root = std::make_unique<engine::GameObject>("Character");

    AddPart(*root, "Body", BodyMesh(), {0, 0, 0});
    // The right arm is raised forward, the item held in front of the shoulder.
    engine::GameObject* arm = AddPart(*root, "ArmR", ArmMesh(), {0.3f, 1.34f, 0}, {-70, 0, 0});
    // The held cube's up axis is where its beam points: turned so that it points along the aim,
    // undoing the arm's -70 degrees.
    engine::GameObject* hand = AddPart(*arm, "Hand", nullptr, {0, -0.72f, 0}, {160, 0, 0});

    // Behind and above the right shoulder, looking down on the step ahead: the trainer stands in the
    // lower part of the portrait view. It turns with the aim and stays at its height (TrainerCamera).
    engine::GameObject* camera = root->CreateChild("VirtualCamera");
    camera->GetTransform().SetLocalPosition({0.45f, 4.4f, -6.8f});
    camera->GetTransform().SetLocalEulerAngles({16, 0, 0});
    auto* virtualCamera = camera->AddComponent<engine::VirtualCamera>();
    virtualCamera->fieldOfView = 56.0f;
    camera->AddComponent<TrainerCamera>();

    auto* animator = root->AddComponent<engine::Animator>(TrainerController());
    auto* character = root->AddComponent<Character>();
    character->captureCubePos = hand;
    character->animator = animator;
    return root;
}

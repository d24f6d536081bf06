/*
 * Builds two capture-cube templates, ordinary and super, and the four effect templates they refer
 * to. Build makes the effects first and then calls BuildCube twice, which assembles body,
 * collider, animator and meshes and stores pointers to the effects in the CaptureCube component.
 * The animation finds its lid by the path of child names, so CubeController and BuildCube have to
 * agree on them. Both cubes share one evolution and one legendary material.
 */
#include "game/monsters/CaptureCubeTemplates.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/monsters/CaptureCube.h"
#include "game/monsters/ColorChanger.h"
#include "game/monsters/CombatEffects.h"

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Vector3;

constexpr float S = CaptureCubeTemplates::CubeSize;

std::shared_ptr<const engine::AnimatorController> CubeController()
{
    // The lid overshoots to -125 degrees at 0.25 s and settles at -110 at 0.35 s. The curve path
    // must match the children BuildCube creates, "Top" and under it "Lid"; rename both places
    // together.
    auto open = std::make_shared<engine::AnimationClip>("Open", 0.35f, false);
    open->AddCurve("Top/Lid", engine::AnimatedProperty::LocalEulerAngles, engine::CurveInterpolation::Smooth,
                   engine::CurveSpace::Relative)
        .AddKey(0.0f, Vector3(0, 0, 0))
        .AddKey(0.25f, Vector3(-125, 0, 0))
        .AddKey(0.35f, Vector3(-110, 0, 0));
    auto controller = std::make_shared<engine::AnimatorController>("CaptureCube");
    controller->AddTrigger("open");
    const int closed = controller->AddState("Closed", nullptr);
    const int opened = controller->AddState("Open", open);
    controller->SetDefaultState(closed);
    // This is the only transition: no state leads back to Closed, so a cube that has opened stays
    // open.
    controller->AddTransition(closed, opened).When("open", engine::AnimatorConditionMode::If);
    return controller;
}

std::unique_ptr<engine::GameObject> BuildCube(const char* name, const Color& top, const Color& band,
                                              const CaptureCubeTemplates::Set& fx,
                                              const std::shared_ptr<engine::Material>& evolutionMat,
                                              const std::shared_ptr<engine::Material>& legendaryMat)
{
    auto root = std::make_unique<engine::GameObject>(name);
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetMass(1.0f);
    auto* collider = root->AddComponent<engine::BoxCollider>(Vector3(S));
    collider->SetEnabled(false);
    root->AddComponent<ColorChanger>();
    root->AddComponent<engine::Animator>(CubeController());

    // The lower half and a band around the middle.
    engine::GameObject* bottom = root->CreateChild("Bottom");
    MeshBuilder lower;
    lower.AddBox(MeshBuilder::Trs({0, -S * 0.25f, 0}, {}, {S, S * 0.5f, S}), Color(0.22f, 0.22f, 0.26f));
    bottom->AddComponent<engine::MeshRenderer>(lower.Build(), engine::Material::Create(Color::White()));
    MeshBuilder rim;
    rim.AddBox(MeshBuilder::Trs({0, 0, 0}, {}, {S * 1.04f, S * 0.08f, S * 1.04f}), band);
    // The button is turned to face along z and centred at 0.52 S, exactly on the band's front
    // face, because the band is 1.04 S deep.
    rim.AddCylinder(MeshBuilder::Trs({0, 0, S * 0.52f}, {90, 0, 0}, {S * 0.22f, S * 0.04f, S * 0.22f}),
                    Color(0.95f, 0.95f, 0.95f));
    root->CreateChild("Band")->AddComponent<engine::MeshRenderer>(rim.Build(), engine::Material::Create(Color::White()));

    // The upper half: a lid hinged at the back edge, so that the open clip flips it up and back.
    engine::GameObject* topFaces = root->CreateChild("Top");
    engine::GameObject* lid = topFaces->CreateChild("Lid");
    // Moving the lid's origin to the back edge makes it rotate there. The box below is shifted
    // forward by the same S * 0.5, so the closed lid is still centred: -0.15 + 0.15 = 0.
    lid->GetTransform().SetLocalPosition({0, 0, -S * 0.5f});
    MeshBuilder upper;
    upper.AddBox(MeshBuilder::Trs({0, S * 0.25f, S * 0.5f}, {}, {S, S * 0.5f, S}), Color::White());
    lid->AddComponent<engine::MeshRenderer>(upper.Build(), engine::Material::Create(top));

    auto* cube = root->AddComponent<CaptureCube>();
    cube->topFaces = topFaces;
    cube->bottomFaces = bottom;
    // These are borrowed pointers; the Set owns the effects. They must already be built here, or
    // the cube would hold null references.
    cube->fxCapture = fx.capture.get();
    cube->fxLaserCapture = fx.laser.get();
    cube->fxSpawn = fx.spawn.get();
    cube->pfCross = fx.cross.get();
    cube->evolutionMat = evolutionMat;
    cube->legendaryMat = legendaryMat;
    return root;
}

}  // namespace

CaptureCubeTemplates::Set CaptureCubeTemplates::Build()
{
    Set set;
    set.laser = CombatEffects::BuildLaser();
    set.capture = CombatEffects::BuildCapture();
    set.spawn = CombatEffects::BuildSpawn();
    set.cross = CombatEffects::BuildCross();
    // The bottom materials multiply the dark grey of the lower half.
    auto evolutionMat = engine::Material::Create(Color(1.6f, 2.2f, 3.2f));
    // Factors above 1 brighten the grey: 0.22 * 4.2 = 0.92 red, 0.22 * 3.4 = 0.75 green and 0.26 *
    // 0.8 = 0.21 blue give gold.
    auto legendaryMat = engine::Material::Create(Color(4.2f, 3.4f, 0.8f));
    set.captureCube = BuildCube("CaptureCube", Color(0.92f, 0.2f, 0.2f), Color(0.1f, 0.1f, 0.12f), set, evolutionMat,
                                legendaryMat);
    set.superCaptureCube = BuildCube("SuperCaptureCube", Color(0.62f, 0.25f, 0.95f), Color(0.95f, 0.78f, 0.2f), set,
                                     evolutionMat, legendaryMat);
    // Returning the Set moves only the owning pointers; the objects stay where they are, so the
    // cubes' references remain valid.
    return set;
}

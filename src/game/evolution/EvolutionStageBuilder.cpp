/*
 * Builds the evolution stage in code and wires it up for an EvolutionManager: a scaled 3D root
 * with the podium, the turning camera and its lights, the trainer's place and the particle
 * effects, and a separate stats panel on the UI canvas. Build creates the panel, then the root,
 * and returns the manager, whose public references join the two hierarchies. The helpers write
 * what they create straight into the manager or the panel, so the camera has to exist before the
 * lights that hang on its pivot. Both roots are left inactive, so building shows nothing.
 */
#include "game/evolution/EvolutionStageBuilder.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Skybox.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/MenuArt.h"
#include "game/core/MenuWidgets.h"
#include "game/evolution/DisplayMonster.h"
#include "game/evolution/EvolutionEffects.h"
#include "game/evolution/EvolutionManager.h"
#include "game/evolution/MenuEvolution.h"
#include "game/evolution/TutoEvolution.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshBuilder;
using engine::Vector2;
using engine::Vector3;
using W = MenuWidgets;

// The stage root carries this scale. Values meant in world units are divided by it before they
// become local positions, while the floor and ring are given in root units and grow with it. If it
// were 2, a world offset of 2.0 would be stored as 1.0.
constexpr float S = EvolutionStageBuilder::StageScale;
// Where the trainer stands during an upgrade (world units): in front of the monster, a little to
// the left of the camera's line, facing the monster.
const Vector3 TrainerPlace{0.6f, 0, 2.0f};

// The stats panel's card, from the bottom of the screen: above the banner, below the monster's feet.
constexpr float CardBottom = 240;
// Used for both the card's rectangle and its generated sprite, so the art is made for the size it
// is shown at.
constexpr Vector2 CardSize{1100, 500};
// The clip length and the last key of each flourish curve, so they end together. The ribbon has a
// fixed key at 0.4, so this must stay above that.
constexpr float FlourishTime = 0.6f;  // seconds

// The podium and the floor around it, and a ring of light round the podium's rim.
void BuildFloor(GameObject& stage)
{
    // The three discs go into one mesh with their own colours; the material is white so that it
    // does not tint them.
    MeshBuilder floor;
    floor.AddCylinder(MeshBuilder::Trs({0, -0.06f, 0}, {}, {14, 0.1f, 14}), Color(0.16f, 0.12f, 0.3f), 32);
    floor.AddCylinder(MeshBuilder::Trs({0, 0.04f, 0}, {}, {3.4f, 0.12f, 3.4f}), Color(0.42f, 0.36f, 0.62f), 28);
    floor.AddCylinder(MeshBuilder::Trs({0, 0.08f, 0}, {}, {2.9f, 0.06f, 2.9f}), Color(0.62f, 0.56f, 0.82f), 28);
    stage.CreateChild("Podium")->AddComponent<engine::MeshRenderer>(floor.Build(),
                                                                      engine::Material::Create(Color::White()));
    MeshBuilder ring;
    const int segments = 36;
    for (int i = 0; i < segments; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / segments;
        // The right-hand transform applies first: the box moves out to radius 1.72, then turns
        // about the vertical axis, so i = 9 lands at 90 degrees. Neighbours are about 0.30 apart
        // along the rim (2π · 1.72 / 36), a little less than the 0.32 width, which closes the ring
        // without gaps.
        ring.AddBox(MeshBuilder::Trs({0, 0.115f, 0}, {0, angle, 0}) * MeshBuilder::Trs({0, 0, 1.72f}, {}, {0.32f, 0.03f, 0.06f}),
                    Color(1, 0.84f, 0.45f));
    }
    stage.CreateChild("PodiumRing")
        ->AddComponent<engine::MeshRenderer>(ring.Build(),
                                            engine::Material::Create(Color::White(), engine::BlendMode::Additive, true));
}

// A key light from above the camera's shoulder, turning with the camera round the monster so that
// the side in view is lit, and the stage's ambient light.
void BuildLights(GameObject& pivot)
{
    GameObject* key = pivot.CreateChild("StageLight");
    key->GetTransform().SetLocalEulerAngles({55, 200, 0});
    auto* light = key->AddComponent<engine::Light>();
    light->color = Color(1, 0.95f, 0.9f);
    light->intensity = 1.25f;  // above the scene's own sun, which stays on
    auto* ambient = key->AddComponent<engine::Light>();
    ambient->type = engine::LightType::Ambient;
    ambient->color = Color(0.5f, 0.46f, 0.62f);
}

// The pivot at the origin and the camera on it, placed in world units under the scaled root.
engine::GameObject* BuildCamera(GameObject& root, EvolutionManager& manager)
{
    GameObject* pivot = root.CreateChild("CameraPivot");
    GameObject* cameraObject = pivot->CreateChild("StageCamera");
    const float pitch = glm::radians(EvolutionStageBuilder::CameraPitch);
    // A point CameraDistance away from ApproachPoint, raised by the pitch on the +Z side: pitch 0
    // would put it level with that point, a larger pitch moves it higher and nearer to the
    // vertical.
    const Vector3 position =
        EvolutionManager::ApproachPoint +
        Vector3(0, std::sin(pitch), std::cos(pitch)) * EvolutionStageBuilder::CameraDistance;
    cameraObject->GetTransform().SetLocalPosition(position / S);
    // The pivot is unrotated here, so a direction taken in world units also serves as the local
    // rotation; the uniform root scale does not change it.
    cameraObject->GetTransform().SetLocalRotation(engine::math::LookRotation(EvolutionManager::ApproachPoint - position));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = EvolutionStageBuilder::CameraFieldOfView;
    camera->nearClipPlane = 0.3f;
    camera->farClipPlane = 120;
    camera->depth = 1;
    camera->clearFlags = engine::CameraClear::Sky;
    // Clears just the display layer's bit, so this camera skips objects on that layer and keeps
    // the rest of its default mask.
    camera->cullingMask &= ~engine::Camera::LayerBit(DisplayMonster::MonsterDisplayLayer);
    cameraObject->AddComponent<engine::Skybox>();
    manager.cameraPivot = pivot;
    manager.tCamera = cameraObject;
    return cameraObject;
}

// Ownership of the effect passes to the scene, which places it under the parent; the returned
// pointer does not own it.
engine::ParticleSystem* AddEffect(engine::Scene& scene, GameObject& parent, std::unique_ptr<GameObject> effect)
{
    GameObject* object = scene.Adopt(std::move(effect), &parent);
    return object->GetComponent<engine::ParticleSystem>();
}

// --- the stats panel ---

engine::Text* Line(GameObject& parent, const char* name, const Vector2& position, const Vector2& size, float fontSize,
                   const Color& color)
{
    return W::Write(*W::Place(parent, name, {0.5f, 0.5f}, position, size), "", fontSize, color,
                    {0.12f, 0.06f, 0.2f, 0.95f});
}

std::shared_ptr<const engine::AnimatorController> FlourishController()
{
    auto clip = std::make_shared<engine::AnimationClip>("Flourish", FlourishTime, false);
    // Curve paths are object names below the animator's object and must match the names given in
    // BuildFlourish. The ribbon overshoots to 1.18, dips to 0.94 and settles at 1.
    clip->AddCurve("Ribbon", engine::AnimatedProperty::LocalScale, engine::CurveInterpolation::Smooth)
        .AddKey(0.0f, Vector3(0.2f, 0.2f, 1))
        .AddKey(0.25f, Vector3(1.18f, 1.18f, 1))
        .AddKey(0.4f, Vector3(0.94f, 0.94f, 1))
        .AddKey(FlourishTime, Vector3(1, 1, 1));
    // The stars unwind half a turn at a steady rate, standing at -90 degrees after 0.3 s. As
    // children of the ribbon they also take its scaling.
    for (const char* star : {"Ribbon/StarL", "Ribbon/StarR"})
        clip->AddCurve(star, engine::AnimatedProperty::LocalEulerAngles, engine::CurveInterpolation::Linear)
            .AddKey(0.0f, Vector3(0, 0, -180))
            .AddKey(FlourishTime, Vector3(0, 0, 0));
    auto controller = std::make_shared<engine::AnimatorController>("Flourish");
    controller->SetDefaultState(controller->AddState("Flourish", clip));
    return controller;
}

engine::Animator* BuildFlourish(GameObject& card, MenuWidgets& widgets, MenuEvolution& menu)
{
    engine::RectTransform* holder = W::Place(card, "anim", {0.5f, 1}, {0, 0}, {780, 170});
    // With a centred pivot on the card's top edge, the 170-high ribbon stands 85 above the card
    // and 85 over it.
    holder->pivot = {0.5f, 0.5f};
    engine::RectTransform* ribbon = W::Fill(*holder->GetGameObject(), "Ribbon");
    auto* image = ribbon->GetGameObject()->AddComponent<engine::Image>();
    MenuArt::PanelStyle style = MenuArt::Button(W::Orange);
    style.radius = 60;
    style.lip = 16;
    image->sprite = widgets.GetArt().Panel(holder->sizeDelta, style);
    image->raycastTarget = false;
    engine::RectTransform* words = W::Fill(*ribbon->GetGameObject(), "txtSuccess");
    // The inset of 16 equals the style's lip, keeping the words on the button's face; change the
    // two together.
    words->Stretch({0, 16}, {0, 0});
    menu.txtSuccess = W::Write(*words, "", 84, Color::White(), MenuArt::Darker(W::Orange, 0.45f));
    widgets.MakeStar(*ribbon->GetGameObject(), "StarL", {-330, 10}, 120);
    widgets.MakeStar(*ribbon->GetGameObject(), "StarR", {330, 10}, 120);
    // The flourish stays hidden until its object is activated, even when the panel itself is
    // shown.
    holder->GetGameObject()->SetActive(false);
    return holder->GetGameObject()->AddComponent<engine::Animator>(FlourishController());
}

MenuEvolution* BuildPanel(GameObject& canvas, MenuWidgets& widgets)
{
    GameObject* root = W::Fill(canvas, "MenuEvolution")->GetGameObject();
    root->SetActive(false);
    auto* menu = root->AddComponent<MenuEvolution>();

    engine::RectTransform* cardRect = W::Place(*root, "Card", {0.5f, 0}, {0, CardBottom}, CardSize);
    auto* card = cardRect->GetGameObject()->AddComponent<engine::Image>();
    MenuArt::PanelStyle style;
    style.top = {0.2f, 0.14f, 0.38f, 0.88f};
    style.bottom = {0.1f, 0.07f, 0.22f, 0.92f};
    style.edge = {1.0f, 0.8f, 0.36f, 1};
    style.radius = 56;
    style.rim = 8;
    style.gloss = false;
    // Half the usual resolution needs a quarter of the pixels for this large card.
    style.pixelsPerUnit = MenuArt::PixelsPerUnit / 2;
    card->sprite = widgets.GetArt().Panel(CardSize, style);
    card->raycastTarget = false;
    GameObject& body = *cardRect->GetGameObject();

    // This group and objEvolution cover the same area and both are active as built, so whoever
    // shows the panel has to pick one. The health, damage and speed lines sit on the card itself
    // and serve both.
    GameObject* upgrade = W::Fill(body, "objUpgrade")->GetGameObject();
    menu->objUpgrade = upgrade;
    menu->txtName = Line(*upgrade, "txtName", {0, 110}, {1000, 120}, 86, W::Gold);
    menu->txtTips = Line(*upgrade, "txtTips", {0, 10}, {1000, 90}, 54, Color::White());

    GameObject* evolution = W::Fill(body, "objEvolution")->GetGameObject();
    menu->objEvolution = evolution;
    // The row is laid out edge to edge: this name spans -520 to -60, the arrow -60 to 60 and the
    // next name 60 to 520, inside the card's half width of 550.
    menu->lowLevelName = Line(*evolution, "lowLevelName", {-290, 95}, {460, 120}, 74, Color(0.85f, 0.85f, 0.95f));
    Line(*evolution, "arrow", {0, 95}, {120, 120}, 80, W::Gold)->SetText("→");
    menu->highLevelName = Line(*evolution, "highLevelName", {290, 95}, {460, 120}, 80, W::Gold);

    menu->txtHp = Line(body, "txtHp", {-250, -95}, {460, 100}, 62, Color(0.5f, 1, 0.55f));
    menu->txtDamage = Line(body, "txtDamage", {250, -95}, {460, 100}, 62, Color(1, 0.62f, 0.45f));
    menu->txtAttackSpeed = Line(body, "txtAttackSpeed", {0, -190}, {600, 90}, 56, Color(0.6f, 0.85f, 1));
    menu->anim = BuildFlourish(body, widgets, *menu);
    return menu;
}

}  // namespace

EvolutionManager* EvolutionStageBuilder::Build(engine::Scene& scene, engine::GameObject& canvas, MenuWidgets& widgets)
{
    MenuEvolution* panel = BuildPanel(canvas, widgets);
    // As a child of the panel, the guide can be visible only while the panel is.
    GameObject* guide = W::Fill(*panel->GetGameObject(), "TutoEvolution")->GetGameObject();
    guide->SetActive(false);

    GameObject* root = scene.CreateGameObject("EvolutionManager");
    // Deactivated before the manager is added, so its Awake waits for the first opening. By then
    // the camera stands in its place, which Awake records as camInitPos.
    root->SetActive(false);
    root->GetTransform().SetLocalScale(Vector3(S));
    auto* manager = root->AddComponent<EvolutionManager>();
    manager->menuEvolution = panel;
    manager->tutoEvolution = guide->AddComponent<TutoEvolution>();

    GameObject* stage = root->CreateChild("Stage");
    BuildFloor(*stage);
    BuildCamera(*root, *manager);
    BuildLights(*manager->cameraPivot);

    GameObject* trainer = root->CreateChild("TCharacter");
    trainer->GetTransform().SetLocalPosition(TrainerPlace / S);
    // Cancels the root's scale, so whatever is placed under this object keeps its own size in the
    // world.
    trainer->GetTransform().SetLocalScale(Vector3(1 / S));
    // Faces the origin, where the pivot stands; the place has y = 0, so the look direction is
    // level.
    trainer->GetTransform().SetLocalRotation(engine::math::LookRotation(-TrainerPlace));
    manager->tCharacter = trainer;

    manager->fxEvolution = AddEffect(scene, *root, EvolutionEffects::BuildGlow());
    manager->fxEvolution2 = AddEffect(scene, *root, EvolutionEffects::BuildBackdrop());
    manager->fxUpgrade1 = AddEffect(scene, *root, EvolutionEffects::BuildUpgradeGlow());
    manager->fxUpgrade2 = AddEffect(scene, *root, EvolutionEffects::BuildUpgradeBurst());

    // Only the stage's own sky is set here; normalMat is taken from the game camera when the stage
    // opens.
    manager->evolveMat.top = Color(0.04f, 0.02f, 0.14f);
    manager->evolveMat.horizon = Color(0.36f, 0.16f, 0.52f);
    manager->evolveMat.bottom = Color(0.06f, 0.03f, 0.12f);
    manager->evolveMat.exponent = 1.6f;
    return manager;
}

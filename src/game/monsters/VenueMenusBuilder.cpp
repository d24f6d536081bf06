/*
 * Assembles the exchange menu, the egg widget with its manager, and the hatching scene from code,
 * and stores the created objects in the fields of the component that will drive them. The egg's
 * parts are split: the manager sits on its own object under the canvas, its widget inside the home
 * menu, and the hatching scene at the root of the world. BuildHatchingScene completes an
 * EggManager that already exists, the kind BuildEggManager returns.
 */
#include "game/monsters/VenueMenusBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Cam.h"
#include "game/core/MenuArt.h"
#include "game/core/MenuHome.h"
#include "game/core/MenuWidgets.h"
#include "game/data/MapAtmosphere.h"
#include "game/monsters/EggManager.h"
#include "game/monsters/MenuExchange.h"
#include "game/monsters/RotateAnim.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using W = MenuWidgets;

namespace {

constexpr float ButtonY = 560;  // canvas units from the bottom to the exchange buttons' centres
constexpr Vector2 EggWidgetSize{190, 190};

// Pictures ignore presses unless the caller turns raycastTarget back on, so decoration cannot take
// a press meant for a button.
engine::Image* Picture(engine::RectTransform& rt, std::shared_ptr<engine::Sprite> sprite,
                       const Color& color = Color::White())
{
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// The offset moves the mesh inside the object and leaves the object's own position alone, so
// children and later moves still work from its origin.
void AddBox(GameObject& object, const Vector3& size, const Color& color, const Vector3& offset = {0, 0, 0})
{
    engine::MeshBuilder builder;
    builder.AddBox(engine::MeshBuilder::Trs(offset, {0, 0, 0}, size), color);
    object.AddComponent<engine::MeshRenderer>(builder.Build(), engine::Material::Create(Color::White()));
}

}  // namespace

MenuExchange* VenueMenusBuilder::BuildMenuExchange(GameObject& canvas, MenuWidgets& widgets)
{
    GameObject* root = W::Fill(canvas, "MenuExchange")->GetGameObject();
    // Switched off before the component is added, so that the menu first runs only when shown,
    // with bExchange and bNo already set for it to wire.
    root->SetActive(false);
    auto* menu = root->AddComponent<MenuExchange>();

    W::Write(*W::Place(*root, "tTips", {0.5f, 0}, {0, ButtonY + 190}, {1100, 90}), "看完视频即可完成交易", 50,
             Color::White(), {0.1f, 0.05f, 0.2f, 0.9f});
    // Centred at -270 with width 520, this button ends 10 units left of the middle; bNo, centred
    // at 300 with width 420, starts 90 right of it, which leaves a gap of 100.
    menu->bExchange = widgets.MakeVideoButton(*W::Place(*root, "bExchange", {0.5f, 0}, {-270, ButtonY}, {520, 200}),
                                              "交换", W::Green, 78);
    menu->bNo =
        widgets.MakeButton(*W::Place(*root, "bNo", {0.5f, 0}, {300, ButtonY}, {420, 200}), "不了", W::Grey, 72);
    return menu;
}

EggManager* VenueMenusBuilder::BuildEggManager(GameObject& canvas, MenuHome& home, MenuWidgets& widgets)
{
    GameObject* controller = W::Fill(canvas, "EggManager")->GetGameObject();
    auto* manager = controller->AddComponent<EggManager>();

    engine::RectTransform* widget = W::Place(*home.GetGameObject(), "EggWidget", {0, 1}, {44, -76}, EggWidgetSize);
    MenuArt& art = widgets.GetArt();
    // The button carries the whole egg: its rays spin only while it shows.
    engine::RectTransform* button = W::Fill(*widget->GetGameObject(), "bEgg");
    auto* click = button->GetGameObject()->AddComponent<engine::Button>();
    manager->bEgg = click;
    engine::RectTransform* rays = W::Fill(*button->GetGameObject(), "Rays");
    // Negative insets push the rays 44 units past the button on every side: 190 + 88 = 278, the
    // size the star is drawn at. Change the two together.
    rays->Stretch({-44, -44}, {-44, -44});
    Picture(*rays, art.Star(EggWidgetSize.x + 88, {1, 0.92f, 0.55f, 0.6f}, {1, 0.8f, 0.3f, 0.35f}));
    rays->GetGameObject()->AddComponent<RotateAnim>();
    engine::RectTransform* disc = W::Fill(*button->GetGameObject(), "Face");
    engine::Image* face = Picture(*disc, art.Disc(EggWidgetSize.x, {0.28f, 0.2f, 0.45f, 0.92f}, W::Gold, 6));
    // The disc is the button's one picture that receives presses, and the graphic the button is
    // tied to.
    face->raycastTarget = true;
    click->targetGraphic = face;

    engine::RectTransform* gauge = W::Fill(*button->GetGameObject(), "eggFill");
    // Insets of 10 leave 190 - 20 = 170 units, matching the size of the disc drawn for the gauge,
    // so the gold edge of the face stays visible around it.
    gauge->Stretch({10, 10}, {10, 10});
    engine::Image* fill =
        Picture(*gauge, art.Disc(EggWidgetSize.x - 20, {0.4f, 0.85f, 0.5f, 0.55f}, Color::Clear(), 0));
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->fillOrigin = 2;  // from the top, draining clockwise
    manager->eggFill = fill;

    engine::RectTransform* egg = W::Place(*button->GetGameObject(), "egg", {0.5f, 0.5f}, {0, 0}, {104, 134});
    MenuArt::PanelStyle shell;
    shell.top = {1, 0.98f, 0.9f, 1};
    shell.bottom = {0.93f, 0.86f, 0.7f, 1};
    shell.edge = {0.55f, 0.4f, 0.25f, 1};
    // Half the egg's width of 104, so both ends are full half circles with 134 - 104 = 30 units of
    // straight side between them.
    shell.radius = 52;
    shell.rim = 4;
    manager->egg = Picture(*egg, art.Panel(egg->sizeDelta, shell));
    // Takes the manager's own constant, so the tilt at build time and its resting tilt cannot
    // drift apart.
    egg->GetTransform().SetLocalEulerAngles({0, 0, EggManager::RestDegrees});

    // Under the button, so that the countdown (which runs with or without an egg) shows only with it.
    engine::RectTransform* timer = W::Place(*button->GetGameObject(), "timerEgg", {0.5f, 0}, {0, -40}, {240, 70});
    manager->timerEgg = W::Write(*timer, "", 44, Color::White(), {0.1f, 0.05f, 0.2f, 0.9f});
    button->GetGameObject()->SetActive(false);  // shown by the manager while there is an egg
    return manager;
}

GameObject* VenueMenusBuilder::BuildHatchingScene(engine::Scene& scene, EggManager& manager)
{
    GameObject* root = scene.CreateGameObject("Eggclosion");
    // Off while it is being filled, so its camera and lights do not touch the running level; it is
    // returned still inactive.
    root->SetActive(false);
    root->GetTransform().SetPosition({HatchingSceneX, 0, 0});
    engine::SkyGradient& sky = root->AddComponent<MapAtmosphere>()->sky;
    sky.top = {0.16f, 0.1f, 0.34f, 1};
    sky.horizon = {0.62f, 0.42f, 0.72f, 1};
    sky.bottom = {0.95f, 0.8f, 0.7f, 1};

    GameObject* floor = root->CreateChild("Floor");
    // Half of the 0.5 thickness down puts the floor's top, and its collider's, at height 0. The
    // stage's slab, 0.12 thick and raised by 0.06, then rests exactly on it.
    floor->GetTransform().SetLocalPosition({0, -0.25f, 0});
    floor->AddComponent<engine::BoxCollider>(Vector3(12, 0.5f, 12));
    AddBox(*floor, {12, 0.5f, 12}, {0.45f, 0.62f, 0.35f, 1});
    GameObject* stage = root->CreateChild("Stage");
    AddBox(*stage, {2.4f, 0.12f, 2.4f}, {0.95f, 0.85f, 0.55f, 1}, {0, 0.06f, 0});

    GameObject* sun = root->CreateChild("Sun");
    sun->GetTransform().SetLocalEulerAngles({45, -30, 0});
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->color = {1, 0.95f, 0.85f, 1};
    light->intensity = 1.1f;
    auto* ambient = root->CreateChild("Ambient")->AddComponent<engine::Light>();
    ambient->type = engine::LightType::Ambient;
    ambient->color = {0.55f, 0.5f, 0.65f, 1};

    GameObject* pivot = root->CreateChild("CameraPivot");
    GameObject* cameraObject = pivot->CreateChild("VirtualCamera");
    // On the +z side: after the pivot's 144 degree sweep the camera faces the hatched monster, which
    // is turned 145 degrees (Egg.HatchedYaw) towards it.
    const Vector3 eye{0, 1.7f, 4.4f};
    // Turning the pivot carries the camera round the stage on a circle of radius 4.4 at height
    // 1.7. Position and aim are both local to the pivot, so the view stays on the point 0.6 above
    // the centre at every angle, looking down about 14 degrees (a drop of 1.1 over 4.4).
    cameraObject->GetTransform().SetLocalPosition(eye);
    cameraObject->GetTransform().SetLocalRotation(engine::math::LookRotation(Vector3(0, 0.6f, 0) - eye));
    auto* camera = cameraObject->AddComponent<engine::VirtualCamera>();
    camera->priority = Cam::LivePriority + 20;  // over the trainer's view and every level camera
    camera->fieldOfView = 45;
    // A cut: a blend would sweep the view across the 300 m between the maps and this scene.
    camera->blendInTime = 0;

    manager.eggclosion = root;
    manager.cameraPivot = pivot;
    return root;
}

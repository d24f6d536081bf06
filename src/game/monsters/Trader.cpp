/*
 * Runs the trader's animations and sounds and builds its offer panel in code when it wakes. The
 * panel hangs under the label canvas, not under the trader, so it does not follow the trader's
 * state by itself: a WorldFollower keeps it over the head, and the enable, disable and destroy
 * hooks pass each change on. Without a label canvas _panel stays null, which those hooks check
 * for.
 */
#include "game/monsters/Trader.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldFollower.h"
#include "game/capture/MonsterNameCanvas.h"
#include "game/core/Game.h"
#include "platform/game_utility/GameUtilityManager.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

constexpr Vector2 PanelSize{640, 330};  // canvas units
constexpr float PortraitSize = 170;
constexpr Color PanelFace{0.1f, 0.08f, 0.16f, 0.82f};
constexpr Color PanelRim{1.0f, 0.86f, 0.3f, 0.95f};

// Both anchors are the same point, so sizeDelta is the real size and position runs from that point
// to the rectangle's centre. With anchor {0.5, 0}, position {-190, 34} and height 56, tWanted is
// centred 190 units left of the card's middle and spans 6 to 62 units above its bottom edge.
engine::RectTransform* Child(GameObject& parent, const char* name, const Vector2& anchor, const Vector2& position,
                             const Vector2& size)
{
    GameObject* object = parent.GetScene()->CreateGameObject(name, &parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

engine::Image* Fill(GameObject& object, const Color& color)
{
    auto* image = object.AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = false;  // presses go through to the menus and the 3D view
    return image;
}

engine::Text* Label(GameObject& object, std::string_view text, float size, const Color& outline)
{
    auto* label = object.AddComponent<engine::Text>();
    label->SetText(std::string(text));
    label->fontSize = size;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    auto* effect = object.AddComponent<engine::Outline>();
    effect->effectColor = outline;
    effect->effectDistance = {3, -3};
    return label;
}

}  // namespace

// The panel and its image and text references are left out, so a copy never writes into the panel
// of the trader it was made from.
Trader::Trader(const Trader& other)
    : NVBehaviour(other), traderName(other.traderName), tips(other.tips), givenMonster(other.givenMonster),
      fxSmokePuff(other.fxSmokePuff), _animator(other._animator)
{
}

void Trader::RemapRefs(const engine::RefRemap& remap)
{
    remap(_animator);
}

void Trader::Awake()
{
    NVBehaviour::Awake();
    _animator = GetGameObject()->GetComponentInChildren<engine::Animator>();
    if (platform::GameUtilityManager* utility = nvManager()) utility->PlaySound("TradeVoice");
    BuildPanel();
}

void Trader::BuildPanel()
{
    const MonsterNameCanvas* labels = MonsterNameCanvas::Find(GetScene());
    GameObject* root = labels ? labels->GetRoot() : nullptr;
    if (!root) return;
    GameObject* panel = GetScene()->CreateGameObject("TraderPanel", root);
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->pivot = {0.5f, 0.0f};  // the panel stands on the point over the trader's head
    rect->sizeDelta = PanelSize;
    auto* follower = panel->AddComponent<engine::WorldFollower>();
    follower->target = GetGameObject();
    follower->worldOffset = {0, PanelHeight, 0};
    follower->projector = labels->GetProjector();
    // The rim is the whole 640 x 330 panel; the 628 x 318 face centred on it leaves 6 units of rim
    // visible on each side.
    Fill(*panel, PanelRim);
    engine::RectTransform* face = Child(*panel, "Face", {0.5f, 0.5f}, {0, 0}, PanelSize - Vector2{12, 12});
    Fill(*face->GetGameObject(), PanelFace);
    GameObject& card = *face->GetGameObject();

    // Passed to Label as the outline colour; the letters keep the Text component's default colour.
    const Color ink{0.25f, 0.12f, 0.02f, 1};
    Label(*Child(card, "tTitle", {0.5f, 1}, {0, -34}, {600, 60})->GetGameObject(), traderName, 40, ink);
    // A portrait centred at 190 with half width 85 reaches from 105 to 275 units off the middle:
    // 15 clear of the swap sign (half width 90) and inside the face (half width 314).
    iWanted = Fill(*Child(card, "iWanted", {0.5f, 0.5f}, {-190, -6}, {PortraitSize, PortraitSize})->GetGameObject(),
                   Color::White());
    iGiven = Fill(*Child(card, "iGiven", {0.5f, 0.5f}, {190, -6}, {PortraitSize, PortraitSize})->GetGameObject(),
                  Color::White());
    for (engine::Image* portrait : {iWanted.Get(), iGiven.Get()}) portrait->preserveAspect = true;
    Label(*Child(card, "tSwap", {0.5f, 0.5f}, {0, -6}, {180, 120})->GetGameObject(), "⇄", 96, ink);
    tWanted = Label(*Child(card, "tWanted", {0.5f, 0}, {-190, 34}, {280, 56})->GetGameObject(), "", 38, ink);
    tGiven = Label(*Child(card, "tGiven", {0.5f, 0}, {190, 34}, {280, 56})->GetGameObject(), "", 38, ink);
    // In the names' place: the capture trade shows the hint instead of them.
    engine::RectTransform* hint = Child(card, "tTips", {0.5f, 0}, {0, 44}, {600, 84});
    // Spans 2 to 86 units above the bottom edge, over the names' 6 to 62, so the hint and the
    // names should not show together.
    tTips = Label(*hint->GetGameObject(), tips, 30, ink);
    tTips->GetGameObject()->SetActive(false);
    _panel = rect;
    panel->SetActive(IsActiveAndEnabled());
}

void Trader::OnEnable()
{
    NVBehaviour::OnEnable();
    if (_panel) _panel->GetGameObject()->SetActive(true);
}

void Trader::OnDisable()
{
    NVBehaviour::OnDisable();
    if (_panel) _panel->GetGameObject()->SetActive(false);
}

void Trader::OnDestroy()
{
    engine::Scene* scene = GetScene();
    // The canvas owns the panel, so it would outlive the trader if it were not destroyed here.
    if (scene && _panel && !scene->IsQuitting()) scene->Destroy(_panel->GetGameObject());
    NVBehaviour::OnDestroy();
}

void Trader::OnDestroyNotQuitting()
{
    const Game* g = game();
    const GameObject* smoke = fxSmokePuff.Get();
    // The puff needs a parent other than the trader, which is going away; without the trash object
    // no puff is made.
    if (!smoke || !g || !g->trash) return;
    engine::Scene* scene = GetScene();
    GameObject* puff = scene->Instantiate(*smoke, GetTransform().GetPosition(), engine::Quaternion(1, 0, 0, 0),
                                          g->trash.Get());
    puff->SetActive(true);  // the template's copy is kept inactive
    scene->Destroy(puff, SmokeLifetime);
}

void Trader::Trade()
{
    if (_animator) _animator->SetTrigger("Trading");
    if (platform::GameUtilityManager* utility = nvManager()) utility->PlaySound("TradeConfirmed");
}

void Trader::Bye()
{
    if (_animator) _animator->SetTrigger("Bye");
}

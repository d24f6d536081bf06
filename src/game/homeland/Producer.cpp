/*
 * Switches a building's renderers between a locked and an unlocked look, builds the title and
 * badge that float over it, and pops pooled bubbles above it at random intervals. Init leads to
 * BuildLabel, which sets the references that SetTitle, Lock and Unlock write through. Each of
 * these references is checked before use, so a building without a label still changes its meshes.
 * The bubble routine only repeats ShowBubbles, which can also be called by itself.
 */
#include "game/homeland/Producer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldFollower.h"
#include "game/capture/MonsterNameCanvas.h"
#include "game/infra/BubblePoolObject.h"
#include "game/infra/PoolManager.h"

namespace {
constexpr float TitleSize = 50;      // canvas units of the 1248 x 2688 reference
constexpr float LockIconSize = 110;  // canvas units
constexpr float CounterSize = 56;

// Returns the text component so the caller can keep a reference to it. The box is 1.3 times the
// font size high, so a size of 50 gives 65 units, and strings wider than 520 run over the sides
// instead of wrapping.
engine::Text* AddText(engine::GameObject& parent, std::string name, float size, const engine::Vector2& position,
                      const engine::Color& outline)
{
    engine::GameObject* object = parent.CreateChild(std::move(name));
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {520, size * 1.3f};
    rect->anchoredPosition = position;
    auto* text = object->AddComponent<engine::Text>();
    text->fontSize = size;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    // A text that took raycasts would catch presses meant for what lies under the label.
    text->raycastTarget = false;
    auto* edge = object->AddComponent<engine::Outline>();
    edge->effectColor = outline;
    edge->effectDistance = {3, -3};
    return text;
}
}  // namespace

// Covers each Ref of the component, including those nested in matAdapt. A new Ref field has to be
// added here as well, or it keeps its old target.
void Producer::RemapRefs(const engine::RefRemap& remap)
{
    for (MatAdapt& adapt : matAdapt) remap(adapt.meshRenderer);
    remap(canvas);
    remap(objLock);
    remap(txtVideoCount);
    remap(txtTitle);
    remap(bubbleRect);
    remap(cam);
    remap(_label);
}

// A repeated call replaces the camera and the icon but keeps a label that is already there. If the
// label could not be built the first time, the next call tries again.
void Producer::Init(engine::Camera* camera, std::shared_ptr<engine::Sprite> icon)
{
    cam = camera;
    sprite = std::move(icon);
    if (!_label) BuildLabel();
}

void Producer::BuildLabel()
{
    const MonsterNameCanvas* labels = MonsterNameCanvas::Find(GetScene());
    engine::GameObject* root = labels ? labels->GetRoot() : nullptr;
    if (!root || !canvas) return;
    // The name carries Index, so Index has to be set before Init for the labels to be told apart.
    engine::GameObject* object = GetScene()->CreateGameObject("ProducerLabel" + std::to_string(Index), root);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->pivot = {0.5f, 0.0f};  // the label stands on its point
    rect->sizeDelta = {520, 240};
    auto* follower = object->AddComponent<engine::WorldFollower>();
    follower->target = canvas.Get();
    follower->projector = labels->GetProjector();
    // Marks the label as built for Init, and is the handle by which OnDestroyNotQuitting removes
    // the whole element.
    _label = rect;

    txtTitle = AddText(*object, "tTitle", TitleSize, {0, -70}, {0.25f, 0.16f, 0.05f, 0.9f});
    engine::GameObject* badge = object->CreateChild("objLock");
    badge->AddComponent<engine::RectTransform>()->sizeDelta = {320, LockIconSize};
    engine::GameObject* padlock = badge->CreateChild("iLock");
    auto* padlockRect = padlock->AddComponent<engine::RectTransform>();
    padlockRect->sizeDelta = {LockIconSize, LockIconSize};
    // The padlock goes 70 units to the left and the counter 70 to the right at the same height, so
    // the two stand side by side.
    padlockRect->anchoredPosition = {-70, 30};
    auto* image = padlock->AddComponent<engine::Image>();
    image->sprite = lockIcon;
    image->raycastTarget = false;
    txtVideoCount = AddText(*badge, "txtVideoCount", CounterSize, {70, 30}, {0.1f, 0.1f, 0.15f, 0.95f});
    // The badge starts hidden whatever the building's state; Lock decides whether it shows.
    badge->SetActive(false);
    objLock = badge;
}

// The title is not remembered: before the label exists the call has no effect, so it belongs after
// Init.
void Producer::SetTitle(const std::string& title)
{
    if (engine::Text* text = txtTitle.Get()) text->SetText(title);
}

// The label hangs under the label canvas and not under the building, so it would outlive the
// building if it were not destroyed here.
void Producer::OnDestroyNotQuitting()
{
    if (engine::RectTransform* label = _label.Get()) GetScene()->Destroy(label->GetGameObject());
}

void Producer::LateUpdate()
{
    engine::GameObject* label = canvas.Get();
    const engine::Camera* camera = cam.Get();
    // Copying the camera's rotation, rather than turning towards its position, keeps the point
    // parallel to the screen wherever the building stands in the view.
    if (label && camera) label->GetTransform().SetRotation(camera->GetTransform().GetRotation());
}

// --- locked and unlocked ---

void Producer::Unlock()
{
    // Mesh and material change as a pair. A renderer that is gone is skipped, and the other parts
    // still change.
    for (MatAdapt& adapt : matAdapt) {
        if (engine::MeshRenderer* renderer = adapt.meshRenderer.Get()) {
            renderer->SetMesh(adapt.unlockMesh);
            renderer->SetSharedMaterial(adapt.unlockMat);
        }
    }
    // The counter is a child of the badge, so this hides it too.
    if (engine::GameObject* badge = objLock.Get()) badge->SetActive(false);
}

// hasVideo decides only about the badge; the stone look is applied either way, and lockTips is
// written even while the badge is hidden.
void Producer::Lock(bool hasVideo, const std::string& lockTips)
{
    for (MatAdapt& adapt : matAdapt) {
        if (engine::MeshRenderer* renderer = adapt.meshRenderer.Get()) {
            // A part without a lock mesh keeps its coloured mesh but is still drawn with the
            // shared lockMat.
            renderer->SetMesh(adapt.lockMesh ? adapt.lockMesh : adapt.unlockMesh);
            renderer->SetSharedMaterial(lockMat);
        }
    }
    if (engine::GameObject* badge = objLock.Get()) badge->SetActive(hasVideo);
    if (engine::Text* counter = txtVideoCount.Get()) counter->SetText(lockTips);
}

// --- bubbles ---

void Producer::StartShowBubbles()
{
    engine::RoutineScheduler* routines = GetRoutines();
    // A loop that is already running is left alone, so repeated calls do not multiply the bubbles.
    if (!routines || routines->IsRunning(_bubbles)) return;
    _bubbles = routines->Start(*this, BubbleLoop());
}

// Ends only the loop; bubbles already out stay for the rest of their BubbleLife.
void Producer::StopShowBubbles()
{
    StopRoutine(_bubbles);
    _bubbles = {};
}

bool Producer::IsShowingBubbles() const
{
    const engine::RoutineScheduler* routines = GetRoutines();
    return routines && routines->IsRunning(_bubbles);
}

// Pops first and waits afterwards, so a bubble appears as soon as the routine runs. A bubble lives
// longer than the longest pause, so they overlap: with pauses of 0.5 seconds and a life of 3,
// about six are out together.
engine::Routine Producer::BubbleLoop()
{
    while (true) {
        ShowBubbles();
        co_await engine::WaitForSeconds(GetRandom().Range(MinBubblePause, MaxBubblePause));
    }
}

void Producer::ShowBubbles()
{
    engine::GameObject* rect = bubbleRect.Get();
    PoolManager* pools = PoolManager::Instance();
    if (!rect || !pools) return;
    engine::Random& random = GetRandom();
    // The point is relative to the centre of bubbleRect: the default size of 6 by 3 gives x from
    // -3 to 3 and y from -1.5 to 1.5.
    const engine::Vector3 point(random.Range(-bubbleSize.x / 2, bubbleSize.x / 2),
                                random.Range(-bubbleSize.y / 2, bubbleSize.y / 2), 0.0f);
    PoolObject* object =
        pools->ActivePrefab(BubblePath, true, BubbleLife, rect, point, engine::Quaternion(1, 0, 0, 0), true, false, 1);
    // The cast gives null for a missing object as well as for another pooled type, so it can stand
    // before the null check. The picture is set on each showing because a reused bubble may still
    // carry another building's icon.
    if (auto* bubble = dynamic_cast<BubblePoolObject*>(object)) bubble->SetImage(sprite);
    if (!object) return;
    engine::Transform& transform = object->GetTransform();
    // A pooled object may come back with the scale and rotation of its last use, so both are
    // reset.
    transform.SetLocalScale(engine::Vector3(1));
    transform.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
}

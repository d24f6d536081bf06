/*
 * Runs the home land scene: it sets up the buildings from their producers, lets captured monsters
 * roam, and turns touches into camera swings or taps on a building. Awake prepares everything
 * once; afterwards Update tracks the start and end of a touch, while FixedUpdate turns the camera
 * and measures the drag. The two share isDrag, downPos, axisY, offsetX and duration, from which
 * Update decides at release whether the touch was a tap. A tap goes by raycast to the building,
 * then to the producer with the same index, whose answer updates the building's lock.
 */
#include "game/homeland/HomeLandMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/time/Time.h"
#include "game/capture/Capture.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MonsterInventory.h"
#include "game/channel/SDKManager.h"
#include "game/core/Cam.h"
#include "game/core/Game.h"
#include "game/core/Player.h"
#include "game/data/ResourcesManager.h"
#include "game/homeland/HomeLand.h"
#include "game/homeland/HomeLandProducer.h"
#include "game/homeland/HomeLandRoamingBehaviour.h"
#include "game/homeland/Producer.h"
#include "game/monsters/AMonsterBehaviour.h"
#include "game/monsters/HpBar.h"
#include "game/monsters/Monster.h"

void HomeLandMap::RemapRefs(const engine::RefRemap& remap)
{
    Map::RemapRefs(remap);
    remap(virtualCamera);
    remap(camPivot);
    for (auto& producer : producers) remap(producer);
    remap(monsterNode);
    for (auto& point : bornPoint) remap(point);
}

void HomeLandMap::Awake()
{
    Map::Awake();
    if (Game* g = game()) g->map = this;
    // BornPoint is the working copy from which GetRoamPoint drops dead points; bornPoint keeps its
    // full length for SpawnMonsters.
    BornPoint = bornPoint;
    if (Player* p = player()) {
        p->Destroy();
        if (MonsterInventory* bar = p->monsterInventory.Get()) bar->Hide();
    }
    if (engine::VirtualCamera* camera = virtualCamera.Get()) {
        camera->GetGameObject()->SetActive(true);
        if (Cam* c = cam()) c->SetCam(camera);
    }
    SetCameraAngle(camOriAngleY);
    // Read before SetUpBuildings, which passes it on to locked buildings; Tap uses it later as
    // well.
    hasVideo = SDKManager::IsAdReady(SDKManager::Vi_HomeLandUnlock, false);
    SetUpBuildings();
    SpawnMonsters();
}

void HomeLandMap::SetUpBuildings()
{
    HomeLand* land = homeLand();
    const Game* g = game();
    const Cam* c = cam();
    if (!land) return;
    for (int i = 0; i < land->GetProducerCount(); ++i) {
        const HomeLandProducer* producer = land->GetHomeLandProducer(i);
        Producer* building = GetProducer(i);
        if (!producer || !building) continue;
        building->Init(c ? c->Camera.Get() : nullptr, g ? g->GetBonusData(producer->bonusType).RoundIcon : nullptr);
        building->SetTitle(producer->strTitle);
        SetUnlockState(i, producer->IsUnlock(), hasVideo, producer->UnlockTips());
        if (producer->CurCapture) building->StartShowBubbles();
    }
}

Producer* HomeLandMap::GetProducer(int index) const
{
    // The building's own Index decides, not its place in the list; with a duplicate Index the
    // first one wins.
    for (const engine::Ref<Producer>& building : producers)
        if (building && building->Index == index) return building.Get();
    return nullptr;
}

void HomeLandMap::SetCameraAngle(float degrees)
{
    _angleY = degrees;
    if (engine::GameObject* pivot = camPivot.Get()) pivot->GetTransform().SetLocalEulerAngles({0, degrees, 0});
}

// --- buildings ---

void HomeLandMap::ShowBubbles(int index)
{
    if (Producer* building = GetProducer(index)) building->StartShowBubbles();
}

void HomeLandMap::HideBubbles(int index)
{
    if (Producer* building = GetProducer(index)) building->StopShowBubbles();
}

void HomeLandMap::SetUnlockState(int index, bool state, bool hasVideoReady, const std::string& lockTips)
{
    Producer* building = GetProducer(index);
    if (!building) return;
    if (state)
        building->Unlock();
    else
        building->Lock(hasVideoReady, lockTips);
}

// --- monsters ---

engine::GameObject* HomeLandMap::GetRoamPoint()
{
    std::erase_if(BornPoint, [](const engine::Ref<engine::GameObject>& point) { return !point; });
    if (BornPoint.empty()) return nullptr;
    const int last = std::max(1, static_cast<int>(BornPoint.size()) - 1);
    engine::Scene* scene = BornPoint.front()->GetScene();
    engine::Random* random = scene ? scene->GetContext().Get<engine::Random>() : nullptr;
    const int index = random ? random->Range(0, last) : 0;
    return BornPoint[static_cast<std::size_t>(index)].Get();
}

void HomeLandMap::SpawnMonsters()
{
    CaptureManager* captures = captureManager();
    const ResourcesManager* resources = resourcesManager();
    if (!captures || !resources) return;
    std::vector<std::shared_ptr<Capture>> candidates = captures->GetMonsterCaptures();
    // With 8 captured monsters, a spawn limit of 5 and 4 points, 4 monsters are placed, one per
    // point.
    const int count = std::min({static_cast<int>(candidates.size()), spwanMonsterCount,
                                static_cast<int>(bornPoint.size())});
    engine::Scene* scene = GetScene();
    engine::Random& random = GetRandom();
    engine::GameObject* parent = monsterNode ? monsterNode.Get() : GetGameObject();
    for (int i = 0; i < count; ++i) {
        const std::size_t pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())));
        const std::shared_ptr<Capture> capture = candidates[pick];
        // Removing the drawn slot keeps a monster from appearing twice and shrinks the range of
        // the next draw.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        const Monster* species = resources->GetMonster(capture->MonsterId);
        const engine::GameObject* point = bornPoint[static_cast<std::size_t>(i)].Get();
        if (!species || !point) continue;
        engine::GameObject* object = scene->Instantiate(*species->GetGameObject(), parent);
        object->GetTransform().SetPosition(point->GetTransform().GetPosition());
        object->GetTransform().SetLocalScale(object->GetTransform().GetLocalScale() * SpawnScale);
        auto* monster = object->GetComponent<Monster>();
        if (!monster) continue;
        monster->ShowName(capture->Id);
        // Nobody fights in the valley: the name stays, the health bar beside it goes.
        if (const HpBar* bar = object->GetComponentInChildren<HpBar>(true); bar && bar->hpBar)
            if (engine::GameObject* gauge = bar->hpBar->GetParent()) gauge->SetActive(false);
        // Removed immediately, so the old behaviour is gone before the roaming one is added and no
        // two drive the same monster.
        if (AMonsterBehaviour* old = monster->aMonsterBehaviour.Get()) scene->DestroyImmediate(old);
        monster->aMonsterBehaviour = object->AddComponent<HomeLandRoamingBehaviour>();
        monster->BoostStats(false, 3, 9, 1, 100, 1);
        monster->Active();
        monster->SetLookAtSource(virtualCamera ? virtualCamera->GetGameObject() : nullptr);
    }
}

// --- camera and taps ---

const engine::Touch* HomeLandMap::FirstTouch() const
{
    const auto* input = GetScene()->GetContext().Get<engine::Input>();
    if (!input || input->GetTouchCount() == 0) return nullptr;
    const engine::Touch& touch = input->GetTouch(0);
    // Only the first touch counts, and one that began on the UI is reported as none, so pressing a
    // button does not turn the camera or tap a building.
    return touch.startedOverUI ? nullptr : &touch;
}

void HomeLandMap::Update()
{
    if (!isDrag || !IsFree) {
        // The clamp keeps a long frame from overshooting the rest angle. At speed 5, a frame of
        // 0.02 s covers 0.1 of the remaining angle: from 30 towards 10 it reaches 28.
        const float ease = std::clamp(GetTime().GetDeltaTime() * camAutoMoveSpeed, 0.0f, 1.0f);
        SetCameraAngle(std::lerp(_angleY, camOriAngleY, ease));
    }
    const engine::Touch* touch = FirstTouch();
    if (!touch) {
        // Also ends a drag whose release was not handled, for example while IsFree was false.
        isDrag = false;
        return;
    }
    if (!IsFree) return;
    if (touch->phase == engine::TouchPhase::Began) {
        isDrag = true;
        downPos = touch->position;
        // The drag is measured from the angle at touch-down, so it can start without a jump while
        // the camera is still easing back.
        axisY = _angleY;
        duration = 0;
        offsetX = 0;
    } else if (touch->phase == engine::TouchPhase::Ended && isDrag) {
        isDrag = false;
        // A slow press or a sideways drag is no tap; vertical movement is not measured.
        if (duration < TapSeconds && std::abs(offsetX) < TapPixels) Tap(touch->position);
    }
}

void HomeLandMap::FixedUpdate()
{
    if (!isDrag || !IsFree) return;
    const engine::Touch* touch = FirstTouch();
    if (!touch) return;
    const float step = GetTime().GetDeltaTime();
    offsetX = touch->position.x - downPos.x;
    // Worked out from axisY and the whole offset rather than step by step, so a still finger holds
    // the camera still. With axisY 10, an offset of 50 pixels, a step of 0.02 and speed 5, the
    // angle is 10 + 50 * 0.02 * 5 = 15, before clamping.
    SetCameraAngle(std::clamp(axisY + offsetX * step * camManualMoveSpeed, camMinAngleY, camMaxAngleY));
    duration += step;
}

void HomeLandMap::Tap(const engine::Vector2& screenPoint)
{
    const Cam* c = cam();
    const engine::Camera* camera = c ? c->Camera.Get() : nullptr;
    auto* physics = GetScene()->GetContext().Get<engine::PhysicsWorld>();
    HomeLand* land = homeLand();
    if (!camera || !physics || !land) return;
    const std::optional<engine::RaycastHit> hit =
        physics->Raycast(camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0}), TapRayLength);
    if (!hit || !hit->collider) return;
    engine::GameObject* object = hit->collider->GetGameObject();
    // The tag is looked for on the collider's own object, while the Producer may sit on a parent.
    // A hit on anything else ends the tap, even with a building behind it.
    if (object->GetTag() != ProducerTag) return;
    Producer* building = object->GetComponentInParent<Producer>();
    HomeLandProducer* producer = building ? land->GetHomeLandProducer(building->Index) : nullptr;
    if (!producer) return;
    // The callback may run after the map is gone, so it holds a Ref and tests it instead of using
    // `this`.
    engine::Ref<HomeLandMap> self = this;
    const int index = building->Index;
    producer->Select(hasVideo, [self, index](bool isUnlock, bool video, const std::string& tips) {
        if (self) self->SetUnlockState(index, isUnlock, video, tips);
    });
}

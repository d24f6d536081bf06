#include "game/evolution/EvolutionManager.h"

#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Skybox.h"
#include "engine/render/VirtualCamera.h"
#include "engine/routine/Waits.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "game/capture/Capture.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MonsterInventory.h"
#include "game/core/Cam.h"
#include "game/core/Character.h"
#include "game/core/Game.h"
#include "game/core/LevelNumController.h"
#include "game/core/Map.h"
#include "game/core/MenuHome.h"
#include "game/core/Player.h"
#include "game/core/StackedPanel.h"
#include "game/data/ResourcesManager.h"
#include "game/data/MonsterDataContent.h"
#include "game/evolution/MenuEvolution.h"
#include "game/evolution/MonsterShowValue.h"
#include "game/evolution/TutoEvolution.h"
#include "game/monsters/CaptureCube.h"
#include "game/monsters/Monster.h"
#include "game/monsters/Safari.h"
#include "game/rewards/AchivementController.h"
#include "game/rewards/MenuDrawing.h"
#include "platform/game_utility/GameUtilityManager.h"

namespace {

constexpr float FinalFormUpgradeStart = 0.5f;  // of the copy's size, before a final form grows
constexpr double TimeEpsilon = 1e-6;           // seconds

engine::TweenManager* Tweens(const engine::Component& c)
{
    return c.GetScene()->GetContext().Get<engine::TweenManager>();
}

engine::Skybox* SkyOf(engine::Camera* camera)
{
    if (!camera) return nullptr;
    engine::Skybox* sky = camera->GetComponent<engine::Skybox>();
    return sky ? sky : camera->GetGameObject()->AddComponent<engine::Skybox>();
}

// Vector3.MoveTowards: at most `maxDelta` towards `target` without passing it; a negative delta
// moves away.
engine::Vector3 MoveTowards(const engine::Vector3& current, const engine::Vector3& target, float maxDelta)
{
    const engine::Vector3 toTarget = target - current;
    const float distance = glm::length(toTarget);
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDelta;
}

}  // namespace

void EvolutionManager::Awake()
{
    AMenu::Awake();
    if (tCamera) camInitPos = tCamera->GetTransform().GetPosition();
    // The sequence plays to its end: the back key closes nothing while the stage is open.
    StackedPanel::Attach(*GetGameObject(), [] {});
}

void EvolutionManager::RemapRefs(const engine::RefRemap& remap)
{
    AMenu::RemapRefs(remap);
    remap(cameraPivot);
    remap(tCharacter);
    remap(tCamera);
    remap(fxEvolution);
    remap(fxEvolution2);
    remap(fxUpgrade1);
    remap(fxUpgrade2);
    remap(tutoEvolution);
    remap(menuEvolution);
    remap(_evolvingMonster);
    remap(_cube);
}

engine::Camera* EvolutionManager::GetStageCamera() const
{
    return tCamera ? tCamera->GetComponent<engine::Camera>() : nullptr;
}

// --- starting ---

bool EvolutionManager::CanStart(Growth growth, int idMonster, int id) const
{
    const char* kind = growth == Growth::Upgrade ? "upgrade" : growth == Growth::Evolution ? "evolution" : "ultimate";
    auto refuse = [&](const std::string& why) {
        engine::log::Error("EvolutionManager: the {} of slot {} (species {}) does not start: {}", kind, id, idMonster,
                           why);
        return false;
    };
    if (IsPlaying()) return refuse("another sequence is playing");
    const Game* owner = game();
    if (!owner || owner->state() != GameStates::Home) return refuse("the game is not at home");
    const CaptureManager* captures = captureManager();
    const std::shared_ptr<Capture> capture = captures ? captures->GetCapture(id) : nullptr;
    if (!capture || !capture->HasMonster()) return refuse("the slot holds no monster");
    if (capture->MonsterId != idMonster) return refuse("the slot holds species " + std::to_string(capture->MonsterId));
    const ResourcesManager* resources = resourcesManager();
    const Monster* species = resources ? resources->GetMonster(idMonster) : nullptr;
    if (!species) return refuse("the species has no model");
    if (growth == Growth::Evolution) {
        if (!species->evolutions.nextEvolution) return refuse("the species has no next form");
        if (!species->evolutions.nextEvolution.Get(GetScene()))
            return refuse("its next form, species " + std::to_string(species->evolutions.nextEvolution.id) +
                          ", has no model");
    }
    const Player* trainer = player();
    if (!trainer || !trainer->character) return refuse("there is no trainer to stand on the stage");
    if (!Tweens(*this) || !GetRoutines()) return refuse("no tweens or routines in this scene");
    return true;
}

Monster* EvolutionManager::CreateCopy(int idMonster, int id)
{
    const Monster* species = resourcesManager()->GetMonster(idMonster);
    engine::GameObject* object = GetScene()->Instantiate(*species->GetGameObject(), GetGameObject());
    engine::Transform& t = object->GetTransform();
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    _oriScale = t.GetLocalScale();
    Monster* copy = object->GetComponent<Monster>();
    copy->CaptureIndex = id;
    copy->SetIdle();
    _evolvingMonster = copy;
    PlaySound("Monster" + std::to_string(idMonster));
    return copy;
}

bool EvolutionManager::DisplayUpgrade(int idMonster, int id, std::function<void()> finishInvoke)
{
    if (!CanStart(Growth::Upgrade, idMonster, id)) return false;
    _finishInvoke = std::move(finishInvoke);
    _captureId = id;
    DisplayEvolutionStage(false, true);
    if (tCamera) tCamera->GetTransform().SetPosition(camInitPos);

    CaptureManager& captures = *captureManager();
    const std::shared_ptr<Capture> capture = captures.GetCapture(id);
    const int level = captures.GetLevel(id);
    Monster* copy = CreateCopy(idMonster, id);
    const bool finalForm = !copy->evolutions.nextEvolution;
    const float start = finalForm ? FinalFormUpgradeStart : (level - 1) * 0.4f + 0.8f;
    copy->GetTransform().SetLocalScale(_oriScale * start);

    engine::Ref<EvolutionManager> self = this;
    auto beam = [self] {
        if (!self) return;
        if (Player* trainer = self->player(); trainer && trainer->character) {
            if (engine::Animator* animator = trainer->character->animator.Get()) animator->SetBool("capturing", true);
            trainer->character->StartCapture();
        }
        self->StartUpgrade();
    };
    Character& character = *player()->character;
    if (const engine::GameObject* cube = character.pfCaptureCube.Get()) {
        character.ChangeItem(*cube, id, [self, beam](AThrowable* item) {
            if (!self) return;
            self->_cube = dynamic_cast<CaptureCube*>(item);
            if (CaptureCube* held = self->_cube.Get()) held->SetBottomMat(held->evolutionMat);
            self->After(UpgradeBeamDelay, beam);
        });
    } else {
        After(Character::ChangeItemDelay + UpgradeBeamDelay, beam);  // a trainer without cubes
    }

    if (menuEvolution) menuEvolution->Show(false, *resourcesManager()->GetMonster(idMonster), *capture);
    Restart(fxUpgrade1.Get());
    return true;
}

bool EvolutionManager::DisplayEvolution(int idMonster, int id, std::function<void()> finishInvoke)
{
    if (!CanStart(Growth::Evolution, idMonster, id)) return false;
    _finishInvoke = std::move(finishInvoke);
    _captureId = id;
    DisplayEvolutionStage(true, true);
    if (tCamera) tCamera->GetTransform().SetPosition(camInitPos);
    CreateCopy(idMonster, id);
    if (menuEvolution)
        menuEvolution->Show(true, *resourcesManager()->GetMonster(idMonster), *captureManager()->GetCapture(id));
    After(EvolveStartDelay, [this] { StartEvolve(); });
    return true;
}

bool EvolutionManager::DisplayUltimate(int idMonster, int id, std::function<void()> finishInvoke)
{
    if (!CanStart(Growth::Ultimate, idMonster, id)) return false;
    _finishInvoke = std::move(finishInvoke);
    _captureId = id;
    DisplayEvolutionStage(true, true);
    if (tCamera) tCamera->GetTransform().SetPosition(camInitPos);
    CreateCopy(idMonster, id);
    // The copy shows its decorations from its first frame, as its slot is ultimate: they appear
    // again only at the explosion.
    After(0, [this] {
        if (_evolvingMonster) _evolvingMonster->SetUltimateEquip(false);
        After(EvolveStartDelay, [this] { StartUltimate(); });
    });
    return true;
}

// --- the middle phases ---

void EvolutionManager::StartUpgrade()
{
    if (_cube) {
        const std::shared_ptr<engine::Material>& glow = _cube->evolutionMat;
        _cube->ChangeLaserColor(glow ? glow->color : engine::Color::White());
    }
    Monster* copy = _evolvingMonster.Get();
    if (!copy) return;
    CaptureManager* captures = captureManager();
    const int level = captures->GetLevel(_captureId);
    const engine::Vector3 target = copy->evolutions.nextEvolution ? _oriScale * (level * 0.5f + 1.0f) : _oriScale;
    engine::Ref<EvolutionManager> self = this;
    Tweens(*this)->Scale(copy->GetTransform(), target, GrowTime).OnComplete([self] {
        if (!self) return;
        if (CaptureManager* slots = self->captureManager()) {
            slots->UpgradeLevel(self->_captureId);
            // The top level of the species' table reached: the full-level achievement's step.
            const Monster* shown = self->_evolvingMonster.Get();
            const MonsterDataContent* row = shown ? MonsterShowValue::RowOf(*shown) : nullptr;
            if (row && slots->GetLevel(self->_captureId) >= row->UpTimesEnv)
                if (AchivementController* achievements = AchivementController::Instance())
                    achievements->FinishFullLevel();
        }
        if (Player* trainer = self->player()) trainer->EndCapture();
        self->PlaySound("EvolutionSuccess");
        self->Stop(self->fxUpgrade1.Get());
        if (self->menuEvolution) self->menuEvolution->PlayAnim();
        self->After(DELAY, [self] {
            if (!self) return;
            self->Restart(self->fxUpgrade2.Get());
            self->Attack(self->_evolvingMonster.Get());
            self->After(CloseDelay, [self] {
                if (!self) return;
                if (CaptureCube* cube = self->_cube.Get()) self->GetScene()->Destroy(cube->GetGameObject());
                if (Monster* shown = self->_evolvingMonster.Get()) self->GetScene()->Destroy(shown->GetGameObject());
                self->DisplayEvolutionStage(false, false);
            });
        });
    });
}

void EvolutionManager::StartEvolve()
{
    PlayModelGrowth(&Monster::Evolve);
}

void EvolutionManager::StartUltimate()
{
    PlayModelGrowth(&Monster::Ultimate);
}

void EvolutionManager::PlayModelGrowth(void (Monster::*grow)(Monster::EvolutionCallback, float))
{
    ShowEvolutionFx(true);
    Monster* copy = _evolvingMonster.Get();
    if (!copy) return;
    engine::Ref<EvolutionManager> self = this;
    const int id = _captureId;
    (copy->*grow)(
        [self, id](Monster* grown) {
            if (self) self->OnEvolved(grown, id);
        },
        Monster::Evolution::EVOLUTION_TIME);
}

void EvolutionManager::OnEvolved(Monster* evolved, int id)
{
    _evolvingMonster = evolved;
    if (CaptureManager* captures = captureManager()) captures->EvolveAddTalent(id);
    if (const Game* owner = game(); owner && owner->menuDrawing && evolved)
        owner->menuDrawing->ChangeDrawingItemInfo(evolved->monsterCustomization.name);
    ShowEvolutionFx(false);
    PlaySound("EvolutionSuccess");
    Stop(fxUpgrade1.Get());
    if (menuEvolution) menuEvolution->PlayAnim();
    After(DELAY, [this] {
        SetActive(fxEvolution2.Get(), false);
        Monster* shown = _evolvingMonster.Get();
        Attack(shown);
        if (shown) PlaySound("Monster" + std::to_string(shown->monsterId));
        After(CloseDelay, [this] {
            if (Monster* last = _evolvingMonster.Get()) GetScene()->Destroy(last->GetGameObject());
            DisplayEvolutionStage(true, false);  // which puts the sky outside back
        });
    });
}

// The copy is frozen and never active, so the fight's attack (AMonster.Attack) would do nothing:
// the stage plays the attack's animation alone.
void EvolutionManager::Attack(Monster* monster) const
{
    if (!monster) return;
    if (engine::Animator* animator = monster->GetAnimator()) animator->SetTrigger("attack");
}

// --- the stage ---

void EvolutionManager::DisplayEvolutionStage(bool isEvo, bool enable)
{
    Player* trainer = player();
    Character* character = trainer ? trainer->character.Get() : nullptr;
    if (enable) {
        if (Cam* camera = cam(); camera && camera->Camera)
            if (engine::Skybox* sky = camera->Camera->GetComponent<engine::Skybox>()) normalMat = sky->gradient;
        HideGameView(true);
        Display(isEvo);
        if (character) character->GetGameObject()->SetParent(tCharacter.Get(), false);
        if (tCharacter) tCharacter->SetActive(!isEvo);
        if (engine::Skybox* sky = SkyOf(GetStageCamera())) sky->gradient = evolveMat;
    } else {
        HideGameView(false);
        Hide();
        if (character && trainer) character->GetGameObject()->SetParent(trainer->GetGameObject(), false);
        if (engine::Skybox* sky = SkyOf(cam() ? cam()->Camera.Get() : nullptr)) sky->gradient = normalMat;
        _evolvingMonster.Reset();
        _cube.Reset();
        _captureId = -1;
        std::function<void()> finish = std::move(_finishInvoke);
        _finishInvoke = nullptr;
        if (finish) finish();
    }
    if (character) {
        character->GetTransform().SetLocalPosition({0, 0, 0});
        character->GetTransform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    }
}

void EvolutionManager::HideGameView(bool hide)
{
    Game* owner = game();
    Cam* camera = cam();
    // Shown again camera first: the map's sky goes to the scene camera as the map reappears.
    if (camera) {
        if (camera->nvCamera) camera->nvCamera->GetGameObject()->SetActive(!hide);
        if (camera->Camera) camera->Camera->SetEnabled(!hide);
    }
    if (owner && owner->map) owner->map->GetGameObject()->SetActive(!hide);
}

void EvolutionManager::Display(bool isEvo)
{
    if (Game* owner = game()) owner->HideAllMenus();
    if (Player* trainer = player(); trainer && trainer->monsterInventory) trainer->monsterInventory->Hide();
    AMenu::Display();
    StopPivot();
    if (cameraPivot) {
        cameraPivot->GetTransform().SetPosition({0, 0, 0});
        cameraPivot->GetTransform().SetRotation(engine::Quaternion(1, 0, 0, 0));
    }
    if (!isEvo) return;
    if (engine::RoutineScheduler* routines = GetRoutines()) _approach = routines->Start(*this, ApproachCamera());
    if (cameraPivot)
        _pivotTurn = Tweens(*this)
                         ->Rotate(cameraPivot->GetTransform(), {0, PivotTurns, 0}, PivotTurnTime,
                                  engine::RotateMode::WorldAxisAdd)
                         .SetEase(engine::Ease::InOutCubic);
    SetActive(fxEvolution2.Get(), true);
}

void EvolutionManager::Hide()
{
    AMenu::Hide();
    if (tutoEvolution) tutoEvolution->Hide();
    StopPivot();
    StopRoutine(_approach);
    _approach = {};
    Game* owner = game();
    if (owner && owner->menuHome) owner->menuHome->ShowSafari();
    if (!(owner && dynamic_cast<const Safari*>(owner->map.Get())))
        if (LevelNumController* label = LevelNumController::Instance()) label->Show();
    if (Player* trainer = player(); trainer && trainer->monsterInventory) trainer->monsterInventory->Display();
    if (menuEvolution) menuEvolution->Hide();
}

void EvolutionManager::StopPivot()
{
    _pivotTurn.Kill();
    if (cameraPivot)
        if (engine::TweenManager* tweens = Tweens(*this)) tweens->KillAll(*cameraPivot);
}

engine::Routine EvolutionManager::ApproachCamera()
{
    const double begin = GetTime().GetTime() + ApproachWait;
    co_await engine::WaitUntil([this, begin] { return GetTime().GetTime() + TimeEpsilon >= begin; });
    while (tCamera) {
        co_await engine::NextFrame{};
        if (!tCamera) co_return;
        const float dt = GetTime().GetDeltaTime();
        const double elapsed = GetTime().GetTime() - begin;
        const float step = elapsed <= ApproachTime + TimeEpsilon ? ApproachSpeed * dt : -RetreatSpeed * dt;
        engine::Transform& t = tCamera->GetTransform();
        t.SetPosition(MoveTowards(t.GetPosition(), ApproachPoint, step));
        if (elapsed + TimeEpsilon >= ApproachEnd) co_return;
    }
}

engine::RoutineHandle EvolutionManager::After(double seconds, std::function<void()> step)
{
    const engine::Time& time = GetTime();
    engine::RoutineScheduler* routines = GetRoutines();
    if (!routines) return {};
    return routines->Start(*this, RunAt(time.GetTime() + seconds, time.GetFrameCount(), std::move(step)));
}

engine::Routine EvolutionManager::RunAt(double at, std::uint64_t afterFrame, std::function<void()> step)
{
    co_await engine::WaitUntil([this, at, afterFrame] {
        return GetTime().GetFrameCount() > afterFrame && GetTime().GetTime() + TimeEpsilon >= at;
    });
    step();
}

// --- effects and sounds ---

void EvolutionManager::ShowEvolutionFx(bool enable)
{
    engine::ParticleSystem* glow = fxEvolution.Get();
    if (!glow) return;
    if (enable && !glow->IsEmitting()) glow->Play();
    if (!enable && glow->IsEmitting()) glow->Stop();
}

void EvolutionManager::Restart(engine::ParticleSystem* effect) const
{
    if (!effect) return;
    effect->Stop();
    effect->Play();
}

void EvolutionManager::Stop(engine::ParticleSystem* effect) const
{
    if (effect) effect->Stop();
}

void EvolutionManager::SetActive(engine::ParticleSystem* effect, bool active) const
{
    if (effect) effect->GetGameObject()->SetActive(active);
}

void EvolutionManager::PlaySound(const std::string& name) const
{
    if (platform::GameUtilityManager* nv = nvManager()) nv->PlaySound(name, 1.0f, 1.0f);
}

/*
 * Stages a battle against a trainer: Start instantiates the trainer under the current step, then
 * events drive the show. Playing starts the opening camera move, whose completion activates the
 * trainer; the trainer's onNextRound cuts through the transition camera, and onDefeat retrieves
 * the monsters and moves the camera for the closing. Losing opens the revenge menu. Start may end
 * without a trainer, so later steps check _trainer before using it.
 */
#include "game/monsters/Stadium.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/capture/MonsterInventory.h"
#include "game/capture/MonsterName.h"
#include "game/capture/MonsterNameCanvas.h"
#include "game/core/Cam.h"
#include "game/core/Character.h"
#include "game/core/Game.h"
#include "game/core/MenuGame.h"
#include "game/core/MenuLose.h"
#include "game/core/Player.h"
#include "game/core/Step.h"
#include "game/core/Steps.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/EnemyTrainer.h"
#include "game/monsters/Monster.h"
#include "platform/game_utility/GameUtilityManager.h"

namespace {
// The trainer camera frames the trainer's chest, not its feet.
constexpr engine::Vector3 TrainerLookOffset{0, 1.3f, 0};
}  // namespace

void Stadium::Awake()
{
    Map::Awake();
    // Subscribed in Awake rather than Start, so that a change to Playing before the first Start is
    // not missed.
    if (Game* g = game())
        _stateListener = g->onStateChange.AddListener(this, [this](GameStates state) { OnGameStateChanged(state); });
    // Both outrank the live camera by 10, so whichever of them is active takes the view; the
    // methods below therefore switch cameras with SetActive alone.
    for (const auto& camera : {cinematic.trainercam, cinematic.transitionCam})
        if (camera) camera->priority = Cam::LivePriority + 10;
    // The blend between rounds starts from the transition camera: it is cut to, then left.
    if (cinematic.transitionCam) cinematic.transitionCam->blendInTime = 0;
}

void Stadium::RemapRefs(const engine::RefRemap& remap)
{
    Map::RemapRefs(remap);
    remap(tTrainer);
    remap(cinematic.trainercam);
    remap(cinematic.transitionCam);
    remap(_trainer);
}

void Stadium::Start()
{
    Map::Start();
    const ResourcesManager* resources = resourcesManager();
    const EnemyTrainer* trainerTemplate = resources ? resources->GetEnemyTrainer() : nullptr;
    Step* step = steps ? steps->step() : nullptr;
    if (!trainerTemplate || !step) {
        engine::log::Error("Stadium: no trainer or no step; the stadium stays empty");
        return;
    }
    const engine::Transform& anchor = tTrainer ? tTrainer->GetTransform() : GetTransform();
    engine::GameObject* instance = GetScene()->Instantiate(*trainerTemplate->GetGameObject(), anchor.GetPosition(),
                                                           anchor.GetRotation(), step->GetGameObject());
    _trainer = instance->GetComponent<EnemyTrainer>();
    EnemyTrainer* trainer = _trainer.Get();
    trainer->onNextRound.AddListener(this, [this] { OnNextRound(); });
    trainer->onDefeat.AddListener(this, [this] { EndCinematic(); });
    if (engine::VirtualCamera* camera = cinematic.trainercam.Get()) {
        camera->lookAt = instance;
        camera->lookAtOffset = TrainerLookOffset;
    }
    const Game* g = game();
    // The search includes inactive children because the banner may still be hidden here.
    if (const MenuGame* menu = g ? g->menuGame.Get() : nullptr; menu && menu->trainerBanner)
        if (auto* text = menu->trainerBanner->GetComponentInChildren<engine::Text>(true))
            text->SetText(trainer->firstname);
    PrepareLabels(*trainer);
}

// Lays out the text of the team's name labels once, invisibly, so that the glyphs are ready before
// the labels need them. A monster named Foo whose type word is Bar adds "Bar·Foo " to the string;
// a type without an entry adds the name alone.
void Stadium::PrepareLabels(const EnemyTrainer& trainer)
{
    const MonsterNameCanvas* labels = MonsterNameCanvas::Find(GetScene());
    engine::GameObject* root = labels ? labels->GetRoot() : nullptr;
    if (!root) return;
    std::string names;
    for (const EnemyTrainer::Round& round : trainer.rounds)
        for (const auto& monster : round.monstersTeam) {
            if (!monster) continue;
            const auto type = MonsterName::MonsterTypeNames().find(monster->GetMonsterType());
            if (type != MonsterName::MonsterTypeNames().end()) names += type->second.name + "·";
            names += monster->monsterCustomization.name + " ";
        }
    engine::GameObject* glyphs = GetScene()->CreateGameObject("LabelGlyphs", root);
    glyphs->AddComponent<engine::RectTransform>()->sizeDelta = {2400, 200};
    auto* text = glyphs->AddComponent<engine::Text>();
    // Has to equal the labels' own size, since glyphs are rasterised per font size.
    text->fontSize = MonsterName::FontSize;
    text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    text->raycastTarget = false;
    text->color = engine::Color::Clear();  // laid out and rasterised, never seen
    text->SetText(names);
    GetScene()->Destroy(glyphs, LabelGlyphsLifetime);
}

void Stadium::OnDestroyNotQuitting()
{
    ShowBanner(false);
    // The camera's tween can end in a callback that captures this stadium, so it is stopped before
    // the stadium goes.
    if (auto* tweens = GetScene()->GetContext().Get<engine::TweenManager>()) {
        if (_trainer) tweens->KillAll(*_trainer->GetGameObject());
        if (cinematic.trainercam) tweens->KillAll(*cinematic.trainercam->GetGameObject());
    }
    if (Game* g = game()) g->onStateChange.RemoveListener(_stateListener);
    Map::OnDestroyNotQuitting();
}

void Stadium::OnGameStateChanged(GameStates state)
{
    if (state == GameStates::Playing) {
        StartCinematic([this] { ActivateTrainer(); });
    } else if (state == GameStates::Lose) {
        const Game* g = game();
        if (MenuLose* lose = g ? g->menuLose.Get() : nullptr) lose->DisplayMenuRevenge();
    }
}

void Stadium::StartCinematic(std::function<void()> onComplete)
{
    ShowBanner(true);
    if (platform::GameUtilityManager* utility = nvManager())
        utility->PlaySound("BattleIntro", 1.0f, 1.0f, IntroSoundInterval);
    SetInventoryShown(false);
    // The move and the trainer's animation share OpeningDelay, so they begin together; the trainer
    // becomes active only when the move ends, after OpeningDelay plus OpeningMoveTime.
    MoveTrainerCamera(OpeningCameraX, OpeningDelay, OpeningMoveTime, std::move(onComplete));
    InvokeCallback(OpeningDelay, [this] {
        if (_trainer) _trainer->StartAnimation();
    });
}

void Stadium::ActivateTrainer()
{
    if (_trainer) _trainer->Active();
    // The banner stays up for BannerTime into the fight, and the inventory comes back as it
    // leaves.
    InvokeCallback(BannerTime, [this] {
        ShowBanner(false);
        SetInventoryShown(true);
    });
}

void Stadium::EndCinematic()
{
    RetrieveAllMonsters();
    SetInventoryShown(false);
    MoveTrainerCamera(ClosingCameraX, 0.0f, ClosingMoveTime, {});
}

void Stadium::OnNextRound()
{
    TransitionCamera();
}

void Stadium::TransitionCamera()
{
    // The identity rotation turns the character back to its parent's forward for the new round.
    if (const Player* p = player(); p && p->character)
        p->character->GetTransform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    // The two cinematic cameras have equal priority, so the trainer's is switched off before the
    // transition camera comes on; it stays off until the next MoveTrainerCamera.
    if (cinematic.trainercam) cinematic.trainercam->GetGameObject()->SetActive(false);
    if (!cinematic.transitionCam) return;
    cinematic.transitionCam->GetGameObject()->SetActive(true);
    engine::Ref<engine::VirtualCamera> transition = cinematic.transitionCam;
    // Off again at once: the camera rig blends from it back to the trainer's own view.
    InvokeCallback(0.0f, [transition] {
        if (transition) transition->GetGameObject()->SetActive(false);
    });
}

void Stadium::ShowBanner(bool visible) const
{
    const Game* g = game();
    if (MenuGame* menu = g ? g->menuGame.Get() : nullptr) menu->ShowSafari(visible);
}

void Stadium::SetInventoryShown(bool shown) const
{
    const Player* p = player();
    MonsterInventory* inventory = p ? p->monsterInventory.Get() : nullptr;
    if (!inventory) return;
    if (shown)
        inventory->Display();
    else
        inventory->Hide();
}

void Stadium::MoveTrainerCamera(float x, float delay, float duration, std::function<void()> done)
{
    engine::VirtualCamera* camera = cinematic.trainercam.Get();
    // With no camera or no tween manager, done still runs, at once, so the fight starts even
    // without the opening move.
    if (!camera) {
        if (done) done();
        return;
    }
    camera->GetGameObject()->SetActive(true);
    auto* tweens = GetScene()->GetContext().Get<engine::TweenManager>();
    if (!tweens) {
        if (done) done();
        return;
    }
    engine::Transform& t = camera->GetTransform();
    // A move still in progress would compete with the new one over the same position.
    tweens->KillAll(*camera->GetGameObject());
    // Only x changes: from (4, 2, -6) with x = 1 the camera goes to (1, 2, -6).
    engine::Vector3 to = t.GetPosition();
    to.x = x;
    engine::Tween move = tweens->Move(t, to, duration).SetDelay(delay);
    if (done) move.OnComplete(std::move(done));
}

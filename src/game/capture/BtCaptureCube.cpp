/*
 * Draws one capture slot and carries out what its buttons ask. Update redraws the looks each frame
 * from the Capture record, so most handlers change the record through a manager and leave the
 * picture to the next frame. Presses depend on the game state: in play the slot's cube goes to the
 * character's hand, at home its monster can be shown, upgraded or evolved. Work that finishes in a
 * callback, such as a video, holds the button through a Ref and checks it before use.
 * EmptyCaptureCubeInvoke tells the empty-cube counter to recount.
 */
#include "game/capture/BtCaptureCube.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/capture/BEmptyCaptureCube.h"
#include "game/core/TutoManager.h"
#include "game/channel/SDKManager.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/capture/MenuMonster.h"
#include "game/capture/MonsterInventory.h"
#include "game/core/Character.h"
#include "game/core/Game.h"
#include "game/core/Map.h"
#include "game/core/MenuGame.h"
#include "game/core/MenuHome.h"
#include "game/core/Player.h"
#include "game/data/MonsterDataContent.h"
#include "game/evolution/EvolutionManager.h"
#include "game/evolution/MonsterShowValue.h"
#include "game/homeland/MenuHomeLand.h"
#include "game/monsters/CaptureCube.h"
#include "game/monsters/Monster.h"
#include "game/data/ResourcesManager.h"
#include "game/rewards/AchivementController.h"
#include "game/rewards/MenuDrawing.h"
#include "game/widgets/ScrollDragItem.h"

engine::Event<> BtCaptureCube::EmptyCaptureCubeInvoke;

namespace {

const engine::Color Grey{0.5f, 0.5f, 0.5f, 1.0f};

// A null object is skipped, so callers can pass optional parts without a check of their own; the
// overload for component references does the same.
void SetShown(engine::GameObject* object, bool shown)
{
    if (object) object->SetActive(shown);
}

template <class T>
void SetShown(const engine::Ref<T>& component, bool shown)
{
    if (component) component->GetGameObject()->SetActive(shown);
}

bool IsShown(const engine::Ref<engine::GameObject>& object)
{
    return object && object->IsActiveSelf();
}

// A menu's one-shot hook (the tutorial's): cleared before it runs.
void RunOnce(std::function<void()>& hook)
{
    if (!hook) return;
    // A hook may install its successor while it runs: clearing first keeps that successor,
    // clearing afterwards would erase it. The explicit nullptr is needed because a moved-from
    // std::function is left in an unspecified state.
    std::function<void()> run = std::move(hook);
    hook = nullptr;
    run();
}

}  // namespace

void BtCaptureCube::RemapRefs(const engine::RefRemap& remap)
{
    for (auto* button : {&bAction, &bDel, &bEnvolve, &bUpgrade, &bRepair}) remap(*button);
    for (auto* image : {&captureCubeImg, &captureCubeTop, &captureCubeTopMonster, &goldenCaptureCube,
                        &superCaptureCubeImg, &superCaptureCubeTop, &superCaptureCubeTopMonster, &superGoldenCaptureCube,
                        &iMonsterSprite, &koSprite, &hungerFill, &_iBackGround})
        remap(*image);
    for (auto* object : {&objNormalCapture, &objSuperCapture, &bannerUpgrade, &bannerEvolve, &repairBanner, &objHunger})
        remap(*object);
    remap(tName);
    remap(tEvolve);
    remap(_outline);
    remap(scrollDragItem);
}

void BtCaptureCube::Awake()
{
    NVBehaviour::Awake();
    _iBackGround = GetComponent<engine::Image>();
    if (Game* owner = game()) owner->onStateChange.AddListener(this, [this](GameStates state) { OnStateChanged(state); });
    // Wired at creation rather than at the first frame: a bar shown during a frame can be pressed
    // at the start of the next one, before its Start.
    if (bAction) bAction->onClick.AddListener(this, [this] { Action(); });
    if (bEnvolve) bEnvolve->onClick.AddListener(this, [this] { Envolve(); });
    if (bUpgrade) bUpgrade->onClick.AddListener(this, [this] { Upgrade(); });
    if (bRepair) bRepair->onClick.AddListener(this, [this] { Repair(); });
    if (bDel) bDel->onClick.AddListener(this, [this] { ConfirmDelMonster(); });
}

MonsterInventory* BtCaptureCube::Inventory() const
{
    Player* owner = player();
    return owner ? owner->monsterInventory.Get() : nullptr;
}

MenuAllCaptures* BtCaptureCube::Panel() const
{
    Game* owner = game();
    return owner ? owner->menuAllCaptures.Get() : nullptr;
}

EvolutionManager* BtCaptureCube::Stage() const
{
    const Game* owner = game();
    return owner ? owner->evolutionManager.Get() : nullptr;
}

const Monster* BtCaptureCube::GetSpecies() const
{
    // Three cases: -1 is an ordinary empty slot and gives null quietly, a lower id is bad data and
    // gives null with an error, and 0 or more is looked up in the resources. RefreshLooks asks
    // every frame, so _loggedBadId keeps the same bad id from being logged again each time.
    if (!capture || capture->MonsterId == -1) return nullptr;
    if (capture->MonsterId < 0) {
        if (_loggedBadId != capture->MonsterId) {
            engine::log::Error("slot {}: species id {} names no species; shown as empty", capture->Id, capture->MonsterId);
            _loggedBadId = capture->MonsterId;
        }
        return nullptr;
    }
    const ResourcesManager* resources = resourcesManager();
    return resources ? resources->GetMonster(capture->MonsterId) : nullptr;
}

bool BtCaptureCube::IsRepairShown() const
{
    return bRepair && bRepair->GetGameObject()->IsActiveSelf();
}

// --- per-level state ---

void BtCaptureCube::Reset(std::shared_ptr<Capture> shown)
{
    // The record goes in first because the Reset without arguments decides about the repair button
    // from its Life.
    capture = std::move(shown);
    // RefreshLooks later sets the name's text but not its visibility, so it does not bring a name
    // hidden here back.
    if (!isStatic) SetShown(tName, false);
    Reset();
}

void BtCaptureCube::Reset()
{
    if (capture) {
        if (bAction) bAction->interactable = true;
        SetShown(bRepair, false);
        // The repair button was just hidden, so it ends up visible exactly when Life is 0 or less.
        if (capture->Life <= 0) ShowRepair();
    }
    isMonsterKo = false;
    HasInitHp = false;
}

void BtCaptureCube::ShowRepair()
{
    // A broken cube shows its repair button even when no video is ready; it is then not
    // interactable and lacks the banner.
    const bool ready = SDKManager::IsAdReady(SDKManager::Vi_RepairCapture, false);
    SetShown(bRepair, true);
    SetShown(repairBanner.Get(), ready);
    if (bRepair) bRepair->interactable = ready;
}

void BtCaptureCube::CheckRepair()
{
    // With life left there is nothing to announce. At 0 the cube is broken and leaves the count of
    // empty, unbroken cubes, hence the event after the button is shown.
    if (!capture || capture->Life > 0) return;
    ShowRepair();
    EmptyCaptureCubeInvoke.Invoke();
}

void BtCaptureCube::SetOutline(bool enable)
{
    if (_outline) _outline->SetEnabled(enable);
}

// --- looks ---

void BtCaptureCube::Update()
{
    // RefreshLooks and ShowHunger read capture without a check; this test is their precondition.
    if (capture) RefreshLooks();
}

void BtCaptureCube::RefreshLooks()
{
    const Game* owner = game();
    const Player* trainer = player();
    const bool home = owner && owner->state() == GameStates::Home;
    // A missing player reads as None, which counts as a free hand below.
    const Player::States playerState = trainer ? trainer->state : Player::States::None;
    const bool handFree = playerState == Player::States::None || playerState == Player::States::Throw ||
                          playerState == Player::States::Capture;
    // This is also the press rule, since Action returns when bAction is not interactable. At home
    // the state of the hand does not matter, but a knocked-out or working monster blocks the slot
    // in both places.
    EnableBAction((home || handFree) && !isMonsterKo && capture->WorkingType == WorkingType::None);

    SetShown(bDel, home && capture->HasMonster() && !TutoManager::Running());
    CheckUpgradeOrEnvolve();
    CheckIsSuper();
    SetShown(koSprite, isMonsterKo);
    // The name is empty unless the monster is in its cube; set once per frame, so that an unchanged
    // name is not laid out again.
    std::string name;

    const Monster* species = GetSpecies();
    const Map* map = owner ? owner->map.Get() : nullptr;
    if (species && map) {
        const auto& looks = species->monsterCustomization;
        // A monster out on the map is shown by its own picture. One still in its cube is shown as
        // a cube, golden when the species evolved from another, with a coloured lid, a small
        // picture and the name.
        if (map->IsMonsterOnMap(capture)) {
            if (iMonsterSprite) iMonsterSprite->sprite = looks.spriteMonster;
            DisplayIcon(iMonsterSprite.Get());
        } else {
            DisplayIcon(species->evolutions.previousEvolution ? goldenCaptureCube.Get() : captureCubeImg.Get());
            // Both the normal and the super parts are painted, so this code need not know the
            // kind; CheckIsSuper decides which of the two groups is active.
            for (engine::Image* lid : {captureCubeTop.Get(), superCaptureCubeTop.Get()})
                if (lid) lid->color = looks.uiColor;
            for (engine::Image* picture : {captureCubeTopMonster.Get(), superCaptureCubeTopMonster.Get()})
                if (picture) picture->sprite = looks.spriteMonster;
            name = species->Name(capture->Id);
        }
    } else {
        DisplayIcon(captureCubeImg.Get());
        // Must follow DisplayIcon, which turns the lids on for every picture but the monster's. In
        // the other order an empty slot would keep a lid.
        SetLidsVisible(false);
    }
    if (tName) tName->SetText(name);
    ShowHunger();
}

void BtCaptureCube::ShowHunger()
{
    SetShown(objHunger.Get(), capture->HasMonster());
    if (!capture->HasMonster()) return;
    // Read without storing: an unset hunger is a full one.
    const int hunger = capture->Hunger == Capture::UnsetHunger ? Capture::DefaultHungerValue : capture->Hunger;
    // The pip is touched only when the hunger differs from the last one shown, although this runs
    // every frame.
    if (hunger == _shownHunger) return;
    _shownHunger = hunger;
    engine::Image* fill = hungerFill.Get();
    if (!fill) return;
    // Hunger 4 and up takes the fed colour, 2 and 3 the low one, 1 and below the starving one. The
    // fill is the clamped hunger over HungerPipCount, so a negative value gives an empty pip and
    // one above the count a full pip. Without the cast the integer division would give 0 for every
    // value below the count.
    fill->color = hunger >= 4 ? HungerPipFed : hunger >= 2 ? HungerPipLow : HungerPipStarving;
    fill->fillAmount = static_cast<float>(std::clamp(hunger, 0, HungerPipCount)) / HungerPipCount;
}

void BtCaptureCube::CheckUpgradeOrEnvolve()
{
    // Both banners go off first, so each early return leaves none, and the code below turns on one
    // at most.
    SetShown(bannerEvolve.Get(), false);
    SetShown(bannerUpgrade.Get(), false);
    if (TutoManager::Running()) return;
    const Game* owner = game();
    if (!owner || owner->state() != GameStates::Home || !capture || !capture->HasMonster()) return;
    if (!SDKManager::IsAdReady(SDKManager::Vi_Evolute, false)) return;
    const Monster* species = GetSpecies();
    const MonsterDataContent* row = species ? MonsterShowValue::RowOf(*species) : nullptr;
    if (!row) return;

    const int level = CaptureManager::GetLevel(*capture);
    const bool finalForm = !species->evolutions.nextEvolution;
    // The threshold depends on whether a next form exists. Take UpTimesNotEnv 5 and UpTimesEnv 10:
    // a species with a next form gets the upgrade banner at level 4 and the evolve banner at 5. A
    // final form still gets the upgrade banner at level 7, and at 10 the evolve banner with its
    // progress count, or no banner once it is Ultimate.
    if (finalForm && level >= row->UpTimesEnv) {
        if (capture->Ultimate) return;
        SetShown(bannerEvolve.Get(), true);
        if (tEvolve) tEvolve->SetText(fmt::format("进化{}/{}", capture->UltimateRequiredTimes, UltimateRequiredTimes));
        return;
    }
    if (!finalForm && level >= row->UpTimesNotEnv) {
        SetShown(bannerEvolve.Get(), true);
        if (tEvolve) tEvolve->SetText("进化");
        return;
    }
    SetShown(bannerUpgrade.Get(), true);
}

void BtCaptureCube::CheckIsSuper()
{
    // Type 1 is the super kind; any other type, or no capture, shows the normal group.
    const bool isSuper = capture && capture->Type == 1;
    SetShown(objSuperCapture.Get(), isSuper);
    SetShown(objNormalCapture.Get(), !isSuper);
}

void BtCaptureCube::EnableBAction(bool enable)
{
    if (bAction) bAction->interactable = enable;
    const engine::Color tint = enable ? engine::Color::White() : Grey;
    // The lids are left out of the tint because RefreshLooks gives them the species' colour.
    for (engine::Image* image : {_iBackGround.Get(), captureCubeImg.Get(), superCaptureCubeImg.Get()})
        if (image) image->color = tint;
}

void BtCaptureCube::SetLidsVisible(bool visible)
{
    SetShown(captureCubeTop, visible);
    SetShown(superCaptureCubeTop, visible);
}

void BtCaptureCube::DisplayIcon(engine::Image* img)
{
    // Callers name the normal image even for a super cube; each super image follows the comparison
    // made for its normal twin.
    SetShown(captureCubeImg, img == captureCubeImg.Get());
    SetShown(goldenCaptureCube, img == goldenCaptureCube.Get());
    SetShown(iMonsterSprite, img == iMonsterSprite.Get());
    SetShown(superCaptureCubeImg, img == captureCubeImg.Get());
    SetShown(superGoldenCaptureCube, img == goldenCaptureCube.Get());
    SetLidsVisible(img != iMonsterSprite.Get());
}

// --- picking the slot in a level ---

void BtCaptureCube::MonsterAction()
{
    MonsterInventory* inventory = Inventory();
    if (!capture) return;
    // A static slot only passes its capture to the inventory. The rest of the method, which sets
    // the current capture and brings a cube to hand, is for the other slots.
    if (isStatic) {
        if (inventory) inventory->MonsterAction(capture, true);
        return;
    }
    if (inventory) inventory->MonsterAction(capture, false);
    CaptureManager* captures = captureManager();
    if (captures) captures->CurCapture = capture;

    const bool isSuper = capture->Type == 1;
    if (!capture->HasMonster()) {
        // Written before the event, because the listeners refresh from IsSuper and not from the
        // value sent.
        BEmptyCaptureCube::IsSuper = isSuper;
        BEmptyCaptureCube::SelectHandler.Invoke(true, isSuper);
    } else {
        // No kind is given here, so the empty-cube button loses its outline but keeps the kind it
        // was showing.
        BEmptyCaptureCube::SelectHandler.Invoke(false, std::nullopt);
    }

    Player* trainer = player();
    Character* character = trainer ? trainer->character.Get() : nullptr;
    if (!character) {
        engine::log::Error("slot {} picked without a character to hold its cube", capture->Id);
        return;
    }
    const engine::GameObject* cubeTemplate =
        isSuper ? character->pfSuperCaptureCube.Get() : character->pfCaptureCube.Get();
    if (!cubeTemplate) {
        engine::log::Error("the character has no {} cube template", isSuper ? "super" : "normal");
        return;
    }

    // The callbacks below use the id and record of the moment of the press, since this button may
    // show another capture, or be gone, by the time the item is in hand.
    const int id = capture->Id;
    const std::shared_ptr<Capture> slot = capture;
    engine::Ref<BtCaptureCube> self = this;
    Game* owner = game();
    Map* map = owner ? owner->map.Get() : nullptr;
    // The same cube template serves two purposes: with the monster out on the map the cube is set
    // to retrieve it, otherwise it is loaded with the species to spawn.
    if (map && map->IsMonsterOnMap(capture)) {
        engine::Ref<Map> mapRef = map;
        character->ChangeItem(*cubeTemplate, id, [self, mapRef, slot, id](AThrowable* item) {
            auto* cube = dynamic_cast<CaptureCube*>(item);
            if (!self || !cube) return;
            // Checked again when the cube arrives, by looking for the slot among the map's
            // captures. A vanished map counts as not out, because the left side of the && fails
            // first.
            const bool stillOut = mapRef && std::find(mapRef->myCaptures.begin(), mapRef->myCaptures.end(), slot) !=
                                                mapRef->myCaptures.end();
            CaptureManager* captures = self->captureManager();
            Monster* released = stillOut && captures ? captures->GetInitialMonster(id) : nullptr;
            if (!released) {
                // The ally left the map (or died) while the cube came to hand.
                cube->GetScene()->Destroy(cube->GetGameObject());
                // With its cube destroyed this pick is void, so the slot bar is asked to select
                // another button.
                if (MonsterInventory* inventory = self->Inventory()) inventory->SelectFirstButtonAvailable();
                return;
            }
            cube->RetrieveMonster(released, id);
        });
        return;
    }

    isMonsterKo = false;
    // Null for an empty slot: the cube is then given a null species along with the slot's id.
    const Monster* species = GetSpecies();
    engine::Ref<const Monster> speciesRef = species;
    // This callback does not need the button, so it holds only the species and the id and works
    // even if the button is gone.
    character->ChangeItem(*cubeTemplate, id, [speciesRef, id](AThrowable* item) {
        if (auto* cube = dynamic_cast<CaptureCube*>(item)) cube->SetMonsterToSpawn(speciesRef.Get(), id);
    });
}

// --- click handlers ---

void BtCaptureCube::Action()
{
    if (!capture || !bAction || !bAction->interactable) return;
    const Game* owner = game();
    if (!owner) return;
    if (owner->state() == GameStates::Playing) {
        MonsterAction();
        // The hook runs after the press whether or not MonsterAction got as far as handing over a
        // cube.
        if (MenuGame* menu = owner->menuGame.Get()) RunOnce(menu->clickInvoke);
        return;
    }
    if (owner->state() != GameStates::Home || !capture->HasMonster()) return;
    // A panel button tells a tap from the end of a drag through its drag handle.
    if (!isStatic && scrollDragItem && !scrollDragItem->IsClick) return;
    const Monster* species = GetSpecies();
    if (species && owner->menuMonster) owner->menuMonster->Display(*species, *this);
    if (MenuHome* menu = owner->menuHome.Get()) RunOnce(menu->tutoInvoke);
}

void BtCaptureCube::ConfirmDelMonster()
{
    if (!capture) return;
    const int total = CaptureManager::MaxCaptureLife(*capture);
    engine::Ref<BtCaptureCube> self = this;
    auto confirm = [self] {
        // The question may be answered after the button is destroyed or has lost its capture, so
        // both are checked here.
        if (!self || !self->capture) return;
        if (CaptureManager* captures = self->captureManager()) captures->CounsumeCaptureLife(self->capture->Id);
        self->DelMonster();
        // Comes last because it reads Life, which has to include the life just consumed.
        self->CheckRepair();
    };
    // The first number is the lives already used: with a total of 3 and Life at 2 the tip receives
    // 1 and 3. Without a slot bar nothing is let go, as there is nowhere to ask.
    if (MonsterInventory* inventory = Inventory())
        inventory->ShowFreeCaptiveTips(total - capture->Life, total, std::move(confirm));
    else
        engine::log::Error("slot {}: no slot bar to confirm the let-go", capture->Id);
}

void BtCaptureCube::DelMonster()
{
    if (!capture) return;
    SetShown(bDel, false);
    SetShown(bannerEvolve.Get(), false);
    const Monster* species = GetSpecies();
    // Copied before FreeMonster, because the species is found through the capture's MonsterId,
    // which no longer serves once the monster is let go. An unknown species leaves the name empty
    // and the drawing menu is not told.
    const std::string name = species ? species->monsterCustomization.name : std::string();
    if (CaptureManager* captures = captureManager()) captures->FreeMonster(capture->Id);
    if (const Game* owner = game(); owner && owner->menuDrawing && !name.empty()) owner->menuDrawing->ChangeDrawingItemInfo(name);
    if (Game* g = game(); g && g->menuHomeLand) g->menuHomeLand->ChangeCaptureMonster(capture, true);
    EmptyCaptureCubeInvoke.Invoke();
}

void BtCaptureCube::Repair()
{
    if (!capture) return;
    engine::Ref<BtCaptureCube> self = this;
    SDKManager::ShowVideo(SDKManager::Vi_RepairCapture, [self] {
        if (!self || !self->capture) return;
        // Life is restored before Reset, which would otherwise find it at 0 and show the repair
        // button again.
        if (CaptureManager* captures = self->captureManager()) captures->ResetCaptureLife(self->capture->Id);
        self->Reset();
        EmptyCaptureCubeInvoke.Invoke();
    });
}

void BtCaptureCube::Upgrade()
{
    const Game* owner = game();
    if (!capture || !owner || owner->state() != GameStates::Home || !capture->HasMonster()) return;
    engine::Ref<BtCaptureCube> self = this;
    SDKManager::ShowVideo(SDKManager::Vi_Evolute, [self] {
        if (!self || !self->capture) return;
        const int id = self->capture->Id;
        // The Ref is tested once more, since a growth stage may call this well after the video's
        // callback has returned.
        auto onFinish = [self] {
            if (self) self->CheckUpgradeOrEnvolve();
        };
        // With a stage present the upgrade is handed over to it, together with the callback that
        // brings the banners up to date.
        if (EvolutionManager* stage = self->Stage()) {
            stage->DisplayUpgrade(self->capture->MonsterId, id, onFinish);
            return;
        }
        // No growth stage in this scene: the upgrade applies at once, the top level reported.
        if (CaptureManager* captures = self->captureManager()) {
            captures->UpgradeLevel(id);
            const Monster* species = self->GetSpecies();
            const MonsterDataContent* row = species ? MonsterShowValue::RowOf(*species) : nullptr;
            // The level is read after UpgradeLevel, so an upgrade that just reaches UpTimesEnv is
            // reported.
            if (row && captures->GetLevel(id) >= row->UpTimesEnv)
                if (AchivementController* achievements = AchivementController::Instance()) achievements->FinishFullLevel();
        }
        onFinish();
    });
}

void BtCaptureCube::Envolve()
{
    const Game* owner = game();
    if (!capture || !owner || owner->state() != GameStates::Home || !capture->HasMonster()) return;
    // The banner serves as the permission: CheckUpgradeOrEnvolve turns it on only when the level
    // suffices and a video is ready, so those tests are not repeated here.
    if (!IsShown(bannerEvolve)) return;
    const Monster* species = GetSpecies();
    if (!species) return;
    engine::Ref<BtCaptureCube> self = this;
    auto onFinish = [self] {
        if (self) self->CheckUpgradeOrEnvolve();
    };
    if (species->evolutions.nextEvolution) {
        // A species with a next form changes into it through the growth stage. Unlike Upgrade
        // there is no direct way round: without a stage an error is logged and the monster stays
        // as it is.
        SDKManager::ShowVideo(SDKManager::Vi_Evolute, [self, onFinish] {
            if (!self || !self->capture) return;
            if (EvolutionManager* stage = self->Stage())
                stage->DisplayEvolution(self->capture->MonsterId, self->capture->Id, onFinish);
            else
                engine::log::Error("slot {}: no growth stage in this scene", self->capture->Id);
        });
        return;
    }
    if (capture->Ultimate) return;
    SDKManager::ShowVideo(SDKManager::Vi_Evolute, [self, onFinish] {
        if (!self || !self->capture) return;
        CaptureManager* captures = self->captureManager();
        if (!captures) return;
        // A final form gets here once per video, and the manager keeps the count. Until it reports
        // the required number as reached, the callback ends without showing a stage.
        const auto [reached, times] = captures->Ultimate(self->capture, UltimateRequiredTimes);
        (void)times;  // the banner shows the new count from the next frame
        if (!reached) return;
        if (EvolutionManager* stage = self->Stage())
            stage->DisplayUltimate(self->capture->MonsterId, self->capture->Id, onFinish);
        else
            onFinish();
    });
}

void BtCaptureCube::OnStateChanged(GameStates state)
{
    if (state != GameStates::Playing) return;
    // A safari map keeps the let-go button; no safari map exists in this build yet.
    SetShown(bDel, false);
    SetShown(bannerEvolve.Get(), false);
    if (Player* trainer = player()) {
        // RefreshLooks counts only None, Throw and Capture as a free hand, so a player left in one
        // of these two states when play begins would keep the slots disabled.
        if (trainer->state == Player::States::ThrowItem || trainer->state == Player::States::ChangingItem)
            trainer->state = Player::States::None;
    }
}

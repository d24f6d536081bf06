/*
 * Keeps a panel of capture-slot buttons in step with CaptureManager's slots and passes events of a
 * level on to them. AddCaptureButton fills two lists: captureTeam, whose order Sort takes from the
 * buttons, and captureCubes, which keeps creation order and serves the lookups by id or pointer.
 * The per-level methods find the slot's button through those lookups and tolerate a slot without
 * one; several also pass the event to the player's MonsterInventory. Display and Hide share the
 * _opening tween, which must be stopped before the height is set by hand.
 */
#include "game/capture/MenuAllCaptures.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/capture/BtCaptureCube.h"
#include "game/capture/BtUnlockSlot.h"
#include "game/rewards/AchivementController.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/FreeCaptiveTips.h"
#include "game/capture/MonsterInventory.h"
#include "game/core/Game.h"
#include "game/core/Player.h"
#include "game/homeland/MenuHomeLand.h"
#include "game/monsters/Monster.h"
#include "game/data/ResourcesManager.h"
#include "game/widgets/ScrollDragItem.h"

engine::Event<const std::shared_ptr<Capture>&, int> MenuAllCaptures::GetMonserHandler;

namespace {

MonsterInventory* InventoryOf(const NVBehaviour& component)
{
    Player* trainer = component.player();
    return trainer ? trainer->monsterInventory.Get() : nullptr;
}

}  // namespace

void MenuAllCaptures::RemapRefs(const engine::RefRemap& remap)
{
    remap(imgMenu);
    remap(winRect);
    remap(dynamicRect);
    remap(btnShrink);
    remap(tButtons);
    remap(pfBtCapture);
    remap(freeCaptiveTips);
    remap(selectCaptureCube);
}

void MenuAllCaptures::Awake()
{
    AMenu::Awake();
    if (btnShrink) btnShrink->onClick.AddListener(this, [this] { Shrink(); });
    InitPanel();
    BtUnlockSlot::AddEmptyCaptureHandler.AddListener(this,
                                                     [this](const std::shared_ptr<Capture>& capture) { AddCaptureButton(capture); });
    Hide();
}

void MenuAllCaptures::InitPanel()
{
    // The old buttons go at once rather than at a later moment, so that the new ones do not share
    // tButtons with them and Sort does not number both.
    for (const CaptureButton& entry : captureCubes)
        if (entry.button) GetScene()->DestroyImmediate(entry.button->GetGameObject());
    captureTeam.clear();
    captureCubes.clear();
    if (const CaptureManager* captures = captureManager())
        for (const std::shared_ptr<Capture>& capture : captures->GetAllCaptures()) AddCaptureButton(capture);
}

void MenuAllCaptures::AddCaptureButton(const std::shared_ptr<Capture>& capture)
{
    if (!capture) return;
    if (!pfBtCapture || !tButtons) {
        engine::log::Error("MenuAllCaptures: no button template or container; slot {} has no button", capture->Id);
        return;
    }
    engine::GameObject* object = GetScene()->Instantiate(*pfBtCapture, tButtons.Get());
    object->SetName("BtCaptureCube" + std::to_string(capture->Id));
    // Child order is the panel's order and the one Sort numbers, so a new slot goes behind the
    // existing ones.
    object->SetAsLastSibling();
    object->SetActive(true);
    BtCaptureCube* button = object->GetComponent<BtCaptureCube>();
    if (!button) {
        engine::log::Error("MenuAllCaptures: the button template carries no BtCaptureCube");
        GetScene()->DestroyImmediate(object);
        return;
    }
    button->isStatic = false;
    button->Reset(capture);
    // Recorded only once the component is known to exist, and before the bar is refreshed, as
    // GetHeadCaptures reads captureTeam.
    captureTeam.push_back(capture);
    captureCubes.push_back({capture, button});
    if (MonsterInventory* inventory = InventoryOf(*this)) inventory->CheckHeadCaptures();
    if (Game* g = game(); g && g->menuHomeLand) g->menuHomeLand->AddWorkItem(capture);
}

// --- showing ---

void MenuAllCaptures::Display()
{
    AMenu::Display();
    QvCanvas::HideMiniVideo();
    if (imgMenu) imgMenu->raycastTarget = false;
    engine::TweenManager* tweens = GetScene()->GetContext().Get<engine::TweenManager>();
    if (dynamicRect && winRect && tweens) {
        // Opening again during the animation carries on from the height reached: stopped at 600 of
        // 1600, the new tween runs from 600 to 1600. After Hide the start is 0.
        _opening.Kill();
        // The callbacks hold Refs and test them, since the tween can still be running when the
        // rectangle or the backdrop is destroyed.
        engine::Ref<engine::RectTransform> rect = dynamicRect;
        engine::Ref<engine::Image> backdrop = imgMenu;
        const float from = dynamicRect->sizeDelta.y;
        const float to = winRect->sizeDelta.y;
        dynamicRect->sizeDelta = {0, from};
        _opening = tweens->FloatTo(dynamicRect.Get(), from, to, OpenDuration, [rect](float height) {
                             if (rect) rect->sizeDelta = {0, height};
                         }).OnComplete([backdrop] {
            if (backdrop) backdrop->raycastTarget = true;
            ScrollDragItem::ManualInit();
        });
    } else {
        if (dynamicRect && winRect) dynamicRect->sizeDelta = {0, winRect->sizeDelta.y};
        if (imgMenu) imgMenu->raycastTarget = true;
        ScrollDragItem::ManualInit();
    }
    SDKManager::ShowInterstitial(SDKManager::Int_ShrinkCaptures, true, false);
}

void MenuAllCaptures::Hide()
{
    // A tween still running would go on writing heights after the reset to 0 below.
    _opening.Kill();
    AMenu::Hide();
    if (dynamicRect) dynamicRect->sizeDelta = {0, 0};
}

void MenuAllCaptures::Shrink()
{
    if (ScrollDragItem::IsDirty) SDKManager::ShowInterstitial(SDKManager::Int_ShrinkCaptures, false, false);
    if (MonsterInventory* inventory = InventoryOf(*this)) inventory->CheckHeadCaptures();
    Hide();
    // In other game states the entry stays hidden, as Display left it.
    const Game* owner = game();
    if (owner && owner->state() == GameStates::Home) QvCanvas::ShowMiniVideo();
}

// --- buttons ---

BtCaptureCube* MenuAllCaptures::GetBtCaptureCube(int id) const
{
    for (const CaptureButton& entry : captureCubes)
        if (entry.capture->Id == id) return entry.button.Get();
    return nullptr;
}

BtCaptureCube* MenuAllCaptures::GetBtCaptureCube(const std::shared_ptr<Capture>& capture) const
{
    // Compares the objects, not their ids; null matches no entry, so callers may pass it.
    for (const CaptureButton& entry : captureCubes)
        if (entry.capture == capture) return entry.button.Get();
    return nullptr;
}

void MenuAllCaptures::DelMonster(const std::shared_ptr<Capture>& capture)
{
    if (BtCaptureCube* button = GetBtCaptureCube(capture)) button->Reset();
}

void MenuAllCaptures::MonsterAction(const std::shared_ptr<Capture>& capture, bool excute)
{
    // A slot without a button gives a null target: all outlines are then cleared and the selection
    // becomes empty. The pick runs before the outlines are set, so they end up right whatever it
    // does to them.
    BtCaptureCube* target = GetBtCaptureCube(capture);
    if (excute && target) target->MonsterAction();
    for (const CaptureButton& entry : captureCubes)
        if (entry.button && entry.button.Get() != target) entry.button->SetOutline(false);
    if (target) target->SetOutline(true);
    selectCaptureCube = target;
}

void MenuAllCaptures::ClearAction()
{
    // Clearing one button is enough, as MonsterAction leaves no other outlined.
    if (selectCaptureCube) selectCaptureCube->SetOutline(false);
    selectCaptureCube.Reset();
}

std::vector<std::shared_ptr<Capture>> MenuAllCaptures::GetHeadCaptures(int count) const
{
    // A negative count is raised to 0 before the cast, which would otherwise make it huge. With 3
    // slots a count of 5 gives 3 and a count of -1 gives an empty list.
    const std::size_t n = std::min(captureTeam.size(), static_cast<std::size_t>(std::max(count, 0)));
    return {captureTeam.begin(), captureTeam.begin() + static_cast<std::ptrdiff_t>(n)};
}

void MenuAllCaptures::Sort()
{
    // Buttons standing for slots 4, 1, 7 from first to last child give those slots Sort 1, 2, 3. A
    // child without a button component or a slot uses up no number.
    int sort = 1;
    if (tButtons) {
        for (const auto& child : tButtons->GetChildren())
            if (BtCaptureCube* button = child->GetComponent<BtCaptureCube>(); button && button->capture)
                button->capture->SetSort(sort++);
    }
    CaptureManager* captures = captureManager();
    if (!captures) return;
    captures->Sort();
    // Reloaded so that GetHeadCaptures follows the new order; captureCubes needs no change, as its
    // lookups do not depend on order.
    captureTeam = captures->GetAllCaptures();
}

void MenuAllCaptures::ChangeMonster(int id, Monster* monster)
{
    if (!monster) return;
    auto it = std::find_if(captureTeam.begin(), captureTeam.end(),
                           [id](const std::shared_ptr<Capture>& capture) { return capture->Id == id; });
    if (it == captureTeam.end()) {
        engine::log::Error("MenuAllCaptures::ChangeMonster: no slot {}", id);
        return;
    }
    // Copied out of the list, so the slot stays usable if one of the calls below replaces
    // captureTeam and with it the iterator's target.
    const std::shared_ptr<Capture> capture = *it;
    if (BtCaptureCube* button = GetBtCaptureCube(capture); button && button->iMonsterSprite)
        button->iMonsterSprite->sprite = monster->monsterCustomization.spriteMonster;
    // The slot gets its new species before the home land and the achievements are told, since they
    // may read it from there.
    if (CaptureManager* captures = captureManager()) captures->ExchangeMonster(id, monster, false, false);
    if (Game* g = game(); g && g->menuHomeLand) g->menuHomeLand->ChangeCaptureMonster(capture, false);
    if (AchivementController* achievements = AchivementController::Instance()) {
        achievements->FinishDifMonsters();
        achievements->FinishFirstMonster(monster->monsterCustomization.name);
    }
}

// --- per-level bookkeeping ---

void MenuAllCaptures::KoMonster(const std::shared_ptr<Capture>& capture)
{
    if (!capture) return;
    if (CaptureManager* captures = captureManager()) captures->ConsumeMonsterFavor(capture->Id);
    if (BtCaptureCube* button = GetBtCaptureCube(capture)) button->IsBeKO();
    if (MonsterInventory* inventory = InventoryOf(*this)) inventory->KoMonster(capture);
}

void MenuAllCaptures::InitHp(const std::shared_ptr<Capture>& capture, float hp)
{
    BtCaptureCube* button = GetBtCaptureCube(capture);
    // HasInitHp lets only the first release count: set to 120 and hit for 50, the monster comes
    // back with 70, since the second call with 120 returns here.
    if (!button || button->HasInitHp) return;
    button->HasInitHp = true;
    button->CurMonsterHp = hp;
}

void MenuAllCaptures::TakeDamage(const std::shared_ptr<Capture>& capture, float damage)
{
    if (!capture) return;
    if (BtCaptureCube* button = GetBtCaptureCube(capture)) button->CurMonsterHp -= damage;
}

void MenuAllCaptures::ResetCube(const std::shared_ptr<Capture>& capture)
{
    if (BtCaptureCube* button = GetBtCaptureCube(capture)) button->Reset();
    // Runs for a null or unknown slot too, as the lookup above just finds no button.
    if (MonsterInventory* inventory = InventoryOf(*this)) inventory->ResetAllBtnCube();
}

void MenuAllCaptures::CheckRepair(const std::shared_ptr<Capture>& capture)
{
    if (BtCaptureCube* button = GetBtCaptureCube(capture)) button->CheckRepair();
    if (MonsterInventory* inventory = InventoryOf(*this)) {
        inventory->CheckRepair(capture);
        inventory->SelectFirstButtonAvailable();
    }
}

// --- collection queries ---

bool MenuAllCaptures::HasMonster(const std::string& name) const
{
    const ResourcesManager* resources = resourcesManager();
    if (!resources) return false;
    return std::any_of(captureTeam.begin(), captureTeam.end(), [&](const std::shared_ptr<Capture>& capture) {
        if (!capture->HasMonster()) return false;
        // Compares the species' name from the resources, so a slot whose species cannot be
        // resolved never matches.
        const Monster* species = resources->GetMonster(capture->MonsterId);
        return species && species->monsterCustomization.name == name;
    });
}

std::vector<std::shared_ptr<Capture>> MenuAllCaptures::GetFavorZeroCaptures() const
{
    std::vector<std::shared_ptr<Capture>> result;
    const CaptureManager* captures = captureManager();
    const ResourcesManager* resources = resourcesManager();
    if (!captures || !resources) return result;
    // MonsterLife is the favor. Slots whose species the resources do not know are left out, so
    // callers can resolve each result.
    for (const std::shared_ptr<Capture>& capture : captures->GetMonsterCaptures())
        if (capture->MonsterLife <= 0 && resources->GetMonster(capture->MonsterId)) result.push_back(capture);
    return result;
}

std::shared_ptr<Capture> MenuAllCaptures::SelectRandomMonsterInInventory() const
{
    const CaptureManager* captures = captureManager();
    if (!captures) return nullptr;
    const std::vector<std::shared_ptr<Capture>> monsters = captures->GetMonsterCaptures();
    if (monsters.empty()) return nullptr;
    // Range's upper end is exclusive: with two or more monsters the last one is never drawn.
    const int last = static_cast<int>(monsters.size()) - 1;
    return monsters[static_cast<std::size_t>(GetRandom().Range(0, last))];
}

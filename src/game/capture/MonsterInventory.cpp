/*
 * Keeps a fixed row of slot buttons in step with the head of the collection panel's order and
 * passes slot events on to the matching buttons. CheckHeadCaptures does the matching, at Start and
 * after each capture event. The other methods find their buttons by comparing capture pointers, so
 * they rely on the assignment it made last. Selection goes both to the bar's outlines and to the
 * panel.
 */
#include "game/capture/MonsterInventory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/capture/BtCaptureCube.h"
#include "game/capture/Capture.h"
#include "game/capture/FreeCaptiveTips.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/core/Character.h"
#include "game/core/Game.h"
#include "game/core/Player.h"
#include "game/monsters/AThrowable.h"
#include "game/monsters/CaptureCube.h"
#include "game/widgets/ScrollDragItem.h"

void MonsterInventory::RemapRefs(const engine::RefRemap& remap)
{
    remap(freeCaptiveTips);
    remap(btnExpand);
    remap(selectCube);
    for (auto& button : staticCaptureCubes) remap(button);
}

void MonsterInventory::Awake()
{
    AMenu::Awake();
    if (btnExpand) {
        btnExpand->onClick.AddListener(this, [this] {
            if (MenuAllCaptures* panel = Panel()) panel->Display();
        });
    }
    // Which monster was caught does not matter here: the whole row is compared with the panel
    // again.
    CaptureCube::CaptureInvoke.AddListener(this, [this](Monster*) { CheckHeadCaptures(); });
}

void MonsterInventory::Start()
{
    InitPanel();
}

MenuAllCaptures* MonsterInventory::Panel() const
{
    Game* owner = game();
    return owner ? owner->menuAllCaptures.Get() : nullptr;
}

void MonsterInventory::InitPanel()
{
    CheckHeadCaptures();
}

void MonsterInventory::CheckHeadCaptures()
{
    MenuAllCaptures* panel = Panel();
    if (!panel) return;
    // The flag is static, so it is shared by all drag items. It is cleared only after the sort,
    // and with no panel the method has already returned, which leaves the reorder pending.
    if (ScrollDragItem::IsDirty) {
        panel->Sort();
        ScrollDragItem::IsDirty = false;
    }
    const std::vector<std::shared_ptr<Capture>> heads = panel->GetHeadCaptures(static_cast<int>(staticCaptureCubes.size()));
    for (std::size_t i = 0; i < staticCaptureCubes.size(); ++i) {
        BtCaptureCube* button = staticCaptureCubes[i].Get();
        if (!button) continue;
        // With 5 buttons and 3 heads, buttons 0 to 2 are shown and 3 and 4 hidden. A hidden button
        // keeps its old capture.
        if (i < heads.size()) {
            button->GetGameObject()->SetActive(true);
            // This compares pointers, so a change inside the same capture does not refresh its
            // button here.
            if (button->capture != heads[i]) button->Reset(heads[i]);
        } else {
            button->GetGameObject()->SetActive(false);
        }
    }
}

void MonsterInventory::MonsterAction(const std::shared_ptr<Capture>& capture, bool excute)
{
    // All outlines go off first, so only buttons of this capture end up outlined. When none
    // matches, selectCube keeps its earlier value.
    for (auto& button : staticCaptureCubes)
        if (button) button->SetOutline(false);
    for (auto& button : staticCaptureCubes) {
        if (button && button->capture == capture) {
            button->SetOutline(true);
            selectCube = button;
        }
    }
    if (MenuAllCaptures* panel = Panel()) panel->MonsterAction(capture, excute);
}

void MonsterInventory::ClearAction()
{
    if (selectCube) selectCube->SetOutline(false);
    selectCube.Reset();
}

void MonsterInventory::SelectFirstButtonAvailable()
{
    for (auto& button : staticCaptureCubes) {
        // The active test is needed because a hidden button may still hold a capture from an
        // earlier, longer row.
        if (!button || !button->capture || !button->GetGameObject()->IsActiveSelf()) continue;
        if (button->isMonsterKo || button->IsRepairShown()) continue;
        button->MonsterAction();
        return;
    }
    Player* trainer = player();
    Character* character = trainer ? trainer->character.Get() : nullptr;
    if (!character) return;
    // Reached only when no button could be picked. The reference is reset as well, so the
    // character no longer points at the item being destroyed.
    if (AThrowable* held = character->throwable.Get()) GetScene()->Destroy(held->GetGameObject());
    character->throwable.Reset();
}

void MonsterInventory::KoMonster(const std::shared_ptr<Capture>& capture)
{
    for (auto& button : staticCaptureCubes)
        if (button && button->capture == capture) button->IsBeKO();
}

void MonsterInventory::DelMonster(const std::shared_ptr<Capture>& capture)
{
    // The button is reset with the capture it already has, a refresh that CheckHeadCaptures would
    // skip because the pointer is unchanged.
    for (auto& button : staticCaptureCubes)
        if (button && button->capture == capture) button->Reset(capture);
}

void MonsterInventory::CheckRepair(const std::shared_ptr<Capture>& capture)
{
    for (auto& button : staticCaptureCubes)
        if (button && button->capture == capture) button->CheckRepair();
}

void MonsterInventory::ResetAllBtnCube()
{
    for (auto& button : staticCaptureCubes)
        if (button) button->Reset();
}

void MonsterInventory::ShowFreeCaptiveTips(int damage, int total, std::function<void()> action)
{
    if (freeCaptiveTips)
        freeCaptiveTips->Show(damage, total, std::move(action));
    else
        engine::log::Error("MonsterInventory: no let-go confirmation in this scene");
}

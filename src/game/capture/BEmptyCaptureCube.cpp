/*
 * Keeps a counter and pick button in step with the stock of empty cubes. Awake subscribes to
 * events of several classes, and most lead straight to Refresh, which asks for the count afresh
 * instead of adding or subtracting, so a repeated event does no harm. GetCount and MonsterAction
 * both branch on the static IsSuper, so the number shown and the cube picked are of the same kind.
 */
#include "game/capture/BEmptyCaptureCube.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/capture/BtCaptureCube.h"
#include "game/capture/BtUnlockSlot.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MonsterInventory.h"
#include "game/core/Game.h"
#include "game/core/Player.h"
#include "game/monsters/CaptureCube.h"
#include "game/monsters/MapTradeCapture.h"

engine::Event<bool, std::optional<bool>> BEmptyCaptureCube::SelectHandler;
engine::Event<const std::shared_ptr<Capture>&> BEmptyCaptureCube::AddEmptyCapture;

void BEmptyCaptureCube::RemapRefs(const engine::RefRemap& remap)
{
    remap(btnClick);
    remap(btnSwitch);
    remap(txtNums);
    remap(outline);
    remap(icon);
}

void BEmptyCaptureCube::Awake()
{
    NVBehaviour::Awake();
    if (btnClick) btnClick->onClick.AddListener(this, [this] { MonsterAction(); });
    if (btnSwitch) btnSwitch->onClick.AddListener(this, [this] { Switch(); });
    AddEmptyCapture.AddListener(this, [this](const std::shared_ptr<Capture>&) { Refresh(); });
    BtUnlockSlot::AddEmptyCaptureHandler.AddListener(this, [this](const std::shared_ptr<Capture>&) { Refresh(); });
    CaptureCube::CaptureInvoke.AddListener(this, [this](Monster*) { Refresh(); });
    BtCaptureCube::EmptyCaptureCubeInvoke.AddListener(this, [this] { Refresh(); });
    MapTradeCapture::ExchanceInvoke.AddListener(this, [this] { Refresh(); });
    SelectHandler.AddListener(this, [this](bool enable, std::optional<bool> isSuper) { Select(enable, isSuper); });
}

void BEmptyCaptureCube::Start()
{
    Refresh();
}

int BEmptyCaptureCube::GetCount() const
{
    const CaptureManager* captures = captureManager();
    // A missing manager counts as no cubes, so Refresh shows 0 and disables btnClick.
    if (!captures) return 0;
    return IsSuper ? captures->GetSuperEmptyCaptureCount() : captures->GetEmptyCaptureCount();
}

void BEmptyCaptureCube::Refresh()
{
    const int count = GetCount();
    if (txtNums) txtNums->SetText(std::to_string(count));
    if (btnClick) btnClick->interactable = count > 0;
    if (icon) icon->sprite = IsSuper ? spSuper : spNormal;
}

void BEmptyCaptureCube::Switch()
{
    // The flag is static, so the flip holds for every instance, while the redraw below is for this
    // one.
    IsSuper = !IsSuper;
    Refresh();
}

void BEmptyCaptureCube::Select(bool enable, std::optional<bool> isSuper)
{
    if (outline) outline->SetEnabled(enable);
    // The value itself is not read. The sender has to write IsSuper first, as
    // BtCaptureCube::MonsterAction does, because Refresh works from that flag; without a value
    // only the outline changes.
    if (isSuper) Refresh();
}

void BEmptyCaptureCube::MonsterAction()
{
    CaptureManager* captures = captureManager();
    if (!captures || GetCount() < 1) return;
    const std::shared_ptr<Capture> slot = IsSuper ? captures->GetSuperEmptyCapture() : captures->GetEmptyCapture();
    const Game* owner = game();
    if (!slot || !owner || owner->state() != GameStates::Playing) return;
    Player* trainer = player();
    // The slot buttons' rule: no pick while an item is on its way into the hand or a throw flies.
    if (!trainer || !trainer->IsHandFree()) return;
    if (MonsterInventory* inventory = trainer->monsterInventory.Get())
        inventory->MonsterAction(slot, true);
}

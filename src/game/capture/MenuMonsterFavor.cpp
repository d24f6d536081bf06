/*
 * Runs the prompt for one capture from opening to closing. Display stores the capture and the
 * close callback, fills the texts and builds the display model. LetHimGo and Pacify act on that
 * stored capture, do nothing when it is null, and both end in Hide, which drops the model and the
 * capture before it runs the callback.
 */
#include "game/capture/MenuMonsterFavor.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/capture/Capture.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/capture/MonsterInventory.h"
#include "game/capture/MonsterName.h"
#include "game/channel/SDKManager.h"
#include "game/core/ExhibitionStage.h"
#include "game/core/Game.h"
#include "game/core/Player.h"
#include "game/homeland/MenuHomeLand.h"
#include "game/monsters/Monster.h"
#include "game/data/ResourcesManager.h"

void MenuMonsterFavor::RemapRefs(const engine::RefRemap& remap)
{
    remap(tTitle);
    remap(tMonsterType);
    remap(bLetHimGo);
    remap(bPacify);
    remap(monsterInstance);
    remap(imgStage);
}

void MenuMonsterFavor::Awake()
{
    AMenu::Awake();
    if (bLetHimGo) bLetHimGo->onClick.AddListener(this, [this] { LetHimGo(); });
    if (bPacify) bPacify->onClick.AddListener(this, [this] { Pacify(); });
}

void MenuMonsterFavor::Display(const std::shared_ptr<Capture>& shown, std::function<void()> onClose)
{
    AMenu::Display();
    capture = shown;
    closeCallback = std::move(onClose);
    const ResourcesManager* resources = resourcesManager();
    // Without a species the title is just its prefix, and the type text keeps whatever it showed
    // before.
    const Monster* species = resources && capture ? resources->GetMonster(capture->MonsterId) : nullptr;
    if (tTitle) tTitle->SetText("失望的" + (species ? species->Name(capture->Id) : std::string()));
    const auto& types = MonsterName::MonsterTypeNames();
    if (auto type = species ? types.find(species->GetMonsterType()) : types.end(); type != types.end() && tMonsterType) {
        tMonsterType->SetText(type->second.name);
        tMonsterType->color = type->second.color;
    }
    Game* owner = game();
    // Display can run again without a Hide in between, and the assignment below would drop the
    // reference to the model still on the stage.
    if (monsterInstance) GetScene()->DestroyImmediate(monsterInstance.Get());
    monsterInstance = owner && capture ? owner->ShowExhibitionMonster(capture->MonsterId, true) : nullptr;
    if (owner && imgStage && owner->showModelPoint)
        if (ExhibitionStage* stage = owner->showModelPoint->GetComponent<ExhibitionStage>())
            imgStage->sprite = stage->GetPicture();
    if (bPacify) bPacify->GetGameObject()->SetActive(SDKManager::IsAdReady(SDKManager::Vi_Pacify, true));
    SDKManager::ShowInterstitial(SDKManager::Int_LetHimGo, true, false);
}

void MenuMonsterFavor::LetHimGo()
{
    if (!capture) return;
    // The slot is freed by id first; the panel, the bar and the home menu are then told with the
    // same capture object, which they need to find their own entry.
    if (CaptureManager* captures = captureManager()) captures->FreeMonster(capture->Id);
    const Game* owner = game();
    if (MenuAllCaptures* panel = owner ? owner->menuAllCaptures.Get() : nullptr) panel->DelMonster(capture);
    const Player* trainer = player();
    if (MonsterInventory* bar = trainer ? trainer->monsterInventory.Get() : nullptr) bar->DelMonster(capture);
    if (owner && owner->menuHomeLand) owner->menuHomeLand->ChangeCaptureMonster(capture, true);  // a worker is fired
    SDKManager::ShowInterstitial(SDKManager::Int_LetHimGo, false, false);
    // Hide comes last because it resets the capture that the calls above still pass on.
    Hide();
}

void MenuMonsterFavor::Pacify()
{
    if (!capture) return;
    // The video may end after the menu is gone or shows another monster, so the callback holds its
    // own reference to the capture and tests the menu before using it.
    engine::Ref<MenuMonsterFavor> self = this;
    const std::shared_ptr<Capture> pacified = capture;
    SDKManager::ShowVideo(SDKManager::Vi_Pacify, [self, pacified] {
        if (CaptureManager* captures = self ? self->captureManager() : nullptr) captures->AddMonsterFavor(pacified->Id, 1);
        // The prompt may have been closed meanwhile (the back key): the favor is earned all the same.
        if (self && self->capture == pacified) self->Hide();
    });
}

void MenuMonsterFavor::Hide()
{
    AMenu::Hide();
    if (monsterInstance) GetScene()->DestroyImmediate(monsterInstance.Get());
    monsterInstance.Reset();
    capture.reset();
    // The callback is moved out and the member cleared before the call, since it may open the next
    // prompt through Display; clearing afterwards would wipe the callback that Display had just
    // stored.
    if (std::function<void()> callback = std::move(closeCallback)) {
        closeCallback = nullptr;
        callback();
    }
}

/*
 * Presents a monster as a live render in the store and grants it when its videos are done. Awake
 * lets BtStore wire the button first, then instantiates a display rig whose camera draws into a
 * texture used as the item's sprite. Reward hands the species to GameBridge, then clears the
 * counter and refreshes the item. The name label and the grant both depend on GetUnlockedMonster,
 * while the rig is picked separately by dislayIndex.
 */
#include "game/rewards/BtStoreMonster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/capture/MonsterName.h"
#include "game/channel/GameBridge.h"
#include "game/channel/QvCanvas.h"
#include "game/core/DataManager.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/Monster.h"
#include "game/rewards/AchivementController.h"

std::string BtStoreMonster::SaveKey() const
{
    // Items granting the same species share one counter, and changing unlockedMonster starts a
    // fresh count under another key.
    return "monster_" + std::to_string(unlockedMonster);
}

const Monster* BtStoreMonster::GetUnlockedMonster() const
{
    const ResourcesManager* resources = resourcesManager();
    // Only the catalogue's own ids: the resource rule would wrap any other number onto some species.
    if (!resources || unlockedMonster < 0 || unlockedMonster >= resources->GetNbMonsters()) return nullptr;
    return resources->GetMonster(unlockedMonster);
}

void BtStoreMonster::Awake()
{
    BtStore::Awake();
    ShowDisplayMonster();
}

void BtStoreMonster::ShowDisplayMonster()
{
    const Monster* species = GetUnlockedMonster();
    // A species that did not load leaves the label untouched; the rig below is still made, since
    // it does not depend on the species.
    if (monsterName && species) {
        const auto& types = MonsterName::MonsterTypeNames();
        const auto legendary = types.find(MonsterType::legendary);
        monsterName->SetText((legendary != types.end() ? legendary->second.name : std::string()) + "·" +
                             species->monsterCustomization.name);
    }
    const ResourcesManager* resources = resourcesManager();
    const engine::GameObject* rig = resources ? resources->GetDisplayMonster(dislayIndex) : nullptr;
    if (!rig || !displayParent) {
        engine::log::Error("BtStoreMonster {}: no display rig {} to show", GetGameObject()->GetName(), dislayIndex);
        return;
    }
    engine::GameObject* copy = GetScene()->Instantiate(*rig, displayParent.Get());
    _rig = copy;
    copy->GetTransform().SetLocalPosition(rigPosition);
    // The model stands still on the display layer, at the rig's origin, without its ground ring.
    Monster* model = copy->GetComponentInChildren<Monster>(true);
    if (model) {
        model->SetIdle();
        if (engine::BillboardRenderer* disk = model->monsterCustomization.disk.Get()) disk->GetGameObject()->SetActive(false);
        model->GetGameObject()->SetLayerRecursively(DisplayLayer);
        model->GetTransform().SetLocalPosition({0, 0, 0});
    }
    engine::Camera* camera = copy->GetComponentInChildren<engine::Camera>(true);
    // The rig's copy stays in the scene here, but no picture is made: GetPicture stays null and
    // the image keeps its sprite.
    if (!model || !camera) {
        engine::log::Error("BtStoreMonster {}: the display rig {} has no {}", GetGameObject()->GetName(), dislayIndex,
                           model ? "camera" : "monster model");
        return;
    }
    _picture = engine::Texture::CreateRenderTarget(PictureSize, PictureSize);
    camera->targetTexture = _picture;
    // The mask matches the layer just given to the model, so the rest of the scene stays out of
    // the picture.
    camera->cullingMask = engine::Camera::LayerBit(DisplayLayer);
    camera->SetEnabled(true);
    if (iDisplayMonster) iDisplayMonster->sprite = engine::Sprite::FromTexture(_picture);
}

void BtStoreMonster::Reward()
{
    const Monster* species = GetUnlockedMonster();
    // The checks run left to right, so AddMonster is called only for a species that loaded. The
    // reports and the toast follow only when it returns true.
    if (species && GameBridge::Ins && GameBridge::Ins->AddMonster(unlockedMonster)) {
        if (AchivementController* achievements = AchivementController::Instance()) {
            achievements->FinishDifMonsters();
            achievements->FinishFirstMonster(species->monsterCustomization.name);
        }
        QvCanvas::ShowTips(GameBridge::TipIssued);
    }
    // Reset before the refresh, so that ShowVideoTimes reads the cleared count and the item offers
    // its video again.
    if (DataManager* data = dataManager()) data->ResetShopItemVideoTimes(SaveKey());
    ShowVideoTimes();
}

void BtStoreMonster::RemapRefs(const engine::RefRemap& remap)
{
    BtStore::RemapRefs(remap);
    remap(iDisplayMonster);
    remap(monsterName);
    remap(displayParent);
    remap(_rig);
}

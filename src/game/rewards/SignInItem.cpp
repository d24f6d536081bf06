/*
 * Draws one table row as a day item and pays out its rewards when the day is claimed. Init lays
 * the row out; the state methods then only flip HasSign and let Refresh show it. IssueBonus first
 * fixes the multiplier in _multipleCount, which the monster and slot helpers read, so they depend
 * on being called from there. The managers are looked up at each use and tested for null: a
 * missing one skips its rewards, while the day is still marked as claimed.
 */
#include "game/rewards/SignInItem.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/capture/CaptureManager.h"
#include "game/channel/GameBridge.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/Monster.h"
#include "game/rewards/AchivementController.h"

namespace {
// The sign-in's gift monsters and what they come with.
constexpr int GiftDragonId = 40;  // talent 80
constexpr int GiftDragonTalent = 80;
constexpr int GiftLegendId = 68;  // talent 100, in an upgraded slot
}  // namespace

void SignInItem::Init(const SignInDataContent& dataContent, SignInItemCallBack callBack)
{
    // ShowRewards and Refresh work from members, not from the parameters, so they come after the
    // base Init.
    BaseSignInItem::Init(dataContent, std::move(callBack));
    ShowRewards();
    Refresh();
}

void SignInItem::ShowRewards()
{
    if (tDay) tDay->SetText(fmt::format("第{}天", _data.Index));
    const Game* owner = game();
    const ResourcesManager* resources = resourcesManager();
    // Pictures without a reward are hidden. Rewards without a picture are not drawn, yet
    // IssueBonus still grants them.
    const std::size_t count = std::min(iRewards.size(), _data.SignInBonusDatas.size());
    // Centres are spread evenly around the middle: two rewards at a spacing of 112 sit at (0 -
    // 0.5) * 112 = -56 and (1 - 0.5) * 112 = 56.
    for (std::size_t i = 0; i < iRewards.size(); ++i) {
        const bool shown = i < count;
        if (iRewards[i]) iRewards[i]->GetGameObject()->SetActive(shown);
        if (!shown) continue;
        // Side by side, or one alone in the middle.
        if (engine::RectTransform* rect = iRewards[i] ? engine::RectTransform::Of(*iRewards[i]->GetGameObject()) : nullptr)
            rect->anchoredPosition.x = count == 1 ? 0.0f : (static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * RewardSpacing;
        const SignInBonusData& reward = _data.SignInBonusDatas[i];
        // For a monster NumsOrType is the species id, so this text is only right for the other
        // types; it stays for a monster only when the species is not found.
        std::string amount = fmt::format("x{}", reward.NumsOrType);
        std::shared_ptr<engine::Sprite> picture = owner ? owner->GetBonusData(reward.bonusType).Icon : nullptr;
        if (reward.bonusType == BonusType::Monster) {
            // A gift monster shows itself and its name.
            const Monster* monster = resources ? resources->GetMonster(reward.NumsOrType) : nullptr;
            if (monster) {
                picture = monster->monsterCustomization.spriteMonster;
                amount = monster->monsterCustomization.name;
            }
        }
        if (iRewards[i]) iRewards[i]->sprite = picture;
        if (i < tRewards.size() && tRewards[i]) tRewards[i]->SetText(amount);
    }
}

void SignInItem::Refresh()
{
    if (_objSelect) _objSelect->SetActive(IsActive);
    if (_objSign) _objSign->SetActive(HasSign);
}

void SignInItem::SetSignState()
{
    HasSign = true;
    Refresh();
}

void SignInItem::SetUnsignState()
{
    HasSign = false;
    Refresh();
}

void SignInItem::OnClick()
{
    BaseSignInItem::OnClick();
    SDKManager::ShowInterstitial(SDKManager::Int_SignIn, false, false);
}

void SignInItem::IssueBonus()
{
    // The mark goes up before anything is granted, so a grant that fails does not take it back.
    HasSign = true;
    Refresh();
    // Recomputed at each claim, so a doubled claim does not leave its factor behind. It must
    // precede the loop, since the helpers multiply by it.
    _multipleCount = _isMultiple ? 2 : 1;
    DataManager* data = dataManager();
    for (const SignInBonusData& reward : _data.SignInBonusDatas) {
        switch (reward.bonusType) {
        case BonusType::MonsterBerry:
            // A doubled claim adds the amount in two calls: 5 becomes 5 and 5, not a single 10.
            for (int i = 0; data && i < _multipleCount; ++i) data->AddMonsterFruit(reward.NumsOrType);
            break;
        case BonusType::ForestSprings:
            for (int i = 0; data && i < _multipleCount; ++i) data->AddSpring(reward.NumsOrType);
            break;
        case BonusType::LeafFood:
            for (int i = 0; data && i < _multipleCount; ++i) data->AddFood(reward.NumsOrType);
            break;
        case BonusType::Monster: IssueMonsters(reward.NumsOrType); break;
        case BonusType::GeneralCapture: IssueSlots(reward.NumsOrType, false); break;
        case BonusType::AdvancedCapture: IssueSlots(reward.NumsOrType, true); break;
        // A type without a case is logged and the remaining rewards of the day are still issued.
        default: engine::log::Error("Sth Error"); break;
        }
    }
    QvCanvas::ShowTips(TipSigned);
}

// Adds the monster once per multiple and stops at the first one the bridge does not return. If the
// second of a doubled claim fails, the first is kept and granted stays 1, which is enough for the
// report after the loop.
void SignInItem::IssueMonsters(int monsterId)
{
    GameBridge* bridge = GameBridge::Ins.Get();
    CaptureManager* captures = captureManager();
    AchivementController* achievements = AchivementController::Instance();
    int granted = 0;
    for (int i = 0; bridge && captures && i < _multipleCount; ++i) {
        const std::shared_ptr<Capture> capture = bridge->AddMonster(monsterId);
        if (!capture) break;
        ++granted;
        // The extras belong to the single capture, so both copies of a doubled claim receive them.
        if (monsterId == GiftDragonId) captures->SetTalent(capture, GiftDragonTalent);
        if (monsterId == GiftLegendId) {
            captures->SetTalent(capture, CaptureManager::MaxTalent);
            captures->UpgradeCapture(capture->Id);
        }
        if (achievements) achievements->FinishDifMonsters();
    }
    const ResourcesManager* resources = resourcesManager();
    const Monster* species = resources ? resources->GetMonster(monsterId) : nullptr;
    // Reported once per reward by species name, however many copies were granted, unlike the
    // report inside the loop, which is made for each copy.
    if (granted > 0 && achievements && species) achievements->FinishFirstMonster(species->monsterCustomization.name);
}

// The multiplier applies to the number of slots: a count of 2 doubled asks for 4. The first
// refusal ends the loop, and the slots added until then remain.
void SignInItem::IssueSlots(int count, bool advanced)
{
    GameBridge* bridge = GameBridge::Ins.Get();
    AchivementController* achievements = AchivementController::Instance();
    for (int i = 0; bridge && i < count * _multipleCount; ++i) {
        if (!bridge->AddEmptySlot(advanced)) return;
        if (advanced && achievements) achievements->FinishAdvancedCapture();
    }
}

// Passes each reference declared in this class through remap, the vectors element by element. A
// Ref field added to the class has to be listed here as well.
void SignInItem::RemapRefs(const engine::RefRemap& remap)
{
    remap(_objSelect);
    remap(_objSign);
    remap(tDay);
    for (auto& image : iRewards) remap(image);
    for (auto& text : tRewards) remap(text);
}

/*
 * Fills the card of one captured monster, spends consumables on it and renames it. Display records
 * the monster and the slot button; from then on the other methods reach the slot through GetSlot,
 * which checks that it still holds that species, so Display must set both before it refreshes the
 * blocks. An Upgrade method changes the slot, takes one from the stock and redraws its block; a
 * Reward method adds stock after a video. renamePaidSlot outlives a closing of the card, while
 * Hide undoes what Display did to the ads and the level label.
 */
#include "game/capture/MenuMonster.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/capture/BtCaptureCube.h"
#include "game/capture/Capture.h"
#include "game/capture/CaptureLinks.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MonsterName.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/core/DataManager.h"
#include "game/core/ExhibitionStage.h"
#include "game/core/Game.h"
#include "game/core/LevelNumController.h"
#include "game/data/ForbiddenWords.h"
#include "game/monsters/Monster.h"

namespace {

void SetShown(engine::GameObject* object, bool shown)
{
    if (object) object->SetActive(shown);
}

// Switches the component's whole object, not the component alone. Refs to game objects are passed
// with Get() so that they reach the overload above.
template <class T>
void SetShown(const engine::Ref<T>& component, bool shown)
{
    if (component) component->GetGameObject()->SetActive(shown);
}

// "#rrggbb" markup of a colour, without its alpha.
std::string HexOf(const engine::Color& color)
{
    // Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, written 80. Without the clamp a
    // channel well above 1 would need a third hex digit and break the markup.
    auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return fmt::format("{:02x}{:02x}{:02x}", byte(color.r), byte(color.g), byte(color.b));
}

// Each pip is the first child of a child of `parent`.
std::vector<engine::Ref<engine::GameObject>> CollectPips(const engine::GameObject* parent)
{
    std::vector<engine::Ref<engine::GameObject>> pips;
    if (!parent) return pips;
    // A holder without a child adds no pip, so an index in the result is not always the holder's
    // index.
    for (const auto& holder : parent->GetChildren())
        if (!holder->GetChildren().empty()) pips.emplace_back(holder->GetChildren().front().get());
    return pips;
}

}  // namespace

void MenuMonster::RemapRefs(const engine::RefRemap& remap)
{
    for (auto* text : {&tMonsterType, &tMonsterName, &tMonsterTalent, &tPlaceHolder, &tFruitCounts, &tFoodCounts,
                       &tSpringCounts, &txtLevel, &txtHp, &txtDamage, &txtAttackSpeed, &txtRange, &tLoss})
        remap(*text);
    for (auto* button : {&btnChangeName, &btnConfirmName, &btnUpDegree, &btnRewardFruit, &btnUpHungerValue,
                         &btnRewardFood, &btnUpTalent, &btnRewardSpring, &btnCancel})
        remap(*button);
    for (auto* object : {&degreeProgressParent, &hungerDegreeProgressParent, &objChangeNamePanel, &objTitle,
                         &objSuperTitle, &monsterInstance})
        remap(*object);
    for (auto& pip : degreeProgress) remap(pip);
    for (auto& pip : hungerDegreeProgress) remap(pip);
    remap(inputFieldName);
    remap(imgStage);
    remap(nativeRect);
    remap(curCube);
}

void MenuMonster::Awake()
{
    AMenu::Awake();
    // One table for all buttons; a button that is not there is skipped. Hide is virtual, and the
    // call through its member pointer still reaches an override.
    const std::pair<engine::Ref<engine::Button>*, void (MenuMonster::*)()> wiring[] = {
        {&btnCancel, &MenuMonster::Hide},           {&btnUpDegree, &MenuMonster::UpgradeDegree},
        {&btnRewardFruit, &MenuMonster::RewardFruit}, {&btnUpTalent, &MenuMonster::UpgradeTalent},
        {&btnRewardSpring, &MenuMonster::RewardSpring}, {&btnUpHungerValue, &MenuMonster::UpgradeHunger},
        {&btnRewardFood, &MenuMonster::RewardFood},   {&btnChangeName, &MenuMonster::ChangeName},
        {&btnConfirmName, &MenuMonster::SaveName},
    };
    for (const auto& [button, action] : wiring)
        if (*button) (*button)->onClick.AddListener(this, [this, action] { (this->*action)(); });
    if (inputFieldName)
        inputFieldName->onValueChanged.AddListener(this, [this](const std::string& value) { InputFiledValueChanged(value); });
    degreeProgress = CollectPips(degreeProgressParent.Get());
    hungerDegreeProgress = CollectPips(hungerDegreeProgressParent.Get());
    if (CaptureManager* captures = captureManager())
        captures->FreeMonsterHandler.AddListener(this, [this](const std::shared_ptr<Capture>& freed) {
            if (IsDisplayed() && curCube && curCube->capture == freed) Hide();
        });
}

// --- opening and closing ---

void MenuMonster::Display(const Monster& monster, BtCaptureCube& btCaptureCube)
{
    if (!btCaptureCube.capture || !btCaptureCube.capture->HasMonster()) return;
    const std::shared_ptr<Capture> slot = btCaptureCube.capture;
    // What the screen showed before the menu: read before it opens (an open panel hides the
    // mini-video entry by itself), and kept when the menu is already open for another slot.
    const bool reopening = IsDisplayed();
    const bool miniVideoShowing = reopening ? hasShowMiniVideo : QvCanvas::IsShowingMiniVideo;
    if (monsterInstance) GetScene()->DestroyImmediate(monsterInstance.Get());
    AMenu::Display();
    Game* owner = game();
    monsterInstance = owner ? owner->ShowExhibitionMonster(monster.monsterId, false) : nullptr;
    if (owner && imgStage && owner->showModelPoint)
        if (ExhibitionStage* stage = owner->showModelPoint->GetComponent<ExhibitionStage>())
            imgStage->sprite = stage->GetPicture();

    const auto& types = MonsterName::MonsterTypeNames();
    if (auto type = types.find(monster.GetMonsterType()); type != types.end() && tMonsterType)
        tMonsterType->SetText(fmt::format("品质：<color=#{}>{}</color>", HexOf(type->second.color), type->second.name));
    const std::string name = monster.Name(slot->Id);
    if (tMonsterName) tMonsterName->SetText("名称：" + name);
    if (tPlaceHolder) tPlaceHolder->SetText(name);
    if (inputFieldName) inputFieldName->SetTextWithoutNotify("");

    // The refresh calls further down go through GetSlot, which needs both of these. curMonster
    // refers to the caller's object, not to a copy.
    curMonster = &monster;
    curCube = &btCaptureCube;
    const bool isSuper = slot->Type == 1;
    SetShown(objTitle.Get(), false);
    SetShown(objSuperTitle.Get(), false);
    SetShown(isSuper ? objSuperTitle.Get() : objTitle.Get(), true);

    // Only a monster with no further evolution can be renamed. The button also needs a video
    // ready, but the name panel opens without one if this slot's rename was already paid and not
    // yet used.
    const bool finalForm = !monster.evolutions.nextEvolution;
    SetShown(btnChangeName, finalForm && SDKManager::IsAdReady(SDKManager::Vi_ChangeName, true));
    SetShown(objChangeNamePanel.Get(), renamePaidSlot == slot->Id && finalForm);

    const int max = CaptureManager::MaxCaptureLife(*slot);
    // Shows the loss, not what is left: with 3 lives at most and 1 remaining it reads 2/3.
    if (tLoss) tLoss->SetText(fmt::format("{}/{}", max - slot->Life, max));

    UpdateAttribute();
    UpdateFruitBtnState();
    UpdateSpringBtnState();
    UpdateFoodBtnState();

    hasShowMiniVideo = miniVideoShowing;
    QvCanvas::HideMiniVideo();
    QvCanvas::ShowNative(nativeRect.Get());
    // The level label draws over every menu: the card takes its place while it is open.
    LevelNumController* label = LevelNumController::Instance();
    // On a reopening the label is already hidden by this card; reading it again would record false
    // and Hide would not bring it back.
    if (!reopening) _levelLabelShown = label && label->IsShown();
    if (label && label->IsShown()) label->Hide();
}

void MenuMonster::Hide()
{
    // Read before AMenu::Hide changes it. The name panel and the model are cleared in any case,
    // while the ads and the label are restored only if the card was open.
    const bool wasShown = IsDisplayed();
    AMenu::Hide();
    SetShown(objChangeNamePanel.Get(), false);
    if (monsterInstance) GetScene()->DestroyImmediate(monsterInstance.Get());
    monsterInstance.Reset();
    if (!wasShown) return;
    QvCanvas::HideNative();
    if (hasShowMiniVideo) QvCanvas::ShowMiniVideo();
    if (LevelNumController* label = LevelNumController::Instance(); label && _levelLabelShown) label->Show();
    _levelLabelShown = false;
}

void MenuMonster::Update()
{
    if (monsterInstance)
        monsterInstance->GetTransform().Rotate({0, TurnSpeed * GetTime().GetDeltaTime(), 0}, engine::Space::Self);
}

// Looks the slot up afresh at each call, since the button can be destroyed or its slot emptied,
// refilled or evolved while the card is open. A different species gives null.
std::shared_ptr<Capture> MenuMonster::GetSlot() const
{
    if (!curCube || !curMonster) return nullptr;
    const std::shared_ptr<Capture>& slot = curCube->capture;
    return slot && slot->MonsterId == curMonster->monsterId ? slot : nullptr;
}

// For actions that change the slot: unlike GetSlot it closes the card on a mismatch, so callers
// must stop on null. The refreshers use GetSlot and just leave the old text standing.
std::shared_ptr<Capture> MenuMonster::RequireSlot()
{
    std::shared_ptr<Capture> slot = GetSlot();
    if (!slot) {
        engine::log::Warn("MenuMonster: its slot no longer holds the monster shown; the menu closes");
        Hide();
    }
    return slot;
}

// --- the blocks ---

void MenuMonster::UpdateAttribute()
{
    const std::shared_ptr<Capture> slot = GetSlot();
    Game* owner = game();
    if (!slot || !owner) return;
    const MonsterShowValue& value = owner->monsterShowValue.GetCurrentValues(*curMonster, *slot);
    if (txtLevel) txtLevel->SetText(fmt::format("等级：{}", value.Level));
    if (txtHp) txtHp->SetText(fmt::format("生命：{}", value.Hp));
    if (txtDamage) txtDamage->SetText(fmt::format("力量：{}", value.Damage));
    if (txtAttackSpeed) txtAttackSpeed->SetText(fmt::format("攻速：{}", value.AttackSpeed));
    if (txtRange) txtRange->SetText(fmt::format("范围：{}", value.Range));
}

void MenuMonster::ShowBlock(engine::Button* spend, engine::Button* video, int stock, std::string_view placement,
                            engine::Text* count)
{
    // Only one of the two buttons shows. Stock 3 shows the spend button; stock 0 shows the video
    // if one is ready, and otherwise the spend button, whose press then only tells that the stock
    // is empty. Readiness is not asked while there is stock.
    const bool offerVideo = stock <= 0 && SDKManager::IsAdReady(placement, true);
    if (spend) spend->GetGameObject()->SetActive(!offerVideo);
    if (video) video->GetGameObject()->SetActive(offerVideo);
    if (count) count->SetText(fmt::format("拥有{}", stock));
}

void MenuMonster::ShowPips(const std::vector<engine::Ref<engine::GameObject>>& pips, int value)
{
    // Value 4 lights pips 0 to 3; 0 or less lights none, and a value above the list's size lights
    // all.
    for (std::size_t i = 0; i < pips.size(); ++i)
        if (pips[i]) pips[i]->SetActive(static_cast<int>(i) < value);
}

void MenuMonster::UpdateFruitBtnState()
{
    const std::shared_ptr<Capture> slot = GetSlot();
    const DataManager* data = dataManager();
    if (!slot || !data) return;
    ShowBlock(btnUpDegree.Get(), btnRewardFruit.Get(), data->GetMonsterFruit(), SDKManager::Vi_GetFruit,
              tFruitCounts.Get());
    ShowPips(degreeProgress, slot->MonsterLife);
    // At full favor the button cannot be pressed; UpgradeDegree has no test of its own for this.
    if (btnUpDegree) btnUpDegree->interactable = slot->MonsterLife < CaptureManager::MaxMonsterFavor;
}

void MenuMonster::UpdateSpringBtnState()
{
    const std::shared_ptr<Capture> slot = GetSlot();
    const DataManager* data = dataManager();
    const CaptureManager* captures = captureManager();
    if (!slot || !data || !captures) return;
    ShowBlock(btnUpTalent.Get(), btnRewardSpring.Get(), data->GetSpring(), SDKManager::Vi_GetSpring,
              tSpringCounts.Get());
    const int talent = captures->GetTalent(slot->Id);
    const engine::Color band = captures->GetTalentColor(captures->GetTalentIndex(talent));
    if (tMonsterTalent) tMonsterTalent->SetText(fmt::format("天赋：<color=#{}>{}</color>", HexOf(band), talent));
}

void MenuMonster::UpdateFoodBtnState()
{
    const std::shared_ptr<Capture> slot = GetSlot();
    const DataManager* data = dataManager();
    CaptureManager* captures = captureManager();
    if (!slot || !data || !captures) return;
    ShowBlock(btnUpHungerValue.Get(), btnRewardFood.Get(), data->GetFood(), SDKManager::Vi_GetFood, tFoodCounts.Get());
    ShowPips(hungerDegreeProgress, captures->HungerValue(slot->Id));
}

bool MenuMonster::IsTutoing() const
{
    const CaptureLinks* links = CaptureLinks::Find(GetScene());
    return links && links->IsTutoing();
}

void MenuMonster::AfterSpend()
{
    // Runs last in each Upgrade method, when slot, stock and labels already agree; a press that is
    // refused never gets here.
    if (IsTutoing() && tutoGoodsInvoke) tutoGoodsInvoke();
}

void MenuMonster::UpgradeDegree()
{
    DataManager* data = dataManager();
    CaptureManager* captures = captureManager();
    const std::shared_ptr<Capture> slot = RequireSlot();
    if (!slot || !data || !captures) return;
    if (data->GetMonsterFruit() <= 0) {
        QvCanvas::ShowTips("精灵莓果不足！");
        return;
    }
    captures->AddMonsterFavor(slot->Id, 1);
    data->AddMonsterFruit(-1);
    UpdateFruitBtnState();
    AfterSpend();
}

void MenuMonster::UpgradeTalent()
{
    DataManager* data = dataManager();
    CaptureManager* captures = captureManager();
    const std::shared_ptr<Capture> slot = RequireSlot();
    if (!slot || !data || !captures) return;
    // While IsTutoing holds the cap is passed over, so that the press can still spend and reach
    // tutoGoodsInvoke. The cap is tested before the stock, so at full talent its message wins over
    // the one for an empty stock.
    if (captures->GetTalent(slot->Id) >= CaptureManager::MaxTalent && !IsTutoing()) {
        QvCanvas::ShowTips("精灵已经聪明绝顶");
        return;
    }
    if (data->GetSpring() <= 0) {
        QvCanvas::ShowTips("森林泉水不足！");
        return;
    }
    captures->AddTalent(slot);
    data->AddSpring(-1);
    // The stats are worked out from the slot, so a new talent can change them too.
    UpdateAttribute();
    UpdateSpringBtnState();
    AfterSpend();
}

void MenuMonster::UpgradeHunger()
{
    DataManager* data = dataManager();
    CaptureManager* captures = captureManager();
    const Game* owner = game();
    const std::shared_ptr<Capture> slot = RequireSlot();
    if (!slot || !data || !captures || !owner) return;
    if (data->GetFood() <= 0) {
        QvCanvas::ShowTips("美味树叶不足！");
        return;
    }
    // The gain is not a fixed step like favor's 1: the LeafFood bonus data supplies it with the
    // help of the random generator.
    captures->AddHungerValue(slot->Id, owner->GetBonusData(BonusType::LeafFood).AddCount(GetRandom()));
    data->AddFood(-1);
    UpdateFoodBtnState();
    AfterSpend();
}

// --- videos for stock, offered only while the stock is empty ---

void MenuMonster::RewardStock(std::string_view placement, BonusType bonus, void (DataManager::*add)(int),
                              void (MenuMonster::*refresh)())
{
    // The video ends later, when the menu may be gone: the Ref is then null and nothing is
    // touched.
    engine::Ref<MenuMonster> self = this;
    SDKManager::ShowVideo(placement, [self, bonus, add, refresh] {
        DataManager* data = self ? self->dataManager() : nullptr;
        const Game* owner = self ? self->game() : nullptr;
        // The stock belongs to the player and not to a slot, so it is credited even if the card
        // has been closed or shows another monster by then.
        if (!data || !owner) return;
        (data->*add)(owner->GetBonusData(bonus).RewardCount);
        (self.Get()->*refresh)();
    });
}

void MenuMonster::RewardFruit()
{
    // The placement has to be the one UpdateFruitBtnState passes to ShowBlock, or the button would
    // be offered for one video and play another.
    RewardStock(SDKManager::Vi_GetFruit, BonusType::MonsterBerry, &DataManager::AddMonsterFruit,
                &MenuMonster::UpdateFruitBtnState);
}

void MenuMonster::RewardSpring()
{
    RewardStock(SDKManager::Vi_GetSpring, BonusType::ForestSprings, &DataManager::AddSpring,
                &MenuMonster::UpdateSpringBtnState);
}

void MenuMonster::RewardFood()
{
    RewardStock(SDKManager::Vi_GetFood, BonusType::LeafFood, &DataManager::AddFood, &MenuMonster::UpdateFoodBtnState);
}

// --- renaming ---

void MenuMonster::ChangeName()
{
    const std::shared_ptr<Capture> slot = RequireSlot();
    if (!slot) return;
    if (renamePaidSlot == slot->Id) {
        SetShown(objChangeNamePanel.Get(), true);
        return;
    }
    engine::Ref<MenuMonster> self = this;
    // The id is kept because the card may show another slot when the video ends.
    const int id = slot->Id;
    SDKManager::ShowVideo(SDKManager::Vi_ChangeName, [self, id] {
        if (!self) return;
        // The payment counts even then: Display opens the name panel when this slot is shown
        // again.
        self->renamePaidSlot = id;
        const std::shared_ptr<Capture> shown = self->GetSlot();
        if (self->IsDisplayed() && shown && shown->Id == id) SetShown(self->objChangeNamePanel.Get(), true);
    });
}

void MenuMonster::InputFiledValueChanged(const std::string& value)
{
    // Lengths are in UTF-16 units: a common Chinese character counts 1, most emoji at least 2.
    if (engine::utf8::Utf16Length(value) <= MaxNameLength) return;
    QvCanvas::ShowTips("名字不能大于5个字符");
    if (inputFieldName) inputFieldName->SetText(engine::utf8::TruncateUtf16(value, MaxNameLength));
}

void MenuMonster::SaveName()
{
    const std::string name = inputFieldName ? inputFieldName->GetText() : std::string();
    // Each refusal returns before anything changes, so the name panel stays open and the paid
    // rename is not used up.
    if (name.empty()) {
        QvCanvas::ShowTips("名字不能为空");
        return;
    }
    if (engine::utf8::Utf16Length(name) > MaxNameLength) {
        QvCanvas::ShowTips("名字不能超过5个字符");
        return;
    }
    // Text that is not UTF-8 would be saved as it came and shown as something else.
    if (!engine::utf8::IsValid(name) || ulm::ForbiddenWords::isForbidden(name)) {
        QvCanvas::ShowTips("命名违规，请更换");
        return;
    }
    const std::shared_ptr<Capture> slot = RequireSlot();
    CaptureManager* captures = captureManager();
    if (!slot || !captures) return;
    SetShown(objChangeNamePanel.Get(), false);
    // One payment buys one accepted name; -1 stands for no slot.
    renamePaidSlot = -1;
    if (tMonsterName) tMonsterName->SetText("名称：" + name);
    captures->ChangeName(slot->Id, name);
}

/*
 * Owns the achievement rows and connects progress reports with rewards. Init clones a row per
 * achievement and listens to its two events. A report finds its row by type and raises the
 * counter, and the row's new state comes back as ItemsStateChange; a claim comes back through
 * Item_RewardInvoke, which pays it and sorts again. All of this works on _listAchivementItem,
 * which is both the display order and the list searched by reports, so a report before Init finds
 * no row.
 */
#include "game/rewards/AchivementController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/channel/GameBridge.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/rewards/AchiItem.h"
#include "game/rewards/MonsterAchiItem.h"

void AchivementController::Init()
{
    if (_btnClose) _btnClose->onClick.AddListener(this, [this] { Hide(); });
    // Added before the checks below, so even without a row parent a watched video reaches Report,
    // which logs it as a missing type.
    SDKManager::VideoWatched.AddListener(this, [this] { FinishWatchVideo(); });
    engine::Scene* scene = GetScene();
    if (!scene || !_itemNode) {
        engine::log::Error("AchivementController: no row parent; achievements are not counted");
        return;
    }
    for (const auto& [type, data] : _datas.DicAchiData()) {
        const engine::GameObject* pattern = type == "Monster" ? pfMonsterItem.Get() : pfItem.Get();
        if (!pattern) {
            engine::log::Error("AchivementController: no row template for '{}'", type);
            continue;
        }
        engine::GameObject* row = scene->Instantiate(*pattern, _itemNode.Get());
        row->SetName("AchiItem_" + type);
        row->SetActive(true);
        auto* item = row->GetComponent<BaseAchiItem>();
        if (!item) {
            engine::log::Error("AchivementController: the row template of '{}' has no achievement row", type);
            // The clone already sits under _itemNode; left there, it would take up a cell without
            // being in the list.
            scene->DestroyImmediate(row);
            continue;
        }
        // Loads the saved counters and sets the state, which the sort at the end depends on.
        item->Init(data);
        item->RewardInvoke.AddListener(this, [this](BaseAchiItem* from, int amount, int multiple) {
            Item_RewardInvoke(from, amount, multiple);
        });
        // The event carries the state of one row only; the handler combines it with the others.
        item->StateChangeInvoke.AddListener(this, [this](AchivementState state) {
            Item_StateChangeInvoke(state == AchivementState::Complete);
        });
        _listAchivementItem.emplace_back(item);
    }
    SortItems();
}

void AchivementController::SortItems()
{
    // Destroyed rows go first, because the comparison and the loop below use each entry without a
    // null check.
    std::erase_if(_listAchivementItem, [](const engine::Ref<BaseAchiItem>& item) { return !item; });
    // Equal states keep the content's order.
    std::stable_sort(_listAchivementItem.begin(), _listAchivementItem.end(),
                     [](const engine::Ref<BaseAchiItem>& a, const engine::Ref<BaseAchiItem>& b) { return a->CompareTo(*b); });
    // The grid places its children in sibling order, so list position 0 becomes the top row.
    for (std::size_t i = 0; i < _listAchivementItem.size(); ++i)
        _listAchivementItem[i]->GetGameObject()->SetSiblingIndex(i);
}

void AchivementController::Show()
{
    // Noted before the mini video is hidden below, so that Hide brings it back only if it was
    // showing.
    showMiniVideo = QvCanvas::IsShowingMiniVideo;
    GetGameObject()->SetActive(true);
    // Asked once per opening, and each row gets the same answer.
    const bool videoReady = SDKManager::IsAdReady(SDKManager::Vi_Achivement, false);
    for (const engine::Ref<BaseAchiItem>& item : _listAchivementItem)
        if (item) item->SetMultiBtnActive(videoReady);
    QvCanvas::HideMiniVideo();
}

void AchivementController::Hide()
{
    GetGameObject()->SetActive(false);
    if (showMiniVideo) QvCanvas::ShowMiniVideo();
}

bool AchivementController::IsShown() const
{
    return GetGameObject()->IsActiveInHierarchy();
}

bool AchivementController::GetItemStates() const
{
    // False for an empty list; destroyed rows are skipped.
    return std::any_of(_listAchivementItem.begin(), _listAchivementItem.end(), [](const engine::Ref<BaseAchiItem>& item) {
        return item && item->State() == AchivementState::Complete;
    });
}

BaseAchiItem* AchivementController::FindItem(const std::string& type) const
{
    for (const engine::Ref<BaseAchiItem>& item : _listAchivementItem)
        if (item && item->AchiType() == type) return item.Get();
    return nullptr;
}

// Looks up the row for a report and may return null, so each caller has to test the result.
BaseAchiItem* AchivementController::Report(const char* type)
{
    BaseAchiItem* item = FindItem(type);
    if (!item) engine::log::Warn("AchivementController: a report of '{}', which the achievements do not have", type);
    return item;
}

void AchivementController::FinishFirstMonster(const std::string& monsterName)
{
    // Only the monster row takes a name. The cast also gives null when Report does, so one test
    // covers a missing row and a row of another class.
    if (auto* item = dynamic_cast<MonsterAchiItem*>(Report("Monster"))) item->Finish(monsterName);
}

void AchivementController::FinishDifMonsters()
{
    if (BaseAchiItem* item = Report("AllMonster")) item->Finish();
}

void AchivementController::FinishAdvancedCapture()
{
    if (BaseAchiItem* item = Report("AdvancedCapture")) item->Finish();
}

void AchivementController::FinishWatchVideo()
{
    if (BaseAchiItem* item = Report("Video")) item->Finish();
}

void AchivementController::FinishFullLevel()
{
    if (BaseAchiItem* item = Report("FullLevel")) item->Finish();
}

// Runs inside the row's IssueBonus, after the claim was counted and saved. The amount therefore
// has to come from the argument: the row's own tier has already moved on.
void AchivementController::Item_RewardInvoke(BaseAchiItem* item, int amount, int multiple)
{
    if (GameBridge* bridge = GameBridge::Ins.Get())
        bridge->IssueBonus(item->Data().rewardType, amount, multiple, true);
    else
        engine::log::Error("AchivementController: no reward bridge; the claim of '{}' paid nothing", item->AchiType());
    // The claimed row may have left Complete, which moves it below the rows that are still
    // claimable.
    SortItems();
}

void AchivementController::Item_StateChangeInvoke(bool complete)
{
    // A complete row settles the answer at once. Otherwise the other rows are asked: if one row
    // falls back to InProgress after its claim while another is still Complete, listeners get
    // true.
    ItemsStateChange.Invoke(complete || GetItemStates());
}

// A new Ref field has to be added here too, or it is left out of the remapping; the list is
// handled entry by entry.
void AchivementController::RemapRefs(const engine::RefRemap& remap)
{
    remap(pfItem);
    remap(pfMonsterItem);
    remap(_itemNode);
    remap(_btnClose);
    for (engine::Ref<BaseAchiItem>& item : _listAchivementItem) remap(item);
}

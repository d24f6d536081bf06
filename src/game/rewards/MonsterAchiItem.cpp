/*
 * Offers a first-time reward per species from a map of species name to claimed flag. Finish adds a
 * new species as unclaimed, SetState picks the first unclaimed one that still loads as curMonster,
 * and IssueBonus marks that one claimed. Additions and claims go both to the map held here and to
 * the saved one, which keeps the two in step.
 */
#include "game/rewards/MonsterAchiItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/Monster.h"

void MonsterAchiItem::Init(const AchievementData& data)
{
    // Loaded before the base Init, which runs SetState and so needs the map.
    if (DataManager* saved = dataManager()) AllMonsters = saved->GetDifMonsters();
    BaseAchiItem::Init(data);
    if (_imgReward) _imgReward->sprite = _data.rewardSp;
    // The description stays the one SetState wrote: it names the species on offer.
    if (_objProgress) _objProgress->SetActive(false);
    ShowRewardCount(_data.rewardCount);
}

void MonsterAchiItem::SetState()
{
    curMonster = nullptr;
    // With 5 species obtained, the question is whether 6 load: if so, one is still to come.
    // Without a resources manager the row is Over.
    const ResourcesManager* resources = resourcesManager();
    // Over once every species of the catalogue that loads has been obtained.
    if (resources && resources->HasLoadedMonsters(static_cast<int>(AllMonsters.size()) + 1)) {
        _state = AchivementState::InProgress;
        for (const auto& [name, claimed] : AllMonsters) {
            if (claimed) continue;
            const Monster* monster = resources->GetMonster(name);
            if (!monster) continue;  // a name the catalogue no longer has cannot be shown
            _state = AchivementState::Complete;
            curMonster = monster;
            break;
        }
    } else {
        _state = AchivementState::Over;
    }
    if (_objFinish) _objFinish->SetActive(false);
    switch (_state) {
    case AchivementState::Over:
        if (_icon) _icon->sprite = _data.icon;
        if (_txtDes) _txtDes->SetText(_data.des);
        break;
    case AchivementState::Complete:
        // Complete is set together with curMonster, so the pointer is not null here.
        if (_icon) _icon->sprite = curMonster->monsterCustomization.spriteMonster;
        if (_txtDes) _txtDes->SetText("首次获取" + curMonster->monsterCustomization.name);
        SetButtons(true);
        break;
    case AchivementState::InProgress:
        if (_icon) _icon->sprite = _data.icon;
        if (_txtDes) _txtDes->SetText(_data.des);
        SetButtons(false);
        break;
    }
}

void MonsterAchiItem::Finish(const std::string& monsterName)
{
    // A species already in the map, claimed or not, leaves before the base counts it.
    if (AllMonsters.Contains(monsterName)) return;
    AllMonsters.Add(monsterName, false);
    if (DataManager* saved = dataManager()) saved->AddDifMonsters(monsterName);
    BaseAchiItem::Finish();
}

void MonsterAchiItem::IssueBonus()
{
    if (!curMonster) return;
    const std::string name = curMonster->monsterCustomization.name;
    bool* claimed = AllMonsters.Find(name);
    if (!claimed) return;
    *claimed = true;
    // Marked and saved before the base runs, so a later SetState moves on to the next species.
    if (DataManager* saved = dataManager()) saved->ChangeDifMonsters(name);
    AchiItem::IssueBonus();
}

void MonsterAchiItem::RemapRefs(const engine::RefRemap& remap)
{
    AchiItem::RemapRefs(remap);
    remap(_objProgress);
}

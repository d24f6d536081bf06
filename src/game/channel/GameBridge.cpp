/*
 * Turns a reward type and an amount into calls on the save data, the capture manager and the menus
 * that display captures. IssueBonus and IssueRandomMonster only choose a path. Monsters end in
 * AddMonster and empty slots in AddEmptySlot, which do the whole work for one slot, while the
 * loops above them handle repetition. Achievement reports are made in those loops, so a caller
 * that uses AddMonster directly gets none. The managers are looked up anew on each call, and a
 * missing menu or achievement controller just skips its step.
 */
#include "game/channel/GameBridge.h"

#include <vector>

#include "engine/core/Log.h"
#include "game/capture/BEmptyCaptureCube.h"
#include "game/capture/CaptureManager.h"
#include "game/capture/MenuAllCaptures.h"
#include "game/capture/MonsterInventory.h"
#include "game/channel/QvCanvas.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/core/Player.h"
#include "game/data/ResourcesManager.h"
#include "game/infra/CommonTools.h"
#include "game/monsters/Monster.h"
#include "game/rewards/AchivementController.h"
#include "game/rewards/MenuDrawing.h"

void GameBridge::Awake()
{
    NVBehaviour::Awake();
    Ins = this;
}

void GameBridge::IssueBonus(BonusType bonusType, int count, int multiple, bool showTips)
{
    // GeneralMonster and RareMonster end in the default branch here. They go through
    // IssueRandomMonster, which can hand back the slot that was filled.
    switch (bonusType) {
    case BonusType::MonsterBerry: IssueBerries(count, multiple); break;
    // For this type `count` is a species id, not an amount: count 12 with multiple 2 asks for two
    // monsters of species 12.
    case BonusType::Monster: IssueMonster(count, multiple); break;
    case BonusType::ForestSprings: IssueSprings(count, multiple); break;
    case BonusType::LeafFood: IssueLeaves(count, multiple); break;
    case BonusType::GeneralCapture: IssueGeneralCapture(count, multiple); break;
    case BonusType::AdvancedCapture: IssueAdvancedCapture(count, multiple); break;
    default: engine::log::Error("No such type"); break;
    }
    if (showTips) QvCanvas::ShowTips(TipIssued);
}

void GameBridge::IssueBerries(int count, int multiple)
{
    if (DataManager* data = dataManager())
        for (int i = 0; i < multiple; ++i) data->AddMonsterFruit(count);
}

void GameBridge::IssueSprings(int count, int multiple)
{
    if (DataManager* data = dataManager())
        for (int i = 0; i < multiple; ++i) data->AddSpring(count);
}

void GameBridge::IssueLeaves(int count, int multiple)
{
    if (DataManager* data = dataManager())
        for (int i = 0; i < multiple; ++i) data->AddFood(count);
}

void GameBridge::IssueMonster(int num, int multiple)
{
    // Species may return null. The pointer is used only when granted is above 0, which means
    // AddMonster has already found the same id.
    const Monster* species = Species(num);
    int granted = 0;
    for (int i = 0; i < multiple; ++i) {
        // The id is the same in each round, so the first failure ends the loop instead of logging
        // the same error again.
        if (!AddMonster(num)) break;
        ++granted;
        if (AchivementController* achievements = AchivementController::Instance()) achievements->FinishDifMonsters();
    }
    if (granted > 0)
        if (AchivementController* achievements = AchivementController::Instance())
            achievements->FinishFirstMonster(species->monsterCustomization.name);
}

void GameBridge::IssueGeneralCapture(int count, int multiple)
{
    IssueSlots(count, multiple, false);
}

void GameBridge::IssueAdvancedCapture(int count, int multiple)
{
    IssueSlots(count, multiple, true);
}

void GameBridge::IssueSlots(int count, int multiple, bool advanced)
{
    // Count 2 with multiple 3 asks for six slots; a product of zero or less adds none.
    // AddEmptySlot returns null only without a capture manager, so going on would not help.
    for (int i = 0; i < count * multiple; ++i)
        if (!AddEmptySlot(advanced)) return;
}

std::shared_ptr<Capture> GameBridge::IssueRandomMonster(BonusType bonusType, int multiple, bool)
{
    if (bonusType == BonusType::GeneralMonster) return IssueGeneralMonster(multiple);
    if (bonusType == BonusType::RareMonster) return IssueRareMonster(multiple);
    engine::log::Error("No such type");
    return nullptr;
}

std::shared_ptr<Capture> GameBridge::IssueGeneralMonster(int multiple)
{
    return IssueRandom(false, multiple);
}

std::shared_ptr<Capture> GameBridge::IssueRareMonster(int multiple)
{
    return IssueRandom(true, multiple);
}

std::shared_ptr<Capture> GameBridge::IssueRandom(bool rare, int multiple)
{
    const ResourcesManager* resources = resourcesManager();
    std::vector<const Monster*> pool;
    // The comparison selects opposite halves of the catalogue. With `rare` false a species that
    // has a next evolution passes (true != false); with `rare` true one without passes (false !=
    // true). Null entries are dropped before their evolutions are read.
    if (resources)
        for (const engine::Ref<const Monster>& monster : resources->GetAllMonster())
            if (monster && static_cast<bool>(monster->evolutions.nextEvolution) != rare) pool.push_back(monster.Get());
    // Must come before the draw, whose result is dereferenced at once and so needs a pool with
    // something in it.
    if (pool.empty() || multiple < 1) {
        engine::log::Error("GameBridge: no {} monster to grant ({} asked, {} species to draw from)", rare ? "rare" : "general",
                           multiple, pool.size());
        return nullptr;
    }
    std::shared_ptr<Capture> last;
    std::string name;
    for (int i = 0; i < multiple; ++i) {
        // The pool is not reduced after a draw, so one call can grant the same species more than
        // once.
        const Monster* monster = *CommonTools::ListRandomItem(pool, GetRandom());
        // `last` and `name` change together and only on success, so the final report names the
        // monster whose slot is returned.
        if (std::shared_ptr<Capture> capture = AddMonster(monster->monsterId)) {
            last = capture;
            name = monster->monsterCustomization.name;
            if (AchivementController* achievements = AchivementController::Instance()) achievements->FinishDifMonsters();
        }
    }
    if (last)
        if (AchivementController* achievements = AchivementController::Instance()) achievements->FinishFirstMonster(name);
    return last;
}

std::shared_ptr<Capture> GameBridge::AddMonster(int monsterId)
{
    CaptureManager* captures = captureManager();
    const Monster* species = Species(monsterId);
    // Both checks come before the first change, so a refused id leaves no half-made grant behind.
    if (!captures || !species) {
        engine::log::Error("GameBridge: species {} does not exist; no monster granted", monsterId);
        return nullptr;
    }
    // The slot has to exist first: the collection button is built from it, and the slot bar is
    // refreshed after it was added.
    std::shared_ptr<Capture> capture = captures->AddCapture(monsterId);
    Game* owner = game();
    if (owner && owner->menuAllCaptures) owner->menuAllCaptures->AddCaptureButton(capture);
    if (const Player* trainer = player(); trainer && trainer->monsterInventory) trainer->monsterInventory->CheckHeadCaptures();
    MarkCaught(species->monsterCustomization.name);
    return capture;
}

std::shared_ptr<Capture> GameBridge::AddEmptySlot(bool advanced)
{
    CaptureManager* captures = captureManager();
    if (!captures) return nullptr;
    std::shared_ptr<Capture> capture = captures->AddCapture();
    // Upgrading comes before the event and the button, so whatever reacts to them runs after the
    // upgrade.
    if (advanced) captures->UpgradeCapture(capture->Id);
    BEmptyCaptureCube::AddEmptyCapture.Invoke(capture);
    Game* owner = game();
    if (owner && owner->menuAllCaptures) owner->menuAllCaptures->AddCaptureButton(capture);
    return capture;
}

const Monster* GameBridge::Species(int monsterId) const
{
    // With 150 species the accepted ids are 0 to 149. GetMonster may still yield null for an
    // accepted id, so callers have to test the result.
    const ResourcesManager* resources = resourcesManager();
    // Only the catalogue's own ids: the resource rule would wrap any other number onto some species.
    if (!resources || monsterId < 0 || monsterId >= resources->GetNbMonsters()) return nullptr;
    return resources->GetMonster(monsterId);
}

void GameBridge::MarkCaught(const std::string& name)
{
    if (Game* owner = game(); owner && owner->menuDrawing) owner->menuDrawing->ChangeDrawingItemInfo(name);
}

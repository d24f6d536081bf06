#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/BonusType.h"
#include "game/core/NVBehaviour.h"

class Capture;
class Monster;

// The one place through which the reward features (the gashapon, the achievements, the gift bags)
// hand out a reward described by a BonusType and a count, turned into its concrete steps:
// consumables added to the save data (count x multiple in all, as `multiple` additions of `count`),
// empty capture slots (count x multiple, upgraded for AdvancedCapture) with their collection
// buttons, and monsters with every step a new monster needs (slot, collection button, slot bar,
// codex, achievement reports). Every grant is complete and saved when the call returns.
//
// A new monster: a slot holding it (CaptureManager.AddCapture), its collection button (which also
// brings the slot bar and the home land's work cards in step), the slot bar refreshed, the species
// marked caught in the codex, and one "AllMonster" report; after all monsters of one call, one
// "Monster" report with the last monster's name. Empty slots report nothing.
//
// Failures are logged and grant nothing: a type a call does not handle ("No such type"), a species
// id that names no monster, a random pick from an empty pool, a multiple below 1.
//
// Lifecycle: Awake publishes the instance (Ins).
class GameBridge final : public NVBehaviour {
    ENGINE_COMPONENT(GameBridge)
public:
    static constexpr const char* TipIssued = "已领取奖励";

    static inline engine::Ref<GameBridge> Ins;

    void IssueBonus(BonusType bonusType, int count, int multiple, bool showTips);
    void IssueBerries(int count, int multiple);
    void IssueSprings(int count, int multiple);
    void IssueLeaves(int count, int multiple);
    void IssueMonster(int num, int multiple);
    void IssueGeneralCapture(int count, int multiple);
    void IssueAdvancedCapture(int count, int multiple);
    // GeneralMonster or RareMonster; none (and "No such type") for any other type. `showTips` is not
    // used.
    std::shared_ptr<Capture> IssueRandomMonster(BonusType bonusType, int multiple, bool showTips);
    // `multiple` monsters drawn uniformly, each anew, among the species that can still evolve
    // (general) or that are final forms (rare); the last one's slot.
    std::shared_ptr<Capture> IssueGeneralMonster(int multiple);
    std::shared_ptr<Capture> IssueRareMonster(int multiple);

    // The steps shared with the sign-in's own grants. A slot holding the species with its collection
    // button, the slot bar refreshed and the codex told; no achievement report. None (logged) when
    // the id names no species.
    std::shared_ptr<Capture> AddMonster(int monsterId);
    // An empty slot (upgraded when `advanced`), announced to the empty-cube button, with its
    // collection button; no achievement report.
    std::shared_ptr<Capture> AddEmptySlot(bool advanced);

protected:
    void Awake() override;

private:
    // The catalogue's species of that id; none for an id outside the catalogue or a file that did
    // not load.
    const Monster* Species(int monsterId) const;
    std::shared_ptr<Capture> IssueRandom(bool rare, int multiple);
    void IssueSlots(int count, int multiple, bool advanced);
    // Tells the codex that the species was obtained (MenuDrawing.ChangeDrawingItemInfo).
    void MarkCaught(const std::string& name);
};

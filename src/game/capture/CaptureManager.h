#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/capture/Capture.h"
#include "game/capture/MonsterTalent.h"
#include "game/capture/WorkingType.h"
#include "game/core/NVBehaviour.h"

class Monster;

// The single owner of the player's capture slots (registry entry CAPTUREMANAGER). Every other
// component reads the records through it and changes them only through its operations; each
// change that saves writes the whole list, in slot order, with DataManager::SetCaptures before the
// operation returns. Records are shared by reference (std::shared_ptr) with the buttons and menus
// that show them; their identity is the slot.
//
// Lifecycle: Awake loads the saved slots (a new player gets one empty normal slot, id 1, capture
// life 3, which is saved; a damaged species id is mended and saved, see WrapSavedSpecies and
// DataManager::GetCaptures) and orders them by ascending Sort; from then on at least one slot
// exists. Slots are never removed, so ids stay 1..N without gaps. The live monster of a slot is a
// weak handle: a monster destroyed with its map reads as none.
//
// Operations taking an id expect an existing slot unless they say how they answer for a missing
// one (GetCapture, IsUltimate, GetWorkingType, CustomName); a missing slot is logged and ignored.
// Events are raised after the change has been saved.
class CaptureManager : public NVBehaviour {
    ENGINE_COMPONENT(CaptureManager)
public:
    static constexpr int DefaultCaptureLife = 3;       // of a new slot; the maximum of a normal slot
    static constexpr int DefaultSuperCaptureLife = 5;  // the maximum of a super slot
    static constexpr int DefaultMonsterFavor = 3;
    static constexpr int MaxMonsterFavor = 10;
    static constexpr int MaxTalent = 100;
    static constexpr int DefaultHunger = 8;
    static constexpr int EvolveTalentBonus = 15;  // talent gained at each evolution
    // Awakes right after GameManager, so that the slots are loaded before any button is built.
    static constexpr int ExecutionOrder = -1000;

    // One slot and the monster released from it onto the current map, if any.
    struct CaptureSlot {
        std::shared_ptr<Capture> capture;
        engine::Ref<Monster> monster;
    };

    std::shared_ptr<const MonsterTalent> monsterTalent;  // set in the scene
    std::vector<CaptureSlot> allCaptures;                // slot order
    std::shared_ptr<Capture> CurCapture;  // the slot last picked on the slot bar; may be none

    engine::Event<const std::shared_ptr<Capture>&> AddCaptureHandler;
    engine::Event<const std::shared_ptr<Capture>&> FreeMonsterHandler;
    engine::Event<const std::shared_ptr<Capture>&> HungerValueChangeHandler;

    // --- slots ---
    int CaptureCount() const { return static_cast<int>(allCaptures.size()); }
    std::vector<std::shared_ptr<Capture>> GetAllCaptures() const;
    // A new empty normal slot at the end (id and Sort = count + 1); the list is saved.
    std::shared_ptr<Capture> AddCapture();
    // A new normal slot at the end that holds the species, with a drawn talent, favor 3, level 1
    // and an unset hunger.
    std::shared_ptr<Capture> AddCapture(int monsterId);
    std::shared_ptr<Capture> GetCapture(int id) const;
    int MonsterCount() const;
    std::vector<std::shared_ptr<Capture>> GetMonsterCaptures() const;
    // Empty, unbroken (Life > 0) slots of the normal (Type 0) or super (Type 1) kind.
    int GetEmptyCaptureCount() const;
    std::shared_ptr<Capture> GetEmptyCapture() const;
    int GetSuperEmptyCaptureCount() const;
    std::shared_ptr<Capture> GetSuperEmptyCapture() const;
    // Stable re-order by ascending Sort (live monsters stay with their slots); saves.
    void Sort();
    void Save();

    // --- capture life and cube type ---
    void CounsumeCaptureLife(int id);  // Life - 1, no lower bound
    // Life + life, at most the slot type's maximum (5 super, 3 normal).
    void AddCaptureLife(const std::shared_ptr<Capture>& capture, int life);
    void ResetCaptureLife(int id);
    // Makes the slot super for good and adds 2 capture life.
    void UpgradeCapture(int id);
    bool IsSuperCapture(int id) const;
    static int MaxCaptureLife(const Capture& capture);

    // --- favor (stored in MonsterLife), 0..10 ---
    void ConsumeMonsterFavor(int id);
    void AddMonsterFavor(int id, int favor);

    // --- the monster in a slot ---
    // A caught monster enters the slot: its species, then Reset; level and favor stay.
    void ContainMonster(int id, const Monster* monster);
    // Prepares the record for a new monster: not working, hunger 8 (saved), a new talent, not
    // ultimate, no custom name. The callers save after it.
    void Reset(const std::shared_ptr<Capture>& capture);
    // Lets the monster go (level 1, favor 3, no species, no name); raises FreeMonsterHandler.
    void FreeMonster(int id);
    // Replaces the slot's monster with `monster`'s species at level 1: after a free of the record
    // when isFree, with Reset when initTalent; `monster` becomes the slot's live monster.
    void ExchangeMonster(int id, Monster* monster, bool isFree, bool initTalent);
    // Sets the slot's live monster (none clears it); a previous live monster that is an object of
    // the scene (not a catalogue template) is destroyed at once. Does not save.
    void InitialMonster(int id, Monster* monster);
    Monster* GetInitialMonster(int id) const;

    // --- level and ultimate ---
    // The level; a stored 0 is replaced by 1 in the record (not saved) and read as 1. A missing
    // slot reads as 1.
    int GetLevel(int id) const;
    static int GetLevel(Capture& capture);
    void UpgradeLevel(int id);
    bool IsUltimate(int id) const;  // false for a missing slot
    // One ultimate step: UltimateRequiredTimes + 1, ultimate once it reaches requiredTimes; saves.
    // Returns (reached, the new UltimateRequiredTimes).
    std::pair<bool, int> Ultimate(const std::shared_ptr<Capture>& capture, int requiredTimes);

    // --- talent ---
    // A talent drawn from the band of a 1..100 roll; does not save.
    void InitMonsterTalent(const std::shared_ptr<Capture>& capture);
    int GetRandomMonsterTalentIndex();
    int GetTalentIndex(int talent) const;
    engine::Color GetTalentColor(int index) const;
    int GetTalent(int id) const;
    void SetTalent(const std::shared_ptr<Capture>& capture, int talent);  // at most 100
    void EvolveAddTalent(int id);                                         // + 15, at most 100
    // + one forest-springs amount drawn from the Game's bonus row, at most 100.
    void AddTalent(const std::shared_ptr<Capture>& capture);

    // --- hunger (an unset hunger reads, and is stored, as 8) ---
    int HungerValue(int id);
    void InitHungerValue(const std::shared_ptr<Capture>& capture);
    // + hunger, no upper bound; raises HungerValueChangeHandler.
    void AddHungerValue(int id, int hunger);
    // - hunger, not below 0; raises HungerValueChangeHandler.
    void ConsumeHungerValue(int id, int hunger);
    // - hunger, not below 0; raises nothing (the home-land producer updates itself).
    void ConsumeHungerValue(const std::shared_ptr<Capture>& capture, int hunger);

    // --- names and work ---
    std::string CustomName(int id) const;  // "" for a missing slot or no name
    void ChangeName(int id, const std::string& name);
    void StartWorking(const std::shared_ptr<Capture>& capture, ::WorkingType workingType);
    void StopWorking(const std::shared_ptr<Capture>& capture);
    void ResetProduce(const std::shared_ptr<Capture>& capture);
    std::shared_ptr<Capture> GetWorker(::WorkingType workingType) const;  // first in slot order
    ::WorkingType GetWorkingType(int id) const;                           // None for a missing slot

    int GetExecutionOrder() const override { return ExecutionOrder; }

protected:
    void Awake() override;

private:
    void Load();
    // Species ids of the loaded slots past the catalogue (a damaged save) become the species the
    // resource rule gives them, id modulo the species count, so that every reader of the id agrees;
    // logged. Needs the ResourcesManager's templates, loaded before this manager. True when any
    // id changed.
    bool WrapSavedSpecies();
    // By the slot index; every fighter's target search asks for every ally's slot, so a walk of the
    // slots would make each search cost the square of their number.
    CaptureSlot* FindSlot(int id);
    const CaptureSlot* FindSlot(int id) const;
    // The record of an existing slot; logs and answers null for a missing id.
    Capture* Require(int id, const char* operation);
    std::shared_ptr<Capture> FirstEmpty(int type) const;
    int CountEmpty(int type) const;
    engine::Random* Rng() const;

    // Where each id's slot stands in allCaptures; checked at every use and built again when the
    // slots were added to or reordered.
    std::unordered_map<int, std::size_t> _slotIndex;
};

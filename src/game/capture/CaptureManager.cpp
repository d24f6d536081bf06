/*
 * Holds the player's capture slots as an ordered list of shared records, each with a weak handle
 * to its live monster, and turns requests on a slot into changes of its record. Load fills the
 * list at Awake from DataManager, mends it and orders it. After that an operation finds its slot
 * through FindSlot, changes the record in place and as a rule calls Save, which copies the whole
 * list back; an event, where there is one, follows the save. Random draws use the scene's
 * generator and the assigned talent bands, with a fallback when either is absent.
 */
#include "game/capture/CaptureManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/core/DataManager.h"
#include "game/core/Game.h"
#include "game/data/ResourcesManager.h"
#include "game/monsters/Monster.h"

void CaptureManager::Awake()
{
    NVBehaviour::Awake();
    Load();
}

void CaptureManager::Load()
{
    allCaptures.clear();
    if (DataManager* data = dataManager()) {
        // Each record gets a heap object of its own, so a shared pointer handed out later stays
        // good when allCaptures grows or is reordered.
        for (Capture& record : data->GetCaptures())
            allCaptures.push_back({std::make_shared<Capture>(std::move(record)), {}});
    } else {
        engine::log::Error("CaptureManager: no DataManager; the slots are not loaded and not saved");
    }
    // Mending comes before the empty-list test and the sort. The list is written here only if an
    // id changed, and without a DataManager Save does nothing.
    if (WrapSavedSpecies()) Save();
    if (allCaptures.empty()) AddCapture();
    // Slots with equal Sort keep the order they were loaded in. The new order is not saved here;
    // the next Save writes it.
    std::stable_sort(allCaptures.begin(), allCaptures.end(),
                     [](const CaptureSlot& a, const CaptureSlot& b) { return a.capture->Sort < b.capture->Sort; });
}

bool CaptureManager::WrapSavedSpecies()
{
    const ResourcesManager* resources = resourcesManager();
    const int species = resources ? resources->GetNbMonsters() : 0;
    // Without a catalogue there is nothing to check against, and the modulo below would divide by
    // zero.
    if (species == 0) return false;
    bool wrapped = false;
    for (const CaptureSlot& slot : allCaptures) {
        Capture& capture = *slot.capture;
        // Ids below the count pass unchanged. With 50 species, a saved id of 57 becomes 57 % 50 =
        // 7.
        if (capture.MonsterId < species) continue;
        engine::log::Error("saved capture slot {}: species {} does not exist; it is species {} of {}", capture.Id,
                           capture.MonsterId, capture.MonsterId % species, species);
        capture.MonsterId %= species;
        wrapped = true;
    }
    return wrapped;
}

// Copies the records by value in the list's present order. The live monster handles are not part
// of what is saved. A missing DataManager is passed over silently because Load has already logged
// it.
void CaptureManager::Save()
{
    DataManager* data = dataManager();
    if (!data) return;
    std::vector<Capture> records;
    records.reserve(allCaptures.size());
    for (const CaptureSlot& slot : allCaptures) records.push_back(*slot.capture);
    data->SetCaptures(records);
}

engine::Random* CaptureManager::Rng() const
{
    engine::Scene* scene = GetScene();
    return scene ? scene->GetContext().Get<engine::Random>() : nullptr;
}

// Treats _slotIndex as a hint: a position counts only if it lies inside the list and the slot
// there still has the id. On a mismatch the index is rebuilt once and asked again, so Sort and
// AddCapture need not touch it. If id 3 moves from position 2 to 0, the check at 2 fails and the
// rebuild finds it at 0. The pointer returned goes stale when allCaptures grows or is reordered.
CaptureManager::CaptureSlot* CaptureManager::FindSlot(int id)
{
    const auto indexed = [&]() -> CaptureSlot* {
        const auto at = _slotIndex.find(id);
        if (at == _slotIndex.end() || at->second >= allCaptures.size()) return nullptr;
        CaptureSlot& slot = allCaptures[at->second];
        return slot.capture->Id == id ? &slot : nullptr;
    };
    if (CaptureSlot* slot = indexed()) return slot;
    _slotIndex.clear();
    for (std::size_t i = 0; i < allCaptures.size(); ++i) _slotIndex.emplace(allCaptures[i].capture->Id, i);  // the first of an id
    return indexed();
}

const CaptureManager::CaptureSlot* CaptureManager::FindSlot(int id) const
{
    // The cast is there for _slotIndex, which a lookup may rebuild; the slots and their records
    // are not changed by it.
    return const_cast<CaptureManager*>(this)->FindSlot(id);
}

// The record lives in its own heap object, so this pointer, unlike one from FindSlot, outlives a
// reordering of the list. The operation name goes only into the log line.
Capture* CaptureManager::Require(int id, const char* operation)
{
    if (CaptureSlot* slot = FindSlot(id)) return slot->capture.get();
    engine::log::Error("CaptureManager::{}: no slot has id {}", operation, id);
    return nullptr;
}

// --- slots ---

std::vector<std::shared_ptr<Capture>> CaptureManager::GetAllCaptures() const
{
    std::vector<std::shared_ptr<Capture>> captures;
    captures.reserve(allCaptures.size());
    for (const CaptureSlot& slot : allCaptures) captures.push_back(slot.capture);
    return captures;
}

std::shared_ptr<Capture> CaptureManager::AddCapture()
{
    // Relies on ids being 1..N: with 4 slots the new one gets id 5 and Sort 5. A gap in the ids
    // could make this hand out one already in use.
    const int next = CaptureCount() + 1;
    auto capture = std::make_shared<Capture>(next, next);
    allCaptures.push_back({capture, {}});
    Save();
    AddCaptureHandler.Invoke(capture);
    return capture;
}

std::shared_ptr<Capture> CaptureManager::AddCapture(int monsterId)
{
    const int next = CaptureCount() + 1;
    auto capture = std::make_shared<Capture>(next, next, monsterId);
    // Drawn before the slot is listed and saved, so one Save covers species and talent together.
    InitMonsterTalent(capture);
    allCaptures.push_back({capture, {}});
    Save();
    AddCaptureHandler.Invoke(capture);
    return capture;
}

std::shared_ptr<Capture> CaptureManager::GetCapture(int id) const
{
    const CaptureSlot* slot = FindSlot(id);
    return slot ? slot->capture : nullptr;
}

int CaptureManager::MonsterCount() const
{
    return static_cast<int>(std::count_if(allCaptures.begin(), allCaptures.end(),
                                          [](const CaptureSlot& slot) { return slot.capture->HasMonster(); }));
}

std::vector<std::shared_ptr<Capture>> CaptureManager::GetMonsterCaptures() const
{
    std::vector<std::shared_ptr<Capture>> captures;
    for (const CaptureSlot& slot : allCaptures)
        if (slot.capture->HasMonster()) captures.push_back(slot.capture);
    return captures;
}

static bool IsUsableEmpty(const Capture& capture, int type)
{
    return capture.Type == type && !capture.HasMonster() && capture.Life > 0;
}

int CaptureManager::CountEmpty(int type) const
{
    return static_cast<int>(std::count_if(allCaptures.begin(), allCaptures.end(),
                                          [type](const CaptureSlot& slot) { return IsUsableEmpty(*slot.capture, type); }));
}

std::shared_ptr<Capture> CaptureManager::FirstEmpty(int type) const
{
    for (const CaptureSlot& slot : allCaptures)
        if (IsUsableEmpty(*slot.capture, type)) return slot.capture;
    return nullptr;
}

int CaptureManager::GetEmptyCaptureCount() const
{
    return CountEmpty(0);
}

std::shared_ptr<Capture> CaptureManager::GetEmptyCapture() const
{
    return FirstEmpty(0);
}

int CaptureManager::GetSuperEmptyCaptureCount() const
{
    return CountEmpty(1);
}

std::shared_ptr<Capture> CaptureManager::GetSuperEmptyCapture() const
{
    return FirstEmpty(1);
}

void CaptureManager::Sort()
{
    std::stable_sort(allCaptures.begin(), allCaptures.end(),
                     [](const CaptureSlot& a, const CaptureSlot& b) { return a.capture->Sort < b.capture->Sort; });
    Save();
}

// --- capture life and cube type ---

int CaptureManager::MaxCaptureLife(const Capture& capture)
{
    return capture.Type == 1 ? DefaultSuperCaptureLife : DefaultCaptureLife;
}

void CaptureManager::CounsumeCaptureLife(int id)
{
    Capture* capture = Require(id, "CounsumeCaptureLife");
    if (!capture) return;
    // IsUsableEmpty asks for Life > 0, so the step from 1 to 0 takes an empty slot out of the free
    // counts.
    capture->Life -= 1;
    Save();
}

void CaptureManager::AddCaptureLife(const std::shared_ptr<Capture>& capture, int life)
{
    if (!capture) return;
    // A normal slot with Life 2 given 4 ends at min(6, 3) = 3. The cap is read from the slot's
    // present Type.
    capture->Life = std::min(capture->Life + life, MaxCaptureLife(*capture));
    Save();
}

void CaptureManager::ResetCaptureLife(int id)
{
    Capture* capture = Require(id, "ResetCaptureLife");
    if (!capture) return;
    capture->Life = MaxCaptureLife(*capture);
    Save();
}

void CaptureManager::UpgradeCapture(int id)
{
    CaptureSlot* slot = FindSlot(id);
    if (!slot) {
        Require(id, "UpgradeCapture");
        return;
    }
    // Type changes first because AddCaptureLife takes its cap from it: a full normal slot goes
    // from 3 to 5, while in the other order it would stay at 3. AddCaptureLife also does the save.
    slot->capture->Type = 1;
    AddCaptureLife(slot->capture, 2);
}

bool CaptureManager::IsSuperCapture(int id) const
{
    const CaptureSlot* slot = FindSlot(id);
    return slot && slot->capture->Type == 1;
}

// --- favor ---

void CaptureManager::ConsumeMonsterFavor(int id)
{
    Capture* capture = Require(id, "ConsumeMonsterFavor");
    if (!capture) return;
    capture->MonsterLife = std::max(capture->MonsterLife - 1, 0);
    Save();
}

void CaptureManager::AddMonsterFavor(int id, int favor)
{
    Capture* capture = Require(id, "AddMonsterFavor");
    if (!capture) return;
    capture->MonsterLife = std::min(capture->MonsterLife + favor, MaxMonsterFavor);
    Save();
}

// --- the monster in a slot ---

void CaptureManager::ContainMonster(int id, const Monster* monster)
{
    CaptureSlot* slot = FindSlot(id);
    if (!slot || !monster) {
        engine::log::Error("CaptureManager::ContainMonster: slot {} or its monster is missing", id);
        return;
    }
    // Set before Reset, whose save partway through would otherwise write the old species.
    slot->capture->MonsterId = monster->monsterId;
    Reset(slot->capture);
    Save();
}

void CaptureManager::Reset(const std::shared_ptr<Capture>& capture)
{
    if (!capture) return;
    capture->WorkingType = ::WorkingType::None;
    // This saves while the old talent, ultimate state and name are still in the record, hence the
    // need for the caller's own Save afterwards.
    InitHungerValue(capture);
    InitMonsterTalent(capture);
    capture->Ultimate = false;
    capture->UltimateRequiredTimes = 0;
    capture->CustomName = std::string();
}

void CaptureManager::FreeMonster(int id)
{
    CaptureSlot* slot = FindSlot(id);
    if (!slot) {
        Require(id, "FreeMonster");
        return;
    }
    // Holds the record by itself, because a handler that adds a slot can reallocate allCaptures
    // and leave slot dangling. The live monster handle is not touched here.
    const std::shared_ptr<Capture> capture = slot->capture;
    capture->FreeMonster();
    Save();
    FreeMonsterHandler.Invoke(capture);
}

void CaptureManager::ExchangeMonster(int id, Monster* monster, bool isFree, bool initTalent)
{
    CaptureSlot* slot = FindSlot(id);
    if (!slot || !monster) {
        engine::log::Error("CaptureManager::ExchangeMonster: slot {} or its monster is missing", id);
        return;
    }
    const std::shared_ptr<Capture> capture = slot->capture;
    // Clears the record first, since doing it after the next line would wipe the new species. This
    // is the record's own FreeMonster, so FreeMonsterHandler is not raised.
    if (isFree) capture->FreeMonster();
    capture->MonsterId = monster->monsterId;
    if (initTalent) Reset(capture);
    capture->Level = 1;
    // Only the handle is replaced: unlike InitialMonster, this does not destroy the monster it
    // pointed to.
    slot->monster = monster;
    Save();
}

void CaptureManager::InitialMonster(int id, Monster* monster)
{
    CaptureSlot* slot = FindSlot(id);
    if (!slot) {
        Require(id, "InitialMonster");
        return;
    }
    Monster* previous = slot->monster.Get();
    // Setting the same monster again must not destroy it. With a null monster the previous one is
    // destroyed and the handle cleared.
    if (previous && previous != monster) {
        engine::GameObject* object = previous->GetGameObject();
        // Catalogue entries are templates outside the scene: never destroyed here.
        if (object && object->GetScene()) object->GetScene()->DestroyImmediate(object);
    }
    slot->monster = monster;
}

Monster* CaptureManager::GetInitialMonster(int id) const
{
    const CaptureSlot* slot = FindSlot(id);
    return slot ? slot->monster.Get() : nullptr;
}

// --- level and ultimate ---

int CaptureManager::GetLevel(Capture& capture)
{
    if (capture.Level == 0) capture.Level = 1;  // in memory only; the next save writes it
    return capture.Level;
}

int CaptureManager::GetLevel(int id) const
{
    const CaptureSlot* slot = FindSlot(id);
    return slot ? GetLevel(*slot->capture) : 1;
}

void CaptureManager::UpgradeLevel(int id)
{
    Capture* capture = Require(id, "UpgradeLevel");
    if (!capture) return;
    // Goes through GetLevel so that a stored 0 counts as 1 and becomes 2.
    capture->Level = GetLevel(*capture) + 1;
    Save();
}

bool CaptureManager::IsUltimate(int id) const
{
    const CaptureSlot* slot = FindSlot(id);
    return slot && slot->capture->Ultimate;
}

// With requiredTimes 3, successive calls on a fresh record return (false, 1), (false, 2), (true,
// 3), and the count goes on rising after that. Ultimate is set but not taken back here, even if a
// later call asks for more steps.
std::pair<bool, int> CaptureManager::Ultimate(const std::shared_ptr<Capture>& capture, int requiredTimes)
{
    if (!capture) return {false, 0};
    capture->UltimateRequiredTimes += 1;
    const bool reached = capture->UltimateRequiredTimes >= requiredTimes;
    if (reached) capture->Ultimate = true;
    Save();
    return {reached, capture->UltimateRequiredTimes};
}

// --- talent ---

void CaptureManager::InitMonsterTalent(const std::shared_ptr<Capture>& capture)
{
    if (!capture) return;
    engine::Random* random = Rng();
    if (!monsterTalent || !random) {
        engine::log::Error("CaptureManager: no talent bands or generator; slot {} keeps talent {}", capture->Id,
                           capture->MonsterTalent);
        return;
    }
    capture->MonsterTalent = std::min(monsterTalent->DrawTalent(*random), MaxTalent);
}

int CaptureManager::GetRandomMonsterTalentIndex()
{
    engine::Random* random = Rng();
    return monsterTalent && random ? monsterTalent->GetRandomTalentIndex(*random) : 0;
}

int CaptureManager::GetTalentIndex(int talent) const
{
    return monsterTalent ? monsterTalent->GetTalentIndex(talent) : 0;
}

engine::Color CaptureManager::GetTalentColor(int index) const
{
    return monsterTalent ? monsterTalent->GetTalentColor(index) : engine::Color::White();
}

int CaptureManager::GetTalent(int id) const
{
    const CaptureSlot* slot = FindSlot(id);
    return slot ? slot->capture->MonsterTalent : 0;
}

void CaptureManager::SetTalent(const std::shared_ptr<Capture>& capture, int talent)
{
    if (!capture) return;
    capture->MonsterTalent = std::min(talent, MaxTalent);
    Save();
}

void CaptureManager::EvolveAddTalent(int id)
{
    Capture* capture = Require(id, "EvolveAddTalent");
    if (!capture) return;
    capture->MonsterTalent = std::min(capture->MonsterTalent + EvolveTalentBonus, MaxTalent);
    Save();
}

void CaptureManager::AddTalent(const std::shared_ptr<Capture>& capture)
{
    if (!capture) return;
    Game* owner = game();
    engine::Random* random = Rng();
    // Without a Game or a generator the amount is 0, and the talent is still capped and saved.
    const int amount = owner && random ? owner->GetBonusData(BonusType::ForestSprings).AddCount(*random) : 0;
    capture->MonsterTalent = std::min(capture->MonsterTalent + amount, MaxTalent);
    Save();
}

// --- hunger ---

int CaptureManager::HungerValue(int id)
{
    Capture* capture = Require(id, "HungerValue");
    return capture ? capture->GetHungerValue() : DefaultHunger;
}

void CaptureManager::InitHungerValue(const std::shared_ptr<Capture>& capture)
{
    if (!capture) return;
    capture->SetHungerValue(DefaultHunger);
    Save();
}

void CaptureManager::AddHungerValue(int id, int hunger)
{
    CaptureSlot* slot = FindSlot(id);
    if (!slot) {
        Require(id, "AddHungerValue");
        return;
    }
    // Kept apart from slot for the same reason as in FreeMonster: handlers may add slots.
    const std::shared_ptr<Capture> capture = slot->capture;
    capture->SetHungerValue(capture->GetHungerValue() + hunger);
    Save();
    HungerValueChangeHandler.Invoke(capture);
}

void CaptureManager::ConsumeHungerValue(int id, int hunger)
{
    CaptureSlot* slot = FindSlot(id);
    if (!slot) {
        Require(id, "ConsumeHungerValue");
        return;
    }
    const std::shared_ptr<Capture> capture = slot->capture;
    ConsumeHungerValue(capture, hunger);
    HungerValueChangeHandler.Invoke(capture);
}

void CaptureManager::ConsumeHungerValue(const std::shared_ptr<Capture>& capture, int hunger)
{
    if (!capture) return;
    capture->SetHungerValue(std::max(capture->GetHungerValue() - hunger, 0));
    Save();
}

// --- names and work ---

std::string CaptureManager::CustomName(int id) const
{
    const CaptureSlot* slot = FindSlot(id);
    return slot && slot->capture->CustomName ? *slot->capture->CustomName : std::string();
}

void CaptureManager::ChangeName(int id, const std::string& name)
{
    Capture* capture = Require(id, "ChangeName");
    if (!capture) return;
    capture->CustomName = name;
    Save();
}

void CaptureManager::StartWorking(const std::shared_ptr<Capture>& capture, ::WorkingType workingType)
{
    if (!capture) return;
    capture->WorkingType = workingType;
    Save();
}

void CaptureManager::StopWorking(const std::shared_ptr<Capture>& capture)
{
    if (!capture) return;
    capture->WorkingType = ::WorkingType::None;
    Save();
}

void CaptureManager::ResetProduce(const std::shared_ptr<Capture>& capture)
{
    StopWorking(capture);
}

// Asking for None returns the first slot that is not working.
std::shared_ptr<Capture> CaptureManager::GetWorker(::WorkingType workingType) const
{
    for (const CaptureSlot& slot : allCaptures)
        if (slot.capture->WorkingType == workingType) return slot.capture;
    return nullptr;
}

::WorkingType CaptureManager::GetWorkingType(int id) const
{
    const CaptureSlot* slot = FindSlot(id);
    return slot ? slot->capture->WorkingType : ::WorkingType::None;
}

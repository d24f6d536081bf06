/*
 * Turns raw store values into usable progress and writes changes back at once. Several getters
 * store a default or a mended value, so a read can change the store. Most updates read the current
 * value, alter it and store the result, and only the text of the capture records is kept between
 * calls. Composed keys go through the base class, while consumables, shop videos, free slots and
 * tutorial steps use the store directly under plain keys. The consumable adders raise
 * BonusChangeHandler after storing, so a listener reads the new count.
 */
#include "game/core/DataManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/Game.h"
#include "game/core/MenuHome.h"
#include "game/data/ResourcesManager.h"

engine::Event<BonusType> DataManager::BonusChangeHandler;

int DataManager::GetLevel() const
{
    const int level = GetInt(LEVEL, DEFAULT_LEVEL);
    if (level >= 1) return level;
    // A damaged save: levels count from 1. The mended value is stored, so this is said once.
    engine::log::Error("saved level {} is below 1; read as 1", level);
    // Written through Store() because this method is const and SetInt is not.
    Store().SetInt(GetKey(LEVEL), 1);
    return 1;
}

void DataManager::SetLevel(int level)
{
    if (level >= 1) SetInt(LEVEL, level);
}

int DataManager::NextLevel()
{
    // Called before the increment, so the saved level is still the one being left while the home
    // menu decides on a free slot.
    if (const Game* g = game(); g && g->menuHome) g->menuHome->FreeUnlockCapture();
    const int level = GetLevel();
    // Adding 1 to the largest int would be undefined behaviour, so the level stops there.
    if (level == std::numeric_limits<int>::max()) {
        engine::log::Warn("level {} is the last one; it stays", level);
        return level;
    }
    SetInt(LEVEL, level + 1);
    return level + 1;
}

std::vector<int> DataManager::GetMonsters()
{
    // A number beyond the int range would be cast to an int unchecked: the list is damaged.
    const nlohmann::ordered_json saved = ReadJson(MONSTERS, "[]");
    const auto outOfRange = [](const nlohmann::ordered_json& id) {
        if (id.is_number_float()) {
            const double value = id.get<double>();
            // Written as a negated range test so that a value failing both comparisons, such as
            // NaN, also counts as out of range.
            return !(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max());
        }
        // Unsigned is tested before integer because nlohmann's is_number_integer is true for both.
        // A stored 3000000000 lands here and exceeds 2147483647.
        if (id.is_number_unsigned()) return id.get<std::uint64_t>() > std::numeric_limits<int>::max();
        if (id.is_number_integer()) {
            const std::int64_t value = id.get<std::int64_t>();
            return value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max();
        }
        return false;  // not a number: the list reader refuses it
    };
    // Setting the list aside removes the key, so the read below finds nothing, yields an empty
    // list and falls into the refill.
    if (saved.is_array() && std::any_of(saved.begin(), saved.end(), outOfRange)) SetAside(MONSTERS);
    std::vector<int> monsters = GetObject<std::vector<int>>(MONSTERS, "[]");
    if (monsters.empty()) {
        // An empty line-up becomes five entries of -1 and is stored, so later reads find the same
        // list.
        monsters.assign(NB_MAX_MONSTERS, ID_NONE);
        SetMonsters(monsters);
    }
    return monsters;
}

void DataManager::SetMonsters(const std::vector<int>& values)
{
    SetObject(MONSTERS, values);
}

std::vector<Capture> DataManager::GetCaptures()
{
    // Storing the empty list first means that the read below finds a value even on a new save.
    if (!HasJson(CAPTURES)) SetCaptures({});
    const nlohmann::ordered_json saved = ReadJson(CAPTURES, "[]");
    // FromJson is given objects only, so one entry of another kind, as in [{}, 3], sets the whole
    // list aside.
    if (!saved.is_array() || !std::all_of(saved.begin(), saved.end(), [](const auto& r) { return r.is_object(); })) {
        SetAside(CAPTURES);  // JSON, but not a list of records
        SetCaptures({});
        return {};
    }
    std::vector<Capture> captures;
    captures.reserve(saved.size());
    bool mended = false;
    for (const nlohmann::ordered_json& record : saved) captures.push_back(Capture::FromJson(record, &mended));
    // Stored at once: the slots and the store agree, and the mending is logged once.
    if (mended) SetCaptures(captures);
    return captures;
}

void DataManager::AddCapture(const Capture& capture)
{
    std::vector<Capture> captures = GetCaptures();
    captures.push_back(capture);
    SetCaptures(captures);
}

void DataManager::SetCaptures(const std::vector<Capture>& captures)
{
    // The list arrives here as finished JSON text, so it is stored as a string and not passed
    // through WriteJson.
    SetString(CAPTURES, _savedCaptures.Write(captures));
}

DataManager::MonsterFlags DataManager::ReadFlags(const char* key)
{
    MonsterFlags flags;
    nlohmann::ordered_json json = ReadJson(key, "{}");
    if (!json.is_object()) {
        SetAside(key);
        return flags;
    }
    // The type is tested first because get<bool> throws on anything else: {"a": 1} reads as a =
    // false, and the other names keep their flags.
    for (auto& [name, value] : json.items()) flags.Set(name, value.is_boolean() && value.get<bool>());
    return flags;
}

void DataManager::WriteFlags(const char* key, const MonsterFlags& flags)
{
    // Starts as an explicit object: a default json is null, so an empty map would be stored as
    // null and then set aside by ReadFlags.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // Both ordered types keep insertion order, so names stay in sequence through a read and a
    // write.
    for (const auto& [name, value] : flags) json[name] = value;
    WriteJson(key, json);
}

DataManager::MonsterFlags DataManager::GetDrawingMonster()
{
    MonsterFlags drawings = ReadFlags(DRAWING);
    if (drawings.empty()) {
        if (const ResourcesManager* resources = resourcesManager())
            for (const auto& monster : resources->GetAllMonster())
                if (monster) drawings.Set(monster->monsterCustomization.name, false);
        // If the species are not available yet, an empty map is stored, and the next read tries to
        // fill it again.
        SetDrawingMonster(drawings);
    }
    return drawings;
}

void DataManager::SetDrawingMonster(const MonsterFlags& drawings)
{
    WriteFlags(DRAWING, drawings);
}

DataManager::MonsterFlags DataManager::GetDifMonsters()
{
    return ReadFlags(DIFMONSTERS);
}

void DataManager::AddDifMonsters(const std::string& monsterName)
{
    MonsterFlags flags = GetDifMonsters();
    // A name already present keeps its flag: setting a paid one back to false would pay it twice.
    if (flags.Contains(monsterName)) return;
    flags.Set(monsterName, false);
    WriteFlags(DIFMONSTERS, flags);
}

void DataManager::ChangeDifMonsters(const std::string& monsterName)
{
    MonsterFlags flags = GetDifMonsters();
    // Only a name added earlier can be marked, so an unknown one never enters the map as already
    // paid.
    if (!flags.Contains(monsterName)) return;
    flags.Set(monsterName, true);
    WriteFlags(DIFMONSTERS, flags);
}

void DataManager::UnlockInApp(const std::string& name)
{
    SetInt(std::string(INAPP) + name, 1);
}

bool DataManager::IsUnlockInApp(const std::string& name)
{
    // Every query stores the "Default" unlock first, so that name reads as unlocked even on a new
    // save. The key becomes "INAPPDefault1".
    UnlockInApp("Default");
    return GetInt(std::string(INAPP) + name, 0) == 1;
}

int DataManager::GetShopItemVideoTimes(const std::string& key)
{
    const std::string stored = "ShopItem_" + key;
    const engine::PrefValue* value = Store().Find(stored);
    if (!value) return 0;
    // get_if gives null for a float or a string, so those fall through to the repair along with
    // negative counts.
    if (const int* count = std::get_if<int>(value); count && *count >= 0) return *count;
    engine::log::Error("DataManager: the store counter {} is not a count; read as 0 and stored as 0", stored);
    Store().SetInt(stored, 0);
    return 0;
}

void DataManager::AddShopItemVideoTimes(const std::string& key)
{
    // Counting through the getter repairs a damaged value first: a stored -3 becomes 0, then 1.
    Store().SetInt("ShopItem_" + key, GetShopItemVideoTimes(key) + 1);
}

void DataManager::ResetShopItemVideoTimes(const std::string& key)
{
    Store().SetInt("ShopItem_" + key, 0);
}

int DataManager::AddDirect(const char* key, int count)
{
    // An absent counter starts at 1, so adding 5 to a new save stores 6. This default must match
    // the one in the three consumable getters, or the first change would shift the visible count.
    const int value = Store().GetInt(key, 1) + count;
    Store().SetInt(key, value);
    return value;
}

int DataManager::GetMonsterFruit() const
{
    return Store().GetInt("MonsterFruit", 1);
}

void DataManager::AddMonsterFruit(int count)
{
    AddDirect("MonsterFruit", count);
    // Raised after the write; the other way round, listeners would read the old count.
    BonusChangeHandler.Invoke(BonusType::MonsterBerry);
}

int DataManager::GetSpring() const
{
    return Store().GetInt("Spring", 1);
}

void DataManager::AddSpring(int count)
{
    AddDirect("Spring", count);
    BonusChangeHandler.Invoke(BonusType::ForestSprings);
}

int DataManager::GetFood() const
{
    return Store().GetInt("Food", 1);
}

void DataManager::AddFood(int count)
{
    AddDirect("Food", count);
    BonusChangeHandler.Invoke(BonusType::LeafFood);
}

int DataManager::GetUnlockEmptyCaptureLevel() const
{
    // Unlike the consumables, this counter starts from 0.
    return Store().GetInt("UnlockEmptyCaptureLevel", 0);
}

void DataManager::FreeUnlockEmptyCaptureLevel()
{
    Store().SetInt("UnlockEmptyCaptureLevel", GetUnlockEmptyCaptureLevel() + 1);
}

bool DataManager::GetTuto(const std::string& key) const
{
    // Only an absent key or a stored 0 is a step still to play: a value of another type reads as
    // done, so that a damaged key never holds a player in a tutorial.
    const std::string stored = "Tuto_" + key;
    // HasKey has to come first: GetInt falls back to 1 here, so an absent key alone would read as
    // done.
    return Store().HasKey(stored) && Store().GetInt(stored, 1) != 0;
}

void DataManager::SetTuto(const std::string& key)
{
    Store().SetInt("Tuto_" + key, 1);
}

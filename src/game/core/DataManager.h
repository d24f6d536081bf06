#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/capture/Capture.h"
#include "game/capture/SavedCaptureList.h"
#include "game/core/ADataManager.h"
#include "game/core/BonusType.h"
#include "game/data/OrderedDictionary.h"

// All player progress, read from and written to the preference store at once. Composed keys
// (LEVEL1, MONSTERS1, CAPTURES1, DRAWING1, DIFMONSTERS1, INAPP...1, hasEgg1) and the direct keys of
// the consumables, shop videos, free slots and tutorial steps.
class DataManager : public ADataManager {
    ENGINE_COMPONENT(DataManager)
public:
    static constexpr const char* LEVEL = "LEVEL";
    static constexpr const char* MONSTERS = "MONSTERS";
    static constexpr const char* INAPP = "INAPP";
    static constexpr const char* CAPTURES = "CAPTURES";
    static constexpr const char* DRAWING = "DRAWING";
    static constexpr const char* DIFMONSTERS = "DIFMONSTERS";
    static constexpr int DEFAULT_LEVEL = 1;
    static constexpr int NB_MAX_MONSTERS = 5;  // the line-up's length
    static constexpr int ID_NONE = -1;

    using MonsterFlags = OrderedDictionary<std::string, bool>;

    // Raised after each change of a consumable count.
    static engine::Event<BonusType> BonusChangeHandler;

    DataManager() : ADataManager("", 1) {}

    // The saved level, 1 when absent. A stored level below 1 (a damaged save) is logged and
    // replaced by 1 in the store.
    int GetLevel() const;
    // Lets the home menu grant a level-based free slot (MenuHome.FreeUnlockCapture, when a Game with
    // a home menu is registered), then stores and returns level + 1; the largest int stays.
    int NextLevel();
    // Stores the level as it stands (from 1; below is ignored): the debug panel's jump.
    void SetLevel(int level);

    std::vector<int> GetMonsters();
    void SetMonsters(const std::vector<int>& values);

    // The saved slots (an empty list, written, when absent). A value that is not a list of records
    // is set aside; a record mended while read (Capture::FromJson) is stored back mended at once.
    std::vector<Capture> GetCaptures();
    // Appends to the saved list as it is stored (read back first).
    void AddCapture(const Capture& capture);
    // Stores the list; only the records changed since the last call are serialised again.
    void SetCaptures(const std::vector<Capture>& captures);

    // The codex's caught flags. Read while none are stored (or an empty map is), every species
    // that loaded (ResourcesManager.GetAllMonster, in id order) is written with false first.
    MonsterFlags GetDrawingMonster();
    void SetDrawingMonster(const MonsterFlags& drawings);
    MonsterFlags GetDifMonsters();
    // Adds the name with false; a name already present is left as it is.
    void AddDifMonsters(const std::string& monsterName);
    void ChangeDifMonsters(const std::string& monsterName);

    void UnlockInApp(const std::string& name);
    bool IsUnlockInApp(const std::string& name);

    // The videos watched for a store item ("ShopItem_" + key, 0 when absent). A stored value that is
    // not a count (another type, or below 0) is logged, read as 0 and stored as 0.
    int GetShopItemVideoTimes(const std::string& key);
    void AddShopItemVideoTimes(const std::string& key);
    void ResetShopItemVideoTimes(const std::string& key);

    int GetMonsterFruit() const;
    void AddMonsterFruit(int count);
    int GetSpring() const;
    void AddSpring(int count);
    int GetFood() const;
    void AddFood(int count);

    int GetUnlockEmptyCaptureLevel() const;
    void FreeUnlockEmptyCaptureLevel();

    // True unless "Tuto_" + key is absent or the int 0 (another stored type reads as done).
    bool GetTuto(const std::string& key) const;
    void SetTuto(const std::string& key);

private:
    MonsterFlags ReadFlags(const char* key);
    void WriteFlags(const char* key, const MonsterFlags& flags);
    int AddDirect(const char* key, int count);

    SavedCaptureList _savedCaptures;  // the slot list's text by record, for SetCaptures
};

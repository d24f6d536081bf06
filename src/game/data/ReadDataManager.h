#pragma once

#include <string>
#include <string_view>

#include "game/core/Singleton.h"
#include "game/data/MonsterDataContent.h"
#include "game/data/OrderedDictionary.h"

namespace engine {
class GameObject;
class Resources;
}  // namespace engine

// Holds the monster table: one row per monster template, keyed by the template's name
// ("Monster12"), in file order.
//
// Lifecycle: the table is loaded once, by Init, when the singleton is created in the scene (or on
// first use), from the text asset `monsterTextAsset` of the scene's Resources, which the scene
// builder sets on the inactive object first; it never changes afterwards. A malformed row or a
// repeated key is reported with the file and the row and left out, so the game starts with the
// rest; a monster without a row then reads the first row (GetContent).
class ReadDataManager : public ulm::Singleton<ReadDataManager> {
    ENGINE_COMPONENT(ReadDataManager)
public:
    // Resource path of the monster table's text asset (scene data: "Data/Resources" names it).
    std::string monsterTextAsset;
    OrderedDictionary<std::string, MonsterDataContent> MonsterDataContents;

    void Init() override;
    // Loads the table from the resources (nothing when the asset is missing: logged).
    void Load(engine::Resources& resources);
    // Loads the table from its text; `fileName` names it in log lines. Replaces what was loaded.
    void LoadTable(std::string_view text, std::string_view fileName);

    // The row of a monster object, looked up by its name with every "(Clone)" removed. A monster
    // without a row logs "MonsterDataContents not contains <name>" and gets the first row; null only
    // when the table is empty.
    const MonsterDataContent* GetContent(const engine::GameObject& monster) const;
    const MonsterDataContent* GetContent(std::string_view monsterName) const;
    // The codex description of species `index` (row "Monster<index>"); "" and a log line when the
    // row is missing.
    std::string GetMonsterDes(int index) const;
};

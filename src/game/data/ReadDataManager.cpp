/*
 * Loads the monster table from a text asset and answers lookups by monster name or species index.
 * Init finds the scene's resources, Load fetches the text and LoadTable parses it into the
 * dictionary that the lookups read.
 */
#include "game/data/ReadDataManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "game/data/ReadDataFromCsv.h"

namespace {

std::string WithoutClone(std::string_view name)
{
    static constexpr std::string_view Clone = "(Clone)";
    std::string out(name);
    // The search resumes where the erased text stood, so a directly following copy is found as
    // well: "Monster12(Clone)(Clone)" matches at 9 twice and becomes "Monster12".
    for (std::size_t at = out.find(Clone); at != std::string::npos; at = out.find(Clone, at))
        out.erase(at, Clone.size());
    return out;
}

}  // namespace

void ReadDataManager::Init()
{
    engine::Scene* scene = GetScene();
    engine::Resources* resources = scene ? scene->GetContext().Get<engine::Resources>() : nullptr;
    if (!resources) {
        engine::log::Error("ReadDataManager: no resources are installed; the monster table stays empty");
        return;
    }
    Load(*resources);
}

void ReadDataManager::Load(engine::Resources& resources)
{
    const std::optional<std::string> text = resources.LoadText(monsterTextAsset);
    if (!text) {
        engine::log::Error("ReadDataManager: the monster table {} is missing", monsterTextAsset);
        return;
    }
    LoadTable(*text, monsterTextAsset + ".txt");
}

void ReadDataManager::LoadTable(std::string_view text, std::string_view fileName)
{
    auto table =
        ReadDataFromCsv::ReadDateTableToDicByString<MonsterDataContent>(text, fileName, TableRowErrors::SkipRow);
    // With SkipRow a bad row does not end the read, so the table is present even when no row
    // survived. The assignment replaces the entries, so row pointers from GetContent must not be
    // kept across a reload.
    MonsterDataContents = table ? std::move(*table) : OrderedDictionary<std::string, MonsterDataContent>{};
}

const MonsterDataContent* ReadDataManager::GetContent(const engine::GameObject& monster) const
{
    return GetContent(monster.GetName());
}

const MonsterDataContent* ReadDataManager::GetContent(std::string_view monsterName) const
{
    const std::string key = WithoutClone(monsterName);
    if (const MonsterDataContent* row = MonsterDataContents.Find(key)) return row;
    engine::log::Warn("MonsterDataContents not contains {}", key);
    // The empty test is needed because front() has no entry to refer to in an empty table.
    return MonsterDataContents.empty() ? nullptr : &MonsterDataContents.front().second;
}

std::string ReadDataManager::GetMonsterDes(int index) const
{
    const std::string key = "Monster" + std::to_string(index);
    if (const MonsterDataContent* row = MonsterDataContents.Find(key)) return row->Des;
    engine::log::Error("ReadDataManager: the monster table has no row {}", key);
    return {};
}

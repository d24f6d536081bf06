// The saved lists of the game's data manager on any stored texts: the capture records, the
// line-up, the codex flags and the paid-for names are read without a crash, and once read (and
// mended where the reader mends) they read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "game/capture/Capture.h"
#include "game/core/DataManager.h"

namespace {

constexpr const char* Keys[] = {DataManager::CAPTURES, DataManager::MONSTERS, DataManager::DRAWING,
                                DataManager::DIFMONSTERS, DataManager::LEVEL};

std::string Records(const std::vector<Capture>& captures)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Capture& c : captures) list.push_back(c.ToJson());
    return list.dump();
}

std::string Flags(const DataManager::MonsterFlags& flags)
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [name, value] : flags) object[name] = value;
    return object.dump();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::Engine engine{1};
    engine::PrefStore& store = engine::PrefStore::Install(engine, engine::PrefStore::CreateInMemory());
    DataManager* manager = engine.GetScene().CreateGameObject("DataManager")->AddComponent<DataManager>();

    // The input is the stored texts of the keys in order, separated by NUL bytes (JSON holds none).
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (const char* key : Keys) {
        const std::size_t end = rest.find('\0');
        store.SetString(manager->GetKey(key), std::string(rest.substr(0, end)));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }

    const std::string captures = Records(manager->GetCaptures());
    const std::vector<int> monsters = manager->GetMonsters();
    const std::string drawings = Flags(manager->GetDrawingMonster());
    const std::string paid = Flags(manager->GetDifMonsters());
    if (manager->GetLevel() < 1) std::abort();
    // Whatever was set aside or mended is stored as read: a second read finds the same.
    if (Records(manager->GetCaptures()) != captures || manager->GetMonsters() != monsters ||
        Flags(manager->GetDrawingMonster()) != drawings || Flags(manager->GetDifMonsters()) != paid)
        std::abort();
    store.Save();
    return 0;
}

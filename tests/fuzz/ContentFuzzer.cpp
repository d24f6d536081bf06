// The content loaders on any file: the first byte picks a content file of the shipped resources,
// the rest replaces it, and it is loaded as the game loads it (Resources::Load with the game's
// builders, or the data-table loaders). A broken file must be refused with its errors logged,
// never crash; everything it refers to comes from the shipped content.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/data/ContentTables.h"
#include "game/data/GameContent.h"

namespace {

namespace fs = std::filesystem;

struct Target {
    const char* path;  // resource path of the file replaced
    std::function<void(engine::Resources&)> load;
};

void LoadTemplate(engine::Resources& resources, const char* path)
{
    (void)resources.Load(path);
}

const std::vector<Target>& Targets()
{
    static const std::vector<Target> targets = {
        {"Monsters/Monster1", [](engine::Resources& r) { LoadTemplate(r, "Monsters/Monster1"); }},
        {"Maps/Map0", [](engine::Resources& r) { LoadTemplate(r, "Maps/Map0"); }},
        {"Maps/HomeLand", [](engine::Resources& r) { LoadTemplate(r, "Maps/HomeLand"); }},
        {"ExhibitionMonsters/Monster1", [](engine::Resources& r) { LoadTemplate(r, "ExhibitionMonsters/Monster1"); }},
        {"DisplayMonsters/DisplayMonster0", [](engine::Resources& r) { LoadTemplate(r, "DisplayMonsters/DisplayMonster0"); }},
        {"EnemyTrainers/EnemyTrainer0", [](engine::Resources& r) { LoadTemplate(r, "EnemyTrainers/EnemyTrainer0"); }},
        {"Traders/Trader0", [](engine::Resources& r) { LoadTemplate(r, "Traders/Trader0"); }},
        {"Characters/Trainer", [](engine::Resources& r) { LoadTemplate(r, "Characters/Trainer"); }},
        {"Effects/Rage", [](engine::Resources& r) { LoadTemplate(r, "Effects/Rage"); }},
        {"Props/Egg", [](engine::Resources& r) { LoadTemplate(r, "Props/Egg"); }},
        {"Throwables/Potion", [](engine::Resources& r) { LoadTemplate(r, "Throwables/Potion"); }},
        {"Data/Resources", [](engine::Resources& r) { (void)ContentTables::LoadResourcesSettings(r); }},
        {"Data/BonusData", [](engine::Resources& r) { (void)ContentTables::LoadBonusTable(r); }},
        {"Data/HomeMenu",
         [](engine::Resources& r) {
             if (auto menu = ContentTables::LoadHomeMenu(r)) (void)ContentTables::LoadSafaris(r, menu->safaris);
         }},
        {"Data/GiftBag", [](engine::Resources& r) { (void)ContentTables::LoadGiftBag(r); }},
        {"Data/Store", [](engine::Resources& r) { (void)ContentTables::LoadStore(r); }},
        {"Data/SignIn", [](engine::Resources& r) { (void)ContentTables::LoadSignIn(r); }},
        {"Data/TalentBands", [](engine::Resources& r) { (void)ContentTables::LoadTalentBands(r); }},
    };
    return targets;
}

// A resources folder of links to the shipped content, each folder a real one of links to the files,
// so that one file can be replaced without touching the shipped ones.
const fs::path Shipped = fs::path(SPIRITPOD_SOURCE_DIR) / "assets" / "resources";

const fs::path& Root()
{
    static const fs::path root = [] {
        const fs::path& shipped = Shipped;
        const fs::path made = fs::temp_directory_path() / ("spiritpod-fuzz-content-" + std::to_string(::getpid()));
        fs::remove_all(made);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(shipped)) {
            const fs::path relative = fs::relative(entry.path(), shipped);
            if (entry.is_directory())
                fs::create_directories(made / relative);
            else
                fs::create_symlink(entry.path(), made / relative);
        }
        std::atexit([] { fs::remove_all(Root()); });
        return made;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const Target& target = Targets()[data[0] % Targets().size()];
    const fs::path file = Root() / (std::string(target.path) + ".json");
    fs::remove(file);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data + 1),
                                                static_cast<std::streamsize>(size - 1));
    engine::Resources resources(Root());
    GameContent::RegisterBuilders(resources);
    target.load(resources);
    // Each input alone: the next one finds the shipped file again.
    fs::remove(file);
    fs::create_symlink(Shipped / (std::string(target.path) + ".json"), file);
    return 0;
}

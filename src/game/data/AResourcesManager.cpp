#include "game/data/AResourcesManager.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/resources/AssetFile.h"

engine::Resources* AResourcesManager::GetResources() const
{
    engine::Scene* scene = GetScene();
    engine::Resources* resources = scene ? scene->GetContext().Get<engine::Resources>() : nullptr;
    if (!resources) engine::log::Error("{}: no resources are installed; nothing loads", GetTypeName());
    return resources;
}

void AResourcesManager::UnloadUnusedAssets()
{
    if (_needUnload) return;
    _needUnload = true;
    // One delayed call rather than a check every frame: nothing thinks while nothing is asked.
    if (GetRoutines())
        InvokeCallback(
            0.0f, [this] { ReleaseUnused(); }, true);
    else
        ReleaseUnused();
}

void AResourcesManager::ReleaseUnused()
{
    _needUnload = false;
    // Templates stay cached for the whole run and sprites are shared by what shows them, so there is
    // nothing the engine could free here yet.
    engine::log::Debug("{}: unused resources released", GetTypeName());
}

std::optional<nlohmann::json> AResourcesManager::ReadJson(const engine::Resources& resources, std::string_view file)
{
    if (!engine::Resources::IsInsideRoot(file)) {
        // Quoted and escaped: the path comes from a data file and may hold anything.
        engine::log::Error("[ JSON: {:?} is not a path inside the resources folder; refused", file);
        return std::nullopt;
    }
    const std::filesystem::path path = resources.GetRoot() / (std::string(file) + ".json");
    std::string text;
    if (engine::AssetFile::Read(path, text) != engine::AssetFile::Status::Ok) {
        engine::log::Error("[ JSON: {} not found !", file);
        return std::nullopt;
    }
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false, /*ignore_comments=*/true);
    if (json.is_discarded() || !json.is_object()) {
        engine::log::Error("{}.json: not a JSON object", file);
        return std::nullopt;
    }
    return json;
}

std::vector<std::string> AResourcesManager::ListTemplates(const engine::Resources& resources, std::string_view folder)
{
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(resources.GetRoot() / folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        paths.push_back(std::string(folder) + "/" + entry.path().stem().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "game/core/NVBehaviour.h"

// The generic loading operations of the resource manager, over the engine's Resources of the scene
// (a missing service is logged and loads nothing). T is a component class found on a template's
// root (Map, Monster), or engine::GameObject for the template itself; LoadJson's T is a record with
// `static T Read(engine::JsonReader&)`.
//
// Lifecycle: nothing of its own beyond NVBehaviour's; UnloadUnusedAssets asks for a release at the
// next frame.
class AResourcesManager : public NVBehaviour {
public:
    template <class T>
    const T* Load(std::string_view path) const
    {
        engine::Resources* resources = GetResources();
        if (!resources) return nullptr;
        const engine::GameObject* root = resources->Load(path);
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return root;
        else
            return root ? root->GetComponent<T>() : nullptr;
    }

    // path + startIndex, path + (startIndex + 1), ... up to the first missing number; then logs
    // "[path] : <count> <typeName> load !" with the count of those that loaded ("[Maps/Map] : 12
    // Map load !"). A file that fails to build, or whose template lacks T, keeps its place as a null
    // entry (logged), so that every later item keeps its number as its index.
    template <class T>
    std::vector<engine::Ref<const T>> LoadIterator(std::string_view path, int startIndex,
                                                   std::string_view typeName = DefaultTypeName<T>()) const
    {
        std::vector<engine::Ref<const T>> items;
        std::size_t loaded = 0;
        if (engine::Resources* resources = GetResources()) {
            for (const engine::GameObject* root : resources->LoadSeries(path, startIndex)) {
                const T* item = Component<T>(root);
                if (root && !item)
                    engine::log::Error("[{}] : {} has no {}; left out", path, root->GetName(), typeName);
                items.emplace_back(item);
                if (item) ++loaded;
            }
        }
        engine::log::Info("[{}] : {} {} load !", path, loaded, typeName);
        return items;
    }

    // Every template of the folder `path` whose root has T, keyed by the template's name (a later
    // duplicate replaces an earlier one, in file-name order); logs like LoadIterator.
    template <class T>
    std::map<std::string, engine::Ref<const T>> LoadDictionary(std::string_view path,
                                                               std::string_view typeName = DefaultTypeName<T>()) const
    {
        std::map<std::string, engine::Ref<const T>> items;
        if (engine::Resources* resources = GetResources()) {
            for (const std::string& file : ListTemplates(*resources, path)) {
                if (const T* item = Component<T>(resources->Load(file))) {
                    const engine::GameObject* root = item->GetGameObject();
                    items[root ? root->GetName() : file] = item;
                }
            }
        }
        engine::log::Info("[{}] : {} {} load !", path, items.size(), typeName);
        return items;
    }

    // The content file `file` (".json" appended) read as T; logs "[ JSON: <file> not found !" and
    // yields nothing when it is missing, and logs its field errors and yields nothing when it is
    // unreadable.
    template <class T>
    std::optional<T> LoadJson(std::string_view file) const
    {
        engine::Resources* resources = GetResources();
        std::optional<nlohmann::json> json = resources ? ReadJson(*resources, file) : std::nullopt;
        if (!json) return std::nullopt;
        engine::JsonReader reader(*json, std::string(file) + ".json");
        T value = T::Read(reader);
        if (reader.HasErrors()) {
            for (const std::string& error : reader.GetErrors()) engine::log::Error("{}", error);
            return std::nullopt;
        }
        return value;
    }

    // Asks for unused resources to be released at the next frame.
    void UnloadUnusedAssets();
    template <class T>
    void DebugCheckNbResources(std::string_view /*path*/, int /*nb*/) const
    {
    }

    // The content file's JSON, or nothing (logged) when missing, not a JSON object, or named by a
    // path that is not inside the resources folder (engine::Resources::IsInsideRoot).
    static std::optional<nlohmann::json> ReadJson(const engine::Resources& resources, std::string_view file);

protected:
    engine::Resources* GetResources() const;

private:
    template <class T>
    static constexpr std::string_view DefaultTypeName()
    {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return "GameObject";
        else
            return T::StaticTypeName();
    }
    template <class T>
    static const T* Component(const engine::GameObject* root)
    {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return root;
        else
            return root ? root->GetComponent<T>() : nullptr;
    }
    // Resource paths of the folder's content files, in name order.
    static std::vector<std::string> ListTemplates(const engine::Resources& resources, std::string_view folder);
    void ReleaseUnused();

    bool _needUnload = false;
};

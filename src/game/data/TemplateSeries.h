#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"

// A numbered series of templates ("Maps/Map0", "Maps/Map1", ... up to the first missing number),
// each built the first time it is asked for, so that start-up builds only what its first frame
// shows. T is the component looked for on a template's root, or engine::GameObject for the root.
//
// Open counts the files and reads none (logging "resources: <prefix>: <count> found"). A file that
// does not build, or whose root lacks T, keeps its place as none and is reported when it is built
// ("<prefix><n>.json did not load; number <n> of <prefix> is left out"), as a start-up load did; once the last place is built the series
// logs "[<prefix>] : <loaded> <type> load !". Every template stays owned by engine::Resources, which
// outlives the series. Put registers a template made by the caller (scenes built without the
// resources folder). Main thread only.
template <class T>
class TemplateSeries {
public:
    void Open(engine::Resources& resources, std::string prefix, std::string typeName)
    {
        _resources = &resources;
        _prefix = std::move(prefix);
        _typeName = std::move(typeName);
        const auto count = static_cast<std::size_t>(resources.CountSeries(_prefix));
        _items.assign(count, nullptr);
        _isBuilt.assign(count, false);
        _built = 0;
        _next = 0;
        engine::log::Info("resources: {}: {} found, each built on first use", _prefix, count);
        if (count == 0) ReportComplete();
    }

    int Count() const { return static_cast<int>(_items.size()); }
    bool IsComplete() const { return _built == _items.size(); }

    // The template at `index` in [0, Count()), built now if it was not; none when it failed.
    const T* Get(int index)
    {
        const auto at = static_cast<std::size_t>(index);
        if (!_isBuilt[at]) Build(at);
        return _items[at].Get();
    }
    // Every place, each built.
    const std::vector<engine::Ref<const T>>& All()
    {
        while (BuildNext()) {
        }
        return _items;
    }
    // Builds the lowest place not built yet; false when there was none.
    bool BuildNext()
    {
        while (_next < _items.size() && _isBuilt[_next]) ++_next;
        if (_next == _items.size()) return false;
        Build(_next);
        return true;
    }
    int CountLoaded()
    {
        int loaded = 0;
        for (const auto& item : All())
            if (item) ++loaded;
        return loaded;
    }
    // Whether at least `count` templates of the series load, building them in order only until
    // that many have.
    bool LoadsAtLeast(int count)
    {
        int loaded = 0;
        for (int i = 0; i < Count() && loaded < count; ++i)
            if (Get(i)) ++loaded;
        return loaded >= count;
    }
    // `item` at `index` >= 0; the places below it that hold nothing stay empty.
    void Put(int index, const T& item)
    {
        const auto at = static_cast<std::size_t>(index);
        if (at >= _items.size()) {
            _items.resize(at + 1, nullptr);
            _isBuilt.resize(at + 1, true);  // a registered series has nothing to build
        }
        _items[at] = &item;
        _isBuilt[at] = true;
        RecountBuilt();
    }

private:
    void Build(std::size_t at)
    {
        const std::string path = _prefix + std::to_string(at);
        const engine::GameObject* root = _resources ? _resources->Load(path) : nullptr;
        const T* item = nullptr;
        if constexpr (std::is_same_v<T, engine::GameObject>)
            item = root;
        else
            item = root ? root->GetComponent<T>() : nullptr;
        if (!root)
            engine::log::Error("resources: {}.json did not load; number {} of {} is left out", path, at, _prefix);
        else if (!item)
            engine::log::Error("[{}] : {} has no {}; left out", _prefix, root->GetName(), _typeName);
        _items[at] = item;
        _isBuilt[at] = true;
        ++_built;
        if (IsComplete()) ReportComplete();
    }
    void RecountBuilt()
    {
        _built = 0;
        for (const bool built : _isBuilt)
            if (built) ++_built;
    }
    void ReportComplete() const
    {
        if (!_resources) return;
        std::size_t loaded = 0;
        for (const auto& item : _items)
            if (item) ++loaded;
        engine::log::Info("[{}] : {} {} load !", _prefix, loaded, _typeName);
    }

    engine::Resources* _resources = nullptr;  // none: a registered series (Put)
    std::string _prefix;
    std::string _typeName;
    std::vector<engine::Ref<const T>> _items;  // none: not built yet, or failed
    std::vector<bool> _isBuilt;
    std::size_t _built = 0;  // places built (or registered)
    std::size_t _next = 0;   // every place below it is built
};

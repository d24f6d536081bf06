#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

// A dictionary that keeps its entries in insertion order (the tables' file order) and refuses a
// second entry under the same key.
template <class K, class V>
class OrderedDictionary {
public:
    // False (and nothing stored) when the key is already present.
    bool Add(K key, V value)
    {
        if (_index.count(key)) return false;
        _index.emplace(key, _entries.size());
        _entries.emplace_back(std::move(key), std::move(value));
        return true;
    }
    // Stores under the key, replacing an existing value in its place.
    void Set(const K& key, V value)
    {
        if (auto it = _index.find(key); it != _index.end())
            _entries[it->second].second = std::move(value);
        else
            Add(key, std::move(value));
    }
    V* Find(const K& key)
    {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    const V* Find(const K& key) const
    {
        auto it = _index.find(key);
        return it == _index.end() ? nullptr : &_entries[it->second].second;
    }
    bool Contains(const K& key) const { return _index.count(key) != 0; }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    const std::pair<K, V>& front() const { return _entries.front(); }
    void clear()
    {
        _entries.clear();
        _index.clear();
    }

private:
    std::vector<std::pair<K, V>> _entries;
    std::unordered_map<K, std::size_t> _index;
};

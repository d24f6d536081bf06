#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/NVBehaviour.h"

namespace engine {
class PrefStore;
}

// The game's typed front of the engine's preference store. Composed keys are prefix + key +
// version ("LEVEL" is stored as LEVEL1); values other than ints, floats and strings are stored as
// compact JSON text. Nothing is cached: every read goes to the store, every write goes straight
// back, so a read-modify-write of one component overwrites a concurrent change of another.
//
// A JSON value that cannot be read (text that does not parse, JSON of the wrong shape, an int or a
// float where the text belongs) is not trusted blindly: it is logged, kept in its text form under
// the key followed by ".corrupt" (the first such copy is never overwritten), removed, and the read
// answers as if the key were absent. A value with one obvious reading (a level below 1, a slot's
// species id that names none) is read so instead, logged, and the mended value stored.
class ADataManager : public NVBehaviour {
public:
    ADataManager(std::string prefix, int version) : _version(version), _prefix(std::move(prefix)) {}

    std::string GetKey(std::string_view key) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll(bool forceDeletion);
    void ForceSave();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    void SetBool(std::string_view key, bool value);
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view value = {}) const;
    void SetString(std::string_view key, std::string value);

    // Reads the JSON under the key (the default text when absent) and converts it with nlohmann's
    // from_json for T.
    template <class T>
    T GetObject(std::string_view key, std::string_view value)
    {
        try {
            return ReadJson(key, value).template get<T>();
        } catch (const nlohmann::json::exception&) {
            SetAside(key);
            return nlohmann::ordered_json::parse(value).template get<T>();
        }
    }
    template <class T>
    void SetObject(std::string_view key, const T& value)
    {
        WriteJson(key, nlohmann::ordered_json(value));
    }
    // Lists and dictionaries: an absent key first stores the default, so the first read writes it.
    template <class T>
    std::vector<T> GetList(std::string_view key, const std::vector<T>& defaultValue)
    {
        if (!HasJson(key)) SetList(key, defaultValue);
        try {
            return ReadJson(key, "[]").template get<std::vector<T>>();
        } catch (const nlohmann::json::exception&) {  // valid JSON of the wrong shape
            SetAside(key);
            SetList(key, defaultValue);
            return defaultValue;
        }
    }
    template <class T>
    void SetList(std::string_view key, const std::vector<T>& value)
    {
        WriteJson(key, nlohmann::ordered_json(value));
    }

protected:
    engine::PrefStore& Store() const;
    // The parsed value under the key, or the parsed default text. A stored text that does not parse
    // is set aside as described above.
    nlohmann::ordered_json ReadJson(std::string_view key, std::string_view defaultText);
    void WriteJson(std::string_view key, const nlohmann::ordered_json& value);
    // Present and readable as JSON (a corrupt value is set aside first).
    bool HasJson(std::string_view key);
    // Keeps the stored value's text under the backup key (unless one exists), logs, removes the key.
    void SetAside(std::string_view key);

private:
    int _version;
    std::string _prefix;
};

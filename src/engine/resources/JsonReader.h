#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {

// Reads the fields of one JSON object of a content file for a typed template builder. It never
// throws: a missing required field, a field of the wrong type or a builder's own complaint (Fail)
// records an error such as
//   Monsters/Monster3.json: field 'hp': expected an integer, found string
// and the read returns a neutral value (0, "", false, the first enum name). The errors are shared
// by the reader and the readers of its nested objects and array elements; Resources logs them and
// discards whatever the builder returned when there is any.
//
// A reader refers to its JSON value: it must not outlive the parsed document.
class JsonReader {
public:
    // `file` names the content file in errors ("Monsters/Monster3.json").
    JsonReader(const nlohmann::json& object, std::string file);

    bool Has(std::string_view key) const;

    // Required fields.
    int GetInt(std::string_view key);
    float GetFloat(std::string_view key);  // an integer is a float too
    bool GetBool(std::string_view key);
    std::string GetString(std::string_view key);
    Vector3 GetVector3(std::string_view key);  // [x, y, z]
    Color GetColor(std::string_view key);      // "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] in 0..1

    // Optional fields: absent gives the fallback; present with the wrong type is still an error.
    int GetInt(std::string_view key, int fallback);
    float GetFloat(std::string_view key, float fallback);
    bool GetBool(std::string_view key, bool fallback);
    std::string GetString(std::string_view key, std::string fallback);
    Vector3 GetVector3(std::string_view key, Vector3 fallback);
    Color GetColor(std::string_view key, Color fallback);

    // A required text field naming one of the values: GetEnum("kind", {{"wild", Kind::Wild}, ...}).
    template <class E>
    E GetEnum(std::string_view key, std::initializer_list<std::pair<std::string_view, E>> names)
    {
        std::vector<std::string_view> texts;
        for (auto& name : names) texts.push_back(name.first);
        const int index = FindName(key, texts);
        return (names.begin() + (index < 0 ? 0 : index))->second;
    }

    // A required nested object. When it is missing or not an object the error is recorded and the
    // returned reader reads an empty object (its reads report missing fields under the same path).
    JsonReader GetObject(std::string_view key);
    // The elements of a required array of objects ("parts[2]" in errors). Empty when the array is
    // missing or not an array; an element that is not an object is recorded and left out.
    std::vector<JsonReader> GetArray(std::string_view key);
    // The same, where an absent array means none.
    std::vector<JsonReader> GetOptionalArray(std::string_view key);

    // Records a builder's own complaint about a field ("expected a positive number").
    void Fail(std::string_view key, std::string_view reason);

    bool HasErrors() const { return !_shared->errors.empty(); }
    const std::vector<std::string>& GetErrors() const { return _shared->errors; }
    const std::string& GetFile() const { return _shared->file; }
    // The object itself, for shapes the helpers above do not cover.
    const nlohmann::json& GetJson() const { return *_object; }

private:
    struct Shared {
        std::string file;
        std::vector<std::string> errors;
    };
    JsonReader(const nlohmann::json& object, std::shared_ptr<Shared> shared, std::string path);

    std::string FieldPath(std::string_view key) const;
    // The field's value, or null after recording "missing" when required.
    const nlohmann::json* Field(std::string_view key, bool required);
    void Expected(std::string_view key, std::string_view what, const nlohmann::json& found);
    int ReadInt(const nlohmann::json& value, std::string_view key, int fallback);
    float ReadFloat(const nlohmann::json& value, std::string_view key, float fallback);
    bool ReadBool(const nlohmann::json& value, std::string_view key, bool fallback);
    std::string ReadString(const nlohmann::json& value, std::string_view key, std::string fallback);
    Vector3 ReadVector3(const nlohmann::json& value, std::string_view key, Vector3 fallback);
    Color ReadColor(const nlohmann::json& value, std::string_view key, Color fallback);
    std::vector<JsonReader> ReadArray(std::string_view key, bool required);
    int FindName(std::string_view key, const std::vector<std::string_view>& names);

    const nlohmann::json* _object;
    std::shared_ptr<Shared> _shared;
    std::string _path;  // of this object inside the file: "" at the top, "body", "parts[2]"
};

}  // namespace engine

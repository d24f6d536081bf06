/*
 * Reads arrays, poses and colour tables out of a JsonReader, recording each problem on the reader
 * and carrying on with what is left. The four array readers share ArrayField for the lookup and
 * then check every element themselves. A bad element is reported under its own index and skipped,
 * so a result can be shorter than the array in the file, and callers that depend on positions must
 * check the reader for errors first.
 */
#include "game/data/ContentFields.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/resources/JsonReader.h"

namespace {

// The array under `key`, or null after recording why (a missing key is an error too).
const nlohmann::json* ArrayField(engine::JsonReader& content, std::string_view key)
{
    const nlohmann::json& object = content.GetJson();
    // On a JSON value that is not an object, find gives end(), so that case is reported as a
    // missing field too.
    const auto it = object.find(key);
    if (it == object.end()) {
        content.Fail(key, "missing");
        return nullptr;
    }
    if (!it->is_array()) {
        content.Fail(key, fmt::format("expected an array, found {}", it->type_name()));
        return nullptr;
    }
    // Points into the reader's JSON instead of copying the array, so it must not outlive that
    // document.
    return &*it;
}

}  // namespace

void ContentFields::Pose::ApplyLocal(engine::Transform& transform) const
{
    // Both values are relative to the parent, and the transform's scale is left as it was.
    transform.SetLocalPosition(position);
    transform.SetLocalEulerAngles(rotation);
}

std::vector<int> ContentFields::IntArray(engine::JsonReader& content, std::string_view key)
{
    std::vector<int> values;
    const nlohmann::json* array = ArrayField(content, key);
    if (!array) return values;
    for (std::size_t i = 0; i < array->size(); ++i) {
        const nlohmann::json& item = (*array)[i];
        // A number written with a decimal point is stored as a float and refused, even 2.0. With
        // [1, 2.0, 3] the result is {1, 3} and the error names element [1].
        if (item.is_number_integer())
            values.push_back(item.get<int>());
        else
            content.Fail(fmt::format("{}[{}]", key, i), fmt::format("expected an integer, found {}", item.type_name()));
    }
    return values;
}

std::vector<float> ContentFields::FloatArray(engine::JsonReader& content, std::string_view key)
{
    std::vector<float> values;
    const nlohmann::json* array = ArrayField(content, key);
    if (!array) return values;
    for (std::size_t i = 0; i < array->size(); ++i) {
        const nlohmann::json& item = (*array)[i];
        // Accepts whole numbers as well as fractions, so [1, 0.5] reads without an error.
        if (item.is_number())
            values.push_back(item.get<float>());
        else
            content.Fail(fmt::format("{}[{}]", key, i), fmt::format("expected a number, found {}", item.type_name()));
    }
    return values;
}

std::vector<std::string> ContentFields::StringArray(engine::JsonReader& content, std::string_view key)
{
    std::vector<std::string> values;
    const nlohmann::json* array = ArrayField(content, key);
    if (!array) return values;
    for (std::size_t i = 0; i < array->size(); ++i) {
        const nlohmann::json& item = (*array)[i];
        if (item.is_string())
            values.push_back(item.get<std::string>());
        else
            content.Fail(fmt::format("{}[{}]", key, i), fmt::format("expected a text, found {}", item.type_name()));
    }
    return values;
}

std::vector<engine::Vector3> ContentFields::Vector3Array(engine::JsonReader& content, std::string_view key)
{
    std::vector<engine::Vector3> values;
    const nlohmann::json* array = ArrayField(content, key);
    if (!array) return values;
    for (std::size_t i = 0; i < array->size(); ++i) {
        const nlohmann::json& item = (*array)[i];
        // The order of the tests matters: the type and size are settled before item[0] to item[2]
        // are touched, because indexing a const array past its end is undefined. [1, 2] therefore
        // fails on its size.
        const bool ok =
            item.is_array() && item.size() == 3 && item[0].is_number() && item[1].is_number() && item[2].is_number();
        if (ok)
            values.emplace_back(item[0].get<float>(), item[1].get<float>(), item[2].get<float>());
        else
            content.Fail(fmt::format("{}[{}]", key, i), "expected [x, y, z]");
    }
    return values;
}

ContentFields::Pose ContentFields::ReadPose(engine::JsonReader& content, std::string_view key)
{
    engine::JsonReader object = content.GetObject(key);
    return ReadPose(object);
}

ContentFields::Pose ContentFields::ReadPose(engine::JsonReader& object)
{
    Pose pose;
    pose.position = object.GetVector3("position");
    pose.rotation = object.GetVector3("rotation");
    return pose;
}

std::map<std::string, engine::Color, std::less<>> ContentFields::ColorSlots(engine::JsonReader& content,
                                                                            std::string_view key)
{
    std::map<std::string, engine::Color, std::less<>> slots;
    engine::JsonReader object = content.GetObject(key);
    // Only the names come from the iteration; each colour is read again through the reader, so
    // that its format is checked there. An empty object gives an empty table.
    for (const auto& [name, value] : object.GetJson().items()) slots[name] = object.GetColor(name);
    return slots;
}

std::string ContentFields::NullableString(engine::JsonReader& content, std::string_view key)
{
    const nlohmann::json& object = content.GetJson();
    const auto it = object.find(key);
    // Absent and null both return an empty text without recording an error. They are caught before
    // GetString, which then handles every other value, including those of the wrong type.
    if (it == object.end() || it->is_null()) return {};
    return content.GetString(key);
}

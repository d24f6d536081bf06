/*
 * Looks up the fields of a JSON object, checks type and range, and records a message for each
 * problem it meets. A getter calls Field to find the value, then the matching Read function to
 * check and convert it; complaints end in Fail, which adds the file and the dotted path. Nested
 * readers share one error list, so a complaint deep in the document shows at the top reader too,
 * and a builder can read on and collect several errors in one pass.
 */
#include "engine/resources/JsonReader.h"

#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

const nlohmann::json& EmptyObject()
{
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

// Accepts '#' with exactly 6 or 8 hex digits in either case. `out` is written only on success.
bool ParseHexColor(std::string_view text, Color& out)
{
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    unsigned value = 0;
    for (char c : text.substr(1)) {
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    // Six digits get an opaque alpha appended: "#ff8000" gives 0xff8000, shifted to 0xff8000ff.
    // Eight digits already end in the alpha.
    out = Color::FromRgba8(text.size() == 7 ? (value << 8) | 0xffu : value);
    return true;
}

}  // namespace

// The public constructor creates the file name and error list once; nested readers receive the
// same pointer through the private one.
JsonReader::JsonReader(const nlohmann::json& object, std::string file)
    : JsonReader(object, std::make_shared<Shared>(Shared{std::move(file), {}}), {})
{
}

JsonReader::JsonReader(const nlohmann::json& object, std::shared_ptr<Shared> shared, std::string path)
    : _object(&object), _shared(std::move(shared)), _path(std::move(path))
{
}

// True for a key whose value is null as well: only presence counts, not the type.
bool JsonReader::Has(std::string_view key) const
{
    return _object->is_object() && _object->contains(key);
}

// Within "body", the key "hp" gives "body.hp"; at the top the key stands alone, with no leading
// dot.
std::string JsonReader::FieldPath(std::string_view key) const
{
    return _path.empty() ? std::string(key) : fmt::format("{}.{}", _path, key);
}

void JsonReader::Fail(std::string_view key, std::string_view reason)
{
    _shared->errors.push_back(fmt::format("{}: field '{}': {}", _shared->file, FieldPath(key), reason));
}

void JsonReader::Expected(std::string_view key, std::string_view what, const nlohmann::json& found)
{
    // The value itself when short enough to help ("found array [1,1]"), else only its kind.
    const std::string text = found.dump();
    if (text.size() <= 40) Fail(key, fmt::format("expected {}, found {} {}", what, found.type_name(), text));
    else Fail(key, fmt::format("expected {}, found {}", what, found.type_name()));
}

// The result points into the document, not to a copy. An explicit null in the file counts as
// present, so it goes on to the type check and is an error even for an optional field. If the
// reader's value is not an object, each field counts as absent.
const nlohmann::json* JsonReader::Field(std::string_view key, bool required)
{
    if (_object->is_object()) {
        auto it = _object->find(key);
        if (it != _object->end()) return &*it;
    }
    if (required) Fail(key, "missing");
    return nullptr;
}

int JsonReader::ReadInt(const nlohmann::json& value, std::string_view key, int fallback)
{
    // A number written with a fraction, even 3.0, is stored as a float by the parser and refused
    // here.
    if (!value.is_number_integer()) {
        Expected(key, "an integer", value);
        return fallback;
    }
    // Unsigned values above the int64 range compare as large through get<uint64_t>.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
        Fail(key, "integer out of range");
        return fallback;
    }
    const std::int64_t v = value.get<std::int64_t>();
    // Checked in 64 bits before narrowing, so -3000000000 is reported and not wrapped into some
    // other int.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        Fail(key, "integer out of range");
        return fallback;
    }
    return static_cast<int>(v);
}

float JsonReader::ReadFloat(const nlohmann::json& value, std::string_view key, float fallback)
{
    if (!value.is_number()) {
        Expected(key, "a number", value);
        return fallback;
    }
    return value.get<float>();
}

bool JsonReader::ReadBool(const nlohmann::json& value, std::string_view key, bool fallback)
{
    if (!value.is_boolean()) {
        Expected(key, "true or false", value);
        return fallback;
    }
    return value.get<bool>();
}

std::string JsonReader::ReadString(const nlohmann::json& value, std::string_view key, std::string fallback)
{
    if (!value.is_string()) {
        Expected(key, "a string", value);
        return fallback;
    }
    return value.get<std::string>();
}

Vector3 JsonReader::ReadVector3(const nlohmann::json& value, std::string_view key, Vector3 fallback)
{
    // The size is tested before the elements, since indexing a const array past its end is
    // undefined.
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number()) {
        Expected(key, "an array of 3 numbers", value);
        return fallback;
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// Takes a hex string or an array of 3 or 4 numbers. A malformed string matches neither form and
// ends at the same message as a wrong type.
Color JsonReader::ReadColor(const nlohmann::json& value, std::string_view key, Color fallback)
{
    Color c;
    if (value.is_string() && ParseHexColor(value.get_ref<const std::string&>(), c)) return c;
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Alpha starts at 1, so a three-element array gives an opaque colour.
        float channels[4] = {1, 1, 1, 1};
        bool ok = true;
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Once false, `ok` stays false, and it guards the conversion, which would throw on a
            // non-number. [1, 0.5, 2] fails at its third element, because 2 is above 1.
            ok = ok && value[i].is_number();
            if (ok) channels[i] = value[i].get<float>();
            ok = ok && channels[i] >= 0.0f && channels[i] <= 1.0f;
        }
        if (ok) return {channels[0], channels[1], channels[2], channels[3]};
    }
    Fail(key, fmt::format("expected a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] in 0..1), found {}",
                          value.dump()));
    return fallback;
}

// The required getters differ from the optional ones in passing true to Field: absence records
// "missing" and a wrong type records "expected", one error either way, and the neutral value lets
// the builder carry on.
int JsonReader::GetInt(std::string_view key)
{
    const nlohmann::json* v = Field(key, true);
    return v ? ReadInt(*v, key, 0) : 0;
}

float JsonReader::GetFloat(std::string_view key)
{
    const nlohmann::json* v = Field(key, true);
    return v ? ReadFloat(*v, key, 0.0f) : 0.0f;
}

bool JsonReader::GetBool(std::string_view key)
{
    const nlohmann::json* v = Field(key, true);
    return v ? ReadBool(*v, key, false) : false;
}

std::string JsonReader::GetString(std::string_view key)
{
    const nlohmann::json* v = Field(key, true);
    return v ? ReadString(*v, key, {}) : std::string();
}

Vector3 JsonReader::GetVector3(std::string_view key)
{
    const nlohmann::json* v = Field(key, true);
    return v ? ReadVector3(*v, key, {}) : Vector3{};
}

// White is the neutral colour here, unlike the zeros of the other required getters.
Color JsonReader::GetColor(std::string_view key)
{
    const nlohmann::json* v = Field(key, true);
    return v ? ReadColor(*v, key, Color::White()) : Color::White();
}

// With false, Field is silent about an absent key. A value of the wrong type also returns the
// fallback, but leaves an error behind, and Resources::Build then drops the template.
int JsonReader::GetInt(std::string_view key, int fallback)
{
    const nlohmann::json* v = Field(key, false);
    return v ? ReadInt(*v, key, fallback) : fallback;
}

float JsonReader::GetFloat(std::string_view key, float fallback)
{
    const nlohmann::json* v = Field(key, false);
    return v ? ReadFloat(*v, key, fallback) : fallback;
}

bool JsonReader::GetBool(std::string_view key, bool fallback)
{
    const nlohmann::json* v = Field(key, false);
    return v ? ReadBool(*v, key, fallback) : fallback;
}

std::string JsonReader::GetString(std::string_view key, std::string fallback)
{
    const nlohmann::json* v = Field(key, false);
    // The fallback is moved only in the branch that does not return it directly.
    return v ? ReadString(*v, key, std::move(fallback)) : fallback;
}

Vector3 JsonReader::GetVector3(std::string_view key, Vector3 fallback)
{
    const nlohmann::json* v = Field(key, false);
    return v ? ReadVector3(*v, key, fallback) : fallback;
}

Color JsonReader::GetColor(std::string_view key, Color fallback)
{
    const nlohmann::json* v = Field(key, false);
    return v ? ReadColor(*v, key, fallback) : fallback;
}

// Gives the index of the exact, case-sensitive match, or -1 after recording why there is none.
// GetEnum turns -1 into the first name's value, so the error list is the only sign of a failed
// read.
int JsonReader::FindName(std::string_view key, const std::vector<std::string_view>& names)
{
    const nlohmann::json* v = Field(key, true);
    if (!v) return -1;
    if (!v->is_string()) {
        Expected(key, "a string", *v);
        return -1;
    }
    const std::string& text = v->get_ref<const std::string&>();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == text) return static_cast<int>(i);
    Fail(key, fmt::format("'{}' is not one of: {}", text, fmt::join(names, ", ")));
    return -1;
}

JsonReader JsonReader::GetObject(std::string_view key)
{
    const nlohmann::json* v = Field(key, true);
    if (v && !v->is_object()) {
        Expected(key, "an object", *v);
        v = nullptr;
    }
    return JsonReader(v ? *v : EmptyObject(), _shared, FieldPath(key));
}

std::vector<JsonReader> JsonReader::ReadArray(std::string_view key, bool required)
{
    std::vector<JsonReader> elements;
    const nlohmann::json* v = Field(key, required);
    if (!v) return elements;
    if (!v->is_array()) {
        Expected(key, "an array", *v);
        return elements;
    }
    for (std::size_t i = 0; i < v->size(); ++i) {
        // The name carries the position in the file, which can differ from the position in the
        // result: [{}, 5, {}] under "parts" gives two readers, parts[0] and parts[2], and an error
        // for parts[1].
        const std::string element = fmt::format("{}[{}]", key, i);
        const nlohmann::json& item = (*v)[i];
        if (!item.is_object()) {
            Expected(element, "an object", item);
            continue;
        }
        elements.push_back(JsonReader(item, _shared, FieldPath(element)));
    }
    return elements;
}

std::vector<JsonReader> JsonReader::GetArray(std::string_view key)
{
    return ReadArray(key, true);
}

std::vector<JsonReader> JsonReader::GetOptionalArray(std::string_view key)
{
    return ReadArray(key, false);
}

}  // namespace engine

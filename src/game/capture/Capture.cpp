#include "game/capture/Capture.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

Capture::Capture(int id, int sort) : Id(id), Life(3), MonsterId(-1), MonsterLife(3), Sort(sort), Level(1) {}

Capture::Capture(int id, int sort, int monsterId) : Capture(id, sort)
{
    MonsterId = monsterId;
    CustomName = std::string();
}

void Capture::FreeMonster()
{
    Level = 1;
    CustomName = std::string();
    MonsterId = -1;
    MonsterLife = 3;
}

int Capture::GetHungerValue()
{
    if (Hunger == UnsetHunger) Hunger = DefaultHungerValue;
    return Hunger;
}

nlohmann::ordered_json Capture::ToJson() const
{
    nlohmann::ordered_json j;
    j["Id"] = Id;
    j["Life"] = Life;
    j["MonsterId"] = MonsterId;
    j["MonsterLife"] = MonsterLife;
    j["MonsterTalent"] = MonsterTalent;
    j["Sort"] = Sort;
    j["Type"] = Type;
    j["Level"] = Level;
    j["Hunger"] = Hunger;
    j["Ultimate"] = Ultimate;
    j["UltimateRequiredTimes"] = UltimateRequiredTimes;
    j["CustomName"] = CustomName ? nlohmann::ordered_json(*CustomName) : nlohmann::ordered_json(nullptr);
    j["WorkingType"] = static_cast<int>(WorkingType);
    j["HungerValue"] = Hunger == UnsetHunger ? DefaultHungerValue : Hunger;
    return j;
}

namespace {

void AppendField(std::string& out, std::string_view key, int value)
{
    out += '"';
    out += key;
    out += "\":";
    fmt::format_int digits(value);
    out.append(digits.data(), digits.size());
    out += ',';
}

// A name of printable ASCII other than the quote and the backslash is its own JSON text; any other
// (Chinese, a control character, bytes that are not UTF-8) goes through nlohmann, which escapes it
// and refuses what it refuses in ToJson().dump().
void AppendName(std::string& out, const std::string& name)
{
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; });
    if (plain) {
        out += '"';
        out += name;
        out += '"';
    } else {
        out += nlohmann::ordered_json(name).dump();
    }
}

}  // namespace

void Capture::AppendJson(std::string& out) const
{
    // The keys in ToJson's order.
    out += '{';
    AppendField(out, "Id", Id);
    AppendField(out, "Life", Life);
    AppendField(out, "MonsterId", MonsterId);
    AppendField(out, "MonsterLife", MonsterLife);
    AppendField(out, "MonsterTalent", MonsterTalent);
    AppendField(out, "Sort", Sort);
    AppendField(out, "Type", Type);
    AppendField(out, "Level", Level);
    AppendField(out, "Hunger", Hunger);
    out += Ultimate ? "\"Ultimate\":true," : "\"Ultimate\":false,";
    AppendField(out, "UltimateRequiredTimes", UltimateRequiredTimes);
    out += "\"CustomName\":";
    if (CustomName)
        AppendName(out, *CustomName);
    else
        out += "null";
    out += ',';
    AppendField(out, "WorkingType", static_cast<int>(WorkingType));
    out += "\"HungerValue\":";
    const int hungerValue = Hunger == UnsetHunger ? DefaultHungerValue : Hunger;
    fmt::format_int digits(hungerValue);
    out.append(digits.data(), digits.size());
    out += '}';
}

namespace {

// Reads the saved record's fields, noting each value that had to be mended.
class RecordReader {
public:
    RecordReader(const nlohmann::ordered_json& json, bool* mended) : _json(json), _mended(mended) {}

    // A missing key keeps the field's value; a value that is not of the field's type (an int
    // outside int32 counts as such) keeps it too, logged.
    template <class T>
    void Read(const char* key, T& field)
    {
        auto it = _json.find(key);
        if (it == _json.end()) return;
        if constexpr (std::is_same_v<T, bool>) {
            if (it->is_boolean()) {
                field = it->template get<bool>();
                return;
            }
            Mend("{} {} is not a bool; read as {}", key, Describe(*it), field);
        } else {
            if (const std::optional<int> value = AsInt(*it)) {
                field = *value;
                return;
            }
            Mend("{} {} is not an int; read as {}", key, Describe(*it), field);
        }
    }

    // The species id: -1 (an empty slot) unless it is an int of int32, and -1 or above. A slot must
    // not come to hold a species its player never caught.
    int ReadMonsterId()
    {
        auto it = _json.find("MonsterId");
        if (it == _json.end()) {
            Mend("MonsterId is missing; the slot is read as empty");
            return -1;
        }
        const std::optional<int> id = AsInt(*it);
        if (id && *id >= -1) return *id;
        Mend("MonsterId {} is not a species id; the slot is read as empty", Describe(*it));
        return -1;
    }

private:
    // A scalar as written, anything else by its kind (an array or object may be nested deep).
    static std::string Describe(const nlohmann::ordered_json& value)
    {
        return value.is_primitive() ? value.dump() : std::string("an ") + value.type_name();
    }

    static std::optional<int> AsInt(const nlohmann::ordered_json& value)
    {
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(v);
        } else if (value.is_number_integer()) {
            const auto v = value.get<std::int64_t>();
            if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                return static_cast<int>(v);
        }
        return std::nullopt;
    }

    template <class... Args>
    void Mend(fmt::format_string<Args...> what, Args&&... args)
    {
        const auto id = _json.find("Id");
        engine::log::Error("saved capture slot {}: {}", id == _json.end() ? "without Id" : Describe(*id),
                           fmt::format(what, std::forward<Args>(args)...));
        if (_mended) *_mended = true;
    }

    const nlohmann::ordered_json& _json;
    bool* _mended;
};

}  // namespace

Capture Capture::FromJson(const nlohmann::ordered_json& json, bool* mended)
{
    Capture c;
    RecordReader reader(json, mended);
    reader.Read("Id", c.Id);
    reader.Read("Life", c.Life);
    c.MonsterId = reader.ReadMonsterId();
    reader.Read("MonsterLife", c.MonsterLife);
    reader.Read("MonsterTalent", c.MonsterTalent);
    reader.Read("Sort", c.Sort);
    reader.Read("Type", c.Type);
    reader.Read("Level", c.Level);
    reader.Read("Hunger", c.Hunger);
    reader.Read("Ultimate", c.Ultimate);
    reader.Read("UltimateRequiredTimes", c.UltimateRequiredTimes);
    if (auto it = json.find("CustomName"); it != json.end() && it->is_string()) c.CustomName = it->get<std::string>();
    int working = 0;
    reader.Read("WorkingType", working);
    if (working >= 0 && working <= 3) c.WorkingType = static_cast<::WorkingType>(working);
    return c;
}

void to_json(nlohmann::ordered_json& json, const Capture& capture)
{
    json = capture.ToJson();
}

void from_json(const nlohmann::ordered_json& json, Capture& capture)
{
    if (!json.is_object())
        throw nlohmann::ordered_json::type_error::create(302, "a capture record must be an object", &json);
    capture = Capture::FromJson(json);
}

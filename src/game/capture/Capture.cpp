#include "game/capture/Capture.h"

#include <nlohmann/json.hpp>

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

template <class T>
static void ReadField(const nlohmann::ordered_json& json, const char* key, T& field)
{
    auto it = json.find(key);
    if (it == json.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) field = it->get<bool>();
    } else {
        if (it->is_number_integer()) field = it->get<T>();
    }
}

Capture Capture::FromJson(const nlohmann::ordered_json& json)
{
    Capture c;
    if (!json.is_object()) return c;
    ReadField(json, "Id", c.Id);
    ReadField(json, "Life", c.Life);
    ReadField(json, "MonsterId", c.MonsterId);
    ReadField(json, "MonsterLife", c.MonsterLife);
    ReadField(json, "MonsterTalent", c.MonsterTalent);
    ReadField(json, "Sort", c.Sort);
    ReadField(json, "Type", c.Type);
    ReadField(json, "Level", c.Level);
    ReadField(json, "Hunger", c.Hunger);
    ReadField(json, "Ultimate", c.Ultimate);
    ReadField(json, "UltimateRequiredTimes", c.UltimateRequiredTimes);
    if (auto it = json.find("CustomName"); it != json.end() && it->is_string()) c.CustomName = it->get<std::string>();
    int working = 0;
    ReadField(json, "WorkingType", working);
    if (working >= 0 && working <= 3) c.WorkingType = static_cast<::WorkingType>(working);
    return c;
}

void to_json(nlohmann::ordered_json& json, const Capture& capture)
{
    json = capture.ToJson();
}

void from_json(const nlohmann::ordered_json& json, Capture& capture)
{
    capture = Capture::FromJson(json);
}

/*
 * Reads talent bands from JSON and draws talents from them. A draw rolls a number, turns it into a
 * band index with GetTalentIndex, then picks a value inside that band. GetTalentIndex falls back
 * to 0 even without bands, so code that indexes the list with its result must rule out an empty
 * list first.
 */
#include "game/capture/MonsterTalent.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/resources/JsonReader.h"

int MonsterTalent::GetTalentIndex(int talent) const
{
    int threshold = MaxRoll;
    for (int i = static_cast<int>(talentAttributes.size()) - 1; i >= 0; --i) {
        if (talent >= threshold) return i;
        threshold -= talentAttributes[static_cast<std::size_t>(i)].probability;
    }
    return 0;
}

int MonsterTalent::GetRandomTalentIndex(engine::Random& random) const
{
    // Range leaves out its upper bound, hence the + 1 that lets 100 come up.
    return GetTalentIndex(random.Range(1, MaxRoll + 1));
}

int MonsterTalent::DrawTalent(engine::Random& random) const
{
    if (talentAttributes.empty()) return 0;
    const TalentAttribute& band = talentAttributes[static_cast<std::size_t>(GetRandomTalentIndex(random))];
    return random.Range(band.min, band.max);
}

engine::Color MonsterTalent::GetTalentColor(int index) const
{
    if (index < 0 || index >= static_cast<int>(talentAttributes.size())) return engine::Color::White();
    return talentAttributes[static_cast<std::size_t>(index)].color;
}

MonsterTalent MonsterTalent::Read(engine::JsonReader& content)
{
    MonsterTalent talent;
    for (engine::JsonReader& band : content.GetArray("talentAttributes")) {
        TalentAttribute attribute;
        attribute.min = band.GetInt("min");
        attribute.max = band.GetInt("max");
        attribute.probability = band.GetInt("probability");
        attribute.color = band.GetColor("color", engine::Color::White());
        // DrawTalent needs a non-empty range, as max itself is excluded: min 5 and max 6 can only
        // give 5.
        if (attribute.max <= attribute.min) band.Fail("max", "must be greater than min");
        talent.talentAttributes.push_back(attribute);
    }
    if (talent.talentAttributes.empty()) content.Fail("talentAttributes", "needs at least one band");
    if (content.Has("addTalentValue")) {
        const nlohmann::json& values = content.GetJson().at("addTalentValue");
        // A value that is not an array, and entries that are not integers, are passed over without
        // an error.
        if (values.is_array()) {
            for (const nlohmann::json& value : values)
                if (value.is_number_integer()) talent.addTalentValue.push_back(value.get<int>());
        }
    }
    return talent;
}

#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {
class JsonReader;
class Random;
}  // namespace engine

// One talent band: the talents drawn for it (min inclusive, max exclusive), its share of the draws
// in percent and its display colour.
struct TalentAttribute {
    int min = 0;
    int max = 0;
    int probability = 0;
    engine::Color color = engine::Color::White();
};

// The authored talent bands, lowest band first (content file "Data/MonsterTalent.json").
//
// The band of a value is found from the top down: the top band takes 100 and more, and each band
// below it starts where the shares of the bands above it, subtracted from 100, end; band 0 takes
// the rest. With shares 70, 20, 10: 100 is band 2, 90..99 band 1, anything lower band 0.
class MonsterTalent {
public:
    static constexpr int MaxRoll = 100;  // a band draw rolls 1..MaxRoll

    std::vector<TalentAttribute> talentAttributes;
    std::vector<int> addTalentValue;  // authored but read by no rule

    // The band index of a talent value; 0 when no band matches (or there are none).
    int GetTalentIndex(int talent) const;
    // A band drawn by rolling 1..100 and looking the roll up.
    int GetRandomTalentIndex(engine::Random& random) const;
    // A talent drawn from the band of a 1..100 roll: min (inclusive) to max (exclusive) of it.
    // 0 when there are no bands.
    int DrawTalent(engine::Random& random) const;
    // The band's colour; white for an index outside the bands.
    engine::Color GetTalentColor(int index) const;

    // Reads {"talentAttributes": [{"min", "max", "probability", "color"}...], "addTalentValue": [...]}.
    // A band with max <= min, or no band at all, is recorded as an error on the reader.
    static MonsterTalent Read(engine::JsonReader& content);
};

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/SoundRecipe.h"

namespace engine {

// The cry of a monster species, designed from its id alone: the id is hashed into a base pitch, a
// timbre, a number of syllables and their contour, so that every species has its own voice and the
// same species always sounds the same. A cry is played by the name "Monster" followed by the id in
// decimal ("Monster12").
class MonsterCry {
public:
    static SoundRecipe Recipe(int speciesId);
    static std::string Name(int speciesId);
    // The species id of a cry name; none unless `name` is "Monster" followed by a non-negative
    // decimal without leading zeros.
    static std::optional<int> ParseName(std::string_view name);
};

}  // namespace engine

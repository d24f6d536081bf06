#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine {

// The recipe of every sound effect the game plays, by the name the game plays it by: fixed names
// ("Launch", "Gotcha !"), numbered families ("Punch1" to "Punch3", "ManDefeat1" to "ManDefeat3",
// ...) and the monster cries ("Monster" + species id, see MonsterCry). Names are case-sensitive and
// exact; an unknown name has no recipe.
class SoundCatalog {
public:
    static std::optional<SoundRecipe> Find(std::string_view name);
    // Every effect name with a recipe, families expanded, cries excluded.
    static std::vector<std::string> GetEffectNames();
    // The background music: a soft pad that loops seamlessly (it starts and ends in silence).
    static SoundRecipe MusicLoop();
};

}  // namespace engine

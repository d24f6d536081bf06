#pragma once

namespace engine {
class Scene;
}
class Monster;

// A species template named by its id (the number of its resource path "Monsters/Monster" + id),
// looked up through the resource manager when it is used. The forms of an evolution chain name each
// other this way, so that neither template has to exist before the other is built.
struct EvolutionFormLink {
    int id = -1;  // -1: none

    explicit operator bool() const { return id >= 0; }
    // The template, or null when none is named or no resource manager serves `scene`.
    const Monster* Get(const engine::Scene* scene) const;
};

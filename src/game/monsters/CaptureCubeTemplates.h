#pragma once

#include <memory>

namespace engine {
class GameObject;
}

// The capture cubes as detached templates (never updated themselves), with the effect templates
// they name. A cube is a small two-coloured box (0.3 m; thrown, it grows to 0.9 m): "Top", tinted
// with the held monster's colour, under which the lid "Top/Lid" flips open on the "open" trigger,
// and "Bottom", whose material marks evolved and legendary species. In hand its body is kinematic
// and its collider off. The beam leaves along the cube's up axis, so the hand that holds it turns
// the cube's up where the trainer aims.
//
// The templates of one Set name each other: keep the Set alive as long as any of its copies.
class CaptureCubeTemplates {
public:
    static constexpr float CubeSize = 0.3f;  // metres, in hand

    struct Set {
        std::unique_ptr<engine::GameObject> captureCube;       // "CaptureCube"
        std::unique_ptr<engine::GameObject> superCaptureCube;  // "SuperCaptureCube": the violet beam
        std::unique_ptr<engine::GameObject> laser;
        std::unique_ptr<engine::GameObject> capture;
        std::unique_ptr<engine::GameObject> spawn;
        std::unique_ptr<engine::GameObject> cross;
    };

    static Set Build();
};

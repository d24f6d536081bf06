#pragma once

#include <set>
#include <string>
#include <vector>

namespace engine {
class JsonReader;
}
class BodyPlan;

// The paths of a model's parts that its procedural clips move, from the model root ("Body/Head").
// Absent parts are empty paths or empty lists.
struct ModelRig {
    std::string body;  // bobs, lunges, flinches and falls; never the root, which navigation owns
    std::string head;
    std::vector<std::string> legsLeft;  // swing in opposition to legsRight when walking
    std::vector<std::string> legsRight;
    std::vector<std::string> arms;
    std::vector<std::string> wings;  // flap about their node's Z axis, in left/right pairs
    std::vector<std::string> tail;
    std::vector<std::string> segments;  // a serpent's body from front to back
    std::string throwArm;               // people only

    // Reads the object `key`; every path must name a part of `plan` (errors on the reader).
    static ModelRig Read(engine::JsonReader& content, const char* key, const BodyPlan& plan);
    std::set<std::string, std::less<>> Paths() const;
};

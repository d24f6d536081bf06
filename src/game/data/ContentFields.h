#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class JsonReader;
class Transform;
}  // namespace engine

// Typed reads of the content files' shapes that the engine's JsonReader does not cover: arrays of
// numbers, texts and points, poses and colour-slot tables. Errors are recorded on the reader like
// its own (file, field, reason), and the read returns what was readable.
class ContentFields {
public:
    // A placement in its parent's frame: `position` and Euler `rotation` in degrees.
    struct Pose {
        engine::Vector3 position{0, 0, 0};
        engine::Vector3 rotation{0, 0, 0};
        void ApplyLocal(engine::Transform& transform) const;
    };

    static std::vector<int> IntArray(engine::JsonReader& content, std::string_view key);
    static std::vector<float> FloatArray(engine::JsonReader& content, std::string_view key);
    static std::vector<std::string> StringArray(engine::JsonReader& content, std::string_view key);
    static std::vector<engine::Vector3> Vector3Array(engine::JsonReader& content, std::string_view key);
    // {"position": [..], "rotation": [..]} under `key`.
    static Pose ReadPose(engine::JsonReader& content, std::string_view key);
    static Pose ReadPose(engine::JsonReader& object);
    // Every member of the object `key` read as a colour, by slot name.
    static std::map<std::string, engine::Color, std::less<>> ColorSlots(engine::JsonReader& content,
                                                                        std::string_view key);
    // The optional text field, where JSON null counts as absent.
    static std::string NullableString(engine::JsonReader& content, std::string_view key);
};

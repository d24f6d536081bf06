#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {

// A finger (or the mouse, as finger MouseFingerId). Positions are window pixels, origin at the top
// left, y down, the same space as the UI's draw list.
using FingerId = std::int64_t;
inline constexpr FingerId MouseFingerId = -1;

// One raw event from the platform layer, kept in arrival order for the frame that processes it.
struct InputEvent {
    enum class Type : std::uint8_t { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp, Text };

    Type type = Type::PointerMove;
    FingerId finger = MouseFingerId;
    Vector2 position{0, 0};  // pointer events
    Key key = Key::Back;     // key events
    std::string text;        // Text: UTF-8 as typed, one or more code points

    bool IsPointer() const { return type <= Type::PointerCancel; }
};

}  // namespace engine

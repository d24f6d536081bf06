#pragma once

#include <cstdint>

namespace engine {

// Keys the game and the UI react to. The platform layer maps its own key codes onto these; keys it
// does not map never reach the engine. Escape on the desktop arrives as Back, the device back key.
enum class Key : std::uint8_t {
    Back,
    Enter,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Tab,
    Space,
    Count  // number of keys, not a key
};

}  // namespace engine

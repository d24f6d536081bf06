#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string_view>

namespace engine {
class Component;
}

// Lets a menu start one action per press. A press is refused while a full-screen channel overlay
// covers the game (a rewarded video, an interstitial, a channel page or dialog), while a rewarded
// video that this menu asked for has not answered yet, and when another action of the menu already
// started in the same frame (a double tap delivered in one frame, or two of its buttons at once).
//
// A menu owns one gate and asks it at the top of every button handler. The gate's state is not
// shared by copies (an instantiated menu starts with an open gate).
class MenuActionGate {
public:
    MenuActionGate() = default;
    MenuActionGate(const MenuActionGate&) : MenuActionGate() {}
    MenuActionGate& operator=(const MenuActionGate&) { return *this; }

    // True, and recorded as this frame's action, when an action of `owner` may start now.
    bool TryBegin(const engine::Component& owner);
    // The rewarded video of the placement (SDKManager.ShowVideo). The gate stays shut until the video
    // answers; `onSuccess` runs on success only, and never once the gate (its menu) is gone.
    void ShowVideo(std::string_view placement, std::function<void()> onSuccess);
    bool IsVideoPending() const { return _state->videoPending; }

private:
    struct State {
        std::uint64_t lastFrame = std::numeric_limits<std::uint64_t>::max();
        bool videoPending = false;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

/*
 * Decides whether a menu button may act, using a small state that remembers the last granted frame
 * and an unanswered video; a refused press leaves that state untouched.
 */
#include "game/core/MenuActionGate.h"

#include "engine/core/Component.h"
#include "engine/time/Time.h"
#include "game/channel/SDKManager.h"
#include "platform/channel_sdk/ChannelSdk.h"

bool MenuActionGate::TryBegin(const engine::Component& owner)
{
    if (_state->videoPending) return false;
    if (const platform::ChannelSdk* sdk = SDKManager::GetSdk(); sdk && sdk->IsOverlayOpen()) return false;
    const std::uint64_t frame = owner.GetTime().GetFrameCount();
    if (frame == _state->lastFrame) return false;
    _state->lastFrame = frame;
    return true;
}

void MenuActionGate::ShowVideo(std::string_view placement, std::function<void()> onSuccess)
{
    // Shut before asking: without an SDK the answer comes inside the call.
    _state->videoPending = true;
    // Held weakly, so a pending answer does not keep the state of a destroyed menu alive.
    std::weak_ptr<State> state = _state;
    SDKManager::ShowVideo(
        placement,
        [state, onSuccess = std::move(onSuccess)] {
            const std::shared_ptr<State> live = state.lock();
            if (!live) return;
            // Cleared before onSuccess, which may then ask for another video without having its
            // flag wiped afterwards.
            live->videoPending = false;
            if (onSuccess) onSuccess();
        },
        [state] {
            if (const std::shared_ptr<State> live = state.lock()) live->videoPending = false;
        });
}

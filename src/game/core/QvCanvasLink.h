#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Context.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine

// The core's calls on the channel canvas: the toast and the mini-video entry. The
// channel folder's QvCanvas serves them once it exists; until then the scene builder (or a test)
// installs this link and points its callbacks wherever it likes. An unset callback logs the call.
class QvCanvasLink final : public engine::Subsystem {
public:
    static QvCanvasLink& Install(engine::Engine& engine);
    // The link of the scene's engine, or null when none is installed.
    static QvCanvasLink* Find(const engine::Scene* scene);

    std::function<void(std::string_view)> showTips;
    std::function<void()> showMiniVideo;
    std::function<void()> hideMiniVideo;

    void ShowTips(std::string_view text) const;
    void ShowMiniVideo() const;
    void HideMiniVideo() const;
};

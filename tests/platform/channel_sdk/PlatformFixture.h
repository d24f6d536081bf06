#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "platform/channel_sdk/ChannelSdk.h"

// Collects the log lines of warning level and above written during its life.
class LogCapture {
public:
    LogCapture()
        : _id(engine::log::AddListener([this](engine::log::Level level, std::string_view message) {
              if (level >= engine::log::Level::Warn) lines.emplace_back(message);
          }))
    {
    }
    ~LogCapture() { engine::log::RemoveListener(_id); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines that contain every one of `parts`.
    std::size_t Count(std::initializer_list<std::string_view> parts) const
    {
        std::size_t n = 0;
        for (const std::string& line : lines) {
            bool all = true;
            for (std::string_view part : parts) all = all && line.find(part) != std::string::npos;
            n += all;
        }
        return n;
    }

    std::vector<std::string> lines;

private:
    std::uint64_t _id;
};

// A real engine stepped headless at 1/30 s (real time moving with it), with input, the UI (no draw
// list) and its event system in a 624 x 1344 window, and the simulated channel SDK.
class PlatformFixture : public ::testing::Test {
protected:
    static constexpr float FrameTime = 1.0f / 30.0f;

    explicit PlatformFixture(platform::ChannelConfig config = {}) : sdk(platform::ChannelSdk::Install(engine, std::move(config))) {}

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            realtime += FrameTime;
            engine.Frame(FrameTime, realtime);
        }
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 30.0 + 0.5)); }

    // Presses and releases the mouse at the middle of the UI object at `path`, as a player would, and
    // runs the frame that handles it. Fails the test when the object is missing or inactive.
    void Click(std::string_view path)
    {
        ui.UpdateLayout();  // objects shown since the last frame get their rectangles
        engine::GameObject* target = ui.Find(path);
        ASSERT_NE(target, nullptr) << path;
        ASSERT_TRUE(target->IsActiveInHierarchy()) << path;
        const engine::Vector2 at = engine::RectTransform::Of(*target)->GetScreenRect().Center();
        const engine::GameObject* hit = ui.Raycast(at);
        ASSERT_TRUE(hit && (hit == target || hit->IsChildOf(*target)))
            << path << " is covered by " << (hit ? hit->GetPath() : std::string("nothing"));
        input.PushPointerDown(engine::MouseFingerId, at);
        input.PushPointerUp(engine::MouseFingerId, at);
        Step();
    }
    bool IsShown(std::string_view path) const
    {
        const engine::GameObject* o = ui.Find(path);
        return o && o->IsActiveInHierarchy();
    }

    engine::Engine engine{1};
    engine::Input& input = engine::Input::Install(engine);
    engine::UISystem& ui = engine::UISystem::Install(engine, {.buildDrawList = false});
    engine::EventSystem& events = engine::EventSystem::Install(engine);
    platform::ChannelSdk& sdk;
    double realtime = 0;
};

#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Application;
class Engine;
class SdlInputBridge;

// Everything the game expects of the engine, installed in one place and in an order that works:
// the clock, routines and tweens, the preference store, resources, physics, navigation,
// animation, input with the UI and its events, audio; and for a window, the renderer's overlay of
// the UI and the SDL input bridge. Main thread only.
struct EngineServicesOptions {
    std::filesystem::path prefsFile;     // empty: an in-memory store (tests)
    std::filesystem::path resourceRoot;  // assets/resources
    bool mute = false;
    bool manualClock = false;  // the clock moves only when set or advanced (automation runs)
};

class EngineServices {
public:
    // Installs the services into `engine`. With `app` given (after Init), also connects the window.
    // False, with GetError set, when the preference store cannot be opened.
    bool Install(Engine& engine, Application* app, const EngineServicesOptions& options);
    const std::string& GetError() const { return _error; }

    EngineServices();
    ~EngineServices();

private:
    std::string _error;
    std::unique_ptr<SdlInputBridge> _inputBridge;
};

}  // namespace engine

#pragma once

#include <optional>

#include "engine/app/Letterbox.h"

namespace engine {

class PrefStore;

// The window's place on the desktop between runs, kept in the preferences (not a file of its
// own): the position and size of its client area in desktop coordinates while it is not full
// screen, and whether it was full screen.
struct WindowPlacement {
    static constexpr const char* XKey = "Window_X";
    static constexpr const char* YKey = "Window_Y";
    static constexpr const char* WidthKey = "Window_Width";
    static constexpr const char* HeightKey = "Window_Height";
    static constexpr const char* FullscreenKey = "Window_Fullscreen";

    PixelRect rect;
    bool fullscreen = false;

    // The saved placement; none when the store lacks any of the position and size keys.
    static std::optional<WindowPlacement> Load(const PrefStore& prefs);
    void Save(PrefStore& prefs) const;

    // Where a window opens on a display whose usable area is `display`: a saved placement lying
    // wholly on it as it is; one whose size is not positive or does not fit the display (a store
    // written on a bigger screen, or tampered with), or no placement at all, the default size
    // centred on the display (shrunk to it, its shape kept, on a smaller display); a size that fits
    // at a place off the display, that size centred.
    static WindowPlacement Resolve(const std::optional<WindowPlacement>& saved, const PixelRect& display,
                                   int defaultWidth, int defaultHeight);
};

}  // namespace engine

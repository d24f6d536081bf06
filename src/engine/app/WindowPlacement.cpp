/*
 * Chooses where the window opens and carries that choice between runs through the preference
 * store. Load and Save use the same keys, and Resolve fits what Load returned to the current
 * display, judging the size first and the position only when the size is usable.
 */
#include "engine/app/WindowPlacement.h"

#include <algorithm>
#include <cmath>

#include "engine/prefs/PrefStore.h"

namespace engine {

namespace {

// The default size, shrunk to the display with its shape kept when it is taller or wider.
PixelRect DefaultOn(const PixelRect& display, int width, int height)
{
    // The smallest ratio wins and 1.0 keeps it from enlarging: 900x1600 on a 1000x800 display
    // scales by 0.5 to 450x800, placed 275 from the left edge.
    const double scale = std::min({1.0, static_cast<double>(display.width) / width,
                                   static_cast<double>(display.height) / height});
    width = std::max(1, static_cast<int>(std::lround(width * scale)));
    height = std::max(1, static_cast<int>(std::lround(height * scale)));
    return {display.x + (display.width - width) / 2, display.y + (display.height - height) / 2, width, height};
}

PixelRect Centred(const PixelRect& display, int width, int height)
{
    return {display.x + (display.width - width) / 2, display.y + (display.height - height) / 2, width, height};
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const PrefStore& prefs)
{
    // The full-screen key is not required, so a store without it still gives a placement.
    for (const char* key : {XKey, YKey, WidthKey, HeightKey})
        if (!prefs.HasKey(key)) return std::nullopt;
    WindowPlacement placement;
    placement.rect = {prefs.GetInt(XKey), prefs.GetInt(YKey), prefs.GetInt(WidthKey), prefs.GetInt(HeightKey)};
    placement.fullscreen = prefs.GetInt(FullscreenKey) != 0;
    return placement;
}

void WindowPlacement::Save(PrefStore& prefs) const
{
    prefs.SetInt(XKey, rect.x);
    prefs.SetInt(YKey, rect.y);
    prefs.SetInt(WidthKey, rect.width);
    prefs.SetInt(HeightKey, rect.height);
    prefs.SetInt(FullscreenKey, fullscreen ? 1 : 0);
}

WindowPlacement WindowPlacement::Resolve(const std::optional<WindowPlacement>& saved, const PixelRect& display,
                                         int defaultWidth, int defaultHeight)
{
    WindowPlacement resolved;
    const bool sizeFits = saved && saved->rect.width > 0 && saved->rect.height > 0 &&
                          saved->rect.width <= display.width && saved->rect.height <= display.height;
    if (!sizeFits) {
        resolved.rect = DefaultOn(display, defaultWidth, defaultHeight);
        // The full-screen choice outlives a rejected size.
        resolved.fullscreen = saved && saved->fullscreen;
        return resolved;
    }
    resolved = *saved;
    const PixelRect& r = saved->rect;
    // Touching the display's edge still counts as on it. On a 1920-wide display at 0, a 400-wide
    // window saved at x = 1900 would end at 2300, so it is centred at x = 760.
    const bool onDisplay = r.x >= display.x && r.y >= display.y && r.x + r.width <= display.x + display.width &&
                           r.y + r.height <= display.y + display.height;
    if (!onDisplay) resolved.rect = Centred(display, r.width, r.height);
    return resolved;
}

}  // namespace engine

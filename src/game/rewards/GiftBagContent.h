#pragma once

#include <string>

#include "game/rewards/GiftBagData.h"

namespace engine {
class JsonReader;
}

// The gift bag as the content describes it ("Data/GiftBag"): its title, the event period, the
// distributions and the two delays of the automatic popup.
struct GiftBagContent {
    std::string title;
    GiftBagData data;
    float InitAutoPopupTime = 0;      // seconds to the first automatic popup of a run
    float IntervalAutoPopupTime = 0;  // seconds between automatic popups

    // Faults are recorded in `content` with the file and the field: a date that does not exist, a
    // time of day out of range, distributions out of the order of the day, a negative delay.
    static GiftBagContent Read(engine::JsonReader& content);
};

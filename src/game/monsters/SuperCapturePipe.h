#pragma once

#include "game/monsters/CapturePipe.h"

// The super cube's display variant; it behaves exactly as CapturePipe (which templates use which
// is scene configuration).
class SuperCapturePipe : public CapturePipe {
    ENGINE_COMPONENT(SuperCapturePipe)
};

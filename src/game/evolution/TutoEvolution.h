#pragma once

#include "game/core/AMenu.h"

// The stage's guide panel: a plain menu that the stage hides when it closes. Nothing shows it.
class TutoEvolution : public AMenu {
    ENGINE_COMPONENT(TutoEvolution)
};

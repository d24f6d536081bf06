#pragma once

#include "game/core/NVBehaviour.h"

// Base of every menu and panel: shown and hidden by activating its object. Menus override Display
// to refresh their contents when they appear.
class AMenu : public NVBehaviour {
    ENGINE_COMPONENT(AMenu)
public:
    virtual void Display();
    virtual void Hide();
    bool IsDisplayed() const;
};

/*
 * Switches the menu's own object, while IsDisplayed also needs its parents to be active.
 */
#include "game/core/AMenu.h"

#include "engine/core/GameObject.h"

void AMenu::Display()
{
    GetGameObject()->SetActive(true);
}

void AMenu::Hide()
{
    GetGameObject()->SetActive(false);
}

bool AMenu::IsDisplayed() const
{
    return GetGameObject()->IsActiveInHierarchy();
}

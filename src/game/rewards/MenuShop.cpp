/*
 * Switches the store's grid, its display rigs and the native ad on and off together, and parks a
 * safari map while the store is shown. Display deactivates such a map; Back activates it again
 * after setting the state, while Hide leaves the map alone.
 */
#include "game/rewards/MenuShop.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/channel/QvCanvas.h"
#include "game/core/Game.h"
#include "game/core/Map.h"
#include "game/monsters/Safari.h"

namespace {
bool IsSafariMap(const Game* game)
{
    // A null map casts to null, so a game without a map counts as not being in a safari.
    return game && dynamic_cast<const Safari*>(game->map.Get());
}

void SetMapActive(Game* game, bool active)
{
    if (game && game->map) game->map->GetGameObject()->SetActive(active);
}
}  // namespace

void MenuShop::Awake()
{
    AMenu::Awake();
    if (bBack)
        bBack->onClick.AddListener(this, [this] {
            if (_gate.TryBegin(*this)) Back();
        });
}

void MenuShop::Display()
{
    // The rigs first: the monster items make theirs under it when they first wake.
    if (displayRoot) displayRoot->SetActive(true);
    AMenu::Display();
    if (shopGO) shopGO->SetActive(true);
    QvCanvas::ShowNative(nativeRect.Get());
    if (Game* owner = game(); IsSafariMap(owner)) SetMapActive(owner, false);
}

void MenuShop::Hide()
{
    QvCanvas::HideNative();
    if (shopGO) shopGO->SetActive(false);
    if (displayRoot) displayRoot->SetActive(false);
    AMenu::Hide();
}

void MenuShop::Back()
{
    Game* owner = game();
    if (!owner) return;
    // The parked map is still the game's current one, so Display's test also picks the way out.
    if (IsSafariMap(owner)) {
        owner->SetState(GameStates::Safari);
        SetMapActive(owner, true);
    } else {
        owner->SetState(GameStates::Home);
    }
}

void MenuShop::RemapRefs(const engine::RefRemap& remap)
{
    remap(shopGO);
    remap(bBack);
    remap(nativeRect);
    remap(displayRoot);
}

#pragma once

#include "game/core/Character.h"

namespace engine {
class GameObject;
}
class Map;
class Trader;

// What the two trade maps (MapTrade, MapTradeCapture) do alike on their first frame and when they
// go: the slot bar and the game menu's back button give way to the trader, who stands at the
// map's anchor as the only enemy of its step (so the step is cleared, and the level won, once the
// trader has left), and leaves 3 s after waving goodbye.
class TradeMapSetup {
public:
    static constexpr float LeaveDelay = 3.0f;  // seconds from the goodbye to the trader's removal

    // Hides the slot bar and the back button, and creates the level's trader
    // (ResourcesManager.GetTrader) at `anchor` under the map's current step. Null (logged) without
    // a trader template or a step.
    static Trader* Open(Map& map, const engine::GameObject* anchor);
    // The player's character takes an ordinary (or a super) cube in hand for the slot `captureId`;
    // `inHand` is called with it once it is there. False when there is no character or cube.
    static bool TakeCube(const Map& map, bool super, int captureId, Character::ItemSpawned inHand);
    // The trader waves goodbye and is removed LeaveDelay later.
    static void SendAway(Map& map, Trader& trader);
    // The back button returns (the map is going).
    static void Close(const Map& map);
    // Nothing to trade: the trader (if any) goes at once and the slot bar and back button return,
    // so that the map is an empty level; then the exchange menu moves on to the next level, which
    // replaces the map (MenuExchange.NextLevel).
    static void Skip(Map& map, Trader* trader);
};

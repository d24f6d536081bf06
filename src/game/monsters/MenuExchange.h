#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/core/AMenu.h"
#include "game/core/MenuActionGate.h"

namespace engine {
class Button;
}

// The confirmation of the trade maps, shown over the trader in place of the home menu: accept the
// trader's offer for a rewarded video, or decline it and go on to the next level.
//
// Display(onExchange, adType, intType): hides the home menu and shows itself; bExchange only while
// a video of adType is ready; the interstitial intType for the oppo-type channel; the mini-video
// entry hidden.
// bExchange: the video adType; on success the exchange (onExchange), state Playing, the menu
// hidden. A video that fails changes nothing.
// bNo (also the back key): the interstitial intType for the other channels, state Playing, then
// NextLevel. NextLevel forgets the level's map, advances the saved level and goes Home: declining
// a trade, or a trade map with nothing to trade, still advances the level (from the home screen,
// where a trade map finds it has nothing to trade, the next level's map is built at once).
//
// Lifecycle: Awake (first display) wires the buttons. Presses go through a gate: one action per
// frame, none during an overlay or while the video answers.
class MenuExchange : public AMenu {
    ENGINE_COMPONENT(MenuExchange)
public:
    engine::Ref<engine::Button> bExchange;  // accept, for a video
    engine::Ref<engine::Button> bNo;        // decline

    using AMenu::Display;
    void Display(std::function<void()> onExchange, std::string_view adType, std::string_view intType);
    void NextLevel();
    void Decline();

    const std::string& GetAdType() const { return _adType; }
    const std::string& GetIntType() const { return _intType; }

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;

private:
    void Accept();

    std::string _adType;   // the rewarded video's placement
    std::string _intType;  // the interstitial's placement
    std::function<void()> _onExchange;
    MenuActionGate _gate;
};

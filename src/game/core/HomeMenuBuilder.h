#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/monsters/BSafari.h"

namespace engine {
class GameObject;
}  // namespace engine
class MenuHome;
class MenuWidgets;
class Safari;

// Builds the home screen in the 1248 x 2688 reference layout. The home screen leaves the middle of
// the screen to the map behind it:
//   MenuHome
//     bSetting (top right); bShop, bGashapon, bHomeLand, miniVideoTarget (right column: where the
//     channel shows its mini-video entry); bSignIn (signInRedDot),
//     bAchivement (achivementRedDot), bDraw, GiftBagButton (left column; the gift bag's builder
//     makes it its button)
//     allSafari (tSafarisTitle, tSafaris (bSafaris0.. each a BSafari, with tName, bannerUnlock,
//     iReward))
//     objFreeCapture (tFreeCaptureText, tFreeCaptureTips)
//     bPlay                                 above the slot bar
// Objects are named after the fields that refer to them. The menu is left inactive with its fields
// filled; its buttons are wired by the menu itself when it first runs.
class HomeMenuBuilder {
public:
    // One safari button.
    struct Safari {
        std::string name;  // the button's tName
        int levelUnlock = 1;
        const ::Safari* safariMap = nullptr;  // the map it opens
        BSafari::RewardType unlockedBy = BSafari::RewardType::UnlimitedSafari;
    };

    static MenuHome* Build(engine::GameObject& canvas, MenuWidgets& widgets, const std::vector<Safari>& safaris);
    // The home row of the debug panel (CheatPanel), shown in cheat packages only.
    static void BuildCheatRow(MenuWidgets& widgets, engine::GameObject& root);
};

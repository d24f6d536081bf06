#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine
class MenuHome;
class MenuPlaceholder;
class MenuWidgets;

// Builds the home screen and the stand-in panels of the features it opens (the home land), in the 1248 x 2688
// reference layout. The home screen leaves the middle of the screen to the map behind it:
//   MenuHome
//     bSetting (top right); bShop, bGashapon, bHomeLand, miniVideoTarget (right column: where the
//     channel shows its mini-video entry); bSignIn (signInRedDot),
//     bAchivement (achivementRedDot), bDraw, GiftBagButton (left column; the gift bag's builder
//     makes it its button)
//     allSafari (tSafarisTitle, tSafaris (bSafaris0.. with tName, bannerUnlock, iReward))
//     objFreeCapture (tFreeCaptureText, tFreeCaptureTips)
//     bPlay                                 above the slot bar
// Objects are named after the fields that refer to them. The menu is left inactive with its fields
// filled; its buttons are wired by the menu itself when it first runs.
class HomeMenuBuilder {
public:
    struct Safari {
        std::string name;  // the button's tName
        int levelUnlock = 1;
    };

    static MenuHome* Build(engine::GameObject& canvas, MenuWidgets& widgets, const std::vector<Safari>& safaris);
    // An inactive stand-in panel named `name`, titled `title`, with its close button "bClose".
    static MenuPlaceholder* BuildPlaceholder(engine::GameObject& canvas, MenuWidgets& widgets, std::string_view name,
                                             std::string_view title);
};

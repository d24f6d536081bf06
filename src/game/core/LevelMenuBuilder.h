#pragma once

namespace engine {
class GameObject;
}  // namespace engine
class MenuConfirmBack;
class MenuFailCapture;
class MenuGame;
class MenuLose;
class MenuWin;
class MenuWidgets;

// Builds the menus of a level and its results in the 1248 x 2688 reference layout:
//   MenuGame         bBack (top left), timeBanner (fillBar, tTime), trainerBanner (tTrainer)
//   MenuConfirmBack  Backdrop, Card (tTitle, tTips, btnConfirm, btnCancel, btnClose), nativeRect
//   MenuFailCapture  Backdrop, Card (tTitle, tTips, bReward (iReward), bYes, bCancel), nativeRect
//   MenuWin          Backdrop, Ribbon (tTitle), stars, tTips, bNext, nativeRect
//   MenuLose         Backdrop, Ribbon, tNormal, tSafari, bRetry, nativeRect,
//                    MenuRevenge (bRevenge, bNext (iReward)), MenuLoseSafari (bAgain (iReward), bNext)
// The dialogs and result cards sit in the upper half of the screen; each menu that shows the native
// ad keeps an empty frame for it (nativeRect) in the lower half, clear of its buttons. Every menu is
// left inactive with its fields filled; each wires its own buttons when it first runs.
class LevelMenuBuilder {
public:
    static MenuGame* BuildMenuGame(engine::GameObject& canvas, MenuWidgets& widgets);
    static MenuConfirmBack* BuildMenuConfirmBack(engine::GameObject& canvas, MenuWidgets& widgets);
    static MenuFailCapture* BuildMenuFailCapture(engine::GameObject& canvas, MenuWidgets& widgets);
    static MenuWin* BuildMenuWin(engine::GameObject& canvas, MenuWidgets& widgets);
    static MenuLose* BuildMenuLose(engine::GameObject& canvas, MenuWidgets& widgets);
};

#pragma once

namespace engine {
class GameObject;
}
class MenuDrawing;
class MenuWidgets;

// Builds the codex in the 1248 x 2688 reference layout, inactive, its fields filled:
//   MenuDrawing
//     Backdrop
//     Card: tTitle, btnClose ("X"), txtCollected
//       Viewport (the carousel: CustomScrollRect, clipped)
//         Content (the strip): Page0, Page1, Page2 (ScrollRectPanel), each Item0..Item8
//           (DrawingItem: _imgBg, iFrame, _imgIcon, _txtName, _objLockBanner, _unownedBanner)
//       PagePoints (one dot per page, made by the carousel)
//     MonsterDes (the bubble, inactive): btnClose (everything around it), transBg (imgBg, txtDes)
//     Templates (inactive): the two dots
// The back key closes the bubble first, then the codex.
class MenuDrawingBuilder {
public:
    static constexpr float PageWidth = 1080;   // one page, canvas units
    static constexpr float PageHeight = 1380;

    static MenuDrawing* Build(engine::GameObject& canvas, MenuWidgets& widgets);
};

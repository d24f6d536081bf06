/*
 * Builds the tutorial's objects under one holder that fills the canvas: the press-catching mask
 * with its framed hole, the text lines and the pointers. Build makes them, stores each in a
 * TutoManager component on that holder, and publishes the component as the singleton at the very
 * end. Paint, Pointer and Line make the repeated pieces, and whatever a step may show is left
 * inactive, so the screen stays as it was until a step turns something on.
 */
#include "game/core/TutoUiBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AMenu.h"
#include "game/core/GuideMask.h"
#include "game/core/MenuArt.h"
#include "game/core/MenuWidgets.h"
#include "game/core/TutoManager.h"

namespace {
using W = MenuWidgets;
using engine::Color;
using engine::Vector2;

constexpr Color Dim{0.02f, 0.02f, 0.06f, 0.72f};
constexpr Color Outline{0.15f, 0.08f, 0.02f, 0.95f};
constexpr float PointerSize = 230;
constexpr float FrameWidth = 10;  // the gold edge around the hole

// Passing false for takesPresses lets a press go through the image to the control beneath it. The
// mask's full-size image is the one caller that passes true.
engine::Image* Paint(engine::RectTransform& rt, const Color& color, bool takesPresses)
{
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = takesPresses;
    return image;
}

// A gold arrow pointing down at the top edge of its control, with a fingertip dot at its point;
// the tutorial moves it onto its control and bobs it.
engine::GameObject* Pointer(engine::GameObject& parent, MenuWidgets& widgets, std::string name)
{
    engine::RectTransform* rt = W::Place(parent, std::move(name), {0.5f, 0.5f}, {0, 0}, {PointerSize, PointerSize});
    engine::RectTransform* arrow = W::Place(*rt->GetGameObject(), "arrow", {0.5f, 1}, {0, 70}, {180, 160});
    W::Write(*arrow, "▼", 140, W::Gold, Outline);
    engine::RectTransform* tip = W::Place(*rt->GetGameObject(), "tip", {0.5f, 1}, {0, -10}, {56, 56});
    Paint(*tip, Color::White(), false)->sprite = widgets.GetArt().Disc(56, {1, 1, 1, 0.85f}, W::Gold, 6);
    rt->GetGameObject()->SetActive(false);
    return rt->GetGameObject();
}

// `height` is the vertical anchor as a fraction of the parent, so 0.7 sits 70% of the way up. The
// returned text is a child of the object that is switched off here, so a caller must activate the
// text's parent; activating the text alone would show nothing.
engine::Text* Line(engine::GameObject& parent, std::string name, float height, std::string_view text, float fontSize)
{
    engine::RectTransform* rt = W::Place(parent, std::move(name), {0.5f, height}, {0, 0}, {1160, 150});
    Paint(*W::Fill(*rt->GetGameObject(), "band"), {0.05f, 0.04f, 0.1f, 0.6f}, false);
    engine::Text* line = W::Write(*W::Fill(*rt->GetGameObject(), "Text"), text, fontSize, W::Gold, Outline);
    rt->GetGameObject()->SetActive(false);
    return line;
}
}  // namespace

TutoManager* TutoUiBuilder::Build(engine::GameObject& canvas, MenuWidgets& widgets, const Targets& targets)
{
    engine::RectTransform* root = W::Fill(canvas, "TutoManager");
    engine::GameObject& holder = *root->GetGameObject();

    engine::RectTransform* maskRect = W::Fill(holder, "GuideMask");
    Paint(*maskRect, Color::Clear(), true);  // takes every press the mask's hole does not let through
    auto* mask = maskRect->GetGameObject()->AddComponent<GuideMask>();
    const char* pieces[4] = {"dimBelow", "dimAbove", "dimLeft", "dimRight"};
    for (std::size_t i = 0; i < 4; ++i) {
        // The dim pieces and the hole start with no size; they are handed to the mask, and only
        // the clear image behind them catches presses.
        engine::RectTransform* dim = W::Place(*maskRect->GetGameObject(), pieces[i], {0, 0}, {0, 0}, {0, 0});
        Paint(*dim, Dim, false);
        mask->dims[i] = dim;
    }
    engine::RectTransform* hole = W::Place(*maskRect->GetGameObject(), "Hole", {0, 0}, {0, 0}, {0, 0});
    // The frame: four gold edges just outside the hole.
    const Vector2 edges[4][2] = {{{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}, {{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}};
    for (const auto& edge : edges) {
        auto* rt = hole->GetGameObject()->CreateChild("edge")->AddComponent<engine::RectTransform>();
        rt->SetAnchors(edge[0], edge[1]);
        const bool horizontal = edge[0].y == edge[1].y;
        // The edges stretch with the hole through their anchors, and the extra 2 * FrameWidth
        // closes the corners: the bottom edge is 10 high and 20 wider than the hole, 10 past each
        // side.
        rt->sizeDelta = horizontal ? Vector2{2 * FrameWidth, FrameWidth} : Vector2{FrameWidth, 2 * FrameWidth};
        // The pivot pushes each edge outward. The bottom edge (y 0) gets pivot y 1 and hangs below
        // the hole; the right edge (x 1) gets pivot x 0 and starts at the hole's right side.
        rt->pivot = {horizontal ? 0.5f : 1 - edge[0].x, horizontal ? 1 - edge[0].y : 0.5f};
        Paint(*rt, W::Gold, false);
    }
    mask->_targetArea = hole;
    maskRect->GetGameObject()->SetActive(false);

    auto* tuto = holder.AddComponent<TutoManager>();
    tuto->guideMask = mask;
    // Targets may be null: they are stored as they come, and a step whose target is missing is
    // skipped by the manager.
    tuto->monsterCapture = targets.monsterCapture;
    tuto->emptyCapture = targets.emptyCapture;
    for (std::size_t i = 0; i < 3; ++i) tuto->goodsRect[i] = targets.goods[i];
    tuto->homeLandBtn = targets.homeLandBtn;
    tuto->giftBagPanel = targets.giftBagPanel;

    // Over the dim mask the text line needs no band of its own.
    engine::RectTransform* tips = W::Place(holder, "txtTips", {0.5f, 0.42f}, {0, 0}, {1160, 150});
    tuto->txtTips = W::Write(*tips, "", 62, W::Gold, Outline);
    tips->GetGameObject()->SetActive(false);
    engine::Text* capture = Line(holder, "tutoGameCapture", 0.7f, "拖动手指对准野生精灵，光束照住一秒就能捕捉它", 50);
    tuto->tutoGameCapture = capture->GetGameObject()->GetParent();
    // Same order as Targets::goods (berry, leaf, spring), so that one index means the same
    // consumable in goodsRect and goodsTips.
    const char* goods[3] = {"喂它精灵莓果，好感度会上升", "再喂一片树叶，饱食度会上升", "最后喝一口森林泉水，天赋会提升"};
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Text* tip = Line(holder, "goodsTips" + std::to_string(i), 0.95f, goods[i], 52);
        tuto->goodsTips[i] = tip->GetGameObject()->GetParent();
    }
    tuto->tutoCapture = Pointer(holder, widgets, "tutoCapture");
    tuto->tutoGoods = Pointer(holder, widgets, "tutoGoods");
    tuto->tutoHomeLand = Pointer(holder, widgets, "tutoHomeLand");
    // Last, so that whoever reaches the tutorial through the singleton finds its references
    // already filled.
    TutoManager::SetTarget(tuto);
    return tuto;
}

#pragma once

#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"
#include "game/rewards/ScrollRectData.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine
class ScrollRectPanel;

// The codex's endless paged carousel: three page panels side by side on a strip (the children of
// contentNode, left to right), the middle one on screen. A horizontal drag moves the strip; once it
// has moved more than axisXLimit (0.65 page widths) the page turns (at most once per drag): the
// strip slides the rest of the way in 0.25 s, the panel that went off the far side moves round to
// the near side and is refilled, so the strip never runs out. A drag that stays under the limit
// slides back. Pages wrap: after the last comes the first. One dot per page marks the current one.
//
// Distances are canvas units: the drag's movement on screen, converted to the strip's own units,
// times `sensitive`.
//
// Lifecycle: Init (once, with the pages) builds the dots and fills the panels; OnEnable raises
// ChangePageHandler with the current page. Init may run while the carousel is hidden.
class CustomScrollRect final : public engine::Component,
                               public engine::BeginDragHandler,
                               public engine::DragHandler,
                               public engine::EndDragHandler {
    ENGINE_COMPONENT(CustomScrollRect)
public:
    static constexpr engine::Color PAGE_POINT_SHOW{1, 1, 1, 1};
    static constexpr engine::Color PAGE_POINT_HIDE{0, 0, 0, 0.75f};
    static constexpr int ItemsPerPage = 9;
    static constexpr float TurnLimit = 0.65f;     // of a page width
    static constexpr float SnapSeconds = 0.25f;

    engine::Ref<engine::RectTransform> contentNode;  // the strip; its children are the three panels
    float contentWidth = 0;                          // one page, canvas units
    float sensitive = 1;                             // drag multiplier
    engine::Ref<const engine::GameObject> objPagePointSampleHide;  // the dot of another page
    engine::Ref<const engine::GameObject> objPagePointSampleShow;  // the dot of the current page
    engine::Ref<engine::GameObject> pagePointNode;                 // the dots' container
    float axisXLimit = 0;   // drag distance that turns the page
    float curAxisX = 0;     // the strip's resting x
    float dynamicAxisX = 0; // the current drag's offset
    bool canDrag = false;   // the current drag may still turn the page
    std::deque<engine::Ref<ScrollRectPanel>> dequeContents;  // the three panels, left to right
    engine::Tween tween;    // the running snap
    int curIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> pageHidePoints;
    std::vector<engine::Ref<engine::GameObject>> pageShowPoints;
    ScrollRectPages DicScrollRectDatas;
    engine::Event<int> ChangePageHandler;  // the new page

    void Init(int totalCount, const ScrollRectPages& pages);
    // Refills all three panels around the current page.
    void Show();
    int PageCount() const { return static_cast<int>(pageShowPoints.size()); }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void OnEnable() override;

private:
    void ChangePage(bool showCurrent);
    void ChangeContent(bool towardsNext);
    void ShowPage(ScrollRectPanel* panel, int page) const;
    void MarkDot(int page);
    void SetStripX(float x);
    void SlideTo(float x);
    // The pointer's horizontal movement of this event in the strip's parent units.
    float HorizontalMovement(const engine::PointerEventData& eventData) const;
};

/*
 * Runs an endless pager on three panels: the middle one shows curIndex and the outer two hold its
 * neighbours. A drag moves the strip, contentNode, away from its resting place curAxisX by
 * dynamicAxisX. Past the limit, the resting place shifts by one page width, the strip slides
 * there, and the panel left behind is moved to the other end, so the strip is not reset. Init has
 * to run before the first drag, since it collects the panels and sets the limit and the resting
 * place.
 */
#include "game/widgets/CustomScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "game/rewards/ScrollRectPanel.h"

namespace {
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown)
{
    if (object) object->SetActive(shown);
}
}  // namespace

void CustomScrollRect::Init(int totalCount, const ScrollRectPages& pages)
{
    DicScrollRectDatas = pages;
    // The children's order becomes the order in the deque: front is the left panel, index 1 the
    // middle, back the right. They must be placed that way in the strip.
    dequeContents.clear();
    if (contentNode)
        for (const auto& child : contentNode->GetGameObject()->GetChildren())
            if (auto* panel = child->GetComponent<ScrollRectPanel>()) dequeContents.emplace_back(panel);
    curIndex = 0;
    axisXLimit = contentWidth * TurnLimit;
    curAxisX = contentNode ? contentNode->anchoredPosition.x : 0;

    // Rounds up, so a partly filled page counts: with 6 items per page, 13 items would give (13 +
    // 5) / 6 = 3 pages.
    const int pageCount = totalCount <= 0 ? 0 : (totalCount + ItemsPerPage - 1) / ItemsPerPage;
    pageHidePoints.clear();
    pageShowPoints.clear();
    engine::Scene* scene = GetScene();
    for (int page = 0; page < pageCount; ++page) {
        auto dot = [&](const engine::Ref<const engine::GameObject>& sample, bool shown) -> engine::GameObject* {
            if (!sample || !pagePointNode || !scene) return nullptr;
            engine::GameObject* copy = scene->Instantiate(*sample, pagePointNode.Get());
            copy->SetActive(shown);
            return copy;
        };
        // An entry is added even when no dot could be made, so an index in either list is the page
        // number.
        pageHidePoints.emplace_back(dot(objPagePointSampleHide, true));
        pageShowPoints.emplace_back(dot(objPagePointSampleShow, false));
    }
    MarkDot(0);
    ChangePage(true);
}

void CustomScrollRect::Show()
{
    ChangePage(true);
}

void CustomScrollRect::OnEnable()
{
    ChangePageHandler.Invoke(curIndex);
}

void CustomScrollRect::ShowPage(ScrollRectPanel* panel, int page) const
{
    if (!panel) return;
    // A page without data shows this empty page. It is static so that the reference handed to the
    // panel does not point at a temporary.
    static const ScrollRectPage none;
    const auto it = DicScrollRectDatas.find(page);
    panel->Show(it != DicScrollRectDatas.end() ? it->second : none);
}

// Fills the panels around curIndex, wrapping at both ends: of 5 pages, page 0 has 4 before it and
// 1 after it. With a single page, all three panels show that page.
void CustomScrollRect::ChangePage(bool showCurrent)
{
    const int count = PageCount();
    // Without pages, or with too few panels to turn, every panel is blanked; -1 stands for no
    // page.
    if (count == 0 || dequeContents.size() < 3) {
        for (const engine::Ref<ScrollRectPanel>& panel : dequeContents) ShowPage(panel.Get(), -1);
        return;
    }
    const int previous = curIndex - 1 < 0 ? count - 1 : curIndex - 1;
    const int next = curIndex + 1 >= count ? 0 : curIndex + 1;
    ShowPage(dequeContents.front().Get(), previous);
    ShowPage(dequeContents.back().Get(), next);
    if (showCurrent) ShowPage(dequeContents[1].Get(), curIndex);
}

// Resets every dot before marking one, so the earlier page need not be known. A page outside the
// list leaves all of them unmarked, as when there are no pages.
void CustomScrollRect::MarkDot(int page)
{
    for (const engine::Ref<engine::GameObject>& dot : pageHidePoints) SetShown(dot, true);
    for (const engine::Ref<engine::GameObject>& dot : pageShowPoints) SetShown(dot, false);
    const auto at = static_cast<std::size_t>(page);
    if (page < 0 || at >= pageShowPoints.size()) return;
    SetShown(pageHidePoints[at], false);
    SetShown(pageShowPoints[at], true);
}

// Moves the outer panel and rotates the deque to match. With a width of 1000 and panels at -1000,
// 0 and 1000, going to the next page puts the left one at 2000, and the order becomes 0, 1000,
// 2000.
void CustomScrollRect::ChangeContent(bool towardsNext)
{
    const int count = PageCount();
    if (dequeContents.size() >= 3) {
        ScrollRectPanel* left = dequeContents.front().Get();
        ScrollRectPanel* right = dequeContents.back().Get();
        engine::RectTransform* leftRect = left ? engine::RectTransform::Of(*left->GetGameObject()) : nullptr;
        engine::RectTransform* rightRect = right ? engine::RectTransform::Of(*right->GetGameObject()) : nullptr;
        if (towardsNext) {
            if (leftRect && rightRect) leftRect->anchoredPosition.x = rightRect->anchoredPosition.x + contentWidth;
            dequeContents.push_back(dequeContents.front());
            dequeContents.pop_front();
        } else {
            if (leftRect && rightRect) rightRect->anchoredPosition.x = leftRect->anchoredPosition.x - contentWidth;
            dequeContents.push_front(dequeContents.back());
            dequeContents.pop_back();
        }
    }
    // Must change before ChangePage, which works out the neighbours from it.
    if (count > 0) curIndex = towardsNext ? (curIndex + 1 >= count ? 0 : curIndex + 1) : (curIndex - 1 < 0 ? count - 1 : curIndex - 1);
    MarkDot(curIndex);
    // The new middle panel was already filled while it was a neighbour, so only the outer two are
    // loaded.
    ChangePage(false);
    ChangePageHandler.Invoke(curIndex);
}

void CustomScrollRect::SetStripX(float x)
{
    if (contentNode) contentNode->anchoredPosition.x = x;
}

void CustomScrollRect::SlideTo(float x)
{
    // The earlier slide is stopped first, or two tweens would write the same position.
    tween.Kill();
    engine::TweenManager* tweens = GetScene() ? GetScene()->GetContext().Get<engine::TweenManager>() : nullptr;
    if (!contentNode || !tweens) {
        SetStripX(x);
        return;
    }
    engine::Ref<engine::RectTransform> strip = contentNode;
    // Unscaled: the codex slides the same while the game is paused.
    tween = tweens->FloatTo(contentNode->GetGameObject(), contentNode->anchoredPosition.x, x, SnapSeconds,
                            [strip](float value) {
                                if (strip) strip->anchoredPosition.x = value;
                            })
                .SetUpdate(true);
}

// Converts both ends of the movement into the space of the strip's parent, so the strip follows
// the finger even when the canvas is scaled. Until that parent is laid out, the raw screen
// movement is used.
float CustomScrollRect::HorizontalMovement(const engine::PointerEventData& eventData) const
{
    const engine::GameObject* parent = contentNode ? contentNode->GetGameObject()->GetParent() : nullptr;
    const engine::RectTransform* space = parent ? engine::RectTransform::Of(*parent) : nullptr;
    if (!space || !space->IsLaidOut()) return eventData.delta.x;
    const engine::Vector2 now = space->ScreenToLocal(eventData.position);
    const engine::Vector2 before = space->ScreenToLocal(eventData.position - eventData.delta);
    return now.x - before.x;
}

void CustomScrollRect::OnBeginDrag(engine::PointerEventData&)
{
    dynamicAxisX = 0;
    canDrag = true;
    // A slide still running is cut short and the strip put at its target, so the new offset starts
    // from the resting place.
    tween.Kill();
    SetStripX(curAxisX);
}

void CustomScrollRect::OnDrag(engine::PointerEventData& eventData)
{
    if (!canDrag) return;
    dynamicAxisX += HorizontalMovement(eventData) * sensitive;
    SetStripX(curAxisX + dynamicAxisX);
    if (PageCount() == 0) return;
    // Dragging right brings the previous page, dragging left the next. The limit itself does not
    // turn: at a limit of 200, an offset of 200 stays and 201 turns.
    const bool previous = dynamicAxisX > axisXLimit;
    const bool next = dynamicAxisX < -axisXLimit;
    if (!previous && !next) return;
    curAxisX += previous ? contentWidth : -contentWidth;
    // Ends this drag's influence: later movement is ignored until the next OnBeginDrag, so one
    // drag turns at most one page.
    canDrag = false;
    SlideTo(curAxisX);
    ChangeContent(next);
}

void CustomScrollRect::OnEndDrag(engine::PointerEventData&)
{
    // Too short a drag slides back. After a turn canDrag is false and the slide already under way
    // is left alone.
    if (canDrag) SlideTo(curAxisX);
}

void CustomScrollRect::RemapRefs(const engine::RefRemap& remap)
{
    remap(contentNode);
    remap(objPagePointSampleHide);
    remap(objPagePointSampleShow);
    remap(pagePointNode);
    for (engine::Ref<ScrollRectPanel>& panel : dequeContents) remap(panel);
    for (auto* dots : {&pageHidePoints, &pageShowPoints})
        for (engine::Ref<engine::GameObject>& dot : *dots) remap(dot);
}

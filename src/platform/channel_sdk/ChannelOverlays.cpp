/*
 * Builds and shows the simulated channel's ads, pages and exit dialog as objects on one canvas
 * over the game. Each show method records its open or visible state first, then asks an Ensure
 * method for the object, which is built on demand and is null without a UI, so the state holds
 * even when nothing can be drawn. Hiding only deactivates an object, and the next show uses it
 * again. Full-screen ads and pages draw their numbers from one show serial, which lets PressBack
 * find the one on top. Banners and natives stay outside that order and are kept by placement name.
 */
#include "platform/channel_sdk/ChannelOverlays.h"

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "platform/channel_sdk/AdRectPlaceholder.h"
#include "platform/channel_sdk/PanelBuilder.h"

namespace platform {
namespace {

using engine::Color;
using engine::Vector2;

constexpr Color Backdrop{0.02f, 0.02f, 0.05f, 0.94f};
constexpr Color Dim{0, 0, 0, 0.6f};
constexpr Color CardColor{0.16f, 0.17f, 0.22f, 1};
constexpr Color CloseColor{0.35f, 0.36f, 0.42f, 1};
constexpr Color ConfirmColor{0.85f, 0.33f, 0.25f, 1};
constexpr Color TextColor{0.95f, 0.95f, 0.95f, 1};
constexpr Color MutedText{0.7f, 0.72f, 0.78f, 1};
constexpr Color PlaceholderColor{0.25f, 0.45f, 0.7f, 0.85f};
constexpr float BannerHeight = 160;

// The object name and wording of one page; objectName is also the path element that driver scripts
// click through.
struct PageText {
    const char* objectName;
    const char* title;
    const char* body;
};

// EnsurePage indexes this table with the ChannelPage value, so the rows must keep the order of
// that enum. The body of the ExitDialog row is not drawn, because the dialog's branch writes only
// the title.
constexpr PageText PageTexts[] = {
    {"Privacy", "隐私政策",
     "本游戏的全部进度只保存在本机，不收集、不上传任何个人信息。\n\n（桌面版渠道页面示意）"},
    {"UserAgreement", "用户协议",
     "欢迎游玩本游戏。请合理安排游戏时间，适度游戏益脑，沉迷游戏伤身。\n\n（桌面版渠道页面示意）"},
    {"MoreGames", "更多游戏", "渠道的更多精品游戏将在这里展示。\n\n（桌面版渠道页面示意）"},
    {"ExitDialog", "确定要退出游戏吗？", ""},
};

// A placeholder's own place: the middle of the lower half of the screen.
void PlaceInLowerHalf(engine::RectTransform& rt)
{
    // Both anchors are the same point, so sizeDelta is the whole size, 1000 by 560. The pivot sits
    // a quarter of the way up the rectangle, which puts 140 units below the anchor point and 420
    // above it.
    rt.SetAnchors({0.5f, 0.25f}, {0.5f, 0.25f});
    rt.pivot = {0.5f, 0.25f};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {1000, 560};
}

// Does nothing when the child is not there or has no Text, so callers need no check of their own.
void SetLabel(engine::GameObject& parent, std::string_view child, std::string_view text)
{
    if (engine::GameObject* o = parent.FindDescendant(child))
        if (auto* label = o->GetComponent<engine::Text>()) label->SetText(text);
}

}  // namespace

ChannelOverlays::ChannelOverlays(engine::Scene& scene) : _scene(scene) {}

bool ChannelOverlays::HasUi() const
{
    return _scene.GetContext().Get<engine::UISystem>() != nullptr;
}

// Null without a UI system, and every other Ensure method passes that null on. The canvas is built
// when _root refers to no living object, which covers both the first show and a root that was
// destroyed.
engine::GameObject* ChannelOverlays::EnsureRoot()
{
    if (!HasUi()) return nullptr;
    if (!_root) {
        engine::GameObject* root = PanelBuilder::CreateCanvas(_scene, std::string(RootName), SortingOrder);
        // The placeholders come first so that every full-screen overlay draws over them.
        PanelBuilder::Fill(*root, "Placeholders");
        _root = root;
    }
    return _root.Get();
}

// The callbacks given here capture this ChannelOverlays, so it must still exist whenever one of
// the buttons can be pressed.
void ChannelOverlays::Listen(engine::GameObject& button, std::function<void()> onPress)
{
    if (auto* b = button.GetComponent<engine::Button>()) b->onClick.AddListener(&button, std::move(onPress));
}

// Builds the video panel once and keeps references to its countdown and hint, whose texts change
// from show to show. They are assigned together with the panel, so a rebuild replaces all three
// and no reference is left on an old panel.
engine::GameObject* ChannelOverlays::EnsureVideo()
{
    engine::GameObject* root = EnsureRoot();
    if (!root) return nullptr;
    if (!_video) {
        engine::RectTransform* panel = PanelBuilder::Fill(*root, "RewardedVideo");
        PanelBuilder::Paint(*panel, Backdrop, true);
        engine::GameObject& go = *panel->GetGameObject();
        PanelBuilder::Write(*PanelBuilder::Place(go, "tTitle", {0.5f, 1}, {0, -360}, {1100, 120}), "激励视频", 80, TextColor);
        PanelBuilder::Write(*PanelBuilder::Place(go, "tPlacement", {0.5f, 1}, {0, -500}, {1100, 80}), "", 44, MutedText);
        _videoCountdown = PanelBuilder::Write(*PanelBuilder::Place(go, "tCountdown", {0.5f, 0.5f}, {0, 0}, {1100, 260}), "", 120,
                                              TextColor);
        _videoHint = PanelBuilder::Write(*PanelBuilder::Place(go, "tHint", {0.5f, 0.5f}, {0, -240}, {1100, 80}), "", 48,
                                         MutedText);
        engine::RectTransform* close = PanelBuilder::Place(go, "bClose", {1, 1}, {-60, -120}, {240, 110});
        PanelBuilder::MakeButton(*close, "关闭", CloseColor);
        Listen(*close->GetGameObject(), [this] { PressAdClose(); });
        _video = &go;
    }
    return _video.Get();
}

// The reference kept is the dimmed full-screen panel, not the card on it, so that hiding the ad
// also removes the dimming. The label and the close button sit one level deeper, under Card, and
// ShowInterstitial reaches the label with a search through descendants.
engine::GameObject* ChannelOverlays::EnsureInterstitial()
{
    engine::GameObject* root = EnsureRoot();
    if (!root) return nullptr;
    if (!_interstitial) {
        engine::RectTransform* panel = PanelBuilder::Fill(*root, "Interstitial");
        PanelBuilder::Paint(*panel, Dim, true);
        engine::RectTransform* card = PanelBuilder::Place(*panel->GetGameObject(), "Card", {0.5f, 0.5f}, {0, 0}, {1000, 1400});
        PanelBuilder::Paint(*card, CardColor, true);
        engine::GameObject& c = *card->GetGameObject();
        PanelBuilder::Write(*PanelBuilder::Place(c, "tTitle", {0.5f, 0.5f}, {0, 120}, {900, 140}), "插屏广告", 90, TextColor);
        PanelBuilder::Write(*PanelBuilder::Place(c, "tPlacement", {0.5f, 0.5f}, {0, -40}, {900, 80}), "", 44, MutedText);
        engine::RectTransform* close = PanelBuilder::Place(c, "bClose", {1, 1}, {-30, -30}, {220, 110});
        PanelBuilder::MakeButton(*close, "关闭", CloseColor);
        Listen(*close->GetGameObject(), [this] { PressAdClose(); });
        _interstitial = panel->GetGameObject();
    }
    return _interstitial.Get();
}

// Returns the page's living object or builds it: the exit dialog as a card with two buttons, the
// others as a full page with a body and one close button. It neither opens the page nor touches
// its callbacks; ShowPage does that.
engine::GameObject* ChannelOverlays::EnsurePage(ChannelPage page)
{
    engine::GameObject* root = EnsureRoot();
    if (!root) return nullptr;
    PageState& state = _pages[Index(page)];
    if (state.object) return state.object.Get();

    const PageText& text = PageTexts[Index(page)];
    engine::RectTransform* panel = PanelBuilder::Fill(*root, text.objectName);
    engine::GameObject& go = *panel->GetGameObject();
    if (page == ChannelPage::ExitDialog) {
        PanelBuilder::Paint(*panel, Dim, true);
        engine::RectTransform* card = PanelBuilder::Place(go, "Card", {0.5f, 0.5f}, {0, 0}, {1000, 620});
        PanelBuilder::Paint(*card, CardColor, true);
        engine::GameObject& c = *card->GetGameObject();
        PanelBuilder::Write(*PanelBuilder::Place(c, "tTitle", {0.5f, 1}, {0, -70}, {900, 200}), text.title, 64, TextColor);
        engine::RectTransform* sure = PanelBuilder::Place(c, "bSure", {0.5f, 0}, {-230, 60}, {380, 150});
        PanelBuilder::MakeButton(*sure, "退出", ConfirmColor, 56);
        // The two buttons differ only in the flag: true makes ClosePage run onConfirm, false makes
        // it run onClose, which holds the dialog's cancel callback.
        Listen(*sure->GetGameObject(), [this] { ClosePage(ChannelPage::ExitDialog, true); });
        engine::RectTransform* cancel = PanelBuilder::Place(c, "bCancel", {0.5f, 0}, {230, 60}, {380, 150});
        PanelBuilder::MakeButton(*cancel, "取消", CloseColor, 56);
        Listen(*cancel->GetGameObject(), [this] { ClosePage(ChannelPage::ExitDialog, false); });
    } else {
        PanelBuilder::Paint(*panel, CardColor, true);
        PanelBuilder::Write(*PanelBuilder::Place(go, "tTitle", {0.5f, 1}, {0, -200}, {1100, 140}), text.title, 80, TextColor);
        engine::RectTransform* body = PanelBuilder::Place(go, "tBody", {0.5f, 1}, {0, -400}, {1050, 1400});
        PanelBuilder::Write(*body, text.body, 48, MutedText, engine::TextAnchor::UpperLeft);
        engine::RectTransform* close = PanelBuilder::Place(go, "bClose", {0.5f, 0}, {0, 200}, {500, 150});
        PanelBuilder::MakeButton(*close, "关闭", CloseColor, 56);
        // The page is captured by value because the button outlives this call.
        Listen(*close->GetGameObject(), [this, page] { ClosePage(page, false); });
    }
    state.object = &go;
    return &go;
}

// Finds or builds the rectangle of a placement. A destroyed object leaves its map entry behind
// with an empty reference, so finding the key is not enough; the assignment at the end overwrites
// such an entry.
engine::GameObject* ChannelOverlays::EnsureRect(std::string_view placement)
{
    engine::GameObject* root = EnsureRoot();
    if (!root) return nullptr;
    auto it = _rects.find(placement);
    if (it != _rects.end() && it->second) return it->second.Get();

    engine::GameObject* holder = root->Find("Placeholders");
    engine::RectTransform* rt = PanelBuilder::Place(*holder, std::string(placement), {0, 0}, {0, 0}, {0, 0});
    PlaceInLowerHalf(*rt);
    PanelBuilder::Paint(*rt, PlaceholderColor, false);
    PanelBuilder::Label(*rt->GetGameObject(), "tPlacement", fmt::format("广告 {}", placement), 40, TextColor);
    // Set on the group so that it covers the label as well as the painted rectangle.
    rt->GetGameObject()->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    rt->GetGameObject()->AddComponent<AdRectPlaceholder>();
    _rects[std::string(placement)] = rt->GetGameObject();
    return rt->GetGameObject();
}

void ChannelOverlays::ShowRewardedVideo(std::string_view placement, int secondsLeft, bool rewards, std::function<void()> onClose)
{
    // Drops the close callback of an ad that is still open without running it, and hides its
    // panel, so at most one full-screen ad is up.
    HideAd();
    _onAdClose = std::move(onClose);
    _adOpen = true;
    // The serial is shared with ShowPage, so ads and pages can be compared by when they were
    // shown.
    _adShownAt = ++_showSerial;
    // Must be set before SetVideoSecondsLeft below, which reads it to choose the closing text when
    // no seconds are left.
    _videoRewards = rewards;
    if (engine::GameObject* video = EnsureVideo()) {
        SetLabel(*video, "tPlacement", placement);
        if (engine::Text* hint = _videoHint.Get()) hint->SetText(rewards ? VideoHintRewards : VideoHintNoReward);
        // Moves the panel over overlays built or shown earlier, so the drawing order agrees with
        // the serial that PressBack goes by.
        video->SetAsLastSibling();
        video->SetActive(true);
    }
    SetVideoSecondsLeft(secondsLeft);
}

// With 3 the text reads "3 秒"; with 0 or less it becomes the closing text chosen by _videoRewards.
// Without a countdown object the call does nothing.
void ChannelOverlays::SetVideoSecondsLeft(int secondsLeft)
{
    if (engine::Text* countdown = _videoCountdown.Get())
        countdown->SetText(secondsLeft > 0 ? fmt::format("{} 秒", secondsLeft)
                                           : std::string(_videoRewards ? VideoEndRewards : VideoEndNoReward));
}

// Takes the same steps as ShowRewardedVideo and shares its callback, open flag and serial, but has
// no countdown.
void ChannelOverlays::ShowInterstitial(std::string_view placement, std::function<void()> onClose)
{
    HideAd();
    _onAdClose = std::move(onClose);
    _adOpen = true;
    _adShownAt = ++_showSerial;
    if (engine::GameObject* panel = EnsureInterstitial()) {
        SetLabel(*panel, "tPlacement", placement);
        panel->SetAsLastSibling();
        panel->SetActive(true);
    }
}

// Resets the state and hides both kinds of ad without running the close callback. It may be called
// with no ad open. _adShownAt keeps its old value, which does no harm because PressBack reads it
// only while _adOpen is set.
void ChannelOverlays::HideAd()
{
    _onAdClose = nullptr;
    _adOpen = false;
    if (engine::GameObject* video = _video.Get()) video->SetActive(false);
    if (engine::GameObject* panel = _interstitial.Get()) panel->SetActive(false);
}

// Unlike ClosePage, this does not hide anything: whoever passed the callback has to call HideAd.
// With no callback set, a press leaves the ad up.
void ChannelOverlays::PressAdClose()
{
    // The callback usually hides the ad, which clears _onAdClose: run a copy.
    if (std::function<void()> onClose = _onAdClose) onClose();
}

void ChannelOverlays::ShowBanner(std::string_view placement)
{
    // Recorded before the object is requested, so IsRectVisible answers true even when there is no
    // UI to draw on.
    _rectVisible[std::string(placement)] = true;
    if (engine::GameObject* rect = EnsureRect(placement)) {
        auto* rt = rect->GetComponent<engine::RectTransform>();
        // Anchored to both bottom corners, so a width delta of 0 means the full width of the
        // canvas, with a height of 160. All of it is set on every show, because the same placement
        // may have been shown as a native elsewhere.
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 0};
        rt->pivot = {0.5f, 0};
        rt->anchoredPosition = {0, 0};
        rt->sizeDelta = {0, BannerHeight};
        // Clears a target that an earlier ShowNative may have set for the same placement.
        rect->GetComponent<AdRectPlaceholder>()->Follow(nullptr);
        rect->SetActive(true);
    }
}

void ChannelOverlays::ShowNative(std::string_view placement, engine::Ref<engine::RectTransform> target)
{
    _rectVisible[std::string(placement)] = true;
    if (engine::GameObject* rect = EnsureRect(placement)) {
        // Without a frame of the game, its own place, whatever frame it covered before.
        if (!target) PlaceInLowerHalf(*rect->GetComponent<engine::RectTransform>());
        rect->GetComponent<AdRectPlaceholder>()->Follow(target.Get());
        rect->SetActive(true);
    }
}

// Uses find rather than the index operator, so hiding a placement that was never shown adds no
// entries. The object stays in _rects for the next show.
void ChannelOverlays::HideRect(std::string_view placement)
{
    if (auto it = _rectVisible.find(placement); it != _rectVisible.end()) it->second = false;
    if (auto it = _rects.find(placement); it != _rects.end())
        if (engine::GameObject* rect = it->second.Get()) rect->SetActive(false);
}

// Reports the last show or hide request for the placement, not whether its object is active or its
// target is on screen.
bool ChannelOverlays::IsRectVisible(std::string_view placement) const
{
    auto it = _rectVisible.find(placement);
    return it != _rectVisible.end() && it->second;
}

// Showing a page that is already open replaces its callbacks without running the old ones and
// brings it to the top with a new serial.
void ChannelOverlays::ShowPage(ChannelPage page, std::function<void()> onClose)
{
    PageState& state = _pages[Index(page)];
    state.open = true;
    state.shownAt = ++_showSerial;
    state.onClose = std::move(onClose);
    state.onConfirm = nullptr;
    if (engine::GameObject* object = EnsurePage(page)) {
        object->SetAsLastSibling();
        object->SetActive(true);
    }
}

void ChannelOverlays::ShowExitDialog(std::function<void()> onConfirm, std::function<void()> onCancel)
{
    ShowPage(ChannelPage::ExitDialog, std::move(onCancel));
    // Has to follow ShowPage, which clears onConfirm; set earlier, it would be lost and the
    // confirm button would only close the dialog.
    _pages[Index(ChannelPage::ExitDialog)].onConfirm = std::move(onConfirm);
}

// Closes the page silently: both callbacks are dropped, not run. ClosePage is the way to close it
// and have one of them called.
void ChannelOverlays::HidePage(ChannelPage page)
{
    PageState& state = _pages[Index(page)];
    state.open = false;
    state.onClose = nullptr;
    state.onConfirm = nullptr;
    if (engine::GameObject* object = state.object.Get()) object->SetActive(false);
}

// Finds the open page with the highest serial, then compares it with the open ad. With an
// interstitial shown as 4 and a page as 5, the first press closes the page and leaves the ad, and
// the second goes to the ad.
bool ChannelOverlays::PressBack()
{
    const PageState* top = nullptr;
    for (const PageState& state : _pages)
        if (state.open && (!top || state.shownAt > top->shownAt)) top = &state;
    if (_adOpen && (!top || _adShownAt > top->shownAt)) {
        PressAdClose();
        return true;
    }
    if (!top) return false;
    // The position in _pages is the ChannelPage value, so the pointer's distance from the start
    // gives the page back.
    const auto page = static_cast<ChannelPage>(top - _pages.data());
    // For the exit dialog nothing happens, yet the method still returns true, so the key counts as
    // taken.
    if (page != ChannelPage::ExitDialog) ClosePage(page, false);
    return true;
}

void ChannelOverlays::ClosePage(ChannelPage page, bool confirmed)
{
    PageState& state = _pages[Index(page)];
    // Moved out first because HidePage clears both callbacks. Running it last lets the callback
    // show the same page again without that show being undone here.
    std::function<void()> then = confirmed ? std::move(state.onConfirm) : std::move(state.onClose);
    HidePage(page);
    if (then) then();
}

}  // namespace platform

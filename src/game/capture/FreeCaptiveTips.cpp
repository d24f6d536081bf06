/*
 * Asks for confirmation and puts the screen back afterwards: Show stores the action and what was
 * on screen, Confirm runs that action, and the three buttons all end in Hide, which undoes what
 * Show did to the ads.
 */
#include "game/capture/FreeCaptiveTips.h"

#include <fmt/format.h>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/channel/QvCanvas.h"
#include "game/core/Game.h"
#include "game/monsters/Safari.h"

void FreeCaptiveTips::RemapRefs(const engine::RefRemap& remap)
{
    remap(bYes);
    remap(bNo);
    remap(bCancel);
    remap(tTips);
    remap(nativeRect);
}

void FreeCaptiveTips::Awake()
{
    AMenu::Awake();
    if (bYes) bYes->onClick.AddListener(this, [this] { Confirm(); });
    if (bNo) bNo->onClick.AddListener(this, [this] { Hide(); });
    if (bCancel) bCancel->onClick.AddListener(this, [this] { Hide(); });
}

void FreeCaptiveTips::Show(int damage, int total, std::function<void()> closeHandler)
{
    // Read before the panel opens: an open panel hides the mini-video entry by itself.
    const bool miniVideoShowing = QvCanvas::IsShowingMiniVideo;
    Display();
    // With damage 2 and total 5 the text reads 2/5 -> 3/5; the total is one argument used twice.
    if (tTips)
        tTips->SetText(fmt::format("精灵舱损坏度<color=red>{0}/{2}</color>-><color=red>{1}/{2}</color>", damage, damage + 1,
                                   total));
    freeCaptiveHandler = std::move(closeHandler);
    showMiniVideo = miniVideoShowing;
    QvCanvas::HideMiniVideo();
    QvCanvas::ShowNative(nativeRect.Get());
}

void FreeCaptiveTips::Hide()
{
    const bool wasShown = IsDisplayed();
    AMenu::Hide();
    // A Hide while the panel is not displayed ends here, so it neither removes a native ad shown
    // by another menu nor brings the entry back.
    if (!wasShown) return;
    QvCanvas::HideNative();
    const Game* g = game();
    if (showMiniVideo && !(g && dynamic_cast<const Safari*>(g->map.Get()))) QvCanvas::ShowMiniVideo();
}

void FreeCaptiveTips::Confirm()
{
    if (freeCaptiveHandler) freeCaptiveHandler();
    Hide();
}

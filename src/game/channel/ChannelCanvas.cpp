/*
 * Builds the channel layer's object tree in code: feedback window, splash, exit popup, toast and
 * their buttons. Build creates the two manager objects first, then an inactive root, has one
 * helper per element fill it, links the elements through their QvCanvas fields, and activates the
 * root last. Fill and Place create the rects, Paint, Write and MakeButton put visuals on them, and
 * AddElement attaches a QvCanvas of the given type. The windows and the toast start hidden, and
 * the pointers to the main pieces go back to the caller in Parts.
 */
#include "game/channel/ChannelCanvas.h"

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/channel/AndroidManager.h"
#include "game/channel/PopupExitGame.h"
#include "game/channel/QvCanvas.h"
#include "game/channel/SDKManager.h"
#include "game/channel/SplashConfig.h"
#include "game/core/StackedPanel.h"
#include "platform/channel_sdk/ChannelOverlays.h"
#include "platform/game_utility/SettingsPanel.h"

static_assert(ChannelCanvas::SortingOrder > platform::SettingsPanel::SortingOrder &&
                  ChannelCanvas::SortingOrder < platform::ChannelOverlays::SortingOrder,
              "the toasts and the exit popup draw over every game panel and under the channel's own overlays");

namespace {

using engine::Color;
using engine::Vector2;

const Color Dim{0, 0, 0, 0.6f};
const Color CardColor{0.97f, 0.95f, 0.9f, 1};
const Color InkColor{0.2f, 0.18f, 0.16f, 1};
const Color ConfirmColor{0.93f, 0.45f, 0.25f, 1};
const Color CancelColor{0.55f, 0.6f, 0.66f, 1};
const Color SplashColor{0.16f, 0.52f, 0.45f, 1};  // the default splash, a flat colour
const Color BarBackColor{0, 0, 0, 0.35f};
const Color BarFillColor{1.0f, 0.82f, 0.3f, 1};
const Color LinkColor{0, 0, 0, 0.25f};
const Color ToastColor{0, 0, 0, 0.75f};

// --- small layout helpers, in canvas units of the 1248 x 2688 reference (y up) ---

engine::RectTransform* Fill(engine::GameObject& parent, std::string name)
{
    // Unlike Place, this takes no size: the rect follows its parent's.
    auto* rt = parent.CreateChild(std::move(name))->AddComponent<engine::RectTransform>();
    rt->Stretch();
    return rt;
}

// A child of `size` centred `position` away from the point `anchor` of its parent (fractions, 0, 0
// bottom left).
engine::RectTransform* Place(engine::GameObject& parent, std::string name, const Vector2& anchor, const Vector2& position,
                             const Vector2& size)
{
    auto* rt = parent.CreateChild(std::move(name))->AddComponent<engine::RectTransform>();
    // Both anchors are the same point, so sizeDelta is the full size. An anchor of {0.5, 1} with
    // position {0, -90} puts the centre 90 units below the middle of the parent's top edge.
    rt->SetAnchors(anchor, anchor);
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

// A blocking image takes the presses on its area; a non-blocking one, like the toast or the
// loading bar, lets them through to what lies below.
engine::Image* Paint(engine::RectTransform& rt, const Color& color, bool blocking)
{
    auto* image = rt.GetGameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = blocking;
    return image;
}

engine::Text* Write(engine::RectTransform& rt, std::string_view caption, float fontSize, const Color& color)
{
    auto* text = rt.GetGameObject()->AddComponent<engine::Text>(caption);
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    // Text takes no presses, so a press on a button's caption lands on the button's own image.
    text->raycastTarget = false;
    return text;
}

// Gives the text a child object of its own, where Write adds it to the rect it is given; the
// caption then lies over the parent's image and fills its area.
engine::Text* Label(engine::GameObject& parent, std::string name, std::string_view caption, float fontSize, const Color& color)
{
    return Write(*Fill(parent, std::move(name)), caption, fontSize, color);
}

// The blocking image makes the whole rect pressable. No click action is set here.
engine::Button* MakeButton(engine::RectTransform& rt, std::string_view caption, const Color& color, float fontSize = 48)
{
    Paint(rt, color, true);
    auto* button = rt.GetGameObject()->AddComponent<engine::Button>();
    Label(*rt.GetGameObject(), "Text", caption, fontSize, Color::White());
    return button;
}

QvCanvas* AddElement(engine::GameObject& object, QvCanvasType type)
{
    auto* element = object.AddComponent<QvCanvas>();
    element->CanvasType = type;
    return element;
}

// --- the elements ---

void BuildFeedback(engine::GameObject& root, engine::GameObject& buttonsParent)
{
    engine::RectTransform* window = Fill(root, "feedBackWin");
    // The dimmer fills the canvas and blocks, so nothing behind the open window can be pressed.
    Paint(*window, Dim, true);
    engine::RectTransform* card = Place(*window->GetGameObject(), "Card", {0.5f, 0.5f}, {0, 0}, {960, 760});
    Paint(*card, CardColor, true);
    Write(*Place(*card->GetGameObject(), "tTitle", {0.5f, 1}, {0, -90}, {800, 100}), "意见反馈", 60, InkColor);
    // Starts empty; the window's QvCanvas receives this text through txtFeedBackInfo below.
    engine::Text* info = Write(*Place(*card->GetGameObject(), "txtFeedBackInfo", {0.5f, 0.5f}, {0, 20}, {840, 360}), "", 44, InkColor);
    engine::Button* close = MakeButton(*Place(*card->GetGameObject(), "btnFeedBackClose", {0.5f, 0}, {0, 110}, {360, 120}), "关闭",
                                       CancelColor);
    QvCanvas* windowElement = AddElement(*window->GetGameObject(), QvCanvasType::feedbackWin);
    windowElement->txtFeedBackInfo = info;
    windowElement->btnFeedBackClose = close;
    // The callback captures a Ref instead of a raw pointer, so it does nothing if the window is
    // gone by the time it runs. It hides the window and does not destroy it, so the same object
    // can be shown again.
    engine::Ref<engine::GameObject> windowObject = window->GetGameObject();
    StackedPanel::Attach(*window->GetGameObject(), [windowObject] {
        if (windowObject) windowObject->SetActive(false);
    });
    window->GetGameObject()->SetActive(false);

    engine::RectTransform* button = Place(buttonsParent, "btnFeedBack", {0, 1}, {120, -420}, {180, 96});
    MakeButton(*button, "反馈", CancelColor, 40);
    QvCanvas* buttonElement = AddElement(*button->GetGameObject(), QvCanvasType::feedbackBtn);
    // The button may live under another parent than the window, so it is handed the window
    // directly and does not have to search for it.
    buttonElement->feedBackWin = window->GetGameObject();
}

void BuildMoreGames(engine::GameObject& buttonsParent)
{
    // Both corner buttons start 30 units from the left edge: 150 - 240 / 2 here and 120 - 180 / 2
    // for the feedback button. Vertically this one begins 492 units below the top and the other
    // ends at 468, which leaves 24 between them; moving or resizing one means checking the other.
    engine::RectTransform* button = Place(buttonsParent, "btnOppoCenter", {0, 1}, {150, -540}, {240, 96});
    MakeButton(*button, "更多游戏", ConfirmColor, 40);
    AddElement(*button->GetGameObject(), QvCanvasType::oppoCenter);
}

QvCanvas* BuildSplash(engine::GameObject& root, const ChannelCanvas::Options& options)
{
    engine::RectTransform* splash = Fill(root, "Loading");
    // Covers the main scene and takes every press until it hides.
    engine::Image* background = Paint(*Fill(*splash->GetGameObject(), "imgLoadingBg"), SplashColor, true);

    // The bar covers 398 to 442 units above the bottom edge, between the two links, which end at
    // 288, and the loading text, which starts at 460.
    engine::RectTransform* bar = Place(*splash->GetGameObject(), "LoadingBar", {0.5f, 0}, {0, 420}, {960, 44});
    Paint(*bar, BarBackColor, false);
    engine::Image* fill = Paint(*Fill(*bar->GetGameObject(), "imgLoading"), BarFillColor, false);
    // The fill rect keeps the full size of the bar, and fillAmount sets how much of it is drawn: 0
    // shows nothing, 0.5 would show 480 of the 960 units.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->fillAmount = 0;
    Write(*Place(*splash->GetGameObject(), "tLoading", {0.5f, 0}, {0, 500}, {960, 80}), "加载中...", 44, Color::White());

    engine::RectTransform* privacy = Place(*splash->GetGameObject(), "btnPrivacy", {0.5f, 0}, {-220, 240}, {340, 96});
    engine::Button* privacyButton = MakeButton(*privacy, "隐私政策", LinkColor, 40);
    AddElement(*privacy->GetGameObject(), QvCanvasType::privacy)->btnPrivacy = privacyButton;
    engine::RectTransform* agreement = Place(*splash->GetGameObject(), "btnUserAgreement", {0.5f, 0}, {220, 240}, {340, 96});
    engine::Button* agreementButton = MakeButton(*agreement, "用户协议", LinkColor, 40);
    AddElement(*agreement->GetGameObject(), QvCanvasType::userAgreement)->btnUserAgreement = agreementButton;

    QvCanvas* loading = AddElement(*splash->GetGameObject(), QvCanvasType::loading);
    loading->imgLoading = fill;
    loading->imgLoadingBg = background;
    loading->loadingSceneName = "MainScene";
    // With no data folder the field keeps its default; joining an empty path would give a bare
    // file name, looked up relative to the working directory.
    if (!options.dataFolder.empty()) loading->splashConfigFile = options.dataFolder / SplashConfig::FileName;
    return loading;
}

// Hands back two results: the popup as the return value and the ad's rect through nativeRect,
// which Build passes on to the element on the root.
PopupExitGame* BuildExitPopup(engine::Engine& engine, engine::GameObject& root, engine::RectTransform*& nativeRect)
{
    // The host carries the popup component and stays active itself; only its Window child is
    // hidden, so the component does not sit on an object that is switched off with the window.
    engine::RectTransform* host = Fill(root, "PopupExitGame");
    engine::GameObject& hostObject = *host->GetGameObject();
    auto* group = hostObject.AddComponent<engine::CanvasGroup>();

    engine::RectTransform* window = Fill(hostObject, "Window");
    Paint(*window, Dim, true);
    engine::RectTransform* card = Place(*window->GetGameObject(), "Card", {0.5f, 0.5f}, {0, 0}, {1040, 1320});
    Paint(*card, CardColor, true);
    engine::GameObject& cardObject = *card->GetGameObject();
    Write(*Place(cardObject, "tTitle", {0.5f, 1}, {0, -110}, {900, 120}), "确定要退出游戏吗？", 60, InkColor);
    // The native ad shows here while the popup is open.
    nativeRect = Place(cardObject, "nativeRect", {0.5f, 0.5f}, {0, 170}, {900, 540});
    engine::Button* sure = MakeButton(*Place(cardObject, "btnSure", {0.5f, 0}, {-230, 150}, {380, 130}), "退出", ConfirmColor);
    engine::Button* cancel = MakeButton(*Place(cardObject, "btnCancel", {0.5f, 0}, {230, 150}, {380, 130}), "取消", CancelColor);
    engine::Button* close = MakeButton(*Place(cardObject, "btnClose", {1, 1}, {-70, -70}, {100, 100}), "X", CancelColor);
    window->GetGameObject()->SetActive(false);

    auto* popup = hostObject.AddComponent<PopupExitGame>();
    popup->btnSure = sure;
    popup->btnCancel = cancel;
    popup->btnClose = close;
    popup->canvasGroup = group;
    popup->window = window->GetGameObject();
    // The popup gets quitting as a callback and needs no access to the engine. The engine is
    // captured by reference, so it must outlive any call.
    popup->quitApplication = [&engine] { engine.RequestQuit(); };
    // This must sit on the same object as the popup, because Build fetches it from there with
    // GetComponent.
    QvCanvas* element = AddElement(hostObject, QvCanvasType::exit);
    element->exitGame = popup;
    return popup;
}

// The toast covers 125 to 275 units below the canvas centre. The exit popup's ad frame ends 100
// below it and that popup's buttons begin 445 below, so a change to either layout has to keep the
// toast inside this gap.
QvCanvas* BuildTips(engine::GameObject& root)
{
    // Clear of every frame of the native ad, which the channel's overlay draws over everything of this
    // canvas: above the menus' frames (from 420 to 980 units up), between the exit popup's frame and
    // its buttons, below the menus' dialog cards.
    engine::RectTransform* toast = Place(root, "objTips", {0.5f, 0.5f}, {0, -200}, {1040, 150});
    Paint(*toast, ToastColor, false);
    Label(*toast->GetGameObject(), "txtTips", "", 48, Color::White());
    QvCanvas* element = AddElement(*toast->GetGameObject(), QvCanvasType::tips);
    toast->GetGameObject()->SetActive(false);
    return element;
}

}  // namespace

ChannelCanvas::Parts ChannelCanvas::Build(engine::Engine& engine, const Options& options)
{
    engine::Scene& scene = engine.GetScene();
    Parts parts;

    // The facade reads the package mode at its Init, so the channel's configuration comes first.
    parts.androidManager = scene.CreateGameObject(std::string(ulm::AndroidManager::StaticTypeName()))
                               ->AddComponent<ulm::AndroidManager>();
    parts.sdkManager = scene.CreateGameObject(std::string(SDKManager::StaticTypeName()))->AddComponent<SDKManager>();

    engine::GameObject* root = scene.CreateGameObject("QvCanvas");
    // Inactive while the tree is built, so that the components under it do not start running
    // before their fields are filled in.
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>();
    parts.canvas = root->AddComponent<engine::Canvas>();
    parts.canvas->sortingOrder = SortingOrder;
    parts.other = AddElement(*root, QvCanvasType::other);

    // Anchored to the right edge at 62% of the height; the rect lies 40 to 260 units in from that
    // edge.
    engine::RectTransform* miniVideo = Place(*root, "miniVideoRect", {1, 0.62f}, {-150, 0}, {220, 300});
    // With a buttonsParent the corner buttons show and hide with that object; the feedback window
    // is a child of the root either way.
    BuildFeedback(*root, options.buttonsParent ? *options.buttonsParent : *root);
    BuildMoreGames(options.buttonsParent ? *options.buttonsParent : *root);
    // Later children draw over earlier ones, so the splash covers what was built under the root
    // before it, while the exit popup and the toast, built after it, can appear on top. Keep this
    // order.
    parts.loading = BuildSplash(*root, options);
    engine::RectTransform* nativeRect = nullptr;
    parts.exitGame = BuildExitPopup(engine, *root, nativeRect);
    parts.exit = parts.exitGame->GetComponent<QvCanvas>();
    parts.tips = BuildTips(*root);

    // These links join separate elements, so they can be set only once all of the helpers have
    // run.
    QvCanvas& other = *parts.other;
    other.miniVideoRect = miniVideo;
    other.targetMiniVideoRect = options.miniVideoTarget;
    other.nativeRect = nativeRect;
    other.exitGame = parts.exitGame;
    other.objTips = parts.tips->GetGameObject();
    // The argument true includes inactive objects; the toast and the root are both inactive at
    // this point, so the text would be missed without it.
    other.txtTips = parts.tips->GetGameObject()->GetComponentInChildren<engine::Text>(true);

    // Last step: the fields set above are in place before anything under the root becomes active.
    root->SetActive(true);
    return parts;
}

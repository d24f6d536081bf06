/*
 * Draws the settings card and passes its presses on, keeping no switch values itself. Ensure
 * builds the object tree when there is none, Show fills in the state and activates it, Refresh
 * redraws what exists, and Hide only deactivates it. The parts meet by object name: Refresh looks
 * up the names Ensure gave, and a name that is not found is skipped without a message, so both
 * places must change together.
 */
#include "platform/game_utility/SettingsPanel.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "platform/channel_sdk/PanelBuilder.h"

namespace platform {
namespace {

using engine::Color;

constexpr Color Dim{0, 0, 0, 0.6f};
constexpr Color CardColor{0.97f, 0.94f, 0.86f, 1};
constexpr Color Ink{0.25f, 0.2f, 0.15f, 1};
constexpr Color OnColor{0.3f, 0.7f, 0.35f, 1};
constexpr Color OffColor{0.6f, 0.6f, 0.6f, 1};
constexpr Color LinkColor{0.35f, 0.5f, 0.8f, 1};
constexpr Color CloseColor{0.85f, 0.45f, 0.3f, 1};

// A switch button shows its state by caption and colour.
void DrawSwitch(engine::GameObject& card, std::string_view name, bool on)
{
    engine::GameObject* button = card.Find(name);
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->color = on ? OnColor : OffColor;
    if (engine::GameObject* text = button->Find("Text"))
        if (auto* label = text->GetComponent<engine::Text>()) label->SetText(on ? "开" : "关");
}

// The listener holds its own copy of the action. An empty one is tested at the press, since
// calling an empty std::function would throw.
void Listen(engine::GameObject& button, const std::function<void()>& action)
{
    if (auto* b = button.GetComponent<engine::Button>())
        b->onClick.AddListener(&button, [action] {
            if (action) action();
        });
}

}  // namespace

SettingsPanel::SettingsPanel(engine::Scene& scene, Actions actions) : _scene(scene), _actions(std::move(actions)) {}

engine::GameObject* SettingsPanel::AddSwitch(engine::GameObject& card, const char* name, const char* caption, float y,
                                             std::function<void()> onPress)
{
    // name + 1 drops the leading b, so the caption beside bSound is called tSound. Around the
    // card's centre line the caption spans x -400 to 0 and the button 110 to 410.
    PanelBuilder::Write(*PanelBuilder::Place(card, std::string("t") + (name + 1), {0.5f, 1}, {-200, y}, {400, 130}), caption, 56,
                        Ink, engine::TextAnchor::MiddleLeft);
    engine::RectTransform* rt = PanelBuilder::Place(card, name, {0.5f, 1}, {260, y}, {300, 130});
    // The on look is provisional; Show calls Refresh, which draws the real state.
    PanelBuilder::MakeButton(*rt, "开", OnColor, 52);
    Listen(*rt->GetGameObject(), onPress);
    return rt->GetGameObject();
}

engine::GameObject* SettingsPanel::Ensure()
{
    // Tested first, so without a UISystem even a panel built earlier is not returned.
    if (!_scene.GetContext().Get<engine::UISystem>()) return nullptr;
    if (_panel) return _panel.Get();
    // Panel and canvas are tested apart: if only the panel was destroyed, it is rebuilt on the
    // canvas that remains.
    if (!_canvas) _canvas = PanelBuilder::CreateCanvas(_scene, std::string(CanvasName), SortingOrder);

    engine::RectTransform* panel = PanelBuilder::Fill(*_canvas, std::string(PanelName));
    // Backdrop and card both block, so presses beside the buttons do not reach the menus below.
    PanelBuilder::Paint(*panel, Dim, true);
    engine::RectTransform* cardRt = PanelBuilder::Place(*panel->GetGameObject(), "Card", {0.5f, 0.5f}, {0, 0}, {1000, 1560});
    PanelBuilder::Paint(*cardRt, CardColor, true);
    engine::GameObject& card = *cardRt->GetGameObject();
    PanelBuilder::Write(*PanelBuilder::Place(card, "tTitle", {0.5f, 1}, {0, -110}, {800, 140}), "设置", 80, Ink);

    AddSwitch(card, "bSound", "音效", -300, _actions.toggleSound);
    AddSwitch(card, "bMusic", "音乐", -460, _actions.toggleMusic);
    AddSwitch(card, "bVibration", "震动", -620, _actions.toggleVibration);
    engine::GameObject* language = AddSwitch(card, "bLanguage", "语言", -780, _actions.chooseLanguage);
    // This row borrows the switch layout but has no on or off state. Refresh changes only its
    // caption, so the colour set here stays. The image exists because MakeButton painted one.
    language->GetComponent<engine::Image>()->color = LinkColor;

    engine::RectTransform* privacy = PanelBuilder::Place(card, "bPrivacy", {0.5f, 1}, {-210, -1000}, {380, 130});
    PanelBuilder::MakeButton(*privacy, "隐私政策", LinkColor, 48);
    Listen(*privacy->GetGameObject(), _actions.openPrivacy);
    engine::RectTransform* agreement = PanelBuilder::Place(card, "bUserAgreement", {0.5f, 1}, {210, -1000}, {380, 130});
    PanelBuilder::MakeButton(*agreement, "用户协议", LinkColor, 48);
    Listen(*agreement->GetGameObject(), _actions.openUserAgreement);

    // Anchored to the card's bottom, unlike the rows above: its lower edge sits 90 units up.
    engine::RectTransform* close = PanelBuilder::Place(card, "bClose", {0.5f, 0}, {0, 90}, {460, 150});
    PanelBuilder::MakeButton(*close, "关闭", CloseColor, 56);
    Listen(*close->GetGameObject(), _actions.close);

    _panel = panel->GetGameObject();
    return _panel.Get();
}

void SettingsPanel::Show(const State& state)
{
    _open = true;
    if (engine::GameObject* panel = Ensure()) {
        // Drawn before activation, so a reopened panel does not appear with old values.
        Refresh(state);
        panel->SetActive(true);
    }
}

void SettingsPanel::Refresh(const State& state)
{
    engine::GameObject* panel = _panel.Get();
    // Before the first Show there is no panel and nothing happens, so WriteSwitch can call this on
    // every change.
    engine::GameObject* card = panel ? panel->Find("Card") : nullptr;
    if (!card) return;
    DrawSwitch(*card, "bSound", state.sound);
    DrawSwitch(*card, "bMusic", state.music);
    DrawSwitch(*card, "bVibration", state.vibration);
    if (engine::GameObject* text = card->Find("bLanguage/Text"))
        if (auto* label = text->GetComponent<engine::Text>()) label->SetText(state.language);
}

void SettingsPanel::Hide()
{
    _open = false;
    if (engine::GameObject* panel = _panel.Get()) panel->SetActive(false);
}

}  // namespace platform

#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/NVBehaviour.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class Monster;

// The trader of the trade maps: offers givenMonster for one of the player's monsters (MapTrade) or
// an upgrade of an empty capture slot (MapTradeCapture). Its offer panel floats over its head on
// the label canvas (MonsterNameCanvas): what it wants (iWanted, tWanted), what it gives (iGiven,
// tGiven) and a hint line (tTips, hidden unless a map shows it); the trade map fills it in.
//
// Lifecycle:
// - Awake: finds the animator among the children, plays "TradeVoice" and builds its panel (none
//   without a label canvas: the fields stay unset).
// - OnEnable / OnDisable: shows and hides the panel with the trader.
// - OnDestroyNotQuitting: the smoke puff where it stood, under the game's trash, removed 3 s later;
//   the panel goes (also while quitting, with the canvas).
class Trader : public NVBehaviour {
    ENGINE_COMPONENT(Trader)
public:
    static constexpr float SmokeLifetime = 3.0f;
    static constexpr float PanelHeight = 2.5f;  // metres above the trader's feet

    std::string traderName;  // the panel's title
    std::string tips;        // the hint line's text
    engine::Ref<const Monster> givenMonster;  // the species offered
    engine::Ref<engine::Image> iWanted;
    engine::Ref<engine::Image> iGiven;
    engine::Ref<engine::Text> tWanted;
    engine::Ref<engine::Text> tGiven;
    engine::Ref<engine::Text> tTips;
    // The puff's template. It stays the template's own (it is not remapped to the copy) so that it
    // outlives the instance that spawns it while being destroyed.
    engine::Ref<const engine::GameObject> fxSmokePuff;

    Trader() = default;
    // A copy builds its own panel when it wakes.
    Trader(const Trader& other);

    // The trade is accepted: "Trading" and "TradeConfirmed".
    void Trade();
    // The trader waves goodbye.
    void Bye();

    engine::Animator* GetAnimator() const { return _animator.Get(); }
    engine::RectTransform* GetPanel() const { return _panel.Get(); }

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnDestroyNotQuitting() override;

private:
    void BuildPanel();

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::RectTransform> _panel;
};

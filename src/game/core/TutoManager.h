#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "game/core/GameStates.h"
#include "game/core/Singleton.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class AMenu;
class GuideMask;
class Monster;

// The three one-time guided steps of a fresh install, each saved as done under "Tuto_" + its name:
//   "FirstGame"       level 1: the empty cube is highlighted; once pressed, the in-level hint stays
//                     until the first successful capture, which saves the step.
//   "MonsterCapture"  home, once a monster is owned: its slot button is highlighted; the press opens
//                     the monster menu (the step is saved there), whose three consumable buttons are
//                     then highlighted in turn, each after the previous one was used.
//   "HomeLand"        home, from level 5: the home-land button; the press saves the step before the
//                     state changes.
// Each start hands back, through its argument, the action the starting menu runs once when the
// highlighted control is pressed. While a step runs IsTutoing is true and other features hold back
// (the automatic sign-in, the slot buttons' banners and let-go button, the gift bag's offer).
//
// A step whose target was never built is skipped and saved as done (logged), so a player is never
// held. A step whose highlighted control leaves the screen before it is pressed (the back key, a
// lost level) is interrupted: the mask and hints close, nothing is saved, and the step starts again
// the next time its conditions hold. The goods walk-through, already saved, simply ends.
//
// A step also ends, unsaved, when the game leaves the state it runs in (the level for "FirstGame",
// home for the others).
//
// Lifecycle: a scene singleton; Init (on first use or Awake) initialises the mask. Enabled only
// while a step runs (Update keeps the pointer on its control and checks the control is on screen).
class TutoManager : public ulm::Singleton<TutoManager> {
    ENGINE_COMPONENT(TutoManager)
public:
    using Action = std::function<void()>;

    engine::Ref<GuideMask> guideMask;
    engine::Ref<engine::RectTransform> monsterCapture;           // the slot bar's first button
    engine::Ref<engine::RectTransform> emptyCapture;             // the level's empty-cube button
    std::array<engine::Ref<engine::RectTransform>, 3> goodsRect;  // leaf food, berry, spring buttons
    engine::Ref<engine::RectTransform> homeLandBtn;
    engine::Ref<engine::GameObject> tutoCapture;      // pointer at the slot or empty-cube button
    engine::Ref<engine::GameObject> tutoGameCapture;  // the in-level capture hint
    engine::Ref<engine::GameObject> tutoGoods;        // pointer at a consumable
    std::array<engine::Ref<engine::GameObject>, 3> goodsTips;
    engine::Ref<engine::GameObject> tutoHomeLand;  // pointer at the home-land button
    engine::Ref<engine::Text> txtTips;             // the tutorial's text line
    engine::Ref<AMenu> giftBagPanel;               // closed when the home-land step starts

    bool IsTutoing = false;
    Action TutoGoodsInvoke;  // run by the monster menu after each consumable use while IsTutoing
    int tutoGoodsIndex = 0;

    // True while the scene's tutorial runs a step (false when there is none).
    static bool Running();

    void Init() override;
    void FirstSelect(Action& action);
    void FirstCapture();
    void CaptureSucc(Monster* monster);
    void MonsterCapture(Action& action);
    void TutoGoods();
    void TutoHomeLand(Action& action);

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Update() override;
    void OnDestroyNotQuitting() override;

private:
    // Highlights `target` with `pointer` on it and `text` on the text line; false (step skipped and
    // saved as `step`, logged) when the target was never built.
    bool Highlight(const std::string& step, engine::RectTransform* target, engine::GameObject* pointer,
                   const std::string& text);
    // Closes the mask and every hint, clears IsTutoing and forgets the awaited control.
    void Stop();
    // Drops the wait for the first capture and its hint.
    void EndCapture();

    engine::Ref<engine::RectTransform> _awaited;    // the highlighted control of the running step
    engine::Ref<engine::GameObject> _pointer;       // the pointer kept on it
    bool _awaitedSeen = false;                      // it has been on screen since the step began
    GameStates _stepState = GameStates::None;       // the state the running step lives in
    bool _capturing = false;                        // FirstCapture waits for the capture event
    int _captureListener = 0;                       // that subscription (0: none)
    float _bob = 0;                                 // the pointer's bobbing phase, seconds
};

#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "game/core/AMenu.h"

class Capture;

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The prompt for a monster whose favor has dropped to 0, shown after a lost or abandoned level:
// the monster crying on its display stage, "失望的" and its name, and two ways out: let it go
// (the slot empties, its capture life is kept) or pacify it with a rewarded video (favor 1). The
// player logic shows one prompt after another in slot order; closeCallback, run whenever the
// prompt closes, brings the next.
//
// Lifecycle: Awake wires the buttons (a prompt shown in one frame can be pressed at the start of
// the next, before its Start would run). Hide destroys the display model at once.
class MenuMonsterFavor : public AMenu {
    ENGINE_COMPONENT(MenuMonsterFavor)
public:
    engine::Ref<engine::Text> tTitle;
    engine::Ref<engine::Text> tMonsterType;
    engine::Ref<engine::Button> bLetHimGo;
    engine::Ref<engine::Button> bPacify;
    std::function<void()> closeCallback;
    std::shared_ptr<Capture> capture;
    engine::Ref<engine::GameObject> monsterInstance;  // the crying display model

    engine::Ref<engine::Image> imgStage;  // shows the display stage's picture

    void Display(const std::shared_ptr<Capture>& capture, std::function<void()> closeCallback);
    void LetHimGo();
    void Pacify();
    void Hide() override;

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
};

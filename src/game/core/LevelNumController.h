#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace engine {
class Text;
}

// The level label at the top of the screen: "第{0}关" with the saved level, or a safari map's name.
// Showing and hiding switch the label's text object on and off.
class LevelNumController : public ulm::Singleton<LevelNumController> {
    ENGINE_COMPONENT(LevelNumController)
public:
    engine::Ref<engine::Text> levelNum;

    // The saved level, as "第{0}关".
    void Show();
    // The given text (a safari map's name).
    void Show(std::string_view map);
    void Hide();
    bool IsShown() const;

    void RemapRefs(const engine::RefRemap& remap) override;
};

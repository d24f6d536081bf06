#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/NVBehaviour.h"

namespace engine {
class Button;
class Image;
class RectTransform;
struct Sprite;
class Text;
}  // namespace engine

// The codex's description bubble, over the page. It opens beside the tapped entry: its frame at the
// entry's centre plus the offset of the entry's grid column, with that column's picture (the tail
// points back at the entry). Each opening asks for the interstitial Int_MonsterDetail (isOppo false,
// no pause). btnClose (everything around the bubble) and the back key close it.
//
// The component sits on the bubble's full-screen root, which is its shown state.
//
// Lifecycle: Awake (first opening) wires btnClose.
class MonsterDes final : public NVBehaviour {
    ENGINE_COMPONENT(MonsterDes)
public:
    engine::Ref<engine::RectTransform> transBg;  // the bubble's frame
    std::vector<engine::Vector2> offset;         // per grid column, canvas units from the entry's centre
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::Text> txtDes;
    engine::Ref<engine::Image> imgBg;
    std::vector<std::shared_ptr<engine::Sprite>> spBg;  // per grid column

    // `target` is the tapped entry; `bgIndex` its grid column (0..2).
    void Show(const engine::RectTransform& target, const std::string& des, int bgIndex);
    void Hide();
    bool IsShown() const;

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
};

#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/NVBehaviour.h"
#include "game/rewards/ScrollRectData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
struct Sprite;
class Text;
}  // namespace engine

// One entry of the codex page. Its look follows its record (decided when its page is shown):
//   never caught         the species picture as a dark silhouette, the lock banner, the grey
//                        background
//   caught, not owned    the lock picture ("MonsterLockIcon/locket" + catalogue index), the
//                        unowned banner, the grey background
//   caught and owned     the picture and the name on the violet background
// Tapping an owned entry raises ClickInvoke with its place, the species' description from the
// monster table and its position on the page (0..8); other entries ignore the tap.
//
// Lifecycle: Awake wires the button. Init may run before (the codex fills its pages at start-up,
// while the menu is hidden).
class DrawingItem final : public NVBehaviour {
    ENGINE_COMPONENT(DrawingItem)
public:
    static constexpr engine::Color LOCKCOLOR{0, 0, 0, 0.75f};  // the silhouette's tint
    static constexpr engine::Color DEFAULTCOLOR{1, 1, 1, 1};
    static constexpr engine::Color LOCKBGCOLOR{207 / 255.0f, 209 / 255.0f, 214 / 255.0f, 1};
    static constexpr engine::Color UNLOCKBGCOLOR{126 / 255.0f, 129 / 255.0f, 255 / 255.0f, 1};
    static constexpr const char* LockIconPath = "MonsterLockIcon/locket";

    // The tapped entry's rectangle, the description, the entry's position on its page.
    static inline engine::Event<engine::RectTransform*, const std::string&, int> ClickInvoke;

    engine::Ref<engine::GameObject> _objLockBanner;
    engine::Ref<engine::GameObject> _unownedBanner;
    engine::Ref<engine::Text> _txtName;
    engine::Ref<engine::Image> _imgIcon;
    engine::Ref<engine::Image> _imgBg;
    std::shared_ptr<engine::Sprite> _spLock;    // background of a locked entry
    std::shared_ptr<engine::Sprite> _spUnlock;  // background of an owned entry
    engine::Ref<engine::Button> _btn;
    std::shared_ptr<const ScrollRectData> datas;
    bool isActive = false;
    std::shared_ptr<engine::Sprite> lockIcon;
    int index = 0;  // position on the page, 0..8

    void Init(std::shared_ptr<const ScrollRectData> data, int position);
    void ChangeState();
    void StateClean();
    void Click();

    void RemapRefs(const engine::RefRemap& remap) override;

protected:
    void Awake() override;
};

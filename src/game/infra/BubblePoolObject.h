#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/infra/PoolObject.h"

namespace engine {
class BillboardRenderer;
struct Sprite;
}  // namespace engine

// A production bubble of the home land: a pooled picture that faces the camera over a working
// building and shows the bonus being made.
class BubblePoolObject final : public PoolObject {
    ENGINE_COMPONENT(BubblePoolObject)
public:
    engine::Ref<engine::BillboardRenderer> image;

    void Init(const std::string& poolPath) override { path = poolPath; }
    void SetImage(std::shared_ptr<engine::Sprite> sprite);

    void RemapRefs(const engine::RefRemap& remap) override;
};

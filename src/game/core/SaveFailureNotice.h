#pragma once

#include <string_view>

#include "engine/core/Component.h"

// Tells the player with a toast when progress can no longer be saved: the preference store's
// commits fail (a full disk). Once for a run of failures; again only if saving worked in between.
// The store keeps retrying; the toast is all the player needs to know.
//
// Lifecycle: Start subscribes to the store's commitFailing, and shows the toast at once when
// commits already fail (the channel canvas that shows toasts is built with the scene, before it).
class SaveFailureNotice final : public engine::Component {
    ENGINE_COMPONENT(SaveFailureNotice)
public:
    static constexpr std::string_view Tip = "存储空间不足，进度无法保存";

protected:
    void Start() override;
};

#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/ContactListener.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace ulm {

// Forwards each trigger contact to its handlers, with its own transform and the other collider.
// The handler list is cleared when the component is disabled or destroyed.
class TriggerObject : public engine::Component, public engine::ContactListener {
    ENGINE_COMPONENT(TriggerObject)
public:
    using Handler = std::function<void(engine::Transform& self, engine::Collider& other)>;

    void AddHandler(Handler handler) { _handlers.push_back(std::move(handler)); }
    std::size_t GetHandlerCount() const { return _handlers.size(); }

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnDisable() override { _handlers.clear(); }
    void OnDestroy() override { _handlers.clear(); }

private:
    std::vector<Handler> _handlers;
};

}  // namespace ulm

#include "game/core/TriggerObject.h"

namespace ulm {

void TriggerObject::OnTriggerEnter(engine::Collider& other)
{
    // A handler may add handlers; those take effect from the next contact.
    const std::vector<Handler> handlers = _handlers;
    for (const Handler& handler : handlers) handler(GetTransform(), other);
}

}  // namespace ulm

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using ListenerId = std::uint64_t;

// A typed multicast event. A listener may name an owner object; once the owner is destroyed the
// listener is skipped (and dropped), so components that never unsubscribe are safe. Listeners added
// or removed while the event is raised take effect from the next Invoke.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    ListenerId AddListener(Handler handler) { return Add(nullptr, std::move(handler)); }
    ListenerId AddListener(const Object* owner, Handler handler)
    {
        return Add(owner ? owner->GetSlot() : nullptr, std::move(handler));
    }
    void RemoveListener(ListenerId id)
    {
        std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
    }
    void RemoveListeners(const Object* owner)
    {
        std::erase_if(_listeners, [owner](const Listener& l) { return l.owner && l.owner->object == owner; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t GetListenerCount() const { return _listeners.size(); }

    void Invoke(Args... args)
    {
        std::erase_if(_listeners, [](const Listener& l) { return l.owned && !l.owner->object; });
        const std::vector<Listener> snapshot = _listeners;
        for (const Listener& l : snapshot) {
            if (l.owned && !l.owner->object) continue;  // owner destroyed by an earlier listener
            l.handler(args...);
        }
    }

private:
    struct Listener {
        ListenerId id;
        std::shared_ptr<ObjectSlot> owner;
        bool owned;
        Handler handler;
    };

    ListenerId Add(std::shared_ptr<ObjectSlot> owner, Handler handler)
    {
        const ListenerId id = ++_nextId;
        const bool owned = owner != nullptr;
        _listeners.push_back({id, std::move(owner), owned, std::move(handler)});
        return id;
    }

    std::vector<Listener> _listeners;
    ListenerId _nextId = 0;
};

}  // namespace engine

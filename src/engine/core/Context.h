#pragma once

#include <atomic>
#include <cassert>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Base of the engine's services (time, physics world, renderer, preference store, ...).
class Subsystem {
public:
    virtual ~Subsystem() = default;
};

namespace detail {

// Numbers for the service types, shared by every context of the process and given in the order the
// types are first used: a context finds a service by indexing a table, not by hashing the type's
// name (which std::type_index does, and which cost a tenth of a crowded frame).
inline std::size_t NextSubsystemTypeId()
{
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}
template <class T>
std::size_t SubsystemTypeId()
{
    static const std::size_t id = NextSubsystemTypeId();
    return id;
}

}  // namespace detail

// The typed registry of services of one running engine. No globals: components reach the services
// through their scene's context. Services are destroyed in reverse order of registration.
class Context {
public:
    Context() = default;
    ~Context()
    {
        for (auto it = _order.rbegin(); it != _order.rend(); ++it) it->reset();
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    template <class T>
    T& Register(std::unique_ptr<T> subsystem)
    {
        static_assert(std::is_base_of_v<Subsystem, T>);
        T* raw = subsystem.get();
        const std::size_t id = detail::SubsystemTypeId<T>();
        if (_byType.size() <= id) _byType.resize(id + 1, nullptr);
        assert(!_byType[id] && "subsystem registered twice");
        _byType[id] = raw;
        _order.push_back(std::move(subsystem));
        return *raw;
    }
    template <class T, class... Args>
    T& Emplace(Args&&... args)
    {
        return Register(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Null when the service is not part of this engine (e.g. no renderer when headless).
    template <class T>
    T* Get() const
    {
        const std::size_t id = detail::SubsystemTypeId<T>();
        return id < _byType.size() ? static_cast<T*>(_byType[id]) : nullptr;
    }

private:
    std::vector<Subsystem*> _byType;  // by SubsystemTypeId; null where this engine has no such service
    std::vector<std::unique_ptr<Subsystem>> _order;
};

}  // namespace engine

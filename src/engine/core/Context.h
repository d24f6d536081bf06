#pragma once

#include <cassert>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// Base of the engine's services (time, physics world, renderer, preference store, ...).
class Subsystem {
public:
    virtual ~Subsystem() = default;
};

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
        assert(!_byType.count(typeid(T)) && "subsystem registered twice");
        _byType[typeid(T)] = raw;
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
        auto it = _byType.find(typeid(T));
        return it == _byType.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<std::type_index, Subsystem*> _byType;
    std::vector<std::unique_ptr<Subsystem>> _order;
};

}  // namespace engine

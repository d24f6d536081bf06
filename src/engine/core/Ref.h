#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

// A weak handle to an object. It reads as false, and Get() as null, once the object is destroyed.
// Scene objects hold each other only through these.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _ptr(object)
    {
        if (object) _slot = static_cast<const Object*>(object)->GetSlot();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get())
    {
    }

    T* Get() const { return _slot && _slot->object ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

    const std::shared_ptr<ObjectSlot>& GetSlot() const { return _slot; }

private:
    std::shared_ptr<ObjectSlot> _slot;
    T* _ptr = nullptr;
};

// Maps the objects of a template to their copies while Instantiate runs, so that references
// inside the copied tree point into the copy rather than back into the template.
class RefRemap {
public:
    void Add(const Object* original, Object* copy) { _map[original] = copy; }
    Object* Find(const Object* original) const
    {
        auto it = _map.find(original);
        return it == _map.end() ? nullptr : it->second;
    }

    template <class T>
    void operator()(Ref<T>& ref) const
    {
        if (T* target = ref.Get()) {
            if (Object* copy = Find(static_cast<const Object*>(target))) ref = Ref<T>(dynamic_cast<T*>(copy));
        }
    }

private:
    std::unordered_map<const Object*, Object*> _map;
};

}  // namespace engine

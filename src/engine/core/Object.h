#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// The liveness record of one object. Handles (Ref<T>) and event listeners share it; the object
// clears `object` when it is destroyed, so every holder sees "none" from then on instead of a
// dangling pointer.
struct ObjectSlot {
    Object* object = nullptr;
};

// Base of game objects and components: a name and a liveness slot.
class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    std::uint64_t GetInstanceId() const { return _instanceId; }
    const std::shared_ptr<ObjectSlot>& GetSlot() const { return _slot; }

protected:
    // A copy is a new object: same name, its own slot and id (templates are copied this way).
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

private:
    std::string _name;
    std::shared_ptr<ObjectSlot> _slot;
    std::uint64_t _instanceId;
};

}  // namespace engine

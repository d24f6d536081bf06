/*
 * Gives each object, copies included, its own id and slot, and empties the shared slot on
 * destruction so that remaining holders read null.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

static std::uint64_t NextInstanceId()
{
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

Object::Object(std::string name)
    : _name(std::move(name)), _slot(std::make_shared<ObjectSlot>()), _instanceId(NextInstanceId())
{
    _slot->object = this;
}

Object::Object(const Object& other) : Object(other._name) {}

Object::~Object()
{
    _slot->object = nullptr;
}

}  // namespace engine

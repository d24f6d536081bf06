#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// A named throwable template; the resource manager keeps a list of them (looked up by exact name).
struct Throwables {
    std::string name;
    engine::Ref<const engine::GameObject> prefab;  // its root carries an AThrowable
};

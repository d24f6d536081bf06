#pragma once

#include <cstdint>

namespace engine {

// A set of the 32 object layers (GameObject::GetLayer): bit n stands for layer n.
using LayerMask = std::uint32_t;

inline constexpr LayerMask AllLayers = 0xFFFFFFFFu;

constexpr LayerMask LayerBit(int layer)
{
    return layer >= 0 && layer < 32 ? LayerMask(1) << layer : 0;
}

}  // namespace engine

#pragma once

#include <string>

#include "game/monsters/Monster.h"

// A legendary species: never capturable with an ordinary cube (a super cube's chance overrides it),
// labelled "超神".
class LegendaryMonster : public Monster {
    ENGINE_COMPONENT(LegendaryMonster)
public:
    std::string name;

    bool CanBeCaptured() const override { return false; }
};

#pragma once

#include "game/core/NVBehaviour.h"

// A fixed display scale for miniatures (the pipes' monsters).
class ScaleOnSpawn : public NVBehaviour {
    ENGINE_COMPONENT(ScaleOnSpawn)
public:
    float scale = 0.5f;

    void Scale();
};

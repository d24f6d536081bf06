/*
 * Applies one factor to all three axes, replacing the object's local scale.
 */
#include "game/monsters/ScaleOnSpawn.h"

#include "engine/core/Transform.h"

void ScaleOnSpawn::Scale()
{
    GetTransform().SetLocalScale({scale, scale, scale});
}

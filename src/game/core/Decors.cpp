/*
 * Spawns the optional decoration template once, under its own game object.
 */
#include "game/core/Decors.h"

#include "engine/core/Scene.h"

void Decors::Awake()
{
    NVBehaviour::Awake();
    if (pfDecor) GetScene()->Instantiate(*pfDecor, GetGameObject());
}

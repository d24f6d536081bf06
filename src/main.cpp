#include "engine/core/Engine.h"

int main()
{
    engine::Engine engine;
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 30.0f, i / 30.0);
    return 0;
}

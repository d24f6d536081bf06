#pragma once

#include <cstdlib>

// E2E_GLES set: a picture test draws through OpenGL ES 3.0 (the phones' context) instead of
// desktop GL, and checks that it got one.
inline bool E2eGles()
{
    return std::getenv("E2E_GLES") != nullptr;
}

/*
 * Links a recogniser to its Input on construction and unlinks it on destruction unless Input went
 * first.
 */
#include "engine/input/GestureRecognizer.h"

#include "engine/input/Input.h"

namespace engine {

GestureRecognizer::GestureRecognizer(Input& input) : _input(&input)
{
    input.AddRecognizer(this);
}

GestureRecognizer::~GestureRecognizer()
{
    if (_input) _input->RemoveRecognizer(this);
}

}  // namespace engine

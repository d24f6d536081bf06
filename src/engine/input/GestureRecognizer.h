#pragma once

#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"

namespace engine {

class Input;

// Base of the recognisers that Input feeds with every pointer event, in arrival order, during its
// BeginFrame. A recogniser registers itself with an Input for its whole life; it may be destroyed
// inside one of its own callbacks (Input copes), and either side may go first.
class GestureRecognizer {
public:
    explicit GestureRecognizer(Input& input);
    virtual ~GestureRecognizer();
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    Input* GetInput() const { return _input; }

protected:
    friend class Input;
    // `touch` is the finger's state after the event was applied.
    virtual void OnPointerEvent(const InputEvent& event, const Touch& touch) = 0;

private:
    Input* _input;
};

}  // namespace engine

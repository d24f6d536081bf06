/*
 * Turns an exception escaping a coroutine body into a log line and a failed flag on the wait
 * record its await chain shares.
 */
#include "engine/routine/Routine.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception()
{
    wait->failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        log::Error("routine stopped by an exception: {}", e.what());
    } catch (...) {
        log::Error("routine stopped by an unknown exception");
    }
}

}  // namespace engine

/*
 * Holds the one TimeState, created on first use, behind Time's accessors.
 */
#include "engine/core/Time.h"

namespace engine {

TimeState& Time::State() {
    static TimeState state;
    return state;
}

}  // namespace engine

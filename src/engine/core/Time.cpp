#include "engine/core/Time.h"

#include "engine/core/EngineState.h"

namespace engine {

TimeState& Time::State() {
    return EngineState::Current().Get<TimeState>();
}

}  // namespace engine

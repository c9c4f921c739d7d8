/*
 * Steps the engine by the set frame time, checking for quit before each frame.
 */
#include "engine/backend/headless/HeadlessBackend.h"

namespace engine {

int HeadlessBackend::Run(int frames) {
    int ran = 0;
    while (ran < frames && !_engine.QuitRequested()) {
        _engine.Step(_frameSeconds);
        ++ran;
    }
    return ran;
}

}  // namespace engine

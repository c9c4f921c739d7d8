// Waiting on the wall clock for work that runs outside the engine's frames (a download thread, a
// child process). The limit only ends a wait for something that never comes: it is generous, as
// the emulated 32-bit ARM gate and a loaded machine run many times slower than a quiet desktop,
// and no test may depend on how fast the machine is.
#pragma once

#include <functional>

namespace testing_support {

inline constexpr double REAL_WAIT_SECONDS = 120;

// Calls `poll` every few milliseconds until `done` holds or `limit` seconds have passed; whether
// it held in the end.
bool WaitUntil(const std::function<bool()>& done, const std::function<void()>& poll = {},
               double limit = REAL_WAIT_SECONDS);

}  // namespace testing_support

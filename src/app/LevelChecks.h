// Checks that the lobby's levels can be opened by playing them, and a demo that shows it.
//
// The threshold check plays every level that a lobby screen lists once at the perfect pace and
// ten times each at the pupil's and at the slow pupil's pace (seeds 1 to 10), each game in a
// process of its own from a fresh data folder, several side by side. A level passes when its
// perfect score, the pupil's score in all ten games and the slow pupil's in at least eight of ten
// reach the threshold that the level's score opens (the next level's button on that screen);
// the last level of a screen opens nothing and is only played for its scores. Each pace's margin
// is the score its needed passes rest on (the pupil's lowest, the slow pupil's third lowest) less
// the threshold. A level the build list has no scene for is listed as missing and does not fail
// the check. It prints one table per screen and returns 1 when any level fails.
//
// The path demo plays the learning path from a fresh data folder the way a pupil does: from the
// lobby into the path screen, each level through its button at the perfect pace, back with
// "Kembali", with a screenshot of the path screen after each level, until the last level, a
// level with no content, or a button that did not open.
#pragma once

#include "app/App.h"

namespace ceria::app {

int RunThresholdCheck(const AppOptions& options);
int RunPathDemo(const AppOptions& options);

}  // namespace ceria::app

// The POSIX side of the engine's platform services. Fill() puts the POSIX implementations into a
// platform record (core/PlatformServices.h): the file system, the platform's folders and the
// network state; it leaves every other field as it is, so another backend can add its own. The
// web-address opener (PosixUrlOpener.h) is set apart, by windowed runs only.
// The app's start-up fills and installs the record first thing, headless runs included (their
// files live in the folder given with --data-dir); tests, fuzz targets and benchmarks do the same
// from their own start. The services live until the process ends.
#pragma once

#include "engine/core/PlatformServices.h"

namespace engine::posix {

void Fill(PlatformServices& platform);

}  // namespace engine::posix

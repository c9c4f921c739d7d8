// The POSIX side of the engine's platform services. Install() puts the POSIX implementations
// behind the engine's interfaces: the file system, the platform's folders and the network state.
// The web-address opener (PosixUrlOpener.h) is installed apart, by windowed runs only.
// The app calls it first thing at start-up, headless runs included (their files live in the
// folder given with --data-dir); tests, fuzz targets and benchmarks call it from their own start.
// Everything here is idempotent and the services live until the process ends.
#pragma once

namespace engine::posix {

void Install();

}  // namespace engine::posix

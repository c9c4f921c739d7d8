// The entry point of every benchmark: the platform services a run of the app would have, then
// Google Benchmark.
#include <benchmark/benchmark.h>

#include "engine/backend/posix/PosixPlatform.h"
#include "engine/core/PlatformServices.h"

int main(int argc, char** argv) {
    engine::PlatformServices platform;
    engine::posix::Fill(platform);
    engine::Platform::Install(platform);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

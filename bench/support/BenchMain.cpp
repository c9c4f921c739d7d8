// The entry point of every benchmark: the platform services a run of the app would have, then
// Google Benchmark.
#include <benchmark/benchmark.h>

#include "engine/backend/posix/PosixPlatform.h"

int main(int argc, char** argv) {
    engine::posix::Install();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

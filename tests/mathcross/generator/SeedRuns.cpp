/*
 * Spreads a check over a range of seeds across worker threads and gathers the faults under one
 * mutex. The map sorts by seed, so the report names the lowest failing seed whichever worker
 * finished first.
 */
#include "mathcross/generator/SeedRuns.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "support/SlowTests.h"

namespace morvik::mathcross::testing {

std::map<uint64_t, std::string> FailingSeeds(uint64_t first, uint64_t count,
                                             const std::function<std::string(uint64_t)>& check) {
    count = testing_support::SlowTestCount(count);
    std::map<uint64_t, std::string> failures;
    std::mutex mutex;
    // hardware_concurrency may return 0 when the count is unknown; the clamp then still leaves one
    // worker.
    const uint64_t threads = std::clamp<uint64_t>(std::thread::hardware_concurrency(), 1, 16);
    std::vector<std::thread> workers;
    for (uint64_t t = 0; t < threads; ++t) {
        // `t` is copied, since the loop moves on while the worker runs.
        workers.emplace_back([&, t] {
            // With 4 threads and first 10, worker 1 takes 11, 15, 19 and so on, so no two workers
            // share a seed.
            for (uint64_t seed = first + t; seed < first + count; seed += threads) {
                std::string fault = check(seed);
                if (fault.empty()) continue;
                const std::lock_guard<std::mutex> lock(mutex);
                failures.emplace(seed, std::move(fault));
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    return failures;
}

std::string FirstFailure(const std::map<uint64_t, std::string>& failures) {
    if (failures.empty()) return "";
    return "seed " + std::to_string(failures.begin()->first) + ": " + failures.begin()->second +
           " (" + std::to_string(failures.size()) + " seeds fail)";
}

}  // namespace morvik::mathcross::testing

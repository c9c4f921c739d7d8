// Runs a check over a range of seeds on a few threads, for the heavy generator checks that
// cover thousands of seeds. Each seed must use only its own random source and objects; tiles
// share nothing but their atomic serial counter.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace morvik::mathcross::testing {

// The failures of `check` (a non-empty text) for seeds first..first + count − 1, by seed; an
// emulated run checks the share of the seeds that CERIA_SLOW_TESTS_PERCENT gives.
std::map<uint64_t, std::string> FailingSeeds(uint64_t first, uint64_t count,
                                             const std::function<std::string(uint64_t)>& check);

// "" when nothing failed, else the lowest failing seed with its fault and the failure count.
std::string FirstFailure(const std::map<uint64_t, std::string>& failures);

}  // namespace morvik::mathcross::testing

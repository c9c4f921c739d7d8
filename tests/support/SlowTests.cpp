/*
 * Scales a case count by a percentage from the environment: at 10, 250 cases become 25 and 5
 * become 1.
 */
#include "support/SlowTests.h"

#include <algorithm>
#include <cstdlib>

namespace testing_support {

uint64_t SlowTestCount(uint64_t full) {
    const char* text = std::getenv("CERIA_SLOW_TESTS_PERCENT");
    const long percent = text ? std::atol(text) : 0;
    if (percent < 1 || percent > 100) return full;
    return std::max<uint64_t>(1, full * static_cast<uint64_t>(percent) / 100);
}

}  // namespace testing_support

// Sizing of the slow checks (a reference implementation compared over thousands of seeds, a soak
// of many games). They run their full size natively; an emulated run (32-bit ARM under qemu, where
// the same code is many times slower and the native runs already cover the full size) sets
// CERIA_SLOW_TESTS_PERCENT to run that share of their cases.
#pragma once

#include <cstdint>

namespace testing_support {

// `full` scaled by CERIA_SLOW_TESTS_PERCENT (1 to 100; unset or anything else means 100), never
// below one case.
uint64_t SlowTestCount(uint64_t full);

}  // namespace testing_support

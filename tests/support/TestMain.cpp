// The entry point of every test executable: the platform services a run of the app would have,
// then GoogleTest. Tests that need another file system install their own and put this one back.
#include <gtest/gtest.h>

#include "engine/backend/posix/PosixPlatform.h"

int main(int argc, char** argv) {
    engine::posix::Install();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// The entry point of every test executable: the platform services a run of the app would have,
// then GoogleTest. Tests that need another service install a changed record and put this one back
// (support/PlatformSwap.h).
#include <gtest/gtest.h>

#include "engine/backend/posix/PosixPlatform.h"
#include "engine/core/PlatformServices.h"

int main(int argc, char** argv) {
    engine::PlatformServices platform;
    engine::posix::Fill(platform);
    engine::Platform::Install(platform);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

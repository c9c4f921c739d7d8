// Every fuzz target starts with the POSIX platform services installed, as the app does: libFuzzer
// and the replay runner both call this hook once before the first input.
#include "engine/backend/posix/PosixPlatform.h"
#include "engine/core/PlatformServices.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::PlatformServices platform;
    engine::posix::Fill(platform);
    engine::Platform::Install(platform);
    return 0;
}

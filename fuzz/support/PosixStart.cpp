// Every fuzz target starts with the POSIX platform services installed, as the app does: libFuzzer
// and the replay runner both call this hook once before the first input.
#include "engine/backend/posix/PosixPlatform.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::posix::Install();
    return 0;
}

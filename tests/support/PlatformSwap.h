// A test's own platform services: changes fields of the installed platform record for the life
// of the swap and puts the whole record back after, so a failing file system or a fixed measurer
// never leaks into the next test.
#pragma once

#include <functional>

#include "engine/core/PlatformServices.h"

namespace testing_support {

class PlatformSwap {
public:
    explicit PlatformSwap(const std::function<void(engine::PlatformServices&)>& change)
        : _saved(engine::Platform::Installed()) {
        engine::PlatformServices changed = _saved;
        change(changed);
        engine::Platform::Install(std::move(changed));
    }
    ~PlatformSwap() { engine::Platform::Install(_saved); }
    PlatformSwap(const PlatformSwap&) = delete;
    PlatformSwap& operator=(const PlatformSwap&) = delete;

private:
    engine::PlatformServices _saved;
};

}  // namespace testing_support

#include "engine/core/PlatformServices.h"

#include <utility>

namespace engine {

namespace {
PlatformServices& Record() {
    static PlatformServices record;
    return record;
}
}  // namespace

void Platform::Install(PlatformServices services) {
    Record() = std::move(services);
}

const PlatformServices& Platform::Installed() {
    return Record();
}

}  // namespace engine

// The engine's contrast measure under the names the tests use.
#pragma once

#include "engine/ui/Contrast.h"

namespace testing_support {

using engine::ContrastRatio;
using engine::MIN_TEXT_CONTRAST;
using engine::RelativeLuminance;

}  // namespace testing_support

// The difficulties of the math-cross puzzle. The member names are also the texts shown for a
// difficulty; Unknown asks the game to continue the saved game instead of generating a level.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvik::mathcross {

enum class LevelDifficult : int32_t {
    Unknown = 0,
    Senang = 1,
    Sederhana = 2,
    Susah = 3,
    Pakar = 4
};

// The member's name; a value outside the enumeration (read from a file) gives its number.
std::string ToString(LevelDifficult difficult);

// The member whose name is exactly `name`, or nothing.
std::optional<LevelDifficult> ParseLevelDifficult(std::string_view name);

}  // namespace morvik::mathcross

/*
 * Translates difficulties to text and back by scanning one shared table, so both directions agree
 * on every spelling.
 */
#include "mathcross/model/LevelDifficult.h"

#include <array>
#include <utility>

#include "engine/core/Format.h"

namespace morvik::mathcross {

namespace {
constexpr std::array<std::pair<LevelDifficult, std::string_view>, 5> Names{{
    {LevelDifficult::Unknown, "Unknown"},
    {LevelDifficult::Senang, "Senang"},
    {LevelDifficult::Sederhana, "Sederhana"},
    {LevelDifficult::Susah, "Susah"},
    {LevelDifficult::Pakar, "Pakar"},
}};
}  // namespace

std::string ToString(LevelDifficult difficult) {
    for (const auto& [value, name] : Names)
        if (value == difficult) return std::string(name);
    // A value missing from the table, such as 7, becomes "7", which ParseLevelDifficult does not
    // read back.
    return engine::ToText(static_cast<int32_t>(difficult));
}

std::optional<LevelDifficult> ParseLevelDifficult(std::string_view name) {
    // The match is case-sensitive, and "Unknown" yields the Unknown member, not an empty result.
    for (const auto& [value, text] : Names)
        if (text == name) return value;
    return std::nullopt;
}

}  // namespace morvik::mathcross

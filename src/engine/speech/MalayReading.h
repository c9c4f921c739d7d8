// Written maths turned into the Malay words a pupil hears, before a voice speaks them.
//
// A voice left to itself reads "8 + 2" digit by digit or in English; a Year 1 pupil needs
// "lapan tambah dua". ReadAloud() rewrites every number, sign and unit it recognises into words
// and passes every other character through unchanged, so a text it does not understand is still
// read, never dropped. What it recognises: whole numbers (with thousands grouped by a space or a
// comma), decimals, fractions, percentages, money ("RM 2.50"), clock times ("10:30"), ordinals
// ("ke-3"), the signs of the four operations, comparison and equality, a lone "?" (a blank to
// fill: "berapa") and the units of the syllabus (mm, cm, m, km, g, kg, ml, ℓ).
//
// Reading must not give the answer away: in a question about Roman numerals the numerals are
// spelled letter by letter, and in a question that asks for a number in words the number's digits
// are spelled one by one rather than read as the words the pupil is asked to choose.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::speech {

// 0 -> "kosong", 21 -> "dua puluh satu", 1000 -> "seribu", 36000 -> "tiga puluh enam ribu".
std::string NumberInWords(uint64_t number);

// The whole text as it is to be spoken; words and punctuation that are not maths stay as written.
std::string ReadAloud(std::string_view text);

}  // namespace engine::speech

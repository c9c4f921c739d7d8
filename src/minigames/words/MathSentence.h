// Maths sentences in the word game: a sentence level's entry such as "3 + 5 = 8" or "lapan bahagi
// dua sama dengan empat" is solved by any order of its tiles that is a true equation ("5 + 3 = 8",
// "8 = 3 + 5", "lapan bahagi empat sama dengan dua"), not only by the order the list stores. A
// sentence that is no equation (words, a row of numbers) keeps the stored order as its only
// answer.
//
// A tile row reads as an equation when it is two or more sides joined by "=" (or the two tiles
// "sama" "dengan"), each side numbers joined by the signs + − × ÷ (or the words tambah, tolak,
// darab, bahagi). A number is a numeral of at most six digits or the Malay words for a whole number
// below 10 000, standing in one tile or in several tiles in a row ("dua" "puluh" "tiga"). Signs
// take the school order: × and ÷ before + and −, each from left to right; values are exact
// fractions, so 7 ÷ 2 × 2 = 7 holds and a division by zero makes the sentence untrue.
#pragma once

#include <string>
#include <vector>

namespace Ruvenka {

// Whether the tiles, in this order, read as an equation whose sides are all equal.
bool IsTrueMathSentence(const std::vector<std::string>& tiles);

// Whether `shown` solves an entry stored as the tiles `stored`: the stored sentence is a true
// equation, `shown` holds the same tiles in another order, and it is a true equation as well.
bool IsTrueRearrangement(const std::vector<std::string>& stored, const std::vector<std::string>& shown);

}  // namespace Ruvenka

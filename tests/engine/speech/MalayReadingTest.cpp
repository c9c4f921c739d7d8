#include "engine/speech/MalayReading.h"

#include <gtest/gtest.h>

namespace engine::speech {
namespace {

struct NumberCase {
    uint64_t number;
    const char* words;
};

TEST(MalayReading, NumbersInWords) {
    const NumberCase cases[] = {
        {0, "kosong"},
        {7, "tujuh"},
        {10, "sepuluh"},
        {11, "sebelas"},
        {15, "lima belas"},
        {20, "dua puluh"},
        {21, "dua puluh satu"},
        {100, "seratus"},
        {101, "seratus satu"},
        {110, "seratus sepuluh"},
        {356, "tiga ratus lima puluh enam"},
        {1000, "seribu"},
        {1200, "seribu dua ratus"},
        {6778, "enam ribu tujuh ratus tujuh puluh lapan"},
        {36000, "tiga puluh enam ribu"},
        {100000, "seratus ribu"},
        {148973, "seratus empat puluh lapan ribu sembilan ratus tujuh puluh tiga"},
        {1000000, "sejuta"},
        {2500000, "dua juta lima ratus ribu"},
        {3000000000ULL, "tiga bilion"},
    };
    for (const NumberCase& c : cases) EXPECT_EQ(NumberInWords(c.number), c.words) << c.number;
}

struct ReadingCase {
    const char* written;
    const char* spoken;
};

TEST(MalayReading, WrittenMathsReadAsAPupilHearsIt) {
    const ReadingCase cases[] = {
        // the four operations, equality and a blank
        {"8 + 2", "lapan tambah dua"},
        {"Berapakah 8 + 2?", "Berapakah lapan tambah dua?"},
        {"9 \u2212 4 = ?", "sembilan tolak empat sama dengan berapa"},
        {"9 - 4", "sembilan tolak empat"},
        {"7-3", "tujuh tolak tiga"},
        {"3 \u00D7 4", "tiga darab empat"},
        {"3 x 4", "tiga darab empat"},
        {"12 \u00F7 3", "dua belas bahagi tiga"},
        {"8 + ? = 10", "lapan tambah berapa sama dengan sepuluh"},
        {"5 < 9", "lima kurang daripada sembilan"},
        {"40 > 14", "empat puluh lebih daripada empat belas"},
        {"2 + __ = 5", "dua tambah berapa sama dengan lima"},
        // fractions
        {"3/4", "tiga perempat"},
        {"1/2", "satu perdua"},
        {"Tukar 4/10 kepada perpuluhan.", "Tukar empat persepuluh kepada perpuluhan."},
        {"5/12", "lima per dua belas"},
        // money
        {"RM 2.50", "dua ringgit lima puluh sen"},
        {"RM3.90 \u2212 RM1.50 = ?",
         "tiga ringgit sembilan puluh sen tolak satu ringgit lima puluh sen sama dengan berapa"},
        {"RM0.50", "lima puluh sen"},
        {"RM2.00", "dua ringgit"},
        {"RM2.5", "dua ringgit lima puluh sen"},
        {"RM4 = ? sen", "empat ringgit sama dengan berapa sen"},
        {"700 sen = RM?", "tujuh ratus sen sama dengan berapa ringgit"},
        // clock times
        {"10:30", "pukul sepuluh tiga puluh minit"},
        {"7:00 pagi", "pukul tujuh pagi"},
        {"14:05", "pukul empat belas lima minit"},
        // grouped thousands, decimals, percentages
        {"36 000", "tiga puluh enam ribu"},
        {"36\u00A0000", "tiga puluh enam ribu"},
        {"1,234", "seribu dua ratus tiga puluh empat"},
        {"Apakah nilai tempat digit 7 dalam 148 973?",
         "Apakah nilai tempat digit tujuh dalam seratus empat puluh lapan ribu sembilan ratus tujuh "
         "puluh tiga?"},
        {"0.5", "kosong perpuluhan lima"},
        {"3.25 + 0.1", "tiga perpuluhan dua lima tambah kosong perpuluhan satu"},
        {"25%", "dua puluh lima peratus"},
        {"50 %", "lima puluh peratus"},
        // ordinals
        {"ke-1", "pertama"},
        {"Huruf ke-3 dari kiri", "Huruf ketiga dari kiri"},
        {"ke-21", "kedua puluh satu"},
        // units, and letters that only look like units
        {"5 cm", "lima sentimeter"},
        {"2kg + 500 g", "dua kilogram tambah lima ratus gram"},
        {"250 ml", "dua ratus lima puluh mililiter"},
        {"3 \u2113", "tiga liter"},
        {"12 km", "dua belas kilometer"},
        {"4 m", "empat meter"},
        {"15 minit", "lima belas minit"},
        {"2 guli", "dua guli"},
        // words and punctuation stay as written
        {"Ali ada 5 biji guli. Dia dapat 2 biji lagi.", "Ali ada lima biji guli. Dia dapat dua biji lagi."},
        {"kanak-kanak", "kanak-kanak"},
        {"Nombor manakah nombor genap?", "Nombor manakah nombor genap?"},
    };
    for (const ReadingCase& c : cases) EXPECT_EQ(ReadAloud(c.written), c.spoken) << c.written;
}

TEST(MalayReading, DoesNotGiveTheAnswerAway) {
    const ReadingCase cases[] = {
        // the numeral to name is spelled, not read as its value
        {"Apakah nilai angka Roman XIV?", "Apakah nilai angka Roman X I V?"},
        {"Apakah nilai angka Roman III?", "Apakah nilai angka Roman I I I?"},
        // the number to write in words is read digit by digit
        {"Tulis 345 dalam perkataan.", "Tulis tiga empat lima dalam perkataan."},
        // outside such questions capitals are words
        {"MIX 3 + 4", "MIX tiga tambah empat"},
    };
    for (const ReadingCase& c : cases) EXPECT_EQ(ReadAloud(c.written), c.spoken) << c.written;
}

TEST(MalayReading, DamagedBytesAreLeftOutAndDigitsBeyondAQuantityAreSpelled) {
    EXPECT_EQ(ReadAloud("8 \xFF+ 2"), "lapan tambah dua");
    EXPECT_EQ(ReadAloud("1234567890123456789012"),
              "satu dua tiga empat lima enam tujuh lapan sembilan kosong satu dua tiga empat lima enam "
              "tujuh lapan sembilan kosong satu dua");
}

}  // namespace
}  // namespace engine::speech

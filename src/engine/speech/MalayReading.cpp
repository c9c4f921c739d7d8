#include "engine/speech/MalayReading.h"

#include <array>
#include <cctype>
#include <optional>

#include "engine/core/Utf8.h"

namespace engine::speech {
namespace {

constexpr std::array<std::string_view, 10> DIGIT_WORDS = {
    "kosong", "satu", "dua", "tiga", "empat", "lima", "enam", "tujuh", "lapan", "sembilan"};

std::string Below1000(unsigned number) {
    std::string out;
    auto append = [&](std::string_view part) {
        if (!out.empty()) out += ' ';
        out += part;
    };
    const unsigned hundreds = number / 100, rest = number % 100;
    if (hundreds == 1) {
        append("seratus");
    } else if (hundreds > 1) {
        append(DIGIT_WORDS[hundreds]);
        append("ratus");
    }
    if (rest == 0) return out;
    if (rest < 10) {
        append(DIGIT_WORDS[rest]);
    } else if (rest == 10) {
        append("sepuluh");
    } else if (rest == 11) {
        append("sebelas");
    } else if (rest < 20) {
        append(DIGIT_WORDS[rest - 10]);
        append("belas");
    } else {
        append(DIGIT_WORDS[rest / 10]);
        append("puluh");
        if (rest % 10 != 0) append(DIGIT_WORDS[rest % 10]);
    }
    return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Characters that separate groups of three digits: a space, a no-break space, a narrow no-break
// space or a thin space (how typeset material groups thousands), or a comma.
size_t GroupSeparatorLength(std::string_view text) {
    for (std::string_view separator : {" ", ",", "\u00A0", "\u202F", "\u2009"}) {
        if (text.starts_with(separator)) return separator.size();
    }
    return 0;
}

size_t CountDigits(std::string_view text) {
    size_t n = 0;
    while (n < text.size() && IsDigit(text[n])) ++n;
    return n;
}

// Digits too many for 64 bits are read one by one by the caller: such a text is not a quantity.
std::optional<uint64_t> ParseDigits(std::string_view digits) {
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) value = value * 10 + static_cast<uint64_t>(c - '0');
    return value;
}

std::string SpellDigits(std::string_view digits) {
    std::string out;
    for (char c : digits) {
        if (!IsDigit(c)) continue;
        if (!out.empty()) out += ' ';
        out += DIGIT_WORDS[static_cast<size_t>(c - '0')];
    }
    return out;
}

std::string Folded(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

struct Unit {
    std::string_view symbol;
    std::string_view word;
};
// Longest symbols first, so "mm" is not read as "m" followed by "m".
constexpr std::array<Unit, 9> UNITS = {{{"km", "kilometer"},
                                        {"cm", "sentimeter"},
                                        {"mm", "milimeter"},
                                        {"kg", "kilogram"},
                                        {"ml", "mililiter"},
                                        {"\u2113", "liter"},
                                        {"m", "meter"},
                                        {"g", "gram"},
                                        {"l", "liter"}}};

struct Sign {
    std::string_view symbol;
    std::string_view word;
};
constexpr std::array<Sign, 8> SIGNS = {{{"+", "tambah"},
                                        {"\u2212", "tolak"},
                                        {"\u00D7", "darab"},
                                        {"\u00F7", "bahagi"},
                                        {"=", "sama dengan"},
                                        {"<", "kurang daripada"},
                                        {">", "lebih daripada"},
                                        {"\u25A1", "berapa"}}};

class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {
        const std::string folded = Folded(text);
        _spellRoman = folded.find("roman") != std::string::npos;
        _spellNumbers = folded.find("perkataan") != std::string::npos;
    }

    std::string Read() {
        while (_at < _text.size()) {
            if (ReadMoney() || ReadOrdinal() || ReadNumber() || ReadRoman() || ReadSign()) continue;
            CopyCharacter();
        }
        return Tidy(_out);
    }

private:
    std::string_view Rest() const { return _text.substr(_at); }
    char Previous() const { return _at > 0 ? _text[_at - 1] : ' '; }
    bool AtWordStart() const { return !IsAsciiLetter(Previous()) && !IsDigit(Previous()); }

    void Say(std::string_view words) {
        _out += ' ';
        _out += words;
        _out += ' ';
    }

    // The digits of a whole number, with groups of three after a separator; the separators are
    // left out of the result. Stops before a separator that is not followed by exactly three digits.
    std::string TakeWholeDigits() {
        std::string digits(Rest().substr(0, CountDigits(Rest())));
        _at += digits.size();
        for (;;) {
            const size_t separator = GroupSeparatorLength(Rest());
            if (separator == 0) break;
            const std::string_view after = Rest().substr(separator);
            if (CountDigits(after) != 3) break;
            digits.append(after.substr(0, 3));
            _at += separator + 3;
        }
        return digits;
    }

    std::string WholeInWords(std::string_view digits) const {
        if (_spellNumbers) return SpellDigits(digits);
        if (auto value = ParseDigits(digits)) return NumberInWords(*value);
        return SpellDigits(digits);
    }

    bool ReadMoney() {
        if (!Rest().starts_with("RM") || !AtWordStart()) return false;
        size_t j = 2;
        while (j < Rest().size() && Rest()[j] == ' ') ++j;
        const std::string_view after = Rest().substr(j);
        if (after.starts_with("?")) {
            _at += j + 1;
            Say("berapa ringgit");
            return true;
        }
        if (after.empty() || !IsDigit(after[0])) {
            if (j < Rest().size() && IsAsciiLetter(Rest()[j]) && j == 2) return false;  // a word
            _at += 2;
            Say("ringgit");
            return true;
        }
        _at += j;
        const std::string ringgitDigits = TakeWholeDigits();
        uint64_t sen = 0;
        if (Rest().size() >= 2 && Rest()[0] == '.' && IsDigit(Rest()[1])) {
            const size_t count = CountDigits(Rest().substr(1));
            const std::string_view fraction = Rest().substr(1, count);
            sen = static_cast<uint64_t>(fraction[0] - '0') * 10 +
                  (count > 1 ? static_cast<uint64_t>(fraction[1] - '0') : 0);
            _at += 1 + count;
        }
        const uint64_t ringgit = ParseDigits(ringgitDigits).value_or(0);
        if (ringgit > 0 || sen == 0) Say(WholeInWords(ringgitDigits) + " ringgit");
        if (sen > 0) Say(NumberInWords(sen) + " sen");
        return true;
    }

    bool ReadOrdinal() {
        if (!Rest().starts_with("ke-") || !AtWordStart()) return false;
        const size_t count = CountDigits(Rest().substr(3));
        if (count == 0) return false;
        const auto value = ParseDigits(Rest().substr(3, count));
        if (!value) return false;
        _at += 3 + count;
        Say(*value == 1 ? std::string("pertama") : "ke" + NumberInWords(*value));
        return true;
    }

    bool ReadNumber() {
        if (Rest().empty() || !IsDigit(Rest()[0]) || IsAsciiLetter(Previous())) return false;
        // A clock time: one or two digits, a colon, two digits.
        const size_t lead = CountDigits(Rest());
        if (lead <= 2 && Rest().size() >= lead + 3 && Rest()[lead] == ':' &&
            CountDigits(Rest().substr(lead + 1)) == 2) {
            const uint64_t hours = *ParseDigits(Rest().substr(0, lead));
            const uint64_t minutes = *ParseDigits(Rest().substr(lead + 1, 2));
            _at += lead + 3;
            std::string words = "pukul " + NumberInWords(hours);
            if (minutes > 0) words += " " + NumberInWords(minutes) + " minit";
            Say(words);
            return true;
        }
        // A fraction: digits, a slash, digits.
        if (Rest().size() > lead + 1 && Rest()[lead] == '/' &&
            CountDigits(Rest().substr(lead + 1)) > 0) {
            const std::string_view numerator = Rest().substr(0, lead);
            const size_t denominatorLength = CountDigits(Rest().substr(lead + 1));
            const std::string_view denominator = Rest().substr(lead + 1, denominatorLength);
            _at += lead + 1 + denominatorLength;
            const std::string below = WholeInWords(denominator);
            const bool oneWord = below.find(' ') == std::string::npos;
            Say(WholeInWords(numerator) + (oneWord ? " per" : " per ") + below);
            return true;
        }
        const std::string whole = TakeWholeDigits();
        std::string words = WholeInWords(whole);
        if (Rest().size() >= 2 && Rest()[0] == '.' && IsDigit(Rest()[1])) {
            const size_t count = CountDigits(Rest().substr(1));
            words += " perpuluhan " + SpellDigits(Rest().substr(1, count));
            _at += 1 + count;
        }
        if (Rest().starts_with("%")) {
            words += " peratus";
            _at += 1;
        } else if (Rest().starts_with(" %")) {
            words += " peratus";
            _at += 2;
        }
        Say(words);
        ReadUnit();
        return true;
    }

    // A unit right after a number, with or without a space before it.
    void ReadUnit() {
        const size_t space = Rest().starts_with(" ") ? 1 : 0;
        const std::string_view after = Rest().substr(space);
        for (const Unit& unit : UNITS) {
            if (!after.starts_with(unit.symbol)) continue;
            const std::string_view next = after.substr(unit.symbol.size());
            if (!next.empty() && (IsAsciiLetter(next[0]) || IsDigit(next[0]))) continue;
            _at += space + unit.symbol.size();
            Say(unit.word);
            return;
        }
    }

    bool ReadRoman() {
        if (!_spellRoman || !AtWordStart()) return false;
        size_t n = 0;
        while (n < Rest().size() && std::string_view("IVXLCDM").find(Rest()[n]) != std::string_view::npos)
            ++n;
        if (n == 0 || (n < Rest().size() && IsAsciiLetter(Rest()[n]))) return false;
        std::string spelled;
        for (size_t i = 0; i < n; ++i) {
            if (i > 0) spelled += ' ';
            spelled += Rest()[i];
        }
        _at += n;
        Say(spelled);
        return true;
    }

    // The previous and next characters that are not spaces, for signs whose meaning depends on
    // what stands around them.
    char PreviousSolid() const {
        for (size_t i = _at; i > 0; --i) {
            if (_text[i - 1] != ' ') return _text[i - 1];
        }
        return ' ';
    }
    char NextSolid(size_t from) const {
        for (size_t i = from; i < _text.size(); ++i) {
            if (_text[i] != ' ') return _text[i];
        }
        return ' ';
    }

    bool ReadSign() {
        for (const Sign& sign : SIGNS) {
            if (!Rest().starts_with(sign.symbol)) continue;
            _at += sign.symbol.size();
            Say(sign.word);
            return true;
        }
        const char c = Rest()[0];
        // A hyphen is a minus between two numbers or standing free; inside a word it is a hyphen.
        if (c == '-' && !IsAsciiLetter(Previous())) {
            const char next = _at + 1 < _text.size() ? _text[_at + 1] : ' ';
            const bool standsFree = Previous() == ' ' && next == ' ';
            const bool betweenNumbers = IsDigit(PreviousSolid()) && IsDigit(NextSolid(_at + 1));
            if (standsFree || betweenNumbers) {
                _at += 1;
                Say("tolak");
                return true;
            }
        }
        // "x" between two numbers is the times sign.
        if ((c == 'x' || c == 'X') && IsDigit(PreviousSolid()) && IsDigit(NextSolid(_at + 1)) &&
            !IsAsciiLetter(Previous()) && !(_at + 1 < _text.size() && IsAsciiLetter(_text[_at + 1]))) {
            _at += 1;
            Say("darab");
            return true;
        }
        // A question mark standing free, or right after a sign, is a blank for the pupil to fill.
        if (c == '?' && (Previous() == ' ' || _at == 0)) {
            _at += 1;
            Say("berapa");
            return true;
        }
        // A run of underscores is a blank too.
        if (c == '_' && Rest().starts_with("__")) {
            while (_at < _text.size() && _text[_at] == '_') ++_at;
            Say("berapa");
            return true;
        }
        return false;
    }

    void CopyCharacter() {
        const size_t length = Utf8SequenceLength(Rest());
        if (length == 0) {  // a damaged byte is not spoken
            ++_at;
            return;
        }
        _out.append(Rest().substr(0, length));
        _at += length;
    }

    // One space between words, none before punctuation that follows a word.
    static std::string Tidy(std::string_view raw) {
        std::string out;
        for (char c : raw) {
            const bool space = c == ' ' || c == '\n' || c == '\t';
            if (space) {
                if (!out.empty() && out.back() != ' ') out += ' ';
                continue;
            }
            if ((c == '?' || c == '.' || c == ',' || c == '!' || c == ';' || c == ':') &&
                !out.empty() && out.back() == ' ')
                out.pop_back();
            out += c;
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out;
    }

    std::string_view _text;
    size_t _at = 0;
    std::string _out;
    bool _spellRoman = false;
    bool _spellNumbers = false;
};

}  // namespace

std::string NumberInWords(uint64_t number) {
    if (number == 0) return "kosong";
    struct Scale {
        uint64_t value;
        std::string_view word;
        std::string_view single;
    };
    static constexpr std::array<Scale, 4> SCALES = {{{1'000'000'000'000ULL, "trilion", "satu trilion"},
                                                    {1'000'000'000ULL, "bilion", "satu bilion"},
                                                    {1'000'000ULL, "juta", "sejuta"},
                                                    {1'000ULL, "ribu", "seribu"}}};
    std::string out;
    auto append = [&](const std::string& part) {
        if (!out.empty()) out += ' ';
        out += part;
    };
    for (const Scale& scale : SCALES) {
        if (number < scale.value) continue;
        const uint64_t count = number / scale.value;
        number %= scale.value;
        append(count == 1 ? std::string(scale.single) : NumberInWords(count) + " " + std::string(scale.word));
    }
    if (number > 0) append(Below1000(static_cast<unsigned>(number)));
    return out;
}

std::string ReadAloud(std::string_view text) { return Reader(text).Read(); }

}  // namespace engine::speech

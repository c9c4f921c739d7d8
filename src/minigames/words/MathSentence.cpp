#include "minigames/words/MathSentence.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <optional>
#include <set>

namespace Ruvenka {

namespace {

constexpr const char* MINUS = "\u2212";
constexpr const char* TIMES = "\u00d7";
constexpr const char* DIVIDE = "\u00f7";
constexpr size_t MAX_DIGITS = 6;
constexpr int NAMED_NUMBERS = 10000;

const char* const UNIT_NAMES[] = {"kosong", "satu", "dua",   "tiga",  "empat",
                                  "lima",   "enam", "tujuh", "lapan", "sembilan"};

// The Malay name of 0 <= n < 10 000, words separated by single spaces.
std::string NumberName(int n) {
    auto joined = [](const std::string& head, int rest) { return rest ? head + " " + NumberName(rest) : head; };
    if (n < 10) return UNIT_NAMES[n];
    if (n == 10) return "sepuluh";
    if (n == 11) return "sebelas";
    if (n < 20) return std::string(UNIT_NAMES[n - 10]) + " belas";
    if (n < 100) return joined(std::string(UNIT_NAMES[n / 10]) + " puluh", n % 10);
    if (n < 1000) return joined(n / 100 == 1 ? "seratus" : std::string(UNIT_NAMES[n / 100]) + " ratus", n % 100);
    return joined(n / 1000 == 1 ? "seribu" : NumberName(n / 1000) + " ribu", n % 1000);
}

const std::map<std::string, int>& NamedNumbers() {
    static const std::map<std::string, int> names = [] {
        std::map<std::string, int> out;
        for (int n = 0; n < NAMED_NUMBERS; ++n) out.emplace(NumberName(n), n);
        return out;
    }();
    return names;
}

bool IsNumberWord(const std::string& word) {
    static const std::set<std::string> words = [] {
        std::set<std::string> out(std::begin(UNIT_NAMES), std::end(UNIT_NAMES));
        out.insert({"sepuluh", "sebelas", "seratus", "seribu", "belas", "puluh", "ratus", "ribu"});
        return out;
    }();
    return words.count(word) > 0;
}

std::optional<int64_t> Numeral(const std::string& tile) {
    if (tile.empty() || tile.size() > MAX_DIGITS) return std::nullopt;
    if (!std::all_of(tile.begin(), tile.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    return std::stoll(tile);
}

// An exact value p/q with q > 0; none once a step would overflow.
struct Fraction {
    int64_t p = 0;
    int64_t q = 1;
};

std::optional<Fraction> Reduced(int64_t p, int64_t q) {
    if (q == 0) return std::nullopt;
    if (q < 0) {
        if (p == INT64_MIN || q == INT64_MIN) return std::nullopt;
        p = -p;
        q = -q;
    }
    const int64_t g = std::gcd(p, q);
    return Fraction{p / g, q / g};
}

std::optional<Fraction> Combine(Fraction a, char op, Fraction b) {
    int64_t x = 0, y = 0, p = 0, q = 0;
    switch (op) {
        case '+':
        case '-':
            if (__builtin_mul_overflow(a.p, b.q, &x) || __builtin_mul_overflow(b.p, a.q, &y) ||
                __builtin_mul_overflow(a.q, b.q, &q))
                return std::nullopt;
            if (op == '+' ? __builtin_add_overflow(x, y, &p) : __builtin_sub_overflow(x, y, &p)) return std::nullopt;
            return Reduced(p, q);
        case '*':
            if (__builtin_mul_overflow(a.p, b.p, &p) || __builtin_mul_overflow(a.q, b.q, &q)) return std::nullopt;
            return Reduced(p, q);
        default:  // '/'
            if (__builtin_mul_overflow(a.p, b.q, &p) || __builtin_mul_overflow(a.q, b.p, &q)) return std::nullopt;
            return Reduced(p, q);
    }
}

// One reading of the tiles: numbers, signs ('+', '-', '*', '/') and equals ('=').
struct Token {
    char kind;  // 'n' for a number, else the sign or '='
    int64_t value = 0;
};

std::optional<char> SignOf(const std::string& tile) {
    if (tile == "+" || tile == "tambah") return '+';
    if (tile == MINUS || tile == "tolak") return '-';
    if (tile == TIMES || tile == "darab") return '*';
    if (tile == DIVIDE || tile == "bahagi") return '/';
    return std::nullopt;
}

std::optional<std::vector<Token>> Tokens(const std::vector<std::string>& tiles) {
    std::vector<Token> tokens;
    for (size_t i = 0; i < tiles.size();) {
        const std::string& tile = tiles[i];
        if (std::optional<char> sign = SignOf(tile)) {
            tokens.push_back({*sign});
            ++i;
        } else if (tile == "=") {
            tokens.push_back({'='});
            ++i;
        } else if (tile == "sama" && i + 1 < tiles.size() && tiles[i + 1] == "dengan") {
            tokens.push_back({'='});
            i += 2;
        } else if (std::optional<int64_t> numeral = Numeral(tile)) {
            tokens.push_back({'n', *numeral});
            ++i;
        } else if (IsNumberWord(tile)) {
            // The number words in a row name one number ("dua puluh tiga").
            std::string name = tile;
            for (++i; i < tiles.size() && IsNumberWord(tiles[i]); ++i) name += " " + tiles[i];
            auto named = NamedNumbers().find(name);
            if (named == NamedNumbers().end()) return std::nullopt;
            tokens.push_back({'n', named->second});
        } else {
            return std::nullopt;
        }
    }
    return tokens;
}

// The value of tokens [from, to): number (sign number)*, × and ÷ first; none when they do not
// read so or a step fails.
std::optional<Fraction> SideValue(const std::vector<Token>& tokens, size_t from, size_t to) {
    if (from >= to || (to - from) % 2 == 0) return std::nullopt;
    std::optional<Fraction> sum = Fraction{0, 1};
    char pending = '+';
    std::optional<Fraction> term;
    for (size_t i = from; i < to; i += 2) {
        if (tokens[i].kind != 'n') return std::nullopt;
        const Fraction number{tokens[i].value, 1};
        const char before = i == from ? '+' : tokens[i - 1].kind;
        if (before == '*' || before == '/') {
            term = Combine(*term, before, number);
        } else {
            if (term) sum = Combine(*sum, pending, *term);
            pending = before;
            term = number;
        }
        if (!term || !sum) return std::nullopt;
        if (i + 1 < to && tokens[i + 1].kind == 'n') return std::nullopt;
    }
    return Combine(*sum, pending, *term);
}

}  // namespace

bool IsTrueMathSentence(const std::vector<std::string>& tiles) {
    std::optional<std::vector<Token>> tokens = Tokens(tiles);
    if (!tokens) return false;
    std::optional<Fraction> first;
    size_t sides = 0, from = 0;
    for (size_t i = 0; i <= tokens->size(); ++i) {
        if (i < tokens->size() && (*tokens)[i].kind != '=') continue;
        std::optional<Fraction> value = SideValue(*tokens, from, i);
        if (!value) return false;
        if (first && (value->p != first->p || value->q != first->q)) return false;
        first = value;
        ++sides;
        from = i + 1;
    }
    return sides >= 2;
}

bool IsTrueRearrangement(const std::vector<std::string>& stored, const std::vector<std::string>& shown) {
    if (!std::is_permutation(stored.begin(), stored.end(), shown.begin(), shown.end())) return false;
    return IsTrueMathSentence(stored) && IsTrueMathSentence(shown);
}

}  // namespace Ruvenka

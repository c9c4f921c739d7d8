#include "engine/core/NumberText.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

namespace {

// A non-negative integer of any size, in base 2^32 limbs, lowest first, with no high zero limb:
// just what exact conversion between decimal and binary needs. The numbers stay small for the
// values a game writes (0.1 is a 55-digit product); only extreme exponents reach a few hundred
// limbs.
class BigUint {
public:
    BigUint() = default;
    explicit BigUint(uint64_t value) {
        for (; value != 0; value >>= 32) _limbs.push_back(static_cast<uint32_t>(value));
    }

    bool IsZero() const { return _limbs.empty(); }

    int BitLength() const {
        if (_limbs.empty()) return 0;
        int bits = 32 * static_cast<int>(_limbs.size() - 1);
        for (uint32_t top = _limbs.back(); top != 0; top >>= 1) ++bits;
        return bits;
    }

    // The value when it fits in 64 bits (the callers ensure it does).
    uint64_t Low64() const {
        uint64_t value = 0;
        if (!_limbs.empty()) value = _limbs[0];
        if (_limbs.size() > 1) value |= static_cast<uint64_t>(_limbs[1]) << 32;
        return value;
    }

    void MultiplyAdd(uint32_t factor, uint32_t addend) {
        uint64_t carry = addend;
        for (uint32_t& limb : _limbs) {
            const uint64_t product = static_cast<uint64_t>(limb) * factor + carry;
            limb = static_cast<uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) _limbs.push_back(static_cast<uint32_t>(carry));
    }

    void MultiplyPow5(int64_t power) {
        constexpr uint32_t FIVE_TO_13 = 1220703125;
        for (; power >= 13; power -= 13) MultiplyAdd(FIVE_TO_13, 0);
        uint32_t rest = 1;
        for (; power > 0; --power) rest *= 5;
        MultiplyAdd(rest, 0);
    }

    void ShiftLeft(int64_t bits) {
        if (_limbs.empty() || bits <= 0) return;
        const int shift = static_cast<int>(bits % 32);
        if (shift != 0) {
            uint32_t carry = 0;
            for (uint32_t& limb : _limbs) {
                const uint32_t out = limb >> (32 - shift);
                limb = (limb << shift) | carry;
                carry = out;
            }
            if (carry != 0) _limbs.push_back(carry);
        }
        _limbs.insert(_limbs.begin(), static_cast<size_t>(bits / 32), 0);
    }

    void MultiplyPow10(int64_t power) {
        MultiplyPow5(power);
        ShiftLeft(power);
    }

    void ShiftRightOne() {
        for (size_t i = 0; i < _limbs.size(); ++i) {
            const uint32_t next = i + 1 < _limbs.size() ? _limbs[i + 1] : 0;
            _limbs[i] = (_limbs[i] >> 1) | (next << 31);
        }
        Trim();
    }

    // this -= other, where other <= this.
    void Subtract(const BigUint& other) {
        int64_t borrow = 0;
        for (size_t i = 0; i < _limbs.size(); ++i) {
            int64_t difference = static_cast<int64_t>(_limbs[i]) - borrow -
                                 (i < other._limbs.size() ? other._limbs[i] : 0);
            borrow = difference < 0 ? 1 : 0;
            _limbs[i] = static_cast<uint32_t>(difference + (borrow << 32));
        }
        Trim();
    }

    friend int Compare(const BigUint& a, const BigUint& b) {
        if (a._limbs.size() != b._limbs.size()) return a._limbs.size() < b._limbs.size() ? -1 : 1;
        for (size_t i = a._limbs.size(); i-- > 0;)
            if (a._limbs[i] != b._limbs[i]) return a._limbs[i] < b._limbs[i] ? -1 : 1;
        return 0;
    }

    // The decimal digits, most significant first; "" for zero.
    std::string Decimal() const {
        std::string digits;
        std::vector<uint32_t> rest = _limbs;
        while (!rest.empty()) {
            uint64_t remainder = 0;
            for (size_t i = rest.size(); i-- > 0;) {
                const uint64_t current = (remainder << 32) | rest[i];
                rest[i] = static_cast<uint32_t>(current / 1000000000);
                remainder = current % 1000000000;
            }
            while (!rest.empty() && rest.back() == 0) rest.pop_back();
            for (int k = 0; k < 9 && (remainder != 0 || !rest.empty()); ++k) {
                digits += static_cast<char>('0' + remainder % 10);
                remainder /= 10;
            }
        }
        std::reverse(digits.begin(), digits.end());
        return digits;
    }

private:
    void Trim() {
        while (!_limbs.empty() && _limbs.back() == 0) _limbs.pop_back();
    }

    std::vector<uint32_t> _limbs;
};

BigUint FromDigits(std::string_view digits) {
    BigUint value;
    size_t at = 0;
    while (at < digits.size()) {
        const size_t take = std::min<size_t>(9, digits.size() - at);
        uint32_t chunk = 0, scale = 1;
        for (size_t k = 0; k < take; ++k) {
            chunk = chunk * 10 + static_cast<uint32_t>(digits[at + k] - '0');
            scale *= 10;
        }
        value.MultiplyAdd(scale, chunk);
        at += take;
    }
    return value;
}

// What the conversions need to know of a binary floating-point type.
template <typename F>
struct Binary {
    static constexpr int MANTISSA = std::numeric_limits<F>::digits;     // 24 or 53 bits
    static constexpr int MAX_EXPONENT = std::numeric_limits<F>::max_exponent - 1;  // of 2, 127
    static constexpr int MIN_UNIT = std::numeric_limits<F>::min_exponent - 1 - (MANTISSA - 1);
    // Decimal magnitudes outside which no rounding is needed to know the answer: every value of
    // 10^TOO_LARGE or more overflows, every value below 10^TOO_SMALL rounds to zero.
    static constexpr int64_t TOO_LARGE = std::numeric_limits<F>::max_exponent10 + 1;
    static constexpr int64_t TOO_SMALL = std::numeric_limits<F>::min_exponent10 - MANTISSA;
    // Whole numbers of this many digits, and powers of ten up to this one, are exact in F.
    static constexpr int64_t EXACT_DIGITS = std::numeric_limits<F>::digits10;
    static constexpr int64_t EXACT_POWER = MANTISSA == 24 ? 10 : 22;
};

// The short way of reading relies on float arithmetic rounding each operation to its type.
static_assert(FLT_EVAL_METHOD == 0, "float and double operations must round to their own type");

// Significant digits beyond these cannot change a rounding (a halfway point between two doubles
// has at most 767 of them); the rest is kept as one sticky digit.
constexpr size_t KEPT_DIGITS = 800;

// The value digits × 10^exponent (digits without leading zeros, not empty) rounded to F.
template <typename F>
ParsedNumber<F> DecimalToBinary(std::string_view digits, int64_t exponent) {
    using B = Binary<F>;
    const auto count = static_cast<int64_t>(digits.size());
    if (exponent + count - 1 >= B::TOO_LARGE) return {F{}, NumberError::OutOfRange};
    if (exponent + count < B::TOO_SMALL) return {F{0}, NumberError::None};

    // Few digits and a small power of ten are exact in F, and one multiplication or division
    // rounds them correctly: most texts a game reads ("0.1", "270.5") take this way.
    if (count <= B::EXACT_DIGITS && exponent >= -B::EXACT_POWER && exponent <= B::EXACT_POWER) {
        F whole = 0;
        for (char d : digits) whole = whole * 10 + static_cast<F>(d - '0');
        F power = 1;
        for (int64_t k = 0; k < (exponent < 0 ? -exponent : exponent); ++k) power *= 10;
        return {exponent < 0 ? whole / power : whole * power, NumberError::None};
    }

    BigUint numerator = FromDigits(digits);
    BigUint denominator(1);
    if (exponent >= 0) {
        numerator.MultiplyPow10(exponent);
    } else {
        denominator.MultiplyPow10(-exponent);
    }
    // The power of two just below the value: 2^top <= value < 2^(top + 1).
    int64_t top = numerator.BitLength() - denominator.BitLength();
    {
        BigUint a = numerator, b = denominator;
        if (top >= 0) {
            b.ShiftLeft(top);
        } else {
            a.ShiftLeft(-top);
        }
        if (Compare(a, b) < 0) --top;
    }
    if (top > B::MAX_EXPONENT) return {F{}, NumberError::OutOfRange};

    // The value in units of its last mantissa bit (fixed at the smallest unit for subnormals):
    // quotient and remainder by long division; 2^top <= value makes the quotient less than
    // 2^MANTISSA.
    const int64_t unit = std::max<int64_t>(top - (B::MANTISSA - 1), B::MIN_UNIT);
    if (unit < 0) {
        numerator.ShiftLeft(-unit);
    } else {
        denominator.ShiftLeft(unit);
    }
    uint64_t quotient = 0;
    denominator.ShiftLeft(B::MANTISSA - 1);
    for (int bit = B::MANTISSA - 1; bit >= 0; --bit) {
        if (Compare(numerator, denominator) >= 0) {
            numerator.Subtract(denominator);
            quotient |= uint64_t{1} << bit;
        }
        if (bit > 0) denominator.ShiftRightOne();
    }
    numerator.ShiftLeft(1);  // twice the remainder, against the divisor: the rounding
    const int half = Compare(numerator, denominator);
    if (half > 0 || (half == 0 && (quotient & 1) != 0)) ++quotient;
    if (quotient >> B::MANTISSA != 0 && unit + B::MANTISSA > B::MAX_EXPONENT)
        return {F{}, NumberError::OutOfRange};
    return {std::ldexp(static_cast<F>(quotient), static_cast<int>(unit)), NumberError::None};
}

template <typename F>
ParsedNumber<F> ParseFloating(std::string_view text) {
    const ParsedNumber<F> invalid{F{}, NumberError::Invalid};
    size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;

    // Significant digits, without leading zeros; the exponent counts what they leave out.
    std::string digits;
    int64_t exponent = 0;
    bool anyDigit = false, sticky = false;
    auto take = [&](char c, bool fraction) {
        anyDigit = true;
        if (digits.empty() && c == '0') {
            if (fraction) --exponent;
            return;
        }
        if (digits.size() < KEPT_DIGITS) {
            digits += c;
            if (fraction) --exponent;
        } else {
            sticky = sticky || c != '0';
            if (!fraction) ++exponent;
        }
    };
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) take(text[at], false);
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
            take(text[at], true);
    }
    if (!anyDigit) return invalid;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool negativeExponent = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        if (at == text.size()) return invalid;
        int64_t written = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
            written = std::min<int64_t>(written * 10 + (text[at] - '0'), int64_t{1} << 40);
        exponent += negativeExponent ? -written : written;
    }
    if (at != text.size()) return invalid;

    const F zero = negative ? -F{0} : F{0};
    if (digits.empty()) return {zero, NumberError::None};
    if (sticky) {
        digits += '1';
        --exponent;
    }
    while (digits.back() == '0') {
        digits.pop_back();
        ++exponent;
    }
    ParsedNumber<F> parsed = DecimalToBinary<F>(digits, exponent);
    if (negative) parsed.value = -parsed.value;
    return parsed;
}

// digits as a decimal number, one added in the last place ("129" gives "130", "99" gives "100").
std::string AddOneInLastPlace(std::string digits) {
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) return '1' + digits;
    ++digits[i - 1];
    return digits;
}

// Digits and the power of ten of the last one: digits × 10^exponent; no leading or trailing
// zero, so two of them compare by their magnitudes, then by their digits as texts.
struct Decimal {
    std::string digits;
    int64_t exponent = 0;

    void DropTrailingZeros() {
        while (!digits.empty() && digits.back() == '0') {
            digits.pop_back();
            ++exponent;
        }
    }
    int64_t Magnitude() const { return exponent + static_cast<int64_t>(digits.size()) - 1; }
    friend int Compare(const Decimal& a, const Decimal& b) {
        if (a.Magnitude() != b.Magnitude()) return a.Magnitude() < b.Magnitude() ? -1 : 1;
        const int order = a.digits.compare(b.digits);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
};

// The exact decimal value of scaled × 2^twos (scaled > 0).
Decimal ExactDecimal(uint64_t scaled, int64_t twos) {
    for (; scaled % 2 == 0; scaled /= 2) ++twos;
    BigUint whole(scaled);
    Decimal exact;
    if (twos >= 0) {
        whole.ShiftLeft(twos);
    } else {
        whole.MultiplyPow5(-twos);
        exact.exponent = twos;
    }
    exact.digits = whole.Decimal();
    exact.DropTrailingZeros();
    return exact;
}

// The exact decimal value of a positive finite value, and the shortest digits that read back as
// it: among the shortest, the nearest to the value; an exact tie goes to the even last digit.
template <typename F>
std::pair<Decimal, Decimal> ExactAndShortest(F value) {
    using B = Binary<F>;
    int binaryExponent = 0;
    const F fraction = std::frexp(value, &binaryExponent);
    auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, B::MANTISSA));
    int64_t unit = binaryExponent - B::MANTISSA;
    if (unit < B::MIN_UNIT) {  // a subnormal: its bits below the smallest unit are zero
        mantissa >>= B::MIN_UNIT - unit;
        unit = B::MIN_UNIT;
    }

    // The texts that read back as the value lie between the midpoints to its neighbours, which
    // are mantissa ± 1/2 in units of 2^unit (the lower one a quarter at a power of two, where the
    // gap below halves); a text on a midpoint reads back as the value when its mantissa is even.
    const bool narrowBelow = mantissa == uint64_t{1} << (B::MANTISSA - 1) && unit > B::MIN_UNIT;
    const Decimal below = ExactDecimal(4 * mantissa - (narrowBelow ? 1 : 2), unit - 2);
    const Decimal above = ExactDecimal(4 * mantissa + 2, unit - 2);
    const bool midpointsRead = mantissa % 2 == 0;
    auto readsBack = [&](const Decimal& candidate) {
        const int low = Compare(candidate, below), high = Compare(candidate, above);
        return (low > 0 && high < 0) || (midpointsRead && (low == 0 || high == 0));
    };

    const Decimal exact = ExactDecimal(mantissa, unit);
    const std::string& all = exact.digits;
    const auto length = static_cast<int64_t>(all.size());
    for (int64_t take = 1; take < length; ++take) {
        const int64_t power = exact.exponent + length - take;
        Decimal down{all.substr(0, static_cast<size_t>(take)), power};
        Decimal up{AddOneInLastPlace(down.digits), power};
        down.DropTrailingZeros();
        up.DropTrailingZeros();
        const bool downReads = readsBack(down);
        const bool upReads = readsBack(up);
        if (!downReads && !upReads) continue;
        bool preferUp = upReads;
        if (downReads && upReads) {
            // Which one is nearer: what was cut off, against half a unit of the last place (the
            // cut has no trailing zeros, so "5" alone is exactly half).
            const std::string_view cut = std::string_view(all).substr(static_cast<size_t>(take));
            const bool aboveHalf = cut[0] > '5' || (cut[0] == '5' && cut.size() > 1);
            preferUp = aboveHalf || (cut == "5" && (all[take - 1] - '0') % 2 != 0);
        }
        return {exact, preferUp ? std::move(up) : std::move(down)};
    }
    return {exact, exact};
}

// The layout std::to_chars gives: printf's %f or %e form of the shortest digits, whichever is
// shorter, %f on a tie; %e with at least two exponent digits. Like %f, the fixed form of a whole
// number shows its exact digits (2^60 reads "1152921504606846976", not "1152921504606847000").
std::string Layout(bool negative, const Decimal& exact, const Decimal& shortest) {
    const std::string& digits = shortest.digits;
    const auto count = static_cast<int64_t>(digits.size());
    const int64_t scientific = shortest.exponent + count - 1;  // d.ddd × 10^scientific

    std::string fixed;
    if (shortest.exponent >= 0) {
        fixed = exact.digits + std::string(static_cast<size_t>(exact.exponent), '0');
    } else if (scientific >= 0) {
        fixed = digits.substr(0, static_cast<size_t>(scientific + 1)) + '.' +
                digits.substr(static_cast<size_t>(scientific + 1));
    } else {
        fixed = "0." + std::string(static_cast<size_t>(-scientific - 1), '0') + digits;
    }

    std::string power = NumberText(scientific < 0 ? -scientific : scientific);
    if (power.size() < 2) power.insert(0, 1, '0');
    std::string exponential = digits.substr(0, 1);
    if (count > 1) exponential += '.' + digits.substr(1);
    exponential += (scientific < 0 ? "e-" : "e+") + power;

    const std::string sign = negative ? "-" : "";
    return sign + (fixed.size() <= exponential.size() ? fixed : exponential);
}

template <typename F>
std::string FloatingText(F value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    const bool negative = std::signbit(value);
    if (value == 0) return negative ? "-0" : "0";
    const auto [exact, shortest] = ExactAndShortest(std::fabs(value));
    return Layout(negative, exact, shortest);
}

}  // namespace

std::string NumberText(double value) { return FloatingText(value); }
std::string NumberText(float value) { return FloatingText(value); }

namespace detail {
ParsedNumber<double> ParseDouble(std::string_view text) { return ParseFloating<double>(text); }
ParsedNumber<float> ParseFloat(std::string_view text) { return ParseFloating<float>(text); }
}  // namespace detail

}  // namespace engine

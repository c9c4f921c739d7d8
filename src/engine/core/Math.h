// Plain value types shared by every layer: integer pairs for board squares and grid sizes,
// float vectors for positions and scales, and RGBA colours with channels in [0, 1].
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Format.h"

namespace engine {

// Small value types for grid, position and colour arithmetic, copied freely and compared member by
// member. The vector operators return new values, and the compound forms are built on them, so v
// += v works as written. Inputs are taken as given: integer results must fit in 32 bits, divisors
// must be nonzero, and neither colour channels nor the t of a Lerp is clamped to [0, 1]. Int2Hash
// lets Int2 serve as a key in unordered containers.
struct Int2 {
    int32_t x = 0;
    int32_t y = 0;
    constexpr Int2() = default;
    constexpr Int2(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    constexpr bool operator==(const Int2&) const = default;
    constexpr Int2 operator+(Int2 o) const { return {x + o.x, y + o.y}; }
    constexpr Int2 operator-(Int2 o) const { return {x - o.x, y - o.y}; }
    constexpr Int2 operator*(int32_t k) const { return {x * k, y * k}; }
    std::string ToString() const { return "(" + ToText(x) + ", " + ToText(y) + ")"; }
};

struct Int2Hash {
    // Packs x into the high and y into the low 32 bits, so different pairs give different 64-bit
    // keys. The casts to uint32_t come first because a negative y would otherwise be sign-extended
    // over x: with them {1, -1} packs to 0x00000001FFFFFFFF, without them every x with y = -1
    // would give the same key.
    size_t operator()(Int2 v) const {
        return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(v.x)) << 32) |
                                     static_cast<uint32_t>(v.y));
    }
};

struct Vec2 {
    float x = 0;
    float y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    // Exact comparison: positions that differ only by rounding are unequal.
    constexpr bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
    constexpr Vec2 operator/(float k) const { return {x / k, y / k}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    float Length() const { return std::sqrt(x * x + y * y); }
    // From (0, 0) to (10, 20), t = 0.5 gives (5, 10) and t = 1.5 runs past the end to (15, 30).
    // Rounding may leave t = 1 slightly off b.
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    std::string ToString() const { return "(" + ToText(x) + ", " + ToText(y) + ")"; }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and gets z = 0; the way back
    // needs XY().
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float k) const { return {x * k, y * k, z * k}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec2 XY() const { return {x, y}; }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    std::string ToString() const {
        return "(" + ToText(x) + ", " + ToText(y) + ", " + ToText(z) + ")";
    }
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // From 0xRRGGBB (opaque) as designers write colours.
    static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
        // 0xFF8000 gives r = 255 / 255 = 1, g = 128 / 255, about 0.502, and b = 0. Bits above the
        // lowest 24 are masked off, so opacity comes from the alpha argument alone.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
                alpha};
    }
    // Colour channels move along with alpha: halfway from White() to Clear() is (0.5, 0.5, 0.5,
    // 0.5), a grey. A pure fade needs the same r, g and b at both ends.
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    std::string ToString() const {
        return "RGBA(" + ToText(r) + ", " + ToText(g) + ", " + ToText(b) + ", " + ToText(a) + ")";
    }
};

}  // namespace engine

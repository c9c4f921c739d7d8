#include "engine/anim/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK = 1.70158f;  // about 10% overshoot for the back curves
constexpr float ELASTIC_PERIOD = 0.3f;

float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// Each family is written once as its "in" curve; "out" mirrors it and "in-out" joins both halves.
float In(Ease family, float t) {
    switch (family) {
        case Ease::InQuad:
            return Pow(t, 2);
        case Ease::InCubic:
            return Pow(t, 3);
        case Ease::InQuart:
            return Pow(t, 4);
        case Ease::InQuint:
            return Pow(t, 5);
        case Ease::InSine:
            return 1 - std::cos(t * PI * 0.5f);
        case Ease::InExpo:
            return t <= 0 ? 0 : std::exp2(10 * t - 10);
        case Ease::InCirc:
            return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
        case Ease::InBack:
            return t * t * ((BACK + 1) * t - BACK);
        case Ease::InElastic: {
            if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
            const float shift = ELASTIC_PERIOD / 4;
            return -std::exp2(10 * (t - 1)) * std::sin((t - 1 - shift) * 2 * PI / ELASTIC_PERIOD);
        }
        case Ease::InBounce: {
            // Bounce is known by its out curve (falling onto the end); the in curve mirrors it.
            float u = 1 - t;
            constexpr float n = 7.5625f, d = 2.75f;
            float out;
            if (u < 1 / d) {
                out = n * u * u;
            } else if (u < 2 / d) {
                u -= 1.5f / d;
                out = n * u * u + 0.75f;
            } else if (u < 2.5f / d) {
                u -= 2.25f / d;
                out = n * u * u + 0.9375f;
            } else {
                u -= 2.625f / d;
                out = n * u * u + 0.984375f;
            }
            return 1 - out;
        }
        default:
            return t;
    }
}

enum class Shape { In, Out, InOut };

}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (ease == Ease::Linear) return t;
    // Members come in groups of three (in, out, in-out) after Linear.
    const int index = static_cast<int>(ease) - 1;
    const Ease family = static_cast<Ease>(1 + index / 3 * 3);
    const Shape shape = static_cast<Shape>(index % 3);
    float value = 0;
    switch (shape) {
        case Shape::In:
            value = In(family, t);
            break;
        case Shape::Out:
            value = 1 - In(family, 1 - t);
            break;
        case Shape::InOut:
            value = t < 0.5f ? In(family, 2 * t) * 0.5f : 1 - In(family, 2 - 2 * t) * 0.5f;
            break;
    }
    // Exact ends whatever the rounding inside a curve.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return value;
}

}  // namespace engine

/*
 * Computes easing curves and translates between curves and their names. Evaluate answers the end
 * points itself and passes the values between to Inner, which picks the formula. The In, Out and
 * InOut forms are related by mirroring: Out is In turned around, and InOut joins a half-size In to
 * a half-size Out at 0.5. The name table serves both ParseEase and EaseName, so the two directions
 * agree.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/Math.h"

namespace tuvelo {
namespace {

constexpr float kBack = 1.70158f;
// InOutBack halves its curve's height; the larger factor makes up for it, keeping the dip and
// overshoot at about 0.1, as in InBack and OutBack.
constexpr float kBackInOut = kBack * 1.525f;
// With 10 * t in the sine, one swing lasts 0.3 of the tween; the InOut constant with 20 * t gives
// 0.225.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

float Power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

float InPower(float t, int n) {
    return Power(t, n);
}
// Mirrors InPower: for n = 2, t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
float OutPower(float t, int n) {
    return 1 - Power(1 - t, n);
}
// Both halves meet at 0.5: for n = 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOutPower(float t, int n) {
    return t < 0.5f ? Power(2 * t, n) / 2 : 1 - Power(-2 * t + 2, n) / 2;
}

// Four parabola pieces that meet at height 1, since n equals d * d. Each later piece shifts t to
// the middle of its interval, where the added constant is the low point of that bounce. For t =
// 0.5 the second piece applies: t becomes about -0.045, and the result is 0.015625 + 0.75 =
// 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// The power grows the swing towards the end, and the 10.75 offset puts the sine at -1 for t = 1,
// so the curve arrives at 1.
float InElastic(float t) {
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
}
float OutElastic(float t) {
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
}
float InOutElastic(float t) {
    // The 11.125 offset makes the sine -1 at t = 0.5, where both branches give 0.5.
    const float s = std::sin((20 * t - 11.125f) * kElasticInOut);
    return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2
                    : std::pow(2.0f, -20 * t + 10) * s / 2 + 1;
}

// Dips to about -0.1 near t = 0.42 before rising; callers must accept values outside 0 to 1.
float InBack(float t) {
    return (kBack + 1) * t * t * t - kBack * t * t;
}
float OutBack(float t) {
    const float u = t - 1;
    return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    if (t < 0.5f)
        return (2 * t) * (2 * t) * ((kBackInOut + 1) * 2 * t - kBackInOut) / 2;
    const float u = 2 * t - 2;
    return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
}

// The square root needs t within [-1, 1], which Evaluate's end checks ensure.
float InCirc(float t) {
    return 1 - std::sqrt(1 - t * t);
}
float OutCirc(float t) {
    return std::sqrt(1 - (t - 1) * (t - 1));
}
float InOutCirc(float t) {
    return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                    : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
}

// At t = 0 this formula would give 2^-10, about 0.001, so the exact start depends on Evaluate.
float InExpo(float t) {
    return std::pow(2.0f, 10 * t - 10);
}
float OutExpo(float t) {
    return 1 - std::pow(2.0f, -10 * t);
}
float InOutExpo(float t) {
    return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}

// Values strictly inside (0, 1); the end points are answered by Evaluate itself.
float Inner(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::Default:
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return OutExpo(t);
        case Ease::InOutExpo:
            return InOutExpo(t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return OutCirc(t);
        case Ease::InOutCirc:
            return InOutCirc(t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBack:
            return InBack(t);
        case Ease::OutBack:
            return OutBack(t);
        case Ease::InOutBack:
            return InOutBack(t);
        // Bounce is defined in its Out form; the In and InOut forms are mirrored from it.
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only for a value that is no enumerator, which then runs linear.
    return t;
}

// Each new curve needs a row here and a larger count; a count above the rows would leave entries
// with an empty name.
constexpr std::array<std::pair<Ease, std::string_view>, 32> kNames{{
    {Ease::Default, "Default"},       {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

// The negated comparison also sends NaN to 0.
float Evaluate(Ease ease, float t) {
    // Written out so every curve ends exactly, whatever its formula rounds to.
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    return Inner(ease, t);
}

// The match is exact, including case: "inquad" finds nothing.
std::optional<Ease> ParseEase(std::string_view name) {
    for (const auto& [ease, text] : kNames) {
        if (text == name)
            return ease;
    }
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [value, text] : kNames) {
        if (value == ease)
            return text;
    }
    return "Default";
}

}  // namespace tuvelo

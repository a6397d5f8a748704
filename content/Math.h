#pragma once
// The one pi of the pictures and sounds made by code.

#include <numbers>

namespace content {

inline constexpr float kPi = std::numbers::pi_v<float>;
inline constexpr float kTwoPi = 2.0f * kPi;

} // namespace content

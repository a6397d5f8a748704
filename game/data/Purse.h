#pragma once
// The player's purse: a whole number of coins from 0 to kMaxCoins, the most
// the coin labels show in full. Sums saturate there instead of overflowing.

#include <algorithm>

inline constexpr int kMaxCoins = 999'999;

// The purse after adding `amount` (negative to spend), kept within 0..kMaxCoins.
constexpr int AddCoins(int purse, long long amount)
{
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(purse) + amount, 0, kMaxCoins));
}

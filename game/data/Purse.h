#pragma once
// The player's purse: a whole number of coins from 0 to kMaxCoins, the most
// the coin labels show in full.

inline constexpr int kMaxCoins = 999'999;

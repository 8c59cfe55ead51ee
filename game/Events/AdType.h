/*
 * Tells interstitial ads from rewarded ones, with None for no kind set.
 */
#pragma once
#include <cstdint>

enum class AdType : int32_t { None = 0, InterstitialAd = 1, RewardedAd = 2 };

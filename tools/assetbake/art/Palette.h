#pragma once
// The game's fixed colours and counts.
#include <array>

#include "Draw.h"

namespace art {

inline constexpr int kSkinCount = 5;     // ball skins, tube skins and wallpapers each
inline constexpr int kColourCount = 10;  // ball colours 0..9
inline constexpr int kChipColour = 100;  // the chip ball
inline constexpr double kBallSize = 75;
inline constexpr double kTubeW = 100, kTubeH = 340;
inline constexpr std::array<int, kSkinCount> kCorkSize = {88, 95, 90, 65, 85};
inline constexpr double kGlowMargin = 15;

// Ball colours by colour number (red, orange, yellow, lime, dark green, sky blue, royal blue, purple,
// pink, brown).
inline constexpr std::array<uint32_t, kColourCount> kBallHex = {
    0xE53935, 0xFB8C00, 0xFDD835, 0x7CB342, 0x00897B, 0x29B6F6, 0x3949AB, 0x8E24AA, 0xF06292, 0x6D4C41};
inline constexpr uint32_t kChipHex = 0xFFC107;
// Ball colours darker than this (relative luminance) get a light rim: royal blue and brown.
inline constexpr double kDarkBallLuminance = 0.09;

inline Rgb BallColour(int colour) { return colour == kChipColour ? Hex(kChipHex) : Hex(kBallHex.at(colour)); }
// The light tint (highlight) and the dark shade (shadow, outline) of a ball colour.
inline Rgb BallTint(Rgb c) { return Lighten(c, 0.55); }
inline Rgb BallShade(Rgb c) { return Darken(c, 0.45); }

// Panel text and accents.
inline constexpr uint32_t kTextDark = 0x37474F;
inline constexpr uint32_t kGreen = 0x43C75A, kOrange = 0xFF9F1C, kGrey = 0xB0BEC5, kBlue = 0x2F9BF0,
                          kRed = 0xF0433A, kGold = 0xFFC727, kPurple = 0x8E5CF0;

}  // namespace art

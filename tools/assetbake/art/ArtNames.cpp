/*
 * Builds the lists of sprite and sound names the art generator is expected to deliver, with each
 * sprite's atlas and its size in canvas units. PatternSprites composes names from skin, colour and
 * index numbers and takes ball and tube sizes from the palette constants, while UiSprites and
 * AudioClipNames are mostly fixed tables. Each call builds a fresh list and no state is shared. A
 * name, atlas or size changed here has to change in the drawing code as well.
 */
#include "ArtNames.h"

#include "Palette.h"

namespace art {

// With five skins and ten colours this gives 100 entries: 50 balls, the chip ball, eight sprites
// for each skin (40), four props, two rewards and three guess balls.
std::vector<ExpectedSprite> PatternSprites() {
  std::vector<ExpectedSprite> v;
  const int ball = static_cast<int>(kBallSize);
  for (int s = 0; s < kSkinCount; ++s)
    for (int c = 0; c < kColourCount; ++c)
      v.push_back({"Ball_" + std::to_string(s) + "_" + std::to_string(c), "Ball", ball, ball});
  // The chip ball exists for skin 0 only, so it stays outside the skin loop.
  v.push_back({"Ball_0_100", "Ball", ball, ball});
  // The palette constants are cast to whole units here; a fractional size would be cut off, not
  // rounded.
  const int tw = static_cast<int>(kTubeW), th = static_cast<int>(kTubeH), gm = static_cast<int>(kGlowMargin);
  for (int k = 0; k < kSkinCount; ++k) {
    const std::string t = "Tube_" + std::to_string(k);
    v.push_back({t + "_Front", "Tube", tw, th});
    v.push_back({t + "_Back", "Tube", tw, th});
    // Corks are square and sized per skin. The checked at() throws if a skin is added without a
    // cork size.
    v.push_back({t + "_Cork", "Tube", kCorkSize.at(k), kCorkSize.at(k)});
    // The halo adds the margin on both sides: a 100 x 340 tube with a margin of 15 gives 130 x
    // 370. Its empty atlas makes it an asset of its own.
    v.push_back({t, "", tw + 2 * gm, th + 2 * gm});
    // These are canvas units, not pixels: a wallpaper stored as 540 x 960 at 0.5 pixels per unit
    // still counts as 1080 x 1920.
    v.push_back({"Wallpaper_" + std::to_string(k), "", 1080, 1920});
    v.push_back({"Wallpaper_" + std::to_string(k) + "_icon", "SkinIcons", 135, 240});
    v.push_back({"TubeSkin_" + std::to_string(k) + "_icon", "SkinIcons", 160, 160});
    v.push_back({"BallSkin_" + std::to_string(k) + "_icon", "SkinIcons", 160, 160});
  }
  for (const char* p : {"Replay", "Undo", "Hint", "AddEmptyTube"}) v.push_back({p, "PropIcons", 120, 120});
  for (const char* r : {"Coin", "Chip"}) v.push_back({r, "RewardIcons", 88, 88});
  // One index here against two in the skinned balls, so "Ball_0" does not clash with "Ball_0_0".
  for (int i = 0; i < 3; ++i) v.push_back({"Ball_" + std::to_string(i), "GuessBalls", 80, 80});
  return v;
}

// The table holds the parts with individual names and sizes; the icons and cups, which follow a
// pattern, are appended after it.
std::vector<ExpectedSprite> UiSprites() {
  std::vector<ExpectedSprite> v = {
      // Panels and cards (9-slice).
      {"Panel_Bg", "UI", 120, 120},
      {"Panel_Shadow", "UI", 180, 180},
      {"Panel_Inner", "UI", 96, 96},
      {"Panel_Ribbon", "UI", 300, 120},
      {"Notice_Bg", "UI", 120, 120},
      {"Toast_Bg", "UI", 100, 80},
      {"CurrencyBar_Bg", "UI", 100, 72},
      {"Exchange_Bg", "UI", 120, 120},
      {"Wallet_Header", "UI", 160, 160},
      {"Input_Bg", "UI", 100, 100},
      {"Tab_On", "UI", 120, 100},
      {"Tab_Off", "UI", 120, 100},
      {"Item_Frame", "UI", 120, 120},
      {"Item_Frame_Selected", "UI", 120, 120},
      {"Guide_Bubble", "UI", 160, 140},
      // Buttons.
      {"Btn_Green", "UI", 160, 120},
      {"Btn_Orange", "UI", 160, 120},
      {"Btn_Grey", "UI", 160, 120},
      {"Btn_Blue", "UI", 160, 120},
      {"Btn_Red", "UI", 160, 120},
      {"Btn_Round", "UI", 170, 170},
      {"Btn_RoundSmall", "UI", 110, 110},
      {"Btn_Close", "UI", 96, 96},
      // Widgets.
      {"Badge_Red", "UI", 56, 56},
      {"Pill_Green", "UI", 60, 40},
      {"Pill_Orange", "UI", 60, 40},
      {"Pill_Red", "UI", 60, 40},
      {"Pill_Dark", "UI", 60, 40},
      {"Progress_Bg", "UI", 60, 36},
      {"Progress_Fill", "UI", 60, 36},
      {"Progress_FillGold", "UI", 60, 36},
      {"CheckBox_Bg", "UI", 64, 64},
      {"CheckBox_Check", "UI", 64, 64},
      {"Toggle_On", "UI", 140, 76},
      {"Toggle_Off", "UI", 140, 76},
      {"Toggle_Knob", "UI", 68, 68},
      {"Dot_On", "UI", 28, 28},
      {"Dot_Off", "UI", 28, 28},
      {"Star_Empty", "UI", 100, 100},
      {"Star_Filled", "UI", 100, 100},
      {"White", "UI", 8, 8},
      // Pictures.
      {"Hand", "UI", 150, 170},
      {"Hourglass", "UI", 130, 190},
      {"Banner_Start", "UI", 960, 220},
      {"Banner_Bravo", "UI", 860, 300},
      {"Logo", "UI", 820, 360},
      {"Effect_Rays", "UI", 600, 600},
      {"Effect_Shine", "UI", 300, 300},
      // Particles.
      {"Particle_Dust", "Effects", 32, 32},
      {"Particle_Glow", "Effects", 96, 96},
      {"Particle_Silk", "Effects", 128, 32},
      {"Particle_Chip", "Effects", 40, 40},
      {"Particle_Confetti", "Effects", 24, 36},
      {"Particle_Star", "Effects", 48, 48},
      {"Particle_Sparkle", "Effects", 48, 48},
      {"Particle_Ring", "Effects", 96, 96},
  };
  // All 16 icons share one size. The prefix is made a std::string because two C strings cannot be
  // joined with +.
  for (const char* icon : {"Settings", "Skin", "Music", "Sound", "Vibrate", "Lock", "Check", "Help", "Record",
                           "Mail", "Cash", "Plus", "Warning", "Wifi", "Globe", "Video"})
    v.push_back({std::string("Icon_") + icon, "UI", 80, 80});
  // Each of the three cups comes as a back and a front layer of the same size, six sprites in all.
  for (int s = 0; s < 3; ++s) {
    v.push_back({"Cup_" + std::to_string(s) + "_Back", "UI", 220, 240});
    v.push_back({"Cup_" + std::to_string(s) + "_Front", "UI", 220, 240});
  }
  return v;
}

// 21 names, which must match the names GenerateSounds gives its results.
std::vector<std::string> AudioClipNames() {
  return {"BGM",        "UI_BtnClick",   "UI_ClosePop",  "UI_Toast",      "UI_Push",          "UI_Unlock",
          "UI_BallFall", "UI_SortDone",  "UI_GetChips",  "UI_CoinsCost",  "UI_AdBreak",       "Result_Complete",
          "Result_Win",  "Result_Fail",  "Result_Bravo", "Reward_Coin",   "Reward_Chip",      "Reward_Cash",
          "RewardFlyEnd", "GuessBall_Success", "GuessBall_Fail"};
}

}  // namespace art

#pragma once
// Panel, button and widget parts (atlas "UI"): rounded white panels with soft shadows, bright
// buttons, badges, bars, toggles, banners, the guess-ball cups, the hand and the hourglass.
//
// How the parts are meant to be used (sizes in canvas units; ArtNames.cpp lists every name):
// - Panel_Bg: white card, corner radius 40, 9-slice. Panel_Shadow goes behind it, 30 units larger
//   on every side (its shadow falls 8 units down). Panel_Ribbon: the coloured title ribbon, sliced
//   sideways only (keep its height at 120). Panel_Inner: a light inset row on a panel.
// - Btn_Green (primary), Btn_Orange (advertisement, with Icon_Video), Btn_Grey (secondary), Btn_Blue,
//   Btn_Red: 9-slice, about 120 high or more; white bold text on them. Btn_Round: the 170 round
//   prop button (the prop icon, 120, centred on it, Badge_Red on its top right). Btn_RoundSmall: the
//   blue top-bar button for Icon_Settings and Icon_Skin. Btn_Close: the round close cross.
// - Icon_*: white glyphs 80 x 80, to be tinted by the image colour (dark #37474F on white panels,
//   white on buttons).
// - Toggle_On / Toggle_Off with Toggle_Knob (68) sliding from x 4 to x 68 inside the 140 x 76 track;
//   CheckBox_Bg with CheckBox_Check on top; Dot_On / Dot_Off for page indicators.
// - Progress_Bg with Progress_Fill or Progress_FillGold on top (same rectangle, horizontal fill).
// - Pill_Green / Pill_Orange / Pill_Red / Pill_Dark: status badges (paid, in progress, failed).
// - Toast_Bg (dark pill), Notice_Bg (the chip notice), CurrencyBar_Bg (behind a counter),
//   Exchange_Bg (the exchange element), Wallet_Header (the wallet's balance card), Input_Bg,
//   Tab_On / Tab_Off, Item_Frame / Item_Frame_Selected (skin shop cells), Guide_Bubble: 9-slices.
// - Banner_Start: the level-start ribbon, the "Level N" text goes on its middle (y 96 of 220).
//   Banner_Bravo: the finished golden lettering. Logo: the title for the loading screen.
// - Hand: a pointing glove, fingertip at (52, 10) of 150 x 170. Hourglass: 130 x 190, turns about
//   its centre.
// - Cup_{s}_Back and Cup_{s}_Front (s = 0 paper cup, 1 tall blue cup, 2 golden goblet): 220 x 240,
//   both centred on the cup; the ball, between the two, is hidden by the front when its centre is
//   35 units below the image centre (70 for style 1). The rim is 50 units above the centre (76 for
//   style 1).
// - Effect_Rays (sunburst) and Effect_Shine (soft glow) behind rewards; white, to be tinted.
// - White: an 8 x 8 white square for backdrops and plain fills.
#include <functional>
#include <vector>

#include "Art.h"

namespace art {

// Independent pieces of UI art, each a job that appends its sprites; they run in parallel.
std::vector<std::function<void(std::vector<SpriteOut>&)>> UiJobs();

}  // namespace art

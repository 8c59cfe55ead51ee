/*
 * Draws the user-interface sprites as cairo vector art: panels, buttons, small widgets, white
 * icons, banners, glows and the cups of the guess-ball game. Control enters through UiJobs, which
 * hands out one function per group. Each sprite gets its own Canvas, is painted from back to front
 * and is appended to the caller's vector through ToSprite, with slice borders where it is meant to
 * stretch. The drawing functions share no mutable state beyond that vector, so the groups do not
 * depend on one another's order.
 */
#include "UiArt.h"

#include <cmath>
#include <numbers>
#include <string>

#include "BallArt.h"
#include "Draw.h"
#include "Palette.h"

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;
using Out = std::vector<SpriteOut>;

// Gives the same slice margin to all four sides. Twice the margin should fit in the canvas, and
// the margin should exceed the corner radius so that corners stay out of the stretched middle.
// Panel_Bg, for example, has radius 40 and margin 44 on 120 units, which leaves 32 to stretch.
SpriteBorder All(int b) { return {b, b, b, b}; }

// Fills the current path with a top-to-bottom gradient and keeps the path. A caller can therefore
// stroke the same outline next, but one that does not must call cairo_new_path, or the old outline
// joins the next shape. Beyond y0 and y1 the end colours simply continue, as cairo pads gradients
// by default.
void FillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  AddStop(g, 0, top, alpha);
  AddStop(g, 1, bottom, alpha);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern after cairo_set_source, so only the local
  // one is dropped here.
  cairo_pattern_destroy(g);
}

// Text centred on (cx, cy) as a path, in DejaVu Sans Bold.
void TextPath(cairo_t* cr, const char* text, double cx, double cy, double size) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  // Centres the visible ink rather than the advance box, so the bearings have to be taken off.
  // With cy 41, y_bearing -30 and height 30, the baseline is 41 + 30 - 15 = 56 and the ink covers
  // 26 to 56, whose middle is 41.
  cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
  cairo_text_path(cr, text);
}

// ---- Panels and cards ----

void Panels(Out& out) {
  {
    Canvas cv(120, 120);
    cairo_t* cr = cv.cr();
    RoundedRect(cr, 0, 0, 120, 120, 40);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // A faint cool edge at the bottom gives the white card some body.
    RoundedRect(cr, 1, 1, 118, 118, 39);
    // The outline is inset by half the line width, so the 2-unit stroke ends exactly on the canvas
    // edge instead of being cut. Radius 39 instead of 40 keeps it concentric with the fill. Most
    // bordered shapes below use the same inset.
    SetSource(cr, Hex(0xC9D6E2), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    out.push_back(cv.ToSprite("Panel_Bg", "UI", All(44)));
  }
  {
    // Lay it behind a panel, 30 units larger on every side: the soft drop shadow.
    Canvas cv(180, 180);
    // The callback only traces the outline; SoftShadow does the painting. The 30 units of margin
    // leave room for the blur, and the slice border of 80 covers margin plus radius (70) with 10
    // to spare.
    cv.SoftShadow([](cairo_t* c) { RoundedRect(c, 30, 30, 120, 120, 40); }, 14, 0, 8, 0.32);
    out.push_back(cv.ToSprite("Panel_Shadow", "UI", All(80)));
  }
  {
    Canvas cv(96, 96);
    cairo_t* cr = cv.cr();
    RoundedRect(cr, 0, 0, 96, 96, 24);
    SetSource(cr, Hex(0xEEF3F8));
    cairo_fill(cr);
    RoundedRect(cr, 1, 1, 94, 94, 23);
    SetSource(cr, Hex(0xD5E0EA));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    out.push_back(cv.ToSprite("Panel_Inner", "UI", All(32)));
  }
  {
    // Title ribbon with folded tails.
    Canvas cv(300, 120);
    cairo_t* cr = cv.cr();
    const Rgb c = Hex(0x3D8EF0), dark = Hex(0x1F5FB8);
    // The second pass mirrors the left tail about the middle of the canvas: x becomes 300 - x, so
    // the notch at 22 lands on 278. Save and restore keep the mirroring away from the body drawn
    // afterwards.
    for (int side = 0; side < 2; ++side) {
      cairo_save(cr);
      if (side) {
        cairo_translate(cr, 300, 0);
        cairo_scale(cr, -1, 1);
      }
      cairo_move_to(cr, 2, 34);
      cairo_line_to(cr, 62, 34);
      cairo_line_to(cr, 62, 108);
      cairo_line_to(cr, 2, 108);
      cairo_line_to(cr, 22, 71);
      cairo_close_path(cr);
      SetSource(cr, dark);
      cairo_fill(cr);
      // The small darker triangle is the fold. It starts at y 92, where the body ends, so it shows
      // just below the body and joins it to the tail.
      cairo_move_to(cr, 40, 92);
      cairo_line_to(cr, 62, 108);
      cairo_line_to(cr, 62, 92);
      cairo_close_path(cr);
      SetSource(cr, Darken(dark, 0.35));
      cairo_fill(cr);
      cairo_restore(cr);
    }
    // Drawn after the tails so that it covers their inner ends from x 40 on and they seem to pass
    // behind it.
    RoundedRect(cr, 40, 8, 220, 84, 12);
    FillVertical(cr, 8, 92, Lighten(c, 0.25), c);
    // Without this the gloss fill would also cover the whole body, whose path FillVertical has
    // kept.
    cairo_new_path(cr);
    RoundedRect(cr, 48, 14, 204, 22, 10);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    // The tails do not stretch downwards: the ribbon is sliced sideways only.
    out.push_back(cv.ToSprite("Panel_Ribbon", "UI", {90, 90, 60, 60}));
  }
  {
    Canvas cv(120, 120);
    cairo_t* cr = cv.cr();
    RoundedRect(cr, 1.5, 1.5, 117, 117, 36);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    SetSource(cr, Hex(0x9CCBF7));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    out.push_back(cv.ToSprite("Notice_Bg", "UI", All(42)));
  }
  // The radius is half the height of the inset shape, so both ends are half circles. Slice borders
  // of h / 2 hold those ends and use up the full height, so the sprite stretches sideways only:
  // Toast_Bg keeps 40 + 40 of its 100 units and stretches the middle 20. An odd h would be
  // truncated by the casts.
  auto pill = [&](const char* name, double w, double h, Rgb c, double alpha, double strokeAlpha) {
    Canvas cv(w, h);
    cairo_t* cr = cv.cr();
    RoundedRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
    SetSource(cr, c, alpha);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, strokeAlpha);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    out.push_back(cv.ToSprite(name, "UI", {static_cast<int>(h / 2), static_cast<int>(h / 2),
                                           static_cast<int>(h / 2), static_cast<int>(h / 2)}));
  };
  pill("Toast_Bg", 100, 80, Hex(0x263238), 0.88, 0.12);
  pill("CurrencyBar_Bg", 100, 72, Hex(0x0A1630), 0.42, 0.22);
  // The border passed in has to exceed r + 1.5 to keep the corners whole, as 40 does for r = 30
  // and 52 for r = 40.
  auto card = [&](const char* name, double size, double r, Rgb top, Rgb bottom, double strokeA, int border) {
    Canvas cv(size, size);
    cairo_t* cr = cv.cr();
    RoundedRect(cr, 1.5, 1.5, size - 3, size - 3, r);
    FillVertical(cr, 0, size, top, bottom);
    cairo_set_source_rgba(cr, 1, 1, 1, strokeA);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The gloss strip has a radius of half its height, so its ends are round. For r = 30 it is 21
    // high and ends at y 29, inside the border of 40, so it keeps its height when the card is
    // stretched.
    RoundedRect(cr, 10, 8, size - 20, r * 0.7, r * 0.35);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
    cairo_fill(cr);
    out.push_back(cv.ToSprite(name, "UI", All(border)));
  };
  card("Exchange_Bg", 120, 30, Hex(0x3DD37C), Hex(0x1E9A55), 0.6, 40);
  card("Wallet_Header", 160, 40, Hex(0x2FC7A0), Hex(0x178A7A), 0.35, 52);
  {
    Canvas cv(100, 100);
    cairo_t* cr = cv.cr();
    RoundedRect(cr, 1.5, 1.5, 97, 97, 24);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    SetSource(cr, Hex(0xB0BEC5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    out.push_back(cv.ToSprite("Input_Bg", "UI", All(32)));
  }
  // Both tab states share size, corner and border, so one can replace the other without moving the
  // layout. The border of 36 clears the corner, which ends at 31.5.
  auto tab = [&](const char* name, Rgb top, Rgb bottom, double strokeA) {
    Canvas cv(120, 100);
    cairo_t* cr = cv.cr();
    RoundedRect(cr, 1.5, 1.5, 117, 97, 30);
    FillVertical(cr, 0, 100, top, bottom);
    cairo_set_source_rgba(cr, 1, 1, 1, strokeA);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    out.push_back(cv.ToSprite(name, "UI", All(36)));
  };
  tab("Tab_On", Hex(0x5AB2FF), Hex(0x2E86E6), 0.7);
  tab("Tab_Off", Hex(0xE7EEF5), Hex(0xD3DEE9), 0.9);
  auto frame = [&](const char* name, Rgb fill, Rgb stroke, double width) {
    Canvas cv(120, 120);
    cairo_t* cr = cv.cr();
    // The inset follows the stroke width, so the outer edge lies on the canvas edge for both
    // frames. The selected frame, 7 wide instead of 3, grows inwards only and can replace the
    // plain one in place.
    RoundedRect(cr, width / 2, width / 2, 120 - width, 120 - width, 28);
    SetSource(cr, fill);
    cairo_fill_preserve(cr);
    SetSource(cr, stroke);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    out.push_back(cv.ToSprite(name, "UI", All(40)));
  };
  frame("Item_Frame", Hex(0xF6F9FC), Hex(0xD5E0EA), 3);
  frame("Item_Frame_Selected", Hex(0xEFFAF1), Hex(0x43C75A), 7);
  {
    Canvas cv(160, 140);
    cairo_t* cr = cv.cr();
    RoundedRect(cr, 2, 2, 156, 136, 36);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    SetSource(cr, Hex(kBlue));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    out.push_back(cv.ToSprite("Guide_Bubble", "UI", All(44)));
  }
  {
    // A plain white block. With borders of 3 there are 2 units left in the middle, and every pixel
    // is equal, so it can be stretched to any size without showing it.
    Canvas cv(8, 8);
    cairo_set_source_rgb(cv.cr(), 1, 1, 1);
    cairo_paint(cv.cr());
    out.push_back(cv.ToSprite("White", "UI", All(3)));
  }
}

// ---- Buttons ----

void Button(Out& out, const char* name, Rgb c) {
  Canvas cv(160, 120);
  cairo_t* cr = cv.cr();
  // A darker lip under the face makes the button look pressable.
  RoundedRect(cr, 3, 10, 154, 106, 36);
  // The lip spans y 10 to 116 and the face 3 to 107, so 9 units of the darker colour remain
  // visible below the face.
  SetSource(cr, Darken(c, 0.3));
  cairo_fill(cr);
  RoundedRect(cr, 3, 3, 154, 104, 36);
  // The preserved path is used again by the thin darker outline that follows.
  FillVertical(cr, 3, 107, Lighten(c, 0.22), c);
  SetSource(cr, Darken(c, 0.18), 0.6);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  RoundedRect(cr, 14, 9, 132, 40, 20);
  // FillVertical takes one alpha for both ends, while this gloss has to fade from 0.4 to 0.05, so
  // the gradient is built by hand.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 9, 0, 49);
  AddStop(g, 0, {1, 1, 1}, 0.4);
  AddStop(g, 1, {1, 1, 1}, 0.05);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The side borders of 44 hold the corners, which end at 39. The other two leave 18 rows to
  // stretch, and the gloss, which ends at y 49, lies above them and keeps its shape.
  out.push_back(cv.ToSprite(name, "UI", {44, 44, 52, 50}));
}

void Buttons(Out& out) {
  Button(out, "Btn_Green", Hex(kGreen));
  Button(out, "Btn_Orange", Hex(kOrange));
  Button(out, "Btn_Grey", Hex(0x9EAFBA));
  Button(out, "Btn_Blue", Hex(kBlue));
  Button(out, "Btn_Red", Hex(kRed));
  {
    // The round prop button: a white disc with a blue ring, lifted by a soft shadow.
    Canvas cv(170, 170);
    cairo_t* cr = cv.cr();
    // The centre sits 3 units above the middle of the canvas. With its ring the disc reaches y
    // 161.5 of 170, which leaves more room below than above for the shadow.
    Circle(cr, 85, 82, 76);
    FillVertical(cr, 6, 158, Hex(0xFFFFFF), Hex(0xDCEBFA));
    SetSource(cr, Hex(0x4FA3F7));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // A thin white line just inside the blue ring: it ends at radius 69.25, while the ring begins
    // at 72.5.
    Circle(cr, 85, 82, 68);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cv.SoftShadow([](cairo_t* c) { Circle(c, 85, 82, 78); }, 5, 0, 4, 0.35);
    out.push_back(cv.ToSprite("Btn_Round", "UI"));
  }
  {
    Canvas cv(110, 110);
    cairo_t* cr = cv.cr();
    Circle(cr, 55, 53, 49);
    FillVertical(cr, 4, 102, Hex(0x6FBDFF), Hex(0x2A7FE0));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // An ellipse is made by scaling a unit circle. Points are transformed as they are added, so
    // the restore afterwards leaves the path alone and only brings back the normal coordinates.
    // This one covers x 21 to 89 and y 14 to 46.
    cairo_save(cr);
    cairo_translate(cr, 55, 30);
    cairo_scale(cr, 34, 16);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
    cv.SoftShadow([](cairo_t* c) { Circle(c, 55, 53, 51); }, 4, 0, 3, 0.3);
    out.push_back(cv.ToSprite("Btn_RoundSmall", "UI"));
  }
  {
    Canvas cv(96, 96);
    cairo_t* cr = cv.cr();
    Circle(cr, 48, 46, 40);
    FillVertical(cr, 6, 86, Hex(0xFF7B6E), Hex(0xE53935));
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both strokes of the cross go into one path centred on (48, 46), the centre of the disc, and
    // are painted together.
    cairo_move_to(cr, 34, 32);
    cairo_line_to(cr, 62, 60);
    cairo_move_to(cr, 62, 32);
    cairo_line_to(cr, 34, 60);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    cv.SoftShadow([](cairo_t* c) { Circle(c, 48, 46, 43); }, 4, 0, 3, 0.3);
    out.push_back(cv.ToSprite("Btn_Close", "UI"));
  }
}

// ---- Small widgets ----

void Widgets(Out& out) {
  {
    Canvas cv(56, 56);
    cairo_t* cr = cv.cr();
    Circle(cr, 28, 28, 25);
    FillVertical(cr, 3, 53, Hex(0xFF6B5E), Hex(0xE02D25));
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    out.push_back(cv.ToSprite("Badge_Red", "UI"));
  }
  // The 20-unit borders take up the full height of 40 and leave 20 units across, so these pills
  // grow in width only.
  auto pill = [&](const char* name, Rgb c) {
    Canvas cv(60, 40);
    cairo_t* cr = cv.cr();
    RoundedRect(cr, 1, 1, 58, 38, 19);
    FillVertical(cr, 1, 39, Lighten(c, 0.15), c);
    // Nothing strokes this outline, so the path kept by FillVertical is dropped.
    cairo_new_path(cr);
    out.push_back(cv.ToSprite(name, "UI", {20, 20, 20, 20}));
  };
  pill("Pill_Green", Hex(kGreen));
  pill("Pill_Orange", Hex(kOrange));
  pill("Pill_Red", Hex(kRed));
  pill("Pill_Dark", Hex(0x455A64));
  {
    Canvas cv(60, 36);
    cairo_t* cr = cv.cr();
    RoundedRect(cr, 1, 1, 58, 34, 17);
    SetSource(cr, Hex(0x1B2A3A), 0.28);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    out.push_back(cv.ToSprite("Progress_Bg", "UI", All(18)));
  }
  // Same canvas and borders as Progress_Bg, but inset by 3 units, so a bar laid over the track at
  // equal size leaves an even rim of track around it.
  auto fill = [&](const char* name, Rgb c) {
    Canvas cv(60, 36);
    cairo_t* cr = cv.cr();
    RoundedRect(cr, 3, 3, 54, 30, 15);
    FillVertical(cr, 3, 33, Lighten(c, 0.3), Darken(c, 0.08));
    // Clears the bar's outline so that the white gloss colours only its own strip.
    cairo_new_path(cr);
    RoundedRect(cr, 9, 7, 42, 8, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    out.push_back(cv.ToSprite(name, "UI", All(18)));
  };
  fill("Progress_Fill", Hex(0x4CD964));
  fill("Progress_FillGold", Hex(0xFFB300));
  {
    Canvas cv(64, 64);
    cairo_t* cr = cv.cr();
    RoundedRect(cr, 4, 4, 56, 56, 14);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    SetSource(cr, Hex(0x90A4AE));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    out.push_back(cv.ToSprite("CheckBox_Bg", "UI"));
  }
  {
    // The tick has the same 64 x 64 canvas as CheckBox_Bg, so the two can be laid on one another
    // without an offset.
    Canvas cv(64, 64);
    cairo_t* cr = cv.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 15, 33);
    cairo_line_to(cr, 28, 46);
    cairo_line_to(cr, 51, 18);
    SetSource(cr, Hex(0x1E7A30));
    cairo_set_line_width(cr, 13);
    // The path is kept for a second, narrower stroke. Width 13 under width 8 leaves a dark rim of
    // 2.5 units on each side.
    cairo_stroke_preserve(cr);
    SetSource(cr, Hex(kGreen));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    out.push_back(cv.ToSprite("CheckBox_Check", "UI"));
  }
  // The gradient runs from dark to light, the reverse of the buttons, which makes the track look
  // sunken instead of raised.
  auto toggle = [&](const char* name, Rgb c) {
    Canvas cv(140, 76);
    cairo_t* cr = cv.cr();
    RoundedRect(cr, 2, 2, 136, 72, 36);
    FillVertical(cr, 2, 74, Darken(c, 0.12), Lighten(c, 0.1));
    SetSource(cr, Darken(c, 0.2), 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    out.push_back(cv.ToSprite(name, "UI"));
  };
  toggle("Toggle_On", Hex(kGreen));
  toggle("Toggle_Off", Hex(0xB8C6CF));
  {
    Canvas cv(68, 68);
    cairo_t* cr = cv.cr();
    Circle(cr, 34, 33, 29);
    FillVertical(cr, 4, 62, Hex(0xFFFFFF), Hex(0xECF1F5));
    // The disc has no outline of its own, so its path is discarded before the shadow is added.
    cairo_new_path(cr);
    cv.SoftShadow([](cairo_t* c) { Circle(c, 34, 33, 29); }, 3, 0, 2, 0.35);
    out.push_back(cv.ToSprite("Toggle_Knob", "UI"));
  }
  auto dot = [&](const char* name, Rgb c) {
    Canvas cv(28, 28);
    Circle(cv.cr(), 14, 14, 12);
    SetSource(cv.cr(), c);
    cairo_fill(cv.cr());
    out.push_back(cv.ToSprite(name, "UI"));
  };
  dot("Dot_On", Hex(kBlue));
  dot("Dot_Off", Hex(0xCFD8DC));
  {
    Canvas cv(100, 100);
    cairo_t* cr = cv.cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    StarPath(cr, 50, 53, 44, 21, 5);
    SetSource(cr, Hex(0xDCE3E8));
    cairo_fill_preserve(cr);
    SetSource(cr, Hex(0xA9B7C0));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    out.push_back(cv.ToSprite("Star_Empty", "UI"));
  }
  {
    Canvas cv(100, 100);
    cairo_t* cr = cv.cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The same star as in Star_Empty, so the filled one covers the empty one exactly when both are
    // placed at the same spot.
    StarPath(cr, 50, 53, 44, 21, 5);
    FillVertical(cr, 9, 95, Hex(0xFFE766), Hex(0xFFA400));
    SetSource(cr, Hex(0xE07B00));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // A small pale star, shifted up and to the left, serves as the highlight. The stroke before it
    // has already consumed the large outline.
    StarPath(cr, 44, 44, 14, 6, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    out.push_back(cv.ToSprite("Star_Filled", "UI"));
  }
}

// ---- White glyph icons (tinted by the UI) ----

void Gear(cairo_t* cr) {
  const int teeth = 8;
  cairo_new_sub_path(cr);
  for (int i = 0; i < teeth * 4; ++i) {
    // Four corners per tooth make 32 steps of 11.25 degrees, and the first two of each four lie on
    // the outer radius. The half step taken off centres a tooth on angle 0: its corners are at
    // -5.625 and +5.625 degrees.
    const double a = i * 2 * kPi / (teeth * 4) - kPi / (teeth * 4);
    const double r = (i % 4 < 2) ? 34 : 26;
    if (i == 0) cairo_move_to(cr, 40 + r * std::cos(a), 40 + r * std::sin(a));
    else cairo_line_to(cr, 40 + r * std::cos(a), 40 + r * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  // The hole runs against the direction of the outline. Under cairo's default winding rule the two
  // cancel inside it, so the fill leaves it open.
  cairo_arc_negative(cr, 40, 40, 11, 2 * kPi, 0);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void Palette(cairo_t* cr) {
  cairo_move_to(cr, 40, 8);
  cairo_curve_to(cr, 62, 8, 74, 24, 72, 40);
  cairo_curve_to(cr, 70, 52, 56, 50, 52, 56);
  cairo_curve_to(cr, 48, 64, 58, 72, 44, 72);
  cairo_curve_to(cr, 20, 72, 8, 56, 8, 40);
  cairo_curve_to(cr, 8, 22, 22, 8, 40, 8);
  cairo_close_path(cr);
  const double holes[][2] = {{26, 30}, {40, 20}, {56, 26}, {24, 48}};
  for (auto& h : holes) {
    cairo_new_sub_path(cr);
    // The outline runs clockwise on screen and the holes the other way, so they stay open, as the
    // hub of Gear does.
    cairo_arc_negative(cr, h[0], h[1], 6, 2 * kPi, 0);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
}

void Note(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 26, 60);
  // The rotation has to come before the scale. In the other order it would only turn a round
  // circle, which changes nothing, and the note heads would lie flat.
  cairo_rotate(cr, -0.35);
  cairo_scale(cr, 12, 9);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 58, 54);
  cairo_rotate(cr, -0.35);
  cairo_scale(cr, 12, 9);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  cairo_fill(cr);
  // The stems' right edges, 38 and 70, match the heads' centres plus their half width, 26 + 12 and
  // 58 + 12.
  cairo_rectangle(cr, 32, 16, 6, 44);
  cairo_rectangle(cr, 64, 10, 6, 44);
  cairo_fill(cr);
  cairo_move_to(cr, 32, 16);
  cairo_line_to(cr, 70, 8);
  cairo_line_to(cr, 70, 20);
  cairo_line_to(cr, 32, 28);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void Speaker(cairo_t* cr) {
  cairo_move_to(cr, 10, 30);
  cairo_line_to(cr, 24, 30);
  cairo_line_to(cr, 42, 14);
  cairo_line_to(cr, 42, 66);
  cairo_line_to(cr, 24, 50);
  cairo_line_to(cr, 10, 50);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 5.5);
  for (int i = 0; i < 2; ++i) {
    cairo_new_sub_path(cr);
    // Two sound waves of radius 14 and 26 around the mouth of the horn, each about 46 degrees up
    // and down. With its pen the larger one reaches about x 71, still inside the 80-unit canvas.
    cairo_arc(cr, 42, 40, 14 + i * 12, -0.8, 0.8);
    cairo_stroke(cr);
  }
}

void Phone(cairo_t* cr) {
  RoundedRect(cr, 26, 10, 28, 60, 7);
  cairo_new_sub_path(cr);
  RoundedRect(cr, 31, 18, 18, 40, 2);
  // Body and screen come from the same helper and run the same way, so the winding rule would fill
  // the screen too. Even-odd counts two crossings there and leaves it open. The rule stays in the
  // context, hence the reset after the fill.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 5);
  // Draws the shaking lines on both sides: x 18 and 8 for s = -1, x 62 and 72 for s = 1. The outer
  // pair is shorter.
  for (int s = -1; s <= 1; s += 2) {
    cairo_move_to(cr, 40 + s * 22, 26);
    cairo_line_to(cr, 40 + s * 22, 54);
    cairo_move_to(cr, 40 + s * 32, 32);
    cairo_line_to(cr, 40 + s * 32, 48);
  }
  cairo_stroke(cr);
}

void Lock(cairo_t* cr) {
  cairo_new_sub_path(cr);
  // With y pointing down, the angles from pi to 2 pi trace the upper half of the circle, ending at
  // x 25 and 55 on y 32.
  cairo_arc(cr, 40, 32, 15, kPi, 2 * kPi);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
  RoundedRect(cr, 16, 34, 48, 38, 8);
  cairo_new_sub_path(cr);
  // The keyhole stays open by running backwards, so it relies on RoundedRect tracing its outline
  // forwards.
  cairo_arc_negative(cr, 40, 50, 6, 2 * kPi, 0);
  cairo_close_path(cr);
  cairo_fill(cr);
  // Short legs carry the shackle from y 32 down into the body, whose top is at 34. They use the
  // line width of 7 set for the arc.
  cairo_move_to(cr, 25, 32);
  cairo_line_to(cr, 25, 36);
  cairo_move_to(cr, 55, 32);
  cairo_line_to(cr, 55, 36);
  cairo_stroke(cr);
}

void Check(cairo_t* cr) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, 16, 42);
  cairo_line_to(cr, 33, 58);
  cairo_line_to(cr, 64, 22);
  cairo_set_line_width(cr, 11);
  cairo_stroke(cr);
}

// A shape with a letter cut out of it.
void CutText(cairo_t* cr, const char* text, double cx, double cy, double size) {
  // The clear operator erases to transparency whatever the source colour is, so the background
  // shows through the letter once the icon is tinted. Call it after the shape is filled and with
  // an empty path, since leftover outlines would be erased as well. The restore brings back normal
  // painting.
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  TextPath(cr, text, cx, cy, size);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Help(cairo_t* cr) {
  Circle(cr, 40, 40, 32);
  cairo_fill(cr);
  CutText(cr, "?", 40, 41, 44);
}

void Record(cairo_t* cr) {
  RoundedRect(cr, 14, 8, 52, 64, 8);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  // Four text lines, 12 units apart from y 19 to 55, are erased from the sheet. The last one is
  // shorter, like the end of a paragraph.
  for (int i = 0; i < 4; ++i) RoundedRect(cr, 23, 19 + i * 12, i == 3 ? 22 : 34, 5, 2.5);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Mail(cairo_t* cr) {
  RoundedRect(cr, 8, 18, 64, 46, 7);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  // The flap is an erased line rather than a second colour, because the icons have to stay one
  // plain white shape for tinting.
  cairo_move_to(cr, 12, 24);
  cairo_line_to(cr, 40, 46);
  cairo_line_to(cr, 68, 24);
  cairo_set_line_width(cr, 5);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Cash(cairo_t* cr) {
  RoundedRect(cr, 4, 18, 72, 44, 7);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  RoundedRect(cr, 9, 23, 62, 34, 5);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_restore(cr);
  CutText(cr, "$", 40, 40, 30);
}

void Plus(cairo_t* cr) {
  // Both bars are in one path and run the same way, so the winding rule fills their crossing. An
  // even-odd fill would leave a square hole there.
  RoundedRect(cr, 33, 10, 14, 60, 7);
  RoundedRect(cr, 10, 33, 60, 14, 7);
  cairo_fill(cr);
}

void Warning(cairo_t* cr) {
  cairo_move_to(cr, 40, 8);
  cairo_line_to(cr, 74, 68);
  cairo_line_to(cr, 6, 68);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 8);
  // The round-joined stroke widens the triangle by 4 units and rounds its corners; the fill then
  // closes the middle. The tip therefore reaches y 4 and the base y 72.
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  CutText(cr, "!", 40, 48, 36);
}

void Wifi(cairo_t* cr) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 7);
  for (int i = 0; i < 3; ++i) {
    cairo_new_sub_path(cr);
    // The angles, about -140 to -40 degrees, lie evenly around straight up. The radii are 16, 31
    // and 46, so the outermost arc peaks near y 14.5 with its pen.
    cairo_arc(cr, 40, 64, 16 + i * 15, -kPi * 0.78, -kPi * 0.22);
    cairo_stroke(cr);
  }
  Circle(cr, 40, 62, 6);
  cairo_fill(cr);
}

void Globe(cairo_t* cr) {
  cairo_set_line_width(cr, 5);
  Circle(cr, 40, 40, 30);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, 40, 40);
  cairo_scale(cr, 12, 30);
  Circle(cr, 0, 0, 1);
  // The restore must come before the stroke, because cairo shapes the pen by the transform in
  // force when stroking. Under the scale of 12 by 30 the 5-unit line would become 60 by 150.
  cairo_restore(cr);
  cairo_stroke(cr);
  cairo_move_to(cr, 10, 40);
  cairo_line_to(cr, 70, 40);
  // These chords lie 16 units from the centre, where the circle of radius 30 is about 25 wide to
  // each side, so lines of 24 to each side end under the ring.
  cairo_move_to(cr, 16, 24);
  cairo_line_to(cr, 64, 24);
  cairo_move_to(cr, 16, 56);
  cairo_line_to(cr, 64, 56);
  cairo_stroke(cr);
}

void Video(cairo_t* cr) {
  RoundedRect(cr, 6, 20, 48, 40, 8);
  cairo_fill(cr);
  cairo_move_to(cr, 56, 34);
  cairo_line_to(cr, 74, 22);
  cairo_line_to(cr, 74, 58);
  cairo_line_to(cr, 56, 46);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_move_to(cr, 24, 30);
  cairo_line_to(cr, 38, 40);
  cairo_line_to(cr, 24, 50);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Icons(Out& out) {
  // Each entry pairs the suffix of a sprite name with its drawing function. The functions draw in
  // an 80 x 80 space and leave the source colour alone, so the white set below holds for all of
  // them.
  const std::pair<const char*, void (*)(cairo_t*)> icons[] = {
      {"Settings", Gear}, {"Skin", Palette},   {"Music", Note},   {"Sound", Speaker}, {"Vibrate", Phone},
      {"Lock", Lock},     {"Check", Check},    {"Help", Help},    {"Record", Record}, {"Mail", Mail},
      {"Cash", Cash},     {"Plus", Plus},      {"Warning", Warning}, {"Wifi", Wifi},  {"Globe", Globe},
      {"Video", Video}};
  for (auto [name, draw] : icons) {
    // A fresh canvas for each icon, so line widths, caps and joins set by one drawing cannot reach
    // the next.
    Canvas cv(80, 80);
    cairo_set_source_rgb(cv.cr(), 1, 1, 1);
    draw(cv.cr());
    out.push_back(cv.ToSprite(std::string("Icon_") + name, "UI"));
  }
}

// ---- Pictures ----

void Hand(Out& out) {
  // A white cartoon glove pointing up; the fingertip is at about (52, 10).
  Canvas cv(150, 170);
  cairo_t* cr = cv.cr();
  // Traces the glove without painting it, so the same outline serves the shadow, the dark edge and
  // the fill. The parts overlap on purpose.
  auto glove = [](cairo_t* c) {
    RoundedRect(c, 38, 8, 28, 92, 14);          // index finger
    RoundedRect(c, 60, 56, 26, 50, 13);         // middle
    RoundedRect(c, 80, 62, 24, 46, 12);         // ring
    RoundedRect(c, 98, 70, 22, 40, 11);         // little
    cairo_save(c);
    cairo_translate(c, 30, 100);
    cairo_rotate(c, -0.7);
    RoundedRect(c, -14, -30, 26, 50, 13);       // thumb
    cairo_restore(c);
    RoundedRect(c, 36, 84, 86, 62, 26);         // palm
  };
  cv.SoftShadow(glove, 5, 3, 5, 0.35);
  // The stroke outlines every finger and the palm, including the lines inside the hand. The fill
  // that follows covers those and the inner half of the edge, which leaves a dark contour of 3.5
  // units around the joined shape. The order must stay stroke first, fill second.
  glove(cr);
  SetSource(cr, Hex(0x37474F));
  cairo_set_line_width(cr, 7);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  glove(cr);
  FillVertical(cr, 8, 146, Hex(0xFFFFFF), Hex(0xE4EBF1));
  // Otherwise the crease stroke below would trace the whole glove again.
  cairo_new_path(cr);
  // Creases between the fingers.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 66, 92);
  cairo_line_to(cr, 66, 104);
  cairo_move_to(cr, 86, 96);
  cairo_line_to(cr, 86, 106);
  cairo_move_to(cr, 104, 100);
  cairo_line_to(cr, 104, 108);
  SetSource(cr, Hex(0x90A4AE));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Cuff.
  RoundedRect(cr, 44, 140, 72, 24, 8);
  FillVertical(cr, 140, 164, Hex(0x6FBDFF), Hex(0x2A7FE0));
  SetSource(cr, Hex(0x37474F));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  RoundedRect(cr, 44, 16, 8, 40, 4);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_fill(cr);
  out.push_back(cv.ToSprite("Hand", "UI"));
}

void Hourglass(Out& out) {
  Canvas cv(130, 190);
  cairo_t* cr = cv.cr();
  const Rgb wood = Hex(0xA0673A), woodDark = Hex(0x6B4226);
  // One outline used three times: for the glass tint, for the clip that holds the sand and for the
  // final contour. Each use consumes the path, so it is traced anew.
  auto bulbs = [](cairo_t* c) {
    cairo_move_to(c, 30, 26);
    cairo_curve_to(c, 30, 70, 60, 80, 60, 95);
    cairo_curve_to(c, 60, 110, 30, 120, 30, 164);
    cairo_line_to(c, 100, 164);
    cairo_curve_to(c, 100, 120, 70, 110, 70, 95);
    cairo_curve_to(c, 70, 80, 100, 70, 100, 26);
    cairo_close_path(c);
  };
  // Pillars behind the glass.
  for (double x : {18.0, 104.0}) {
    // The pillars span y 20 to 170, and their ends disappear under the wooden caps that are
    // painted last.
    RoundedRect(cr, x, 20, 8, 150, 4);
    SetSource(cr, woodDark);
    cairo_fill(cr);
  }
  bulbs(cr);
  SetSource(cr, Hex(0xE3F2FD), 0.55);
  cairo_fill(cr);
  // Sand: a little left in the top, a heap in the bottom, a thin stream between.
  cairo_save(cr);
  bulbs(cr);
  // A clip can only be narrowed, never widened, so the save above and the restore after the sand
  // are what lift it again. It trims the heap, whose corners at x 26 and 104 lie outside the
  // glass.
  cairo_clip(cr);
  cairo_move_to(cr, 40, 62);
  cairo_curve_to(cr, 55, 66, 75, 66, 90, 62);
  cairo_line_to(cr, 65, 95);
  cairo_close_path(cr);
  // The stream overlaps the heap between y 128 and 142. All three sand pieces run clockwise, so
  // the overlap is still filled in the single fill below.
  cairo_rectangle(cr, 63.5, 92, 3, 50);
  cairo_move_to(cr, 26, 166);
  cairo_curve_to(cr, 40, 140, 56, 128, 65, 128);
  cairo_curve_to(cr, 74, 128, 90, 140, 104, 166);
  cairo_close_path(cr);
  SetSource(cr, Hex(0xFFC94A));
  cairo_fill(cr);
  cairo_restore(cr);
  bulbs(cr);
  SetSource(cr, Hex(0x5B7A99), 0.9);
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
  cairo_move_to(cr, 38, 36);
  cairo_curve_to(cr, 38, 60, 48, 70, 54, 80);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  for (double y : {6.0, 162.0}) {
    RoundedRect(cr, 8, y, 114, 22, 9);
    // The gradient is tied to y, so the upper and the lower cap get the same shading.
    FillVertical(cr, y, y + 22, Lighten(wood, 0.25), woodDark);
    SetSource(cr, Darken(woodDark, 0.3));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  out.push_back(cv.ToSprite("Hourglass", "UI"));
}

void Banners(Out& out) {
  {
    // The level-start ribbon: a wide band with folded tails; the level text sits on it.
    Canvas cv(960, 220);
    cairo_t* cr = cv.cr();
    const Rgb c = Hex(0xFF7E5F), dark = Hex(0xC94A4A);
    // The right tail is the left one mirrored about x 480, so x 6 to 170 becomes 954 to 790. The
    // band painted later covers the inner ends.
    for (int side = 0; side < 2; ++side) {
      cairo_save(cr);
      if (side) {
        cairo_translate(cr, 960, 0);
        cairo_scale(cr, -1, 1);
      }
      cairo_move_to(cr, 6, 70);
      cairo_line_to(cr, 170, 70);
      cairo_line_to(cr, 170, 200);
      cairo_line_to(cr, 6, 200);
      cairo_line_to(cr, 60, 135);
      cairo_close_path(cr);
      SetSource(cr, dark);
      cairo_fill(cr);
      cairo_move_to(cr, 120, 172);
      cairo_line_to(cr, 170, 200);
      cairo_line_to(cr, 170, 172);
      cairo_close_path(cr);
      SetSource(cr, Darken(dark, 0.4));
      cairo_fill(cr);
      cairo_restore(cr);
    }
    cv.SoftShadow([](cairo_t* c2) { RoundedRect(c2, 120, 24, 720, 150, 22); }, 10, 0, 8, 0.3);
    RoundedRect(cr, 120, 20, 720, 152, 22);
    FillVertical(cr, 20, 172, Hex(0xFFB36B), c);
    // Drops the band's outline, which would otherwise be stroked with the dashes too.
    cairo_new_path(cr);
    RoundedRect(cr, 136, 34, 688, 124, 14);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 3);
    // cairo copies the two lengths during the call, so the temporary array need not live longer.
    // The pattern stays in the context and is cleared after the stroke so that no later line comes
    // out dashed.
    cairo_set_dash(cr, (const double[]){14, 10}, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    RoundedRect(cr, 140, 28, 680, 46, 20);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.2);
    cairo_fill(cr);
    out.push_back(cv.ToSprite("Banner_Start", "UI"));
  }
  {
    // Large golden lettering for a cleared level.
    Canvas cv(860, 300);
    cairo_t* cr = cv.cr();
    const char* text = "BRAVO!";
    // A pale yellow shadow without any offset, so it reads as a glow around the letters.
    cv.SoftShadow([&](cairo_t* c2) { TextPath(c2, text, 430, 150, 170); }, 16, 0, 0, 0.9, Hex(0xFFF3B0));
    // A darker copy of the text, 8 units lower, gives the letters some depth below the main copy.
    TextPath(cr, text, 430, 158, 170);
    SetSource(cr, Hex(0x8A3B00), 0.55);
    cairo_fill(cr);
    TextPath(cr, text, 430, 150, 170);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetSource(cr, Hex(0x9C4A00));
    cairo_set_line_width(cr, 16);
    // Wide to narrow on one kept path: the brown stroke reaches 8 units outside the letters, the
    // white one 3, and the final fill hides the inner halves. What remains is a 5-unit brown rim
    // around a 3-unit white one. Changing the order would bury the narrower layers.
    cairo_stroke_preserve(cr);
    SetSource(cr, Hex(0xFFFFFF));
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 70, 0, 230);
    AddStop(g, 0, Hex(0xFFF6B8));
    // The two middle stops are close together, at y 142 and 158 of the 70 to 230 span, so the gold
    // turns darker quickly across the middle of the letters and looks like metal.
    AddStop(g, 0.45, Hex(0xFFD23F));
    AddStop(g, 0.55, Hex(0xFFB000));
    AddStop(g, 1, Hex(0xFF8C00));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    const double sparkles[][3] = {{70, 60, 26}, {800, 70, 30}, {760, 250, 20}, {110, 240, 18}, {430, 30, 16}};
    for (auto& s : sparkles) {
      // Each row holds x, y and the outer radius. An inner radius of 18 percent gives thin
      // four-pointed glints, such as 26 against 4.68.
      StarPath(cr, s[0], s[1], s[2], s[2] * 0.18, 4);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_fill(cr);
    }
    out.push_back(cv.ToSprite("Banner_Bravo", "UI"));
  }
  {
    // The title for the loading screen: four balls over the name.
    Canvas cv(820, 360);
    cairo_t* cr = cv.cr();
    const int colours[] = {0, 2, 5, 3};
    // The balls are centred at x 260, 360, 460 and 560, which averages 410, the middle of the
    // canvas and of the text below.
    for (int i = 0; i < 4; ++i) DrawBall(cr, 0, colours[i], 260 + i * 100, 80, 44);
    TextPath(cr, "Tulvanor", 410, 250, 150);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetSource(cr, Hex(0x1D4E9E));
    cairo_set_line_width(cr, 18);
    // Stroked before the fill, so the white letters cover the inner half and 9 units of blue
    // remain outside.
    cairo_stroke_preserve(cr);
    FillVertical(cr, 180, 320, Hex(0xFFFFFF), Hex(0xD8ECFF));
    cairo_new_path(cr);
    out.push_back(cv.ToSprite("Logo", "UI"));
  }
}

void Glows(Out& out) {
  {
    Canvas cv(600, 600);
    cairo_t* cr = cv.cr();
    const int rays = 16;
    for (int i = 0; i < rays; ++i) {
      const double a = i * 2 * kPi / rays;
      cairo_move_to(cr, 300, 300);
      // Each ray is 0.18 radians wide, about 10 degrees, while the rays start 22.5 degrees apart,
      // so the gaps are a little wider than the rays.
      cairo_arc(cr, 300, 300, 300, a - 0.09, a + 0.09);
      cairo_close_path(cr);
    }
    // Alpha reaches 0 at radius 300, where the canvas ends, so the rays fade out without a hard
    // edge. Inside radius 20 the first stop's 0.9 continues to the centre.
    cairo_pattern_t* g = cairo_pattern_create_radial(300, 300, 20, 300, 300, 300);
    AddStop(g, 0, {1, 1, 1}, 0.9);
    AddStop(g, 0.6, {1, 1, 1}, 0.35);
    AddStop(g, 1, {1, 1, 1}, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    out.push_back(cv.ToSprite("Effect_Rays", "UI"));
  }
  {
    Canvas cv(300, 300);
    // Falls from 0.95 to 0.5 within the first 45 units and then slowly to nothing at the edge,
    // which gives a bright core in a wide halo.
    cairo_pattern_t* g = cairo_pattern_create_radial(150, 150, 0, 150, 150, 150);
    AddStop(g, 0, {1, 1, 1}, 0.95);
    AddStop(g, 0.3, {1, 1, 1}, 0.5);
    AddStop(g, 1, {1, 1, 1}, 0);
    Circle(cv.cr(), 150, 150, 150);
    cairo_set_source(cv.cr(), g);
    cairo_fill(cv.cr());
    cairo_pattern_destroy(g);
    out.push_back(cv.ToSprite("Effect_Shine", "UI"));
  }
}

// ---- Guess-ball cups: an upright cup whose front hides the ball; "Back" is its inside ----

struct CupShape {
  // The rim is an ellipse around height rimY with half-axes rimRx and rimRy. No x is stored,
  // because the drawing code centres every cup on 110. bottomHalf is half the base width of the
  // straight-sided cups.
  double rimY, rimRx, rimRy, bottomY, bottomHalf;
  // top and bottom colour the outer wall, inside the opening drawn for the back sprite.
  Rgb top, bottom, inside;
};

// Styles 1 and 2 have their own entries and any other value gets the paper cup. A new style also
// needs a higher loop bound in Cups and its own pattern there, since styles other than 0 and 1
// receive the star.
CupShape Cup(int style) {
  switch (style) {
    case 1: return {44, 82, 20, 228, 72, Hex(0x64B5F6), Hex(0x1E63C4), Hex(0x0E3A78)};
    case 2: return {70, 96, 24, 204, 46, Hex(0xFFE27A), Hex(0xD69A06), Hex(0x8A5A00)};
    default: return {70, 94, 22, 226, 68, Hex(0xFF6F61), Hex(0xD8342B), Hex(0x7A1712)};
  }
}

// Traces the outer wall from the left rim down, across the base and up to the right rim, then back
// along the front of the opening. The top edge therefore sags by rimRy, to y 92 for style 0, and
// leaves the opening of the back sprite visible above it.
void CupBodyPath(cairo_t* cr, const CupShape& s, int style) {
  const double cx = 110;
  cairo_move_to(cr, cx - s.rimRx, s.rimY);
  if (style == 2) {
    // A goblet bowl that narrows round into the stem.
    cairo_curve_to(cr, cx - s.rimRx, s.rimY + 80, cx - 40, s.bottomY, cx - 12, s.bottomY);
    cairo_line_to(cr, cx + 12, s.bottomY);
    cairo_curve_to(cr, cx + 40, s.bottomY, cx + s.rimRx, s.rimY + 80, cx + s.rimRx, s.rimY);
  } else {
    cairo_line_to(cr, cx - s.bottomHalf, s.bottomY - 10);
    // The control points lie 14 units below the ends, and a curve of this kind covers three
    // quarters of that, so the base bulges to about bottomY + 0.5.
    cairo_curve_to(cr, cx - s.bottomHalf, s.bottomY + 4, cx + s.bottomHalf, s.bottomY + 4, cx + s.bottomHalf,
                   s.bottomY - 10);
    cairo_line_to(cr, cx + s.rimRx, s.rimY);
  }
  // Close along the front half of the rim ellipse.
  cairo_save(cr);
  cairo_translate(cr, cx, s.rimY);
  cairo_scale(cr, s.rimRx, s.rimRy);
  // With y pointing down, 0 to pi is the lower, nearer half of the ellipse. It starts at the right
  // rim, where the wall has just ended, and finishes at the starting point on the left.
  cairo_arc(cr, 0, 0, 1, 0, kPi);
  cairo_restore(cr);
  cairo_close_path(cr);
}

void Cups(Out& out) {
  for (int style = 0; style < 3; ++style) {
    const CupShape s = Cup(style);
    const double cx = 110;
    {
      // Back and front use the same canvas size and the same centre, so both can be placed at one
      // position with the ball between them.
      Canvas cv(220, 240);
      cairo_t* cr = cv.cr();
      // The inside: the rim's opening and the back wall seen through it.
      cairo_save(cr);
      cairo_translate(cr, cx, s.rimY);
      cairo_scale(cr, s.rimRx, s.rimRy);
      Circle(cr, 0, 0, 1);
      cairo_restore(cr);
      // Darker at the far edge and lighter towards the viewer, which gives the opening its depth.
      FillVertical(cr, s.rimY - s.rimRy, s.rimY + s.rimRy, Darken(s.inside, 0.3), s.inside);
      SetSource(cr, Lighten(s.top, 0.3));
      cairo_set_line_width(cr, 6);
      cairo_stroke(cr);
      out.push_back(cv.ToSprite("Cup_" + std::to_string(style) + "_Back", "UI"));
    }
    {
      Canvas cv(220, 240);
      cairo_t* cr = cv.cr();
      if (style == 2) {
        // Stem and foot of the goblet.
        RoundedRect(cr, cx - 10, s.bottomY - 4, 20, 28, 6);
        FillVertical(cr, s.bottomY, s.bottomY + 24, s.bottom, Darken(s.bottom, 0.2));
        // Clears the stem so that the foot's gradient does not repaint it. The foot is drawn over
        // the stem's lower end, and the bowl later covers its upper one.
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, 228);
        cairo_scale(cr, 52, 10);
        Circle(cr, 0, 0, 1);
        cairo_restore(cr);
        FillVertical(cr, 218, 238, s.top, s.bottom);
        cairo_new_path(cr);
      }
      CupBodyPath(cr, s, style);
      // This gradient runs sideways, unlike the others here: dark at both edges and brightest at
      // 30 percent from the left, which makes the flat outline look round.
      cairo_pattern_t* g = cairo_pattern_create_linear(cx - s.rimRx, 0, cx + s.rimRx, 0);
      AddStop(g, 0, Darken(s.bottom, 0.1));
      AddStop(g, 0.3, Lighten(s.top, 0.15));
      AddStop(g, 0.55, s.top);
      AddStop(g, 1, Darken(s.bottom, 0.15));
      cairo_set_source(cr, g);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(g);
      SetSource(cr, Darken(s.bottom, 0.35), 0.8);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
      cairo_save(cr);
      CupBodyPath(cr, s, style);
      // Keeps stripes, dots and highlight within the wall. The body is traced again because the
      // stroke consumed it, and the restore further down lifts the clip before the rim is drawn.
      cairo_clip(cr);
      if (style == 0) {
        // Paper-cup stripes.
        for (int i = -3; i <= 3; ++i) {
          // Stripes follow the taper: 30 units apart and 16 wide at the rim, 22 apart and 12 wide
          // at the base. The outermost ones run past the wall and are cut by the clip.
          cairo_move_to(cr, cx + i * 30 - 8, s.rimY);
          cairo_line_to(cr, cx + i * 22 - 6, s.bottomY);
          cairo_line_to(cr, cx + i * 22 + 6, s.bottomY);
          cairo_line_to(cr, cx + i * 30 + 8, s.rimY);
          cairo_close_path(cr);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_fill(cr);
      } else if (style == 1) {
        for (int i = 0; i < 14; ++i) {
          // Rows of 5, 5 and 4 dots, with the middle row shifted by 17. For i = 7 the row is 1 and
          // the column 2, so x is 40 + 70 + 17 = 127 and y is 44 + 40 + 50 = 134.
          Circle(cr, cx - 70 + (i % 5) * 35 + (i / 5 % 2) * 17, s.rimY + 40 + (i / 5) * 50, 7);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_fill(cr);
      } else {
        StarPath(cr, cx, s.rimY + 56, 22, 9, 5);
        SetSource(cr, Hex(0xFFF6C8), 0.9);
        cairo_fill(cr);
      }
      // The highlight covers 60 percent of the wall's height. It is upright while the wall slants
      // inwards, so on narrowing cups the clip may shave its lower left side.
      RoundedRect(cr, cx - s.rimRx + 18, s.rimY + 18, 12, (s.bottomY - s.rimY) * 0.6, 6);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
      cairo_fill(cr);
      cairo_restore(cr);
      // The front half of the rim.
      cairo_save(cr);
      cairo_translate(cr, cx, s.rimY);
      cairo_scale(cr, s.rimRx, s.rimRy);
      cairo_new_sub_path(cr);
      // Stroked outside the clip, since half of this 7-unit line lies beyond the body's edge. The
      // scale is undone first to keep the line evenly thick.
      cairo_arc(cr, 0, 0, 1, 0, kPi);
      cairo_restore(cr);
      SetSource(cr, Lighten(s.top, 0.45));
      cairo_set_line_width(cr, 7);
      cairo_stroke(cr);
      out.push_back(cv.ToSprite("Cup_" + std::to_string(style) + "_Front", "UI"));
    }
  }
}

}  // namespace

// Returns the groups as separate jobs. Each one only appends to the vector it is given, so they
// can run in any order. Running them at the same time needs a vector per job or a lock, because
// push_back is not synchronised.
std::vector<std::function<void(std::vector<SpriteOut>&)>> UiJobs() {
  return {Panels, Buttons, Widgets, Icons, Hand, Hourglass, Banners, Glows, Cups};
}

}  // namespace art

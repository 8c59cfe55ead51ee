/*
 * Draws the icons for skins, props and rewards and the balls of the guess game, and appends them
 * to the caller's list. The prop icons are built here from paths on a 120 x 120 canvas; the other
 * icons reuse the wallpaper, tube and ball drawing at a smaller scale. Outlines come from painting
 * a wider dark shape first and the coloured one over it, so the order of the strokes and fills
 * matters throughout.
 */
#include "IconArt.h"

#include <cmath>
#include <numbers>
#include <string>

#include "BallArt.h"
#include "Draw.h"
#include "Palette.h"
#include "TubeArt.h"
#include "WallpaperArt.h"

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;

// Needs a current path and uses it up. The stroke is centred on the edge and the fill then hides
// its inner half, so 3 of the 6 units stay visible as outline.
void OutlinedFill(cairo_t* cr, Rgb c) {
  SetSource(cr, Darken(c, 0.5));
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  SetSource(cr, c);
  cairo_fill(cr);
}

// Only adds the path; the caller strokes or fills it. Points are transformed as they are added, so
// the restore does not move them. Size 20 puts the tip 20 ahead of (x, y) and the base 12 behind
// it, 36 wide.
void ArrowHead(cairo_t* cr, double x, double y, double angle, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, size, 0);
  cairo_line_to(cr, -size * 0.6, -size * 0.9);
  cairo_line_to(cr, -size * 0.6, size * 0.9);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void Replay(cairo_t* cr) {
  const Rgb c = Hex(0x43A047);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Sweeps 306 degrees clockwise, from -63 to 243, which leaves a gap of 54 degrees centred at the
  // top.
  const double a0 = -kPi * 0.35, a1 = kPi * 1.35;
  cairo_new_sub_path(cr);
  cairo_arc(cr, 60, 62, 34, a0, a1);
  SetSource(cr, Darken(c, 0.5));
  cairo_set_line_width(cr, 22);
  cairo_stroke(cr);
  // Sits at the end of the arc and is turned a quarter circle from the radius, along the direction
  // of travel, so it points into the gap.
  ArrowHead(cr, 60 + 34 * std::cos(a1), 62 + 34 * std::sin(a1), a1 + kPi / 2, 20);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // The coloured shaft comes after the outline of the head and covers it where the two meet, so
  // they read as one shape. Width 15 over 22 leaves a 3.5 unit rim on each side.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 60, 62, 34, a0, a1);
  SetSource(cr, c);
  cairo_set_line_width(cr, 15);
  cairo_stroke(cr);
  ArrowHead(cr, 60 + 34 * std::cos(a1), 62 + 34 * std::sin(a1), a1 + kPi / 2, 20);
  cairo_fill(cr);
  cairo_new_sub_path(cr);
  // A short pale arc on the left of the ring serves as a highlight.
  cairo_arc(cr, 60, 62, 34, kPi * 0.9, kPi * 1.25);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void Undo(cairo_t* cr) {
  const Rgb c = Hex(0xFB8C00);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // A hook open to the left: along the top, round a half circle of radius 26, and back along the
  // bottom at y = 96. It is drawn twice, dark and wide and then coloured and narrow, because a
  // stroke clears the path.
  auto tail = [&] {
    cairo_move_to(cr, 40, 44);
    cairo_line_to(cr, 70, 44);
    cairo_arc(cr, 70, 70, 26, -kPi / 2, kPi / 2);
    cairo_line_to(cr, 44, 96);
  };
  tail();
  SetSource(cr, Darken(c, 0.5));
  cairo_set_line_width(cr, 22);
  cairo_stroke(cr);
  // Turned by half a circle to point left. The base ends near x = 39, just where the shaft begins
  // at 40.
  ArrowHead(cr, 26, 44, kPi, 22);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  tail();
  SetSource(cr, c);
  cairo_set_line_width(cr, 15);
  cairo_stroke(cr);
  ArrowHead(cr, 26, 44, kPi, 22);
  cairo_fill(cr);
  cairo_move_to(cr, 44, 42);
  cairo_line_to(cr, 68, 42);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void Hint(cairo_t* cr) {
  const Rgb c = Hex(0xFFCA28);
  // Rays.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 5; ++i) {
    // Fans the rays out evenly around straight up: i = 2 is vertical, and i = 0 and 4 lean 1.1
    // radians to either side.
    const double a = -kPi / 2 + (i - 2) * 0.55;
    cairo_move_to(cr, 60 + 44 * std::cos(a), 50 + 44 * std::sin(a));
    cairo_line_to(cr, 60 + 56 * std::cos(a), 50 + 56 * std::sin(a));
  }
  SetSource(cr, Hex(0xFFB300));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // Bulb.
  cairo_move_to(cr, 46, 80);
  cairo_curve_to(cr, 46, 70, 30, 64, 30, 48);
  // Runs over the top from the left side (30, 48) to the right side (90, 48), the points where the
  // two neck curves meet the dome.
  cairo_arc(cr, 60, 48, 30, kPi, 2 * kPi);
  cairo_curve_to(cr, 90, 64, 74, 70, 74, 80);
  cairo_close_path(cr);
  // The inner circle is shifted up and left of the outer one, which puts the bright spot off
  // centre and makes the bulb look round.
  cairo_pattern_t* g = cairo_pattern_create_radial(52, 40, 4, 60, 52, 36);
  AddStop(g, 0, Hex(0xFFFDE7));
  AddStop(g, 0.5, c);
  AddStop(g, 1, Hex(0xFFA000));
  SetSource(cr, Darken(c, 0.55));
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Screw base.
  for (int i = 0; i < 3; ++i) {
    // Each ring starts 2 further in and is 4 narrower, so all stay centred on x = 60: 44 + 16, 46
    // + 14 and 48 + 12.
    RoundedRect(cr, 44 + i * 2, 82 + i * 9, 32 - i * 4, 8, 4);
    OutlinedFill(cr, Hex(i == 2 ? 0x78909C : 0xB0BEC5));
  }
  Circle(cr, 50, 38, 6);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_fill(cr);
}

void AddEmptyTube(cairo_t* cr) {
  // A small empty glass tube with a dark outline (it is light glass), and a green plus badge.
  cairo_save(cr);
  cairo_translate(cr, 28, 6);
  cairo_scale(cr, 0.31, 0.31);
  cairo_move_to(cr, 4, 14);
  cairo_line_to(cr, 4, 294);
  // Goes from the left wall through the bottom to the right wall; a plain cairo_arc would bulge
  // upwards instead. The path is left open at the top, like the tube's mouth.
  cairo_arc_negative(cr, 50, 294, 46, kPi, 0);
  cairo_line_to(cr, 96, 14);
  cairo_restore(cr);
  SetSource(cr, Hex(0x1565C0));
  // Set after the restore, so the line is 4 icon units wide. Under the 0.31 scale it would shrink
  // to about 1.2.
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, 28, 6);
  cairo_scale(cr, 0.31, 0.31);
  DrawTubeBack(cr, 1);
  DrawTubeBack(cr, 1);
  DrawTubeFront(cr, 1);
  cairo_restore(cr);
  // The badge is drawn last so that it covers the lower right part of the tube.
  Circle(cr, 84, 84, 24);
  OutlinedFill(cr, Hex(0x43C75A));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 84, 72);
  cairo_line_to(cr, 84, 96);
  cairo_move_to(cr, 72, 84);
  cairo_line_to(cr, 96, 84);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 7);
  cairo_stroke(cr);
}

}  // namespace

void AddSkinIcons(std::vector<SpriteOut>& out) {
  for (int k = 0; k < kSkinCount; ++k) {
    {
      // A thumbnail of the wallpaper in a rounded white frame.
      Canvas cv(135, 240);
      cairo_t* cr = cv.cr();
      RoundedRect(cr, 3, 3, 129, 234, 18);
      cairo_save(cr);
      cairo_clip_preserve(cr);
      cairo_save(cr);
      cairo_translate(cr, 3, 3);
      // Fits the full wallpaper canvas into the 129 x 234 area inside the margin, so DrawWallpaper
      // can work in its own units.
      cairo_scale(cr, 129 / kCanvasW, 234 / kCanvasH);
      DrawWallpaper(cr, k);
      cairo_restore(cr);
      cairo_restore(cr);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
      cairo_set_line_width(cr, 5);
      cairo_stroke(cr);
      out.push_back(cv.ToSprite("Wallpaper_" + std::to_string(k) + "_icon", "SkinIcons"));
    }
    {
      // A small tube of the skin with three glossy balls.
      Canvas cv(160, 160);
      cairo_t* cr = cv.cr();
      // Fits the 340 unit tube into 150, a scale of about 0.44. The tube becomes about 44 wide and
      // is centred on x = 80.
      const double s = 150.0 / kTubeH;
      cairo_save(cr);
      cairo_translate(cr, 80 - kTubeW * s / 2, 5);
      cairo_scale(cr, s, s);
      DrawTubeBack(cr, k);
      const int colours[] = {5, 0, 2};
      // Stacks upwards in tube units, with centres at 298.5, 223.5 and 148.5. Radius 36 at a
      // spacing of 75 leaves 3 units between balls. They go between the tube's back and front so
      // that the front is painted over them.
      for (int i = 0; i < 3; ++i) DrawBall(cr, 0, colours[i], 50, 336 - 37.5 - i * 75, 36);
      DrawTubeFront(cr, k);
      cairo_restore(cr);
      out.push_back(cv.ToSprite("TubeSkin_" + std::to_string(k) + "_icon", "SkinIcons"));
    }
    {
      // Three balls of the skin in a little pyramid.
      Canvas cv(160, 160);
      cairo_t* cr = cv.cr();
      const int colours[] = {0, 5, 2};
      DrawBall(cr, k, colours[0], 45, 112, 36);
      DrawBall(cr, k, colours[1], 115, 112, 36);
      // Neighbouring centres are 70 to 71 units apart, slightly less than two radii, so the
      // drawing order decides which ball lies in front.
      DrawBall(cr, k, colours[2], 80, 50, 36);
      out.push_back(cv.ToSprite("BallSkin_" + std::to_string(k) + "_icon", "SkinIcons"));
    }
  }
}

void AddPropIcons(std::vector<SpriteOut>& out) {
  const std::pair<const char*, void (*)(cairo_t*)> icons[] = {
      {"Replay", Replay}, {"Undo", Undo}, {"Hint", Hint}, {"AddEmptyTube", AddEmptyTube}};
  for (auto [name, draw] : icons) {
    // A new canvas per icon keeps line caps, joins and colours set by one drawing function away
    // from the next.
    Canvas cv(120, 120);
    draw(cv.cr());
    out.push_back(cv.ToSprite(name, "PropIcons"));
  }
}

void AddRewardIcons(std::vector<SpriteOut>& out) {
  {
    Canvas cv(88, 88);
    // Radius 41 around the middle of 88 leaves a margin of 3 units on each side.
    DrawCoin(cv.cr(), 44, 44, 41);
    out.push_back(cv.ToSprite("Coin", "RewardIcons"));
  }
  {
    Canvas cv(88, 88);
    DrawChip(cv.cr(), 44, 44, 41);
    out.push_back(cv.ToSprite("Chip", "RewardIcons"));
  }
}

void AddGuessBalls(std::vector<SpriteOut>& out) {
  // One ball per cup style: a red glossy ball, a sky-blue candy ball and a green gem.
  const int skins[] = {0, 2, 3};
  // Pairs up with skins by index, and the same index ends up in the sprite name, so reordering one
  // array changes which ball a name stands for.
  const int colours[] = {0, 5, 3};
  for (int i = 0; i < 3; ++i) {
    Canvas cv(80, 80);
    DrawBall(cv.cr(), skins[i], colours[i], 40, 40, 38);
    out.push_back(cv.ToSprite("Ball_" + std::to_string(i), "GuessBalls"));
  }
}

}  // namespace art

/*
 * Paints the game's background pictures with cairo, each a full-canvas gradient with soft lights,
 * shapes and dots scattered over it. DrawWallpaper sets a clip, picks one theme painter by number
 * and drops the clip again; MakeWallpaper runs it on a half-resolution canvas and returns the
 * sprite. Each painter owns a random sequence with a fixed seed, so the number and order of draws
 * decide where decoration lands: an added draw moves what follows it. Layers go back to front,
 * with the gradient first because it covers everything.
 */
#include "WallpaperArt.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "Draw.h"

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;

// A small fixed pseudo-random sequence, so every bake places the same dots.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : s_(seed) {}
  double Next() {
    s_ = s_ * 1664525u + 1013904223u;
    // The state wraps at 2^32, and its top 24 bits divided by 2^24 give a value from 0 up to but
    // not including 1.
    return (s_ >> 8) / 16777216.0;
  }
  double Range(double a, double b) { return a + (b - a) * Next(); }

 private:
  uint32_t s_;
};

void VerticalGradient(cairo_t* cr, std::initializer_list<std::pair<double, uint32_t>> stops) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, kCanvasH);
  for (auto [t, hex] : stops) AddStop(g, t, Hex(hex));
  cairo_rectangle(cr, 0, 0, kCanvasW, kCanvasH);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A soft round light: a radial gradient that fades to nothing at its edge.
void SoftDot(cairo_t* cr, double x, double y, double r, Rgb c, double alpha, double core = 0.55) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
  AddStop(g, 0, c, alpha);
  // Keeps 80 percent of the strength as far as core and fades over the rest: with r 100 and core
  // 0.55, the drop to zero runs from 55 to 100.
  AddStop(g, core, c, alpha * 0.8);
  AddStop(g, 1, c, 0);
  Circle(cr, x, y, r);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Most decoration sits above and below the board (y 520..1560) so the balls read first.
double CalmY(Lcg& rnd) {
  // One draw picks the band, the second the place in it. Both bands are equally likely, so the
  // lower one, 440 units high against 560, fills a little more densely.
  const double t = rnd.Next();
  return t < 0.5 ? rnd.Range(0, 560) : rnd.Range(1480, kCanvasH);
}

void LightRays(cairo_t* cr, double ox, double oy, int count, double alpha, uint32_t seed) {
  Lcg rnd(seed);
  for (int i = 0; i < count; ++i) {
    // Angles grow clockwise because y points down: before the jitter, ray 0 leaves at about 54
    // degrees and ray 4 at about 91, nearly straight down.
    const double a = kPi * 0.3 + i * 0.16 + rnd.Range(-0.03, 0.03);
    const double w = rnd.Range(0.03, 0.07);
    // Longer than the 1900 radius where the gradient reaches zero, so the far edge of the triangle
    // does not show.
    const double len = 2600;
    cairo_move_to(cr, ox, oy);
    cairo_line_to(cr, ox + len * std::cos(a - w), oy + len * std::sin(a - w));
    cairo_line_to(cr, ox + len * std::cos(a + w), oy + len * std::sin(a + w));
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(ox, oy, 0, ox, oy, 1900);
    AddStop(g, 0, {1, 1, 1}, alpha);
    AddStop(g, 1, {1, 1, 1}, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

void Ocean(cairo_t* cr) {
  VerticalGradient(cr, {{0, 0x0B2A63}, {0.45, 0x114A95}, {1, 0x1C73BF}});
  LightRays(cr, 300, -200, 5, 0.06, 11);
  Lcg rnd(7);
  for (int i = 0; i < 26; ++i) {
    // The last 8 dots may cross the board, so they stay at a faint, fixed 0.035.
    const double y = i < 18 ? CalmY(rnd) : rnd.Range(500, 1500);
    const double r = rnd.Range(20, 90);
    SoftDot(cr, rnd.Range(0, kCanvasW), y, r, Hex(0xBFE6FF), i < 18 ? rnd.Range(0.05, 0.12) : 0.035);
  }
  // Rising bubbles near the bottom.
  for (int i = 0; i < 14; ++i) {
    const double x = rnd.Range(40, 1040), y = rnd.Range(1560, 1900), r = rnd.Range(6, 16);
    Circle(cr, x, y, r);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
}

void Sunset(cairo_t* cr) {
  VerticalGradient(cr, {{0, 0x3D2677}, {0.35, 0x7B3F8C}, {0.7, 0xC8607E}, {1, 0xF7A982}});
  SoftDot(cr, 540, 1900, 700, Hex(0xFFD9A0), 0.35, 0.2);
  Lcg rnd(23);
  // Soft wisps of cloud.
  for (int i = 0; i < 9; ++i) {
    const double y = CalmY(rnd), x = rnd.Range(-100, 1180);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Stretches the round dot sideways about its own centre: a radius of 50 at scale 4 reaches 200
    // to each side and 50 up and down.
    cairo_scale(cr, rnd.Range(3.0, 5.0), 1);
    SoftDot(cr, 0, 0, rnd.Range(40, 70), Hex(0xFFE0EC), rnd.Range(0.08, 0.16), 0.3);
    cairo_restore(cr);
  }
  for (int i = 0; i < 30; ++i) {
    const double y = rnd.Range(0, 480);
    Circle(cr, rnd.Range(0, kCanvasW), y, rnd.Range(1.5, 3.5));
    cairo_set_source_rgba(cr, 1, 0.95, 0.9, rnd.Range(0.25, 0.6));
    cairo_fill(cr);
  }
}

void Forest(cairo_t* cr) {
  VerticalGradient(cr, {{0, 0x0E3B2E}, {0.5, 0x1E5E45}, {1, 0x3F8A5E}});
  LightRays(cr, 120, -160, 6, 0.08, 5);
  Lcg rnd(31);
  // Leafy silhouettes in the top corners and the bottom, dark and soft.
  for (int i = 0; i < 22; ++i) {
    const bool top = i < 12;
    // In the top group, odd leaves go to the left corner and even ones to the right.
    const double x = top ? (i % 2 ? rnd.Range(-60, 260) : rnd.Range(820, 1140)) : rnd.Range(-60, 1140);
    const double y = top ? rnd.Range(-60, 300) : rnd.Range(1700, 1980);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, rnd.Range(0, 2 * kPi));
    cairo_scale(cr, rnd.Range(70, 130), rnd.Range(30, 55));
    Circle(cr, 0, 0, 1);
    // The path keeps its turned and stretched shape after the restore, since cairo does not save
    // the path with the state.
    cairo_restore(cr);
    SetSource(cr, Hex(top ? 0x072A20 : 0x1B5A3A), rnd.Range(0.35, 0.6));
    cairo_fill(cr);
  }
  for (int i = 0; i < 18; ++i)
    SoftDot(cr, rnd.Range(0, kCanvasW), CalmY(rnd), rnd.Range(10, 36), Hex(0xE6FFB0), rnd.Range(0.12, 0.25));
}

void Night(cairo_t* cr) {
  VerticalGradient(cr, {{0, 0x060B24}, {0.55, 0x111B4A}, {1, 0x26306E}});
  SoftDot(cr, 860, 260, 260, Hex(0xB8C8FF), 0.12, 0.1);
  Circle(cr, 860, 260, 70);
  // The bright end sits 20 units left of and above the disc's centre, so the moon looks lit from
  // the upper left.
  cairo_pattern_t* m = cairo_pattern_create_radial(840, 240, 10, 860, 260, 72);
  AddStop(m, 0, Hex(0xFFFDE8));
  AddStop(m, 1, Hex(0xE6E1C0));
  cairo_set_source(cr, m);
  cairo_fill(cr);
  cairo_pattern_destroy(m);
  Lcg rnd(3);
  for (int i = 0; i < 160; ++i) {
    const double x = rnd.Range(0, kCanvasW);
    const double y = rnd.Range(0, kCanvasH);
    const bool board = y > 520 && y < 1560;
    const double r = rnd.Range(1.2, board ? 2.4 : 3.8);
    Circle(cr, x, y, r);
    cairo_set_source_rgba(cr, 1, 1, 0.95, rnd.Range(0.3, board ? 0.5 : 0.95));
    cairo_fill(cr);
  }
  for (int i = 0; i < 8; ++i) {
    const double x = rnd.Range(40, 1040), y = CalmY(rnd);
    SoftDot(cr, x, y, 18, Hex(0xDDE6FF), 0.35, 0.1);
    StarPath(cr, x, y, 16, 2.2, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
  }
}

void Candy(cairo_t* cr) {
  VerticalGradient(cr, {{0, 0xF7B9D2}, {0.45, 0xF9DCE8}, {0.62, 0xF3EFE6}, {1, 0xB8E9DA}});
  Lcg rnd(41);
  const uint32_t tones[] = {0xFFFFFF, 0xFF9EC7, 0x8FE3C8, 0xFFE8A3};
  for (int i = 0; i < 40; ++i) {
    const double y = i < 30 ? CalmY(rnd) : rnd.Range(560, 1480);
    const double r = i < 30 ? rnd.Range(14, 46) : rnd.Range(10, 22);
    SoftDot(cr, rnd.Range(0, kCanvasW), y, r, Hex(tones[i % 4]), i < 30 ? 0.45 : 0.2, 0.7);
  }
}

}  // namespace

void DrawWallpaper(cairo_t* cr, int theme) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, kCanvasW, kCanvasH);
  // Decoration spills past the edges, such as leaves at x -60; without the clip it would paint
  // over the neighbouring boards when several share one canvas.
  cairo_clip(cr);
  switch (theme) {
    case 1: Sunset(cr); break;
    case 2: Forest(cr); break;
    case 3: Night(cr); break;
    case 4: Candy(cr); break;
    // Theme 0 lands here, and so does any number without a case of its own.
    default: Ocean(cr); break;
  }
  cairo_restore(cr);
}

SpriteOut MakeWallpaper(int theme) {
  Canvas cv(kCanvasW, kCanvasH, kWallpaperPpu);
  DrawWallpaper(cv.cr(), theme);
  return cv.ToSprite("Wallpaper_" + std::to_string(theme), "");
}

}  // namespace art

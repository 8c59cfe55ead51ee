/*
 * Draws the balls, the chip and the coin with cairo, and renders each skin and colour pair to its
 * own sprite. AddBallSprites makes a canvas per ball and calls DrawBall, which sends the chip
 * colour to DrawChip and otherwise picks the skin's painter, then adds a contrast rim for dark
 * colours. The painters lay down a base first and share the shading and outline helpers on top, so
 * the order of calls is the order of layers. Sizes are mostly fractions of the radius, so the
 * drawings scale, though the thin outlines have fixed widths.
 */
#include "BallArt.h"

#include <cmath>
#include <numbers>
#include <string>

#include "Draw.h"
#include "Palette.h"
#include "Symbols.h"

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;

// The white specular highlight on the upper left that makes a ball read as glossy.
void Gloss(cairo_t* cr, double cx, double cy, double r, double strength) {
  cairo_save(cr);
  cairo_translate(cr, cx - 0.3 * r, cy - 0.46 * r);
  cairo_rotate(cr, -0.5);
  cairo_scale(cr, 0.46 * r, 0.27 * r);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, -1, 0, 1);
  AddStop(g, 0, {1, 1, 1}, 0.9 * strength);
  AddStop(g, 1, {1, 1, 1}, 0.0);
  Circle(cr, 0, 0, 1);
  cairo_restore(cr);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // A small round spark near the upper left edge.
  Circle(cr, cx - 0.42 * r, cy - 0.5 * r, 0.09 * r);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85 * strength);
  cairo_fill(cr);
}

// Darkens the rim of a ball so that it reads as a sphere; also a soft bounce light at the bottom.
void SphereShade(cairo_t* cr, Rgb c, double cx, double cy, double r, double edge) {
  // The gradient starts at a small circle towards the upper left and ends on the ball's outline,
  // so the shade gathers at the lower right. With edge 0.5 its opacity is 0.04 at 60 % of the way
  // and 0.375 at the rim.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - 0.25 * r, cy - 0.3 * r, 0.1 * r, cx, cy, r);
  AddStop(g, 0, BallShade(c), 0);
  AddStop(g, 0.6, BallShade(c), 0.08 * edge);
  AddStop(g, 1, BallShade(c), 0.75 * edge);
  Circle(cr, cx, cy, r);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The bounce light is centred almost on the bottom edge, so about half its glow lies outside the
  // ball; filling the ball's own circle cuts that part off.
  cairo_pattern_t* b = cairo_pattern_create_radial(cx, cy + 0.95 * r, 0, cx, cy + 0.95 * r, 0.55 * r);
  AddStop(b, 0, BallTint(c), 0.45 * edge);
  AddStop(b, 1, BallTint(c), 0);
  Circle(cr, cx, cy, r);
  cairo_set_source(cr, b);
  cairo_fill(cr);
  cairo_pattern_destroy(b);
}

// The 1.3 wide stroke is centred 0.6 inside the edge, so at r = 36 it covers 34.75 to 36.05 and
// barely widens the ball.
void Outline(cairo_t* cr, Rgb c, double cx, double cy, double r, double alpha = 0.7) {
  Circle(cr, cx, cy, r - 0.6);
  SetSource(cr, Darken(c, 0.55), alpha);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
}

void Glossy(cairo_t* cr, Rgb c, double cx, double cy, double r) {
  // The outer circle is slightly larger than the ball, so the darkest stop falls just past the
  // visible edge.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - 0.32 * r, cy - 0.38 * r, 0.05 * r, cx, cy, 1.02 * r);
  AddStop(g, 0, BallTint(c));
  AddStop(g, 0.4, c);
  AddStop(g, 0.85, Mix(c, BallShade(c), 0.45));
  AddStop(g, 1, BallShade(c));
  Circle(cr, cx, cy, r);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  SphereShade(cr, c, cx, cy, r, 0.5);
  Gloss(cr, cx, cy, r, 1.0);
  Outline(cr, c, cx, cy, r);
}

// The colour index chooses the symbol and c is that colour's value; the caller must pass a
// matching pair.
void Symbol(cairo_t* cr, int colour, Rgb c, double cx, double cy, double r) {
  cairo_pattern_t* g = cairo_pattern_create_linear(cx, cy - r, cx, cy + r);
  AddStop(g, 0, Lighten(c, 0.12));
  AddStop(g, 1, Darken(c, 0.1));
  Circle(cr, cx, cy, r);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // A flat rim ring keeps the disc matte and distinct from the glossy skin.
  Circle(cr, cx, cy, r - 0.09 * r);
  SetSource(cr, Lighten(c, 0.35), 0.55);
  cairo_set_line_width(cr, 0.05 * r);
  cairo_stroke(cr);
  const double sr = 0.5 * r;
  // A copy moved down by 0.06 r in the shade colour serves as the symbol's drop shadow.
  SymbolPath(cr, colour, cx, cy + 0.06 * r, sr);
  SetSource(cr, BallShade(c), 0.45);
  cairo_fill(cr);
  // The outline goes under the fill, so overlapping parts (petals, the cross) show no inner seams.
  SymbolPath(cr, colour, cx, cy, sr);
  SetSource(cr, BallShade(c), 0.55);
  // Half of the stroke lies inside the symbol and is covered by the white fill, which leaves a
  // border of 0.035 r.
  cairo_set_line_width(cr, 0.07 * r);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // cairo_stroke clears the path, so it has to be built again for the fill.
  SymbolPath(cr, colour, cx, cy, sr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  Outline(cr, c, cx, cy, r, 0.85);
}

void Candy(cairo_t* cr, Rgb c, double cx, double cy, double r) {
  Circle(cr, cx, cy, r);
  SetSource(cr, c);
  cairo_fill(cr);
  cairo_save(cr);
  // The fill above used up the circle, so it is drawn again as the clip that trims the stripes.
  Circle(cr, cx, cy, r);
  cairo_clip(cr);
  // Six spiral stripes from the centre out, like a swirled lollipop.
  const int stripes = 6;
  const int steps = 24;
  for (int s = 0; s < stripes; ++s) {
    // Stripes start 60 degrees (about 1.05 radians) apart and are 0.45 radians wide, so the base
    // colour shows through the wider gaps between them.
    const double a0 = s * 2 * kPi / stripes;
    const double w = 0.45;
    cairo_new_sub_path(cr);
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      // The angle grows with the distance from the centre, 2.2 radians in total, which bends each
      // stripe into a spiral.
      const double a = a0 + t * 2.2;
      // Runs 5 % past the edge so that the straight segments still reach the rim; the clip removes
      // the excess.
      const double rr = t * r * 1.05;
      if (i == 0) cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
      else cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    // Returns to the centre along the stripe's other edge, turned by w, so that closing the path
    // gives a filled band.
    for (int i = steps; i >= 0; --i) {
      const double t = static_cast<double>(i) / steps;
      const double a = a0 + w + t * 2.2;
      const double rr = t * r * 1.05;
      cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
  }
  SetSource(cr, Lighten(c, 0.8), 0.92);
  cairo_fill(cr);
  // Drops the clip before the shading and outline, whose stroke reaches slightly beyond r.
  cairo_restore(cr);
  SphereShade(cr, c, cx, cy, r, 0.8);
  Gloss(cr, cx, cy, r, 0.75);
  Outline(cr, c, cx, cy, r);
}

void Gem(cairo_t* cr, Rgb c, double cx, double cy, double r) {
  const int n = 8;
  auto pt = [&](double angle, double radius) { return std::pair{cx + radius * std::cos(angle), cy + radius * std::sin(angle)}; };
  // The half step turns the octagon so that a flat side faces up: vertex 7 lies at -112.5 degrees
  // and vertex 0 at -67.5.
  auto th = [&](int i) { return -kPi / 2 + kPi / n + i * 2 * kPi / n; };  // table vertices
  auto shadeAt = [&](double angle, double bias) {
    // Light comes from the upper left; alternate facets differ a little to sparkle.
    double l = 0.5 + 0.42 * std::cos(angle - (-0.75 * kPi)) + bias;
    // The bias can push the light out of range: a facet facing the light with bias 0.15 reaches
    // 1.07. At exactly 0.5 both mixes below give the plain colour, so the ramp has no jump.
    l = std::clamp(l, 0.0, 1.0);
    return l < 0.5 ? Mix(BallShade(c), c, l * 2) : Mix(c, BallTint(c), (l - 0.5) * 2);
  };
  auto poly = [&](std::initializer_list<std::pair<double, double>> pts, Rgb fill) {
    bool first = true;
    for (auto [x, y] : pts) {
      if (first) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
      first = false;
    }
    cairo_close_path(cr);
    SetSource(cr, fill);
    // Keeps the path so that the thin light stroke can follow the same facet edges.
    cairo_fill_preserve(cr);
    SetSource(cr, BallTint(c), 0.35);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
  };
  // The full disc goes under the facets because they do not quite reach the rim: the straight
  // outer edges at 1.08 r come in to about 0.998 r at their middle.
  Circle(cr, cx, cy, r);
  SetSource(cr, c);
  cairo_fill(cr);
  cairo_save(cr);
  Circle(cr, cx, cy, r);
  cairo_clip(cr);
  const double rt = 0.5 * r, rs = 0.8 * r, rg = 1.08 * r;
  for (int i = 0; i < n; ++i) {
    const double a0 = th(i), a1 = th(i + 1), mid = (a0 + a1) / 2;
    const double midNext = mid + 2 * kPi / n;
    // Girdle triangle, kite around the next table vertex, then the star facet on top.
    poly({pt(a0, rg), pt(mid, rs), pt(a1, rg)}, shadeAt(mid, -0.12));
    // The brightness offset alternates from kite to kite; with eight of them the pattern also
    // closes cleanly between the last and the first.
    poly({pt(mid, rs), pt(a1, rt), pt(midNext, rs), pt(a1, rg)}, shadeAt(a1, (i % 2) ? 0.1 : -0.05));
    poly({pt(a0, rt), pt(a1, rt), pt(mid, rs)}, shadeAt(mid, 0.15));
  }
  cairo_restore(cr);
  // The flat table is painted after the facets with its own gradient, on the same vertices at 0.5
  // r that the facets meet.
  cairo_new_sub_path(cr);
  for (int i = 0; i < n; ++i) {
    auto [x, y] = pt(th(i), rt);
    if (i == 0) cairo_move_to(cr, x, y);
    else cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(cx - rt, cy - rt, cx + rt, cy + rt);
  AddStop(g, 0, Lighten(c, 0.5));
  AddStop(g, 1, c);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetSource(cr, BallTint(c), 0.6);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // A four-pointed glint.
  cairo_save(cr);
  cairo_translate(cr, cx - 0.38 * r, cy - 0.42 * r);
  StarPath(cr, 0, 0, 0.26 * r, 0.05 * r, 4);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_fill(cr);
  cairo_restore(cr);
  Outline(cr, c, cx, cy, r, 0.9);
}

void Planet(cairo_t* cr, Rgb c, double cx, double cy, double r) {
  const double pr = 0.84 * r;
  const double tilt = -0.3;
  // Draws one half of the ring. With y pointing down, angles 0 to pi are the lower half, which
  // passes in front of the globe.
  auto ring = [&](bool front) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    cairo_scale(cr, 1.0 * r, 0.25 * r);
    cairo_new_sub_path(cr);
    if (front) cairo_arc(cr, 0, 0, 1, 0, kPi);
    else cairo_arc(cr, 0, 0, 1, kPi, 2 * kPi);
    // Restored before stroking: the path keeps its squashed shape, but the pen is no longer scaled
    // and the line has an even width.
    cairo_restore(cr);
    SetSource(cr, Darken(c, 0.5), 0.5);
    // The dark stroke is wider than the light one that follows, leaving a dark edge of 0.035 r on
    // each side.
    cairo_set_line_width(cr, 0.16 * r);
    cairo_stroke_preserve(cr);
    SetSource(cr, Lighten(c, front ? 0.75 : 0.55), front ? 0.95 : 0.8);
    cairo_set_line_width(cr, 0.09 * r);
    cairo_stroke(cr);
  };
  // The back half goes first so the globe hides its middle; the front half is drawn last, over the
  // shading.
  ring(false);
  Circle(cr, cx, cy, pr);
  SetSource(cr, c);
  cairo_fill(cr);
  cairo_save(cr);
  Circle(cr, cx, cy, pr);
  cairo_clip(cr);
  // The clip is already set, so moving and tilting affects only the bands, which lean the same way
  // as the ring.
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, tilt);
  // Bands of varying width and tone, like a gas giant.
  const double bands[][3] = {{-0.75, 0.18, 0.45}, {-0.38, 0.14, -0.25}, {-0.12, 0.1, 0.3},
                             {0.18, 0.2, -0.3}, {0.5, 0.12, 0.4}, {0.75, 0.2, -0.2}};
  // Each band holds its top, height and tone, the first two as fractions of the globe's radius.
  // {-0.38, 0.14, -0.25} runs from -0.38 to -0.24 and darkens by 0.25; a positive tone lightens.
  for (const auto& b : bands) {
    cairo_rectangle(cr, -pr * 1.2, b[0] * pr, pr * 2.4, b[1] * pr);
    SetSource(cr, b[2] > 0 ? Lighten(c, b[2]) : Darken(c, -b[2]), 0.85);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  SphereShade(cr, c, cx, cy, pr, 1.0);
  Gloss(cr, cx, cy, pr, 0.6);
  Outline(cr, c, cx, cy, pr);
  ring(true);
}

// The "$" mark of the chip, drawn with the bold system font.
void Dollar(cairo_t* cr, double cx, double cy, double size, Rgb c) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, "$", &e);
  // Centres the visible ink, not the advance box. With a y bearing of -20 and a height of 25 the
  // baseline lands 7.5 below cy, and the glyph spans 12.5 either way.
  cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
  cairo_text_path(cr, "$");
  SetSource(cr, c);
  cairo_fill(cr);
}

// Relative luminance (sRGB, 0 black .. 1 white).
double Luminance(Rgb c) {
  // Undoes the sRGB curve first, because the weights below apply to linear light.
  auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// Dark colours (royal blue, brown) sink into the dark-blue water behind the tubes: a light rim of
// their own hue, over whatever the skin drew, lifts their outline off it.
void ContrastRim(cairo_t* cr, Rgb c, double cx, double cy, double r) {
  if (Luminance(c) > kDarkBallLuminance) return;
  Circle(cr, cx, cy, r - 2.0);
  SetSource(cr, Lighten(c, 0.72), 0.95);
  // This stroke covers r - 4 to r and the dark one below covers r - 1 to r, so a light band 3 wide
  // remains inside a thin dark edge.
  cairo_set_line_width(cr, 4.0);
  cairo_stroke(cr);
  Circle(cr, cx, cy, r - 0.5);
  SetSource(cr, Darken(c, 0.6), 0.8);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

}  // namespace

void DrawChip(cairo_t* cr, double cx, double cy, double r) {
  const Rgb gold = Hex(kChipHex);
  const Rgb rim = Hex(0xC77C02);
  Circle(cr, cx, cy, r);
  SetSource(cr, rim);
  cairo_fill(cr);
  // Notches around the rim, the mark of a chip.
  for (int i = 0; i < 8; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, i * kPi / 4);
    // Each notch runs from 0.98 r in to 0.74 r, the radius of the face drawn later. Restoring the
    // transform keeps the path, so all eight collect and are filled together below.
    RoundedRect(cr, -0.14 * r, -r + 0.02 * r, 0.28 * r, 0.24 * r, 0.05 * r);
    cairo_restore(cr);
  }
  SetSource(cr, Hex(0xFFF3C4));
  cairo_fill(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - 0.3 * r, cy - 0.35 * r, 0.05 * r, cx, cy, 0.78 * r);
  AddStop(g, 0, Hex(0xFFE89A));
  AddStop(g, 0.6, gold);
  AddStop(g, 1, Hex(0xE8A200));
  Circle(cr, cx, cy, 0.74 * r);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetSource(cr, rim, 0.9);
  cairo_set_line_width(cr, 0.06 * r);
  cairo_stroke(cr);
  // The pale copy, slightly lower, goes under the dark mark and makes it look stamped into the
  // chip.
  Dollar(cr, cx, cy + 0.03 * r, 1.0 * r, Hex(0xFFF8E1));
  Dollar(cr, cx, cy, 1.0 * r, Hex(0xB86E00));
  SphereShade(cr, gold, cx, cy, r, 0.35);
  Gloss(cr, cx, cy, r, 0.7);
  Outline(cr, rim, cx, cy, r, 0.8);
}

void DrawCoin(cairo_t* cr, double cx, double cy, double r) {
  cairo_pattern_t* g = cairo_pattern_create_linear(cx, cy - r, cx, cy + r);
  AddStop(g, 0, Hex(0xFFE082));
  AddStop(g, 1, Hex(0xF57F17));
  Circle(cr, cx, cy, r);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The face reverses the rim's gradient, dark at the top and light at the bottom, so it looks
  // sunk into the coin.
  cairo_pattern_t* f = cairo_pattern_create_linear(cx, cy - r, cx, cy + r);
  AddStop(f, 0, Hex(0xFFA000));
  AddStop(f, 1, Hex(0xFFD54F));
  Circle(cr, cx, cy, 0.78 * r);
  cairo_set_source(cr, f);
  cairo_fill(cr);
  cairo_pattern_destroy(f);
  StarPath(cr, cx, cy + 0.06 * r, 0.5 * r, 0.22 * r, 5);
  SetSource(cr, Hex(0xE65100), 0.6);
  cairo_fill(cr);
  StarPath(cr, cx, cy, 0.5 * r, 0.22 * r, 5);
  SetSource(cr, Hex(0xFFF8E1));
  cairo_fill(cr);
  Gloss(cr, cx, cy, r, 0.55);
  Outline(cr, Hex(0xE65100), cx, cy, r, 0.8);
}

void DrawBall(cairo_t* cr, int skin, int colour, double cx, double cy, double r) {
  // Handled before the colour lookup because the chip is not one of the regular colours; it looks
  // the same in every skin.
  if (colour == kChipColour) {
    DrawChip(cr, cx, cy, r);
    return;
  }
  const Rgb c = BallColour(colour);
  switch (skin) {
    case 1: Symbol(cr, colour, c, cx, cy, r); break;
    case 2: Candy(cr, c, cx, cy, r); break;
    case 3: Gem(cr, c, cx, cy, r); break;
    case 4: Planet(cr, c, cx, cy, r); break;
    // Skin 0 and any number without a case of its own get the glossy ball.
    default: Glossy(cr, c, cx, cy, r); break;
  }
  // The planet's globe is smaller than its ring; the rim goes round the globe.
  ContrastRim(cr, c, cx, cy, skin == 4 ? 0.84 * r : r);
}

void AddBallSprites(std::vector<SpriteOut>& out) {
  auto ball = [](int skin, int colour) {
    Canvas cv(kBallSize, kBallSize);
    // The radius stops 1.5 short of the canvas edge, 36 on a 75 wide canvas, which leaves room for
    // soft edges and the outline.
    DrawBall(cv.cr(), skin, colour, kBallSize / 2, kBallSize / 2, kBallSize / 2 - 1.5);
    return cv.ToSprite("Ball_" + std::to_string(skin) + "_" + std::to_string(colour), "Ball");
  };
  // Goes skin by skin with the chip ball last, the same order as in PatternSprites.
  for (int skin = 0; skin < kSkinCount; ++skin)
    for (int colour = 0; colour < kColourCount; ++colour) out.push_back(ball(skin, colour));
  out.push_back(ball(0, kChipColour));
}

}  // namespace art

/*
 * Draws a glass tube in separate layers, with a skin number choosing colours and ornaments.
 * DrawTubeBack paints the translucent body and DrawTubeFront the edges, highlights and rim, both
 * in the same coordinates so that the two layers line up; DrawCork works in its own 100 x 100 box.
 * AddTubeSprites renders these and a white glow halo, each on its own canvas, and appends the four
 * sprites to the list. Patterns are destroyed right after use, as the cairo context holds its own
 * reference to its source.
 */
#include "TubeArt.h"

#include <cmath>
#include <numbers>
#include <string>

#include "Draw.h"
#include "Palette.h"

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;
// Glass body: walls at x 6..94, round bottom whose outer edge touches y 338; rim lip y 2..22.
constexpr double kBodyL = 6, kBodyR = 94, kBodyTop = 12, kBottom = 338;
constexpr double kRimX = 1, kRimY = 2, kRimW = 98, kRimH = 20;

// Closed shape for filling and clipping. The radius is half the width, so the walls run straight
// into the half circle. The arc's centre stays at y 294 for any inset: 0 gives radius 44 and a
// bottom at 338, -2 gives radius 46 and a bottom at 340. Only the top edge ignores the inset. A
// negative inset grows the shape.
void BodyPath(cairo_t* cr, double inset = 0) {
  const double l = kBodyL + inset, r = kBodyR - inset, rad = (r - l) / 2;
  const double cy = kBottom - inset - rad;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, l, kBodyTop);
  cairo_line_to(cr, l, cy);
  // Angles grow clockwise on screen because y points down, so going backwards from pi to 0 passes
  // through the bottom.
  cairo_arc_negative(cr, (l + r) / 2, cy, rad, kPi, 0);
  cairo_line_to(cr, r, kBodyTop);
  cairo_close_path(cr);
}

// The open outline of the glass (walls and bottom, no top edge).
void OutlinePath(cairo_t* cr, double inset) {
  const double l = kBodyL + inset, r = kBodyR - inset, rad = (r - l) / 2;
  const double cy = kBottom - inset - rad;
  // Starting at y 16 puts the wall ends within the rim's height. The rim is drawn last and covers
  // them, except in skin 3, where it is just a thin bar of light.
  cairo_move_to(cr, l, kBodyTop + 4);
  cairo_line_to(cr, l, cy);
  cairo_arc_negative(cr, (l + r) / 2, cy, rad, kPi, 0);
  cairo_line_to(cr, r, kBodyTop + 4);
}

// Colours and opacities of the glass for one skin. DrawTubeBack multiplies backAlpha by 0.8 at the
// top and 1.2 at the bottom, so it should stay below about 0.83. Skin 3 strokes its edge as neon
// and does not use edgeAlpha.
struct TubeStyle {
  Rgb backTop, backBottom;
  double backAlpha;
  Rgb edge;
  double edgeAlpha;
};

// Skin 0 and unknown numbers share the default, plain clear glass.
TubeStyle Style(int skin) {
  switch (skin) {
    case 1: return {Hex(0xD6ECFF), Hex(0x7FB8F0), 0.42, Hex(0xBFE3FF), 0.95};
    case 2: return {Hex(0xFFF1DA), Hex(0xE6B980), 0.3, Hex(0xFFF3E0), 0.85};
    case 3: return {Hex(0x0B1030), Hex(0x1A1050), 0.55, Hex(0x40E0FF), 1.0};
    case 4: return {Hex(0xF4EEFF), Hex(0xC9B8F0), 0.3, Hex(0xFFFFFF), 0.95};
    default: return {Hex(0xFFFFFF), Hex(0xDDEBF5), 0.2, Hex(0xFFFFFF), 0.9};
  }
}

// Only sets the source; the caller fills or strokes afterwards. The quick change from light to
// dark between 0.45 and 0.55 is what reads as polished metal. y0 and y1 should match the top and
// bottom of the shape, or the bright line sits off its middle.
void GoldGradient(cairo_t* cr, double y0, double y1) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  AddStop(g, 0, Hex(0xFFF1B0));
  AddStop(g, 0.45, Hex(0xE8B530));
  AddStop(g, 0.55, Hex(0xC48A12));
  AddStop(g, 1, Hex(0xF6CF5A));
  cairo_set_source(cr, g);
  cairo_pattern_destroy(g);
}

// Layered strokes fake a neon glow without a blur pass, so it scales with the tube.
void NeonStroke(cairo_t* cr, Rgb c, double core) {
  // From widest and faintest to the solid core, so each layer lands on top of the last. A core of
  // 3 gives widths of 18, 10.8, 6.6 and 3.
  const double widths[] = {core * 6, core * 3.6, core * 2.2, core};
  const double alphas[] = {0.07, 0.14, 0.35, 1.0};
  for (int i = 0; i < 4; ++i) {
    SetSource(cr, i == 3 ? Lighten(c, 0.5) : c, alphas[i]);
    cairo_set_line_width(cr, widths[i]);
    // Keeps the path for the next pass. Once all four are done it is cleared, so callers that need
    // the shape again must rebuild it.
    cairo_stroke_preserve(cr);
  }
  cairo_new_path(cr);
}

void Rim(cairo_t* cr, int skin) {
  switch (skin) {
    case 2: {
      // A wooden collar with a brass band.
      RoundedRect(cr, kRimX, kRimY, kRimW, kRimH - 4, 6);
      cairo_pattern_t* w = cairo_pattern_create_linear(0, kRimY, 0, kRimY + kRimH);
      AddStop(w, 0, Hex(0xB07A4A));
      AddStop(w, 1, Hex(0x6B4226));
      cairo_set_source(cr, w);
      cairo_fill(cr);
      cairo_pattern_destroy(w);
      for (int i = 0; i < 3; ++i) {
        // Three grain lines, each 30 wide and starting where the previous one ends in x. The
        // middle one starts 3 lower, at y 10 instead of 7, so the grain does not look ruled.
        cairo_move_to(cr, kRimX + 8 + i * 30, kRimY + 5 + i % 2 * 3);
        cairo_curve_to(cr, kRimX + 20 + i * 30, kRimY + 3, kRimX + 26 + i * 30, kRimY + 9, kRimX + 38 + i * 30,
                       kRimY + 6);
      }
      SetSource(cr, Hex(0x4E2E18), 0.45);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      // The band spans y 16 to 23, covering the collar's lower edge at 18 and the tops of the
      // glass walls.
      RoundedRect(cr, kBodyL - 2, kRimY + kRimH - 6, kBodyR - kBodyL + 4, 7, 2);
      GoldGradient(cr, kRimY + kRimH - 6, kRimY + kRimH + 1);
      cairo_fill(cr);
      break;
    }
    case 3: {
      // The bar's rounded ends come from the line cap that DrawTubeFront sets before calling here.
      cairo_move_to(cr, kRimX + 4, kRimY + 10);
      cairo_line_to(cr, kRimX + kRimW - 4, kRimY + 10);
      NeonStroke(cr, Hex(0xFF4FD8), 3);
      break;
    }
    case 4: {
      RoundedRect(cr, kRimX, kRimY, kRimW, kRimH, 8);
      GoldGradient(cr, kRimY, kRimY + kRimH);
      cairo_fill_preserve(cr);
      SetSource(cr, Hex(0x8A6100), 0.7);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      for (int i = 0; i < 5; ++i) {
        // The stars at x 18, 34, 50, 66 and 82 collect in one path and are filled together below.
        StarPath(cr, 18 + i * 16, kRimY + kRimH / 2, 3.2, 1.3, 4);
      }
      cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
      cairo_fill(cr);
      break;
    }
    // Shared by skin 0, skin 1 and unknown numbers; only the lower gradient colour and the outline
    // differ for skin 1.
    default: {
      RoundedRect(cr, kRimX, kRimY, kRimW, kRimH, 9);
      cairo_pattern_t* g = cairo_pattern_create_linear(0, kRimY, 0, kRimY + kRimH);
      AddStop(g, 0, {1, 1, 1}, 0.98);
      AddStop(g, 1, skin == 1 ? Hex(0x9ACCF5) : Hex(0xDCE6EE), 0.95);
      cairo_set_source(cr, g);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(g);
      SetSource(cr, skin == 1 ? Hex(0x3C7FC0) : Hex(0x8FA4B5), 0.6);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
      RoundedRect(cr, kRimX + 6, kRimY + 3, kRimW - 12, 5, 2.5);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
      cairo_fill(cr);
      break;
    }
  }
}

}  // namespace

void DrawTubeBack(cairo_t* cr, int skin) {
  const TubeStyle s = Style(skin);
  BodyPath(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, kBodyTop, 0, kBottom);
  AddStop(g, 0, s.backTop, s.backAlpha * 0.8);
  AddStop(g, 1, s.backBottom, s.backAlpha * 1.2);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Inner shading on the far wall: darker on the right, as if lit from the upper left.
  BodyPath(cr);
  cairo_pattern_t* h = cairo_pattern_create_linear(kBodyL, 0, kBodyR, 0);
  // Skin 3 has dark glass, so it gets less white on the left and more black on the right than the
  // others.
  AddStop(h, 0, {1, 1, 1}, skin == 3 ? 0.03 : 0.12);
  AddStop(h, 0.5, {1, 1, 1}, 0);
  AddStop(h, 1, {0, 0, 0}, skin == 3 ? 0.1 : 0.06);
  cairo_set_source(cr, h);
  cairo_fill(cr);
  cairo_pattern_destroy(h);
  if (skin == 4) {
    // Crystal facets on the back wall: faint diagonal planes.
    cairo_save(cr);
    BodyPath(cr);
    // The facets are 20 high, 60 apart and rise 30 to the right. The last one starts at y 340 on
    // the left, below the glass, so the clip is needed to trim it to the round bottom.
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {
      cairo_move_to(cr, kBodyL, 40 + i * 60);
      cairo_line_to(cr, kBodyR, 10 + i * 60);
      cairo_line_to(cr, kBodyR, 30 + i * 60);
      cairo_line_to(cr, kBodyL, 60 + i * 60);
      cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  if (skin == 1) {
    // Frost: a soft white band near the bottom.
    cairo_save(cr);
    BodyPath(cr);
    cairo_clip(cr);
    cairo_pattern_t* f = cairo_pattern_create_linear(0, 240, 0, kBottom);
    AddStop(f, 0, {1, 1, 1}, 0);
    AddStop(f, 1, {1, 1, 1}, 0.25);
    cairo_set_source(cr, f);
    // Painting the whole clip is enough: above y 240 the gradient keeps its first stop, which is
    // fully transparent.
    cairo_paint(cr);
    cairo_pattern_destroy(f);
    cairo_restore(cr);
  }
}

void DrawTubeFront(cairo_t* cr, int skin) {
  const TubeStyle s = Style(skin);
  // Not restored at the end, so the round cap stays set on the caller's context.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (skin == 3) {
    OutlinePath(cr, 0);
    NeonStroke(cr, s.edge, 3);
  } else {
    // A faint dark edge outside the glass keeps the tube readable on light wallpapers.
    OutlinePath(cr, -1.2);
    SetSource(cr, skin == 2 ? Hex(0x6B4226) : Hex(0x1E3550), 0.32);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    OutlinePath(cr, 1.5);
    SetSource(cr, s.edge, s.edgeAlpha);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  // Long highlight on the left wall, a thin one on the right, a glint at the bottom.
  RoundedRect(cr, 14, 34, 7, 250, 3.5);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 34, 0, 284);
  AddStop(g, 0, {1, 1, 1}, skin == 3 ? 0.25 : 0.6);
  AddStop(g, 1, {1, 1, 1}, 0.05);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  RoundedRect(cr, 80, 40, 3, 140, 1.5);
  cairo_set_source_rgba(cr, 1, 1, 1, skin == 3 ? 0.12 : 0.3);
  cairo_fill(cr);
  cairo_new_sub_path(cr);
  // Shares its centre with the round bottom and runs 10 inside it. These angles lie in the lower
  // left, on the same side as the long highlight.
  cairo_arc(cr, 50, kBottom - 44, 34, kPi * 0.62, kPi * 0.85);
  cairo_set_source_rgba(cr, 1, 1, 1, skin == 3 ? 0.2 : 0.45);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  if (skin == 2 || skin == 4) {
    // A metal cap under the round bottom.
    cairo_new_sub_path(cr);
    // A quarter circle centred on the lowest point, from 45 to 135 degrees. The gradient spans y
    // 324 to 340 to fit this arc, not the whole tube.
    cairo_arc(cr, 50, kBottom - 44, 44.5, kPi * 0.25, kPi * 0.75);
    GoldGradient(cr, kBottom - 14, kBottom + 2);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
  }
  // Comes last so that it covers the open ends of the outline.
  Rim(cr, skin);
}

void DrawCork(cairo_t* cr, int skin, double size) {
  cairo_save(cr);
  // Line widths are scaled along with the shapes, so the cork keeps its proportions at any size.
  cairo_scale(cr, size / 100.0, size / 100.0);
  // In a 100 x 100 box: a plug that sits in the mouth and a wider cap on top.
  auto plug = [&] {
    // The plug starts at y 46 while the cap reaches down to 52, so the cap, painted later, hides
    // the join.
    cairo_move_to(cr, 22, 46);
    cairo_line_to(cr, 78, 46);
    cairo_line_to(cr, 74, 94);
    cairo_curve_to(cr, 60, 97, 40, 97, 26, 94);
    cairo_close_path(cr);
  };
  auto cap = [&] { RoundedRect(cr, 8, 10, 84, 42, 16); };
  Rgb top, bottom, line;
  switch (skin) {
    case 1: top = Hex(0x64B5F6); bottom = Hex(0x1565C0); line = Hex(0x0D3C78); break;
    case 2: top = Hex(0xA47148); bottom = Hex(0x5D3A1F); line = Hex(0x3E2412); break;
    case 3: top = Hex(0xFF7BE5); bottom = Hex(0xC2185B); line = Hex(0x7A0F4A); break;
    case 4: top = Hex(0xFFF1B0); bottom = Hex(0xC48A12); line = Hex(0x7A5200); break;
    default: top = Hex(0xE8C391); bottom = Hex(0xB5834E); line = Hex(0x7A5230); break;
  }
  plug();
  cairo_pattern_t* p = cairo_pattern_create_linear(22, 0, 78, 0);
  // Dark at both sides and lightest left of the middle, which makes the flat shape read as a
  // cylinder lit from the left.
  AddStop(p, 0, Darken(bottom, 0.1));
  AddStop(p, 0.4, Mix(top, bottom, 0.5));
  AddStop(p, 1, Darken(bottom, 0.25));
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  SetSource(cr, line, 0.8);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  if (skin == 3) {
    cap();
    // The glow goes under the cap, whose fill then covers its inner half. NeonStroke clears the
    // path, so the cap has to be traced again.
    NeonStroke(cr, Hex(0xFF4FD8), 3.5);
  }
  cap();
  cairo_pattern_t* c = cairo_pattern_create_linear(0, 10, 0, 52);
  AddStop(c, 0, Lighten(top, 0.2));
  AddStop(c, 1, bottom);
  cairo_set_source(cr, c);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(c);
  SetSource(cr, line, 0.85);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // Tests for 0 exactly, so an unknown skin gets the cork colours without the pores.
  if (skin == 0) {
    // Cork pores.
    const double pores[][2] = {{22, 24}, {38, 34}, {55, 22}, {70, 36}, {80, 24}, {30, 42}, {62, 44}, {46, 16}};
    for (auto& q : pores) Circle(cr, q[0], q[1], 1.8);
    SetSource(cr, line, 0.45);
    cairo_fill(cr);
  }
  if (skin == 2) {
    RoundedRect(cr, 8, 40, 84, 7, 3);
    GoldGradient(cr, 40, 47);
    cairo_fill(cr);
  }
  if (skin == 4) {
    StarPath(cr, 50, 30, 13, 5, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
  }
  // Highlight across the cap.
  RoundedRect(cr, 18, 15, 64, 9, 4.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Appends the front, back, cork and glow sprites, in that order, named after the skin: skin 2
// gives Tube_2_Front, Tube_2_Back, Tube_2_Cork and plain Tube_2 for the glow. Each block's canvas
// ends with its scope.
void AddTubeSprites(std::vector<SpriteOut>& out, int skin) {
  const std::string base = "Tube_" + std::to_string(skin);
  {
    Canvas cv(kTubeW, kTubeH);
    DrawTubeFront(cv.cr(), skin);
    out.push_back(cv.ToSprite(base + "_Front", "Tube"));
  }
  {
    Canvas cv(kTubeW, kTubeH);
    DrawTubeBack(cv.cr(), skin);
    out.push_back(cv.ToSprite(base + "_Back", "Tube"));
  }
  {
    const double size = kCorkSize.at(skin);
    Canvas cv(size, size);
    DrawCork(cv.cr(), skin, size);
    out.push_back(cv.ToSprite(base + "_Cork", "Tube"));
  }
  {
    // The glow halo: the tube's outline, soft and white; the glow material tints and widens it.
    Canvas cv(kTubeW + 2 * kGlowMargin, kTubeH + 2 * kGlowMargin);
    cairo_t* cr = cv.cr();
    cairo_translate(cr, kGlowMargin, kGlowMargin);
    auto shape = [](cairo_t* c) {
      // Body and rim are both grown by 2, so the halo sits just outside the glass drawn by the
      // other sprites.
      BodyPath(c, -2);
      RoundedRect(c, kRimX - 2, kRimY - 2, kRimW + 4, kRimH + 4, 10);
    };
    cairo_identity_matrix(cr);
    cv.SoftShadow(
        [&](cairo_t* c) {
          cairo_translate(c, kGlowMargin, kGlowMargin);
          shape(c);
          cairo_set_line_width(c, 10);
          // Round joins keep the wide stroke from growing spikes at the body's top corners.
          cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
          cairo_stroke(c);  // only the outline glows; the fill that follows has no path
        },
        7, 0, 0, 1.0, {1, 1, 1});
    // The matrix was reset above, so the margin has to be applied again before the crisp line is
    // drawn.
    cairo_translate(cr, kGlowMargin, kGlowMargin);
    // A sharp line over the soft halo, centred 1 outside the glass. It follows the walls and
    // bottom only, so the rim has just the soft glow.
    OutlinePath(cr, -1);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    out.push_back(cv.ToSprite(base, ""));
  }
}

}  // namespace art

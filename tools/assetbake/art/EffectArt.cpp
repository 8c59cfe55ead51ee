/*
 * Draws the particle sprites and appends them in a fixed order. Each block has its own canvas, so
 * line widths, sources and leftover paths can't leak from one sprite into the next. Soft shapes
 * come from alpha gradients or a blur, hard ones from plain fills, and ToSprite copies the pixels
 * out before the canvas is destroyed.
 */
#include "EffectArt.h"

#include "Draw.h"

namespace art {
namespace {

// Each stop is an offset from centre (0) to rim (1) with its alpha. The colour stays white
// throughout, so only the opacity falls off.
void RadialSoft(cairo_t* cr, double cx, double cy, double r, std::initializer_list<std::pair<double, double>> stops) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  for (auto [t, a] : stops) AddStop(g, t, {1, 1, 1}, a);
  Circle(cr, cx, cy, r);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

}  // namespace

void AddEffectSprites(std::vector<SpriteOut>& out) {
  {
    Canvas cv(32, 32);
    RadialSoft(cv.cr(), 16, 16, 15, {{0, 1}, {0.35, 0.85}, {1, 0}});
    out.push_back(cv.ToSprite("Particle_Dust", "Effects"));
  }
  {
    Canvas cv(96, 96);
    RadialSoft(cv.cr(), 48, 48, 47, {{0, 0.9}, {0.2, 0.55}, {0.5, 0.18}, {1, 0}});
    out.push_back(cv.ToSprite("Particle_Glow", "Effects"));
  }
  {
    // A silky streak: long, soft at both ends, brightest at the head.
    Canvas cv(128, 32);
    cairo_t* cr = cv.cr();
    cairo_save(cr);
    cairo_translate(cr, 64, 16);
    // Stretches a unit circle into an ellipse spanning 2..126 by 6..26. The path keeps that shape
    // after the restore, while the gradient below is read in plain canvas units.
    cairo_scale(cr, 62, 10);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 128, 0);
    AddStop(g, 0, {1, 1, 1}, 0);
    AddStop(g, 0.7, {1, 1, 1}, 0.7);
    AddStop(g, 1, {1, 1, 1}, 0.2);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Softens the outline of the ellipse, which the lengthwise gradient leaves sharp along its
    // sides.
    cv.Blur(2);
    out.push_back(cv.ToSprite("Particle_Silk", "Effects"));
  }
  {
    // A small faceted shard.
    Canvas cv(40, 40);
    cairo_t* cr = cv.cr();
    cairo_move_to(cr, 20, 3);
    cairo_line_to(cr, 35, 16);
    cairo_line_to(cr, 26, 37);
    cairo_line_to(cr, 8, 30);
    cairo_line_to(cr, 5, 12);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
    // A greyer triangle over the upper left of the shard makes one facet look shaded, and the
    // shade survives tinting.
    cairo_move_to(cr, 20, 3);
    cairo_line_to(cr, 20, 20);
    cairo_line_to(cr, 5, 12);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.8, 0.8, 0.85, 0.9);
    cairo_fill(cr);
    out.push_back(cv.ToSprite("Particle_Chip", "Effects"));
  }
  {
    Canvas cv(24, 36);
    RoundedRect(cv.cr(), 3, 3, 18, 30, 4);
    cairo_set_source_rgb(cv.cr(), 1, 1, 1);
    cairo_fill(cv.cr());
    out.push_back(cv.ToSprite("Particle_Confetti", "Effects"));
  }
  {
    Canvas cv(48, 48);
    StarPath(cv.cr(), 24, 25, 22, 9.5, 5);
    cairo_set_source_rgb(cv.cr(), 1, 1, 1);
    cairo_fill(cv.cr());
    out.push_back(cv.ToSprite("Particle_Star", "Effects"));
  }
  {
    Canvas cv(48, 48);
    // The soft glow goes down first, so the crisp glint lies on top of it.
    RadialSoft(cv.cr(), 24, 24, 14, {{0, 0.9}, {1, 0}});
    // An inner radius of 2.5 against 23 pinches the four arms into thin needles.
    StarPath(cv.cr(), 24, 24, 23, 2.5, 4);
    cairo_set_source_rgb(cv.cr(), 1, 1, 1);
    cairo_fill(cv.cr());
    out.push_back(cv.ToSprite("Particle_Sparkle", "Effects"));
  }
  {
    Canvas cv(96, 96);
    cairo_t* cr = cv.cr();
    Circle(cr, 48, 48, 38);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cv.Blur(2.5);
    // Strokes the same circle again at half the width after the blur, giving a crisp core inside a
    // soft band. The white source set earlier is still in effect.
    Circle(cr, 48, 48, 38);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    out.push_back(cv.ToSprite("Particle_Ring", "Effects"));
  }
}

}  // namespace art

/*
 * Traces ten symbol outlines as cairo paths in a unit space, roughly -1 to 1 on both axes with y
 * growing downwards. SymbolPath moves and scales the context so that this space lands on the
 * requested centre and radius, then picks a shape routine by colour number. The routines add to
 * the current path and leave the painting to the caller, who also decides the fill rule.
 */
#include "Symbols.h"

#include <cmath>
#include <numbers>

#include "Draw.h"

namespace art {
namespace {

constexpr double kPi = std::numbers::pi;

void Heart(cairo_t* cr) {
  cairo_move_to(cr, 0, 0.85);
  cairo_curve_to(cr, -0.35, 0.55, -1.0, 0.2, -0.95, -0.3);
  cairo_curve_to(cr, -0.9, -0.85, -0.25, -0.95, 0, -0.45);
  cairo_curve_to(cr, 0.25, -0.95, 0.9, -0.85, 0.95, -0.3);
  cairo_curve_to(cr, 1.0, 0.2, 0.35, 0.55, 0, 0.85);
  cairo_close_path(cr);
}

void Triangle(cairo_t* cr) {
  // Rounded corners read softer than sharp tips at this size.
  const double pts[3][2] = {{0, -0.9}, {0.92, 0.72}, {-0.92, 0.72}};
  // Share of each side given up to a corner. At the top tip (0, -0.9) the curve starts at (-0.166,
  // -0.608) and ends at (0.166, -0.608), with both control points on the tip.
  const double k = 0.18;
  cairo_new_sub_path(cr);
  for (int i = 0; i < 3; ++i) {
    const double* p = pts[i];
    const double* n = pts[(i + 1) % 3];
    const double* q = pts[(i + 2) % 3];
    const double ax = p[0] + (q[0] - p[0]) * k, ay = p[1] + (q[1] - p[1]) * k;
    const double bx = p[0] + (n[0] - p[0]) * k, by = p[1] + (n[1] - p[1]) * k;
    if (i == 0) cairo_move_to(cr, ax, ay);
    else cairo_line_to(cr, ax, ay);
    cairo_curve_to(cr, p[0], p[1], p[0], p[1], bx, by);
  }
  cairo_close_path(cr);
}

void Leaf(cairo_t* cr) {
  cairo_move_to(cr, -0.75, 0.75);
  cairo_curve_to(cr, -0.95, -0.2, -0.2, -0.95, 0.85, -0.85);
  cairo_curve_to(cr, 0.95, 0.2, 0.2, 0.95, -0.75, 0.75);
  cairo_close_path(cr);
}

void LeafVein(cairo_t* cr) {
  // Drawn against the leaf's direction so that the fill (non-zero winding) cuts it out as a vein.
  cairo_move_to(cr, -0.55, 0.55);
  cairo_curve_to(cr, -0.1, 0.08, 0.2, -0.22, 0.6, -0.6);
  cairo_curve_to(cr, 0.2, -0.3, -0.1, 0.0, -0.55, 0.55);
  cairo_close_path(cr);
}

void Drop(cairo_t* cr) {
  cairo_move_to(cr, 0, -0.95);
  cairo_curve_to(cr, 0.25, -0.5, 0.72, -0.05, 0.72, 0.3);
  cairo_arc(cr, 0, 0.3, 0.72, 0, kPi);
  cairo_curve_to(cr, -0.72, -0.05, -0.25, -0.5, 0, -0.95);
  cairo_close_path(cr);
}

void Diamond(cairo_t* cr) {
  cairo_move_to(cr, 0, -0.95);
  cairo_line_to(cr, 0.72, 0);
  cairo_line_to(cr, 0, 0.95);
  cairo_line_to(cr, -0.72, 0);
  cairo_close_path(cr);
}

void Moon(cairo_t* cr) {
  // A crescent: the outer circle's long arc, back along the inner edge of the biting circle.
  const double R = 0.85, ix = 0.45, iy = -0.3, r = 0.68;
  const double d = std::hypot(ix, iy);
  // Distance from the outer centre to the chord through the two crossing points; h is half that
  // chord. Here a is about 0.51 and h about 0.68. The circles must cross, or the root below gets a
  // negative number.
  const double a = (R * R - r * r + d * d) / (2 * d);
  const double h = std::sqrt(R * R - a * a);
  const double ux = ix / d, uy = iy / d;
  const double p1x = a * ux - h * uy, p1y = a * uy + h * ux;
  const double p2x = a * ux + h * uy, p2y = a * uy - h * ux;
  const double o1 = std::atan2(p1y, p1x), o2 = std::atan2(p2y, p2x);
  const double i1 = std::atan2(p1y - iy, p1x - ix), i2 = std::atan2(p2y - iy, p2x - ix);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, R, o1, o2);
  // Running backwards from the second crossing follows the left side of the biting circle, about
  // 175 degrees.
  cairo_arc_negative(cr, ix, iy, r, i2, i1);
  cairo_close_path(cr);
}

void Flower(cairo_t* cr) {
  for (int i = 0; i < 5; ++i) {
    const double a = -kPi / 2 + i * 2 * kPi / 5;
    // Petals reach 0.48 + 0.42 = 0.9 and overlap, so an even-odd fill would leave holes.
    Circle(cr, 0.48 * std::cos(a), 0.48 * std::sin(a), 0.42);
  }
  Circle(cr, 0, 0, 0.45);
}

void Cross(cairo_t* cr) {
  const double t = 0.3;
  RoundedRect(cr, -t, -0.85, 2 * t, 1.7, 0.12);
  RoundedRect(cr, -0.85, -t, 1.7, 2 * t, 0.12);
}

}  // namespace

void SymbolPath(cairo_t* cr, int colour, double cx, double cy, double r) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, r, r);
  switch (colour) {
    case 0: Heart(cr); break;
    case 1: Triangle(cr); break;
    case 2: StarPath(cr, 0, 0.05, 1.0, 0.45, 5); break;
    case 3:
      Leaf(cr);
      LeafVein(cr);
      break;
    case 4: RoundedRect(cr, -0.72, -0.72, 1.44, 1.44, 0.2); break;
    case 5: Drop(cr); break;
    case 6: Diamond(cr); break;
    case 7: Moon(cr); break;
    case 8: Flower(cr); break;
    // Takes 9 and also any number outside the cases above.
    default: Cross(cr); break;
  }
  // Points were transformed as they were added, so restoring the matrix does not move the path.
  cairo_restore(cr);
}

}  // namespace art

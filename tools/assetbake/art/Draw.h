#pragma once
// Drawing helpers shared by every piece of art: colours, shapes, a canvas in reference units, blur.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

#include "Art.h"

namespace art {

struct Rgb {
  double r = 0, g = 0, b = 0;
};

Rgb Hex(uint32_t rgb);
Rgb Mix(Rgb a, Rgb b, double t);
inline Rgb Lighten(Rgb c, double t) { return Mix(c, {1, 1, 1}, t); }
inline Rgb Darken(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }
// Perceived lightness 0..1 (Rec. 709 luma of the sRGB values); picks readable overlays.
double Luma(Rgb c);

void SetSource(cairo_t* cr, Rgb c, double alpha = 1.0);
void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double cx, double cy, double r);
// A regular star with `points` tips, outer radius `ro` and inner radius `ri`, first tip straight up.
void StarPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points);

// An image drawn in reference units: `unitsW` x `unitsH` units at `ppu` pixels per unit.
class Canvas {
 public:
  Canvas(double unitsW, double unitsH, double ppu = 1.0);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  double ppu() const { return ppu_; }
  double unitsW() const { return unitsW_; }
  double unitsH() const { return unitsH_; }
  int pixelW() const;
  int pixelH() const;

  // Fills what `shape` draws (in units) in black on a side layer, blurs it by `blur` units and lays it
  // under the current drawing at (dx, dy) with `alpha`: a soft drop shadow or glow.
  void SoftShadow(const std::function<void(cairo_t*)>& shape, double blur, double dx, double dy,
                  double alpha, Rgb colour = {0, 0, 0});
  // Blurs the whole canvas by `blur` units.
  void Blur(double blur);

  SpriteOut ToSprite(const std::string& name, const std::string& atlas, SpriteBorder border = {}) const;

 private:
  double unitsW_, unitsH_, ppu_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Three box passes on a premultiplied ARGB32 surface approximate a gaussian of about `radius` pixels.
void BlurSurface(cairo_surface_t* surface, int radius);

// Straight RGBA8 from a premultiplied cairo ARGB32 surface.
std::vector<uint8_t> SurfaceToRgba(cairo_surface_t* surface);
// A cairo ARGB32 surface (premultiplied) from a sprite's straight RGBA; the caller destroys it.
cairo_surface_t* SpriteToSurface(const SpriteOut& sprite);

}  // namespace art

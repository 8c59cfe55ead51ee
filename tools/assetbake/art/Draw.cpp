/*
 * Turns colours and shapes into cairo calls, and finished drawings into sprite pixels. The shape
 * helpers only append a closed path, and the caller then fills or strokes it. A Canvas scales its
 * context so that art is drawn in units, while blurring and export work on the pixels underneath.
 * Cairo stores colour multiplied by alpha and sprites store it straight, so SurfaceToRgba and
 * SpriteToSurface convert between the two. Code that writes pixels directly must flush the surface
 * first and mark it dirty afterwards.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace art {

// Reads 0xRRGGBB and ignores the top byte. For 0x80868E red is 128 / 255, about 0.502.
Rgb Hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

double Luma(Rgb c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

void SetSource(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Caps the radius at half the shorter side so that the corner arcs can't overlap: an 18 x 30 box
  // asked for radius 20 gets 9. Cairo joins the arcs with the straight edges by itself.
  r = std::min({r, w / 2, h / 2});
  const double pi = std::numbers::pi;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr, x + r, y + r, r, pi, 1.5 * pi);
  cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  // Without a new sub-path cairo would draw a line from the current point to the start of the arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Steps half a tip at a time from straight up, with even steps on the outer radius and odd
    // ones on the inner. Five points give ten corners, 36 degrees apart.
    const double a = -std::numbers::pi / 2 + i * std::numbers::pi / points;
    const double r = (i % 2 == 0) ? ro : ri;
    if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// The pixel size is rounded to the nearest whole pixel, and the scale lets all later drawing, line
// widths included, use units. The canvas owns both the surface and the context.
Canvas::Canvas(double unitsW, double unitsH, double ppu) : unitsW_(unitsW), unitsH_(unitsH), ppu_(ppu) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(unitsW * ppu)),
                                        static_cast<int>(std::lround(unitsH * ppu)));
  cr_ = cairo_create(surface_);
  cairo_scale(cr_, ppu, ppu);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

int Canvas::pixelW() const { return cairo_image_surface_get_width(surface_); }
int Canvas::pixelH() const { return cairo_image_surface_get_height(surface_); }

// The callback only has to leave a path, since the fill happens here. Call this after drawing the
// object itself, because the shadow goes beneath what is already on the canvas.
void Canvas::SoftShadow(const std::function<void(cairo_t*)>& shape, double blur, double dx, double dy,
                        double alpha, Rgb colour) {
  cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelW(), pixelH());
  cairo_t* lcr = cairo_create(layer);
  cairo_scale(lcr, ppu_, ppu_);
  cairo_translate(lcr, dx, dy);
  SetSource(lcr, colour);
  shape(lcr);
  cairo_fill(lcr);
  cairo_destroy(lcr);
  BlurSurface(layer, static_cast<int>(std::lround(blur * ppu_)));
  cairo_save(cr_);
  // The layer already has the canvas's pixel size and scale, so it is copied one to one. With the
  // unit scale still active it would be enlarged a second time.
  cairo_identity_matrix(cr_);
  // Paints behind existing pixels: opaque ones stay as they are, and the shadow shows only through
  // transparent or translucent ones.
  cairo_set_operator(cr_, CAIRO_OPERATOR_DEST_OVER);
  cairo_set_source_surface(cr_, layer, 0, 0);
  cairo_paint_with_alpha(cr_, alpha);
  cairo_restore(cr_);
  cairo_surface_destroy(layer);
}

void Canvas::Blur(double blur) {
  cairo_surface_flush(surface_);
  BlurSurface(surface_, static_cast<int>(std::lround(blur * ppu_)));
}

SpriteOut Canvas::ToSprite(const std::string& name, const std::string& atlas, SpriteBorder border) const {
  SpriteOut out;
  out.name = name;
  out.atlas = atlas;
  out.width = pixelW();
  out.height = pixelH();
  out.rgba = SurfaceToRgba(surface_);
  out.border = border;
  out.pixelsPerUnit = static_cast<float>(ppu_);
  return out;
}

namespace {

// One box pass along a line of `n` pixels spaced `step` apart, for all four channels.
void BoxLine(uint32_t* data, int n, int step, int r, std::vector<uint32_t>& tmp) {
  tmp.resize(n);
  // The line is overwritten in place while the window still needs old values, so it reads from
  // this copy.
  for (int i = 0; i < n; ++i) tmp[i] = data[i * step];
  uint32_t sum[4] = {0, 0, 0, 0};
  auto add = [&](int idx, int sign) {
    if (idx < 0 || idx >= n) return;
    const uint32_t p = tmp[idx];
    // Subtracting wraps around in unsigned arithmetic, which still gives the right total because
    // the true sum can't be negative.
    for (int c = 0; c < 4; ++c) sum[c] += sign * static_cast<int>((p >> (c * 8)) & 0xFF);
  };
  // Fills the window around pixel 0. Positions outside the line count as transparent, and the
  // divisor stays at the full width, so drawings fade towards the image border.
  for (int i = -r; i <= r; ++i) add(i, 1);
  const uint32_t w = 2 * r + 1;
  for (int i = 0; i < n; ++i) {
    uint32_t p = 0;
    // Rounded average. With r = 1 a lone 255 becomes (255 + 1) / 3 = 85 in each of three pixels.
    // The result stays within a byte, so it can't spill into the next channel.
    for (int c = 0; c < 4; ++c) p |= ((sum[c] + w / 2) / w) << (c * 8);
    data[i * step] = p;
    add(i - r, -1);
    add(i + r + 1, 1);
  }
}

}  // namespace

void BlurSurface(cairo_surface_t* surface, int radius) {
  if (radius <= 0) return;
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  // Three passes of a box of radius r/sqrt(3)-ish give a gaussian-like falloff of about `radius`.
  const int r = std::max(1, static_cast<int>(std::lround(radius / 1.7)));
  std::vector<uint32_t> tmp;
  for (int pass = 0; pass < 3; ++pass) {
    // A square blur splits into rows and then columns, which keeps the cost independent of the
    // radius. Columns step by the stride, counted in pixels rather than bytes.
    for (int y = 0; y < h; ++y) BoxLine(px + y * stride, w, 1, r, tmp);
    for (int x = 0; x < w; ++x) BoxLine(px + x, h, stride, r, tmp);
  }
  cairo_surface_mark_dirty(surface);
}

std::vector<uint8_t> SurfaceToRgba(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      uint8_t* o = &out[(static_cast<size_t>(y) * w + x) * 4];
      // Fully transparent pixels hold no colour to recover, and dividing by their alpha would be a
      // division by zero.
      if (a == 0) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      // Undoes the premultiplication with rounding: channel 64 at alpha 128 gives (16320 + 64) /
      // 128 = 128. The cap keeps a channel that exceeds its alpha from wrapping in the byte.
      auto un = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
      o[0] = un((p >> 16) & 0xFF);
      o[1] = un((p >> 8) & 0xFF);
      o[2] = un(p & 0xFF);
      o[3] = static_cast<uint8_t>(a);
    }
  }
  return out;
}

// Needs width * height * 4 bytes in the sprite's rgba, in rows without padding; the surface's own
// rows may be padded, hence the stride.
cairo_surface_t* SpriteToSurface(const SpriteOut& sprite) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sprite.width, sprite.height);
  cairo_surface_flush(s);
  const int stride = cairo_image_surface_get_stride(s);
  uint8_t* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < sprite.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < sprite.width; ++x) {
      const uint8_t* p = &sprite.rgba[(static_cast<size_t>(y) * sprite.width + x) * 4];
      const uint32_t a = p[3];
      // Multiplies by alpha with rounding: 128 at alpha 128 gives (16384 + 127) / 255 = 64.
      auto pm = [a](uint32_t c) { return (c * a + 127) / 255; };
      row[x] = (a << 24) | (pm(p[0]) << 16) | (pm(p[1]) << 8) | pm(p[2]);
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

}  // namespace art

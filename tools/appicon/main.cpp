// appicon: draws the game's desktop icon (three tubes of balls on a rounded tile) as square PNGs,
// one per size, in the freedesktop icon-theme layout: OUT/hicolor/NxN/apps/NAME.png.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "BallArt.h"
#include "Draw.h"
#include "TubeArt.h"

namespace {

void RoundedTile(cairo_t* cr, double size) {
  const double m = size * 0.04, w = size - 2 * m;
  art::RoundedRect(cr, m, m, w, w, size * 0.2);
  cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, 0, size);
  cairo_pattern_add_color_stop_rgb(bg, 0, 0.16, 0.45, 0.78);
  cairo_pattern_add_color_stop_rgb(bg, 1, 0.05, 0.23, 0.40);
  cairo_set_source(cr, bg);
  cairo_fill(cr);
  cairo_pattern_destroy(bg);
}

// One tube (100 x 340 tube units) with its balls, bottom first, scaled into place.
void TubeWithBalls(cairo_t* cr, double x, double y, double scale, const int* colours, int count) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  art::DrawTubeBack(cr, 0);
  for (int i = 0; i < count; ++i) art::DrawBall(cr, 0, colours[i], 50, 298.5 - 75 * i, 37.5);
  art::DrawTubeFront(cr, 0);
  cairo_restore(cr);
}

bool Draw(int size, const std::filesystem::path& file) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  RoundedTile(cr, size);
  // Three tubes side by side: the tile is 360 tube units wide at this scale.
  const double scale = size / 420.0;
  const int left[] = {0, 3, 0};
  const int middle[] = {3, 3, 3, 3};
  const int right[] = {0, 0, 3};
  const double top = (size - 340 * scale) / 2;
  TubeWithBalls(cr, size / 2.0 - 170 * scale, top, scale, left, 3);
  TubeWithBalls(cr, size / 2.0 - 50 * scale, top, scale, middle, 4);
  TubeWithBalls(cr, size / 2.0 + 70 * scale, top, scale, right, 3);
  cairo_destroy(cr);
  std::filesystem::create_directories(file.parent_path());
  const bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: appicon OUT NAME SIZE...\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  const std::string name = argv[2];
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "appicon: size %s is not between 16 and 1024\n", argv[i]);
      return 2;
    }
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    if (!Draw(size, out / "hicolor" / dim / "apps" / (name + ".png"))) {
      std::fprintf(stderr, "appicon: could not write the %s icon under %s\n", dim.c_str(), out.c_str());
      return 1;
    }
  }
  return 0;
}

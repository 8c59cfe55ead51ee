// The contact sheet: every sprite on a neutral grey, each in a labelled cell, for a quick look.
#include <algorithm>
#include <cmath>

#include "Art.h"
#include "Draw.h"
#include "FontCache.h"

namespace art {

// Returns false without touching the disk when the sprite has no pixels, and false when cairo
// can't write the file. The temporary surface is released on both write outcomes.
bool WriteSpritePng(const SpriteOut& sprite, const std::string& pngPath) {
  if (sprite.width <= 0 || sprite.height <= 0) return false;
  cairo_surface_t* s = SpriteToSurface(sprite);
  const bool ok = cairo_surface_write_to_png(s, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(s);
  return ok;
}

bool WriteContactSheet(const std::vector<SpriteOut>& sprites, const std::string& pngPath) {
  constexpr int kCell = 150, kLabel = 18, kPad = 6, kColumns = 14;
  // Rounds up, so 15 sprites give (15 + 13) / 14 = 2 rows. The minimum of one row keeps the image
  // valid for an empty list.
  const int rows = std::max(1, static_cast<int>((sprites.size() + kColumns - 1) / kColumns));
  const int w = kColumns * kCell, h = rows * (kCell + kLabel);
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(sheet);
  SetSource(cr, Hex(0x80868E));
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 11);
  for (size_t i = 0; i < sprites.size(); ++i) {
    const SpriteOut& sp = sprites[i];
    const int x = static_cast<int>(i % kColumns) * kCell;
    const int y = static_cast<int>(i / kColumns) * (kCell + kLabel);
    // Cell outline, so empty or faint sprites still show where they are.
    cairo_rectangle(cr, x + 0.5, y + 0.5, kCell - 1, kCell + kLabel - 1);
    SetSource(cr, Hex(0x6C727A));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (sp.width > 0 && sp.height > 0) {
      cairo_surface_t* s = SpriteToSurface(sp);
      // Shrinks only: the leading 1.0 stops small sprites from being enlarged. A sprite 276 wide
      // and 100 high gets 138 / 276 = 0.5.
      const double fit = std::min({1.0, (kCell - 2.0 * kPad) / sp.width, (kCell - 2.0 * kPad) / sp.height});
      cairo_save(cr);
      cairo_translate(cr, x + (kCell - sp.width * fit) / 2, y + (kCell - sp.height * fit) / 2);
      cairo_scale(cr, fit, fit);
      cairo_set_source_surface(cr, s, 0, 0);
      // The filter belongs to the pattern made by the line above, so it has to be set again for
      // each sprite.
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
      cairo_surface_destroy(s);
    }
    cairo_rectangle(cr, x + 1, y + kCell, kCell - 2, kLabel - 1);
    SetSource(cr, Hex(0x3A3F45));
    cairo_fill(cr);
    cairo_move_to(cr, x + 4, y + kCell + 13);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
    cairo_show_text(cr, sp.name.c_str());
  }
  cairo_destroy(cr);
  const bool ok = cairo_surface_write_to_png(sheet, pngPath.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  // Must stay after both destroys, because the font caches may only be reset once no cairo object
  // is alive. For the same reason no other thread may be drawing when this function is called.
  ReleaseFontCaches();
  return ok;
}

}  // namespace art

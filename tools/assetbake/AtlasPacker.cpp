/*
 * Packs the sprites of one atlas into a single RGBA page by laying them out in rows, called
 * shelves. Pack checks the sprites, sorts them, tries growing page widths through Shelve until the
 * height is allowed, then copies the pixels and records a frame for each sprite.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace bake {

namespace {

// Top-left corner of a sprite on the page, in pixels; the sprite is borrowed from the caller.
struct Placement {
  const SourceSprite* sprite;
  int x, y;
};

// Shelf packing into a page of the given width; returns the height used, or -1 when too tall.
int Shelve(std::vector<const SourceSprite*> order, int width, std::vector<Placement>& out) {
  // Pack passes the same vector for each width it tries, so the placements of the last attempt
  // must go.
  out.clear();
  int x = AtlasPacker::kPadding, y = AtlasPacker::kPadding, shelf = 0;
  for (const SourceSprite* s : order) {
    // With a padding of 2 and a width of 64, a 30-wide sprite at x = 2 moves x to 34; a second one
    // needs 34 + 30 + 2 = 66 and opens a new shelf.
    if (x + s->width + AtlasPacker::kPadding > width) {
      x = AtlasPacker::kPadding;
      y += shelf + AtlasPacker::kPadding;
      shelf = 0;
    }
    out.push_back({s, x, y});
    x += s->width + AtlasPacker::kPadding;
    shelf = std::max(shelf, s->height);
  }
  const int height = y + shelf + AtlasPacker::kPadding;
  return height <= AtlasPacker::kMaxSize ? height : -1;
}

}  // namespace

std::optional<AtlasPage> AtlasPacker::Pack(const std::vector<const SourceSprite*>& sprites, std::string& error) {
  if (sprites.empty()) {
    error = "an atlas without sprites";
    return std::nullopt;
  }
  long long area = 0;
  int widest = 0;
  for (const SourceSprite* s : sprites) {
    if (s->width <= 0 || s->height <= 0 || s->rgba.size() != static_cast<size_t>(s->width) * s->height * 4) {
      error = "sprite " + s->name + " has a bad size or pixel buffer";
      return std::nullopt;
    }
    // Widened before multiplying so that large sprites cannot overflow int. The widest sprite plus
    // padding on both sides is the least width Shelve can work with.
    area += static_cast<long long>(s->width + kPadding) * (s->height + kPadding);
    widest = std::max(widest, s->width + 2 * kPadding);
  }
  std::vector<const SourceSprite*> order(sprites);
  // Tall sprites first keeps the heights on a shelf similar and wastes less space; the name
  // settles ties regardless of input order.
  std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) {
    return a->height != b->height ? a->height > b->height : a->name < b->name;
  });
  // Start near a square page and widen until the shelves fit.
  int width = std::max(widest, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)))));
  std::vector<Placement> placed;
  int height = -1;
  // Grows by an eighth, at least 16: 100 becomes 116, 800 becomes 900. If the starting width
  // already exceeds kMaxSize, the loop never runs and height stays -1.
  for (; width <= kMaxSize; width += std::max(16, width / 8))
    if ((height = Shelve(order, width, placed)) > 0) break;
  if (height <= 0) {
    error = "the sprites do not fit on one page";
    return std::nullopt;
  }
  AtlasPage page;
  page.width = width;
  page.height = height;
  // Zero bytes leave the padding and unused space fully transparent.
  page.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  for (const Placement& p : placed) {
    const SourceSprite& s = *p.sprite;
    // Copied row by row because a page row is longer than a sprite row.
    for (int row = 0; row < s.height; ++row)
      std::memcpy(&page.rgba[(static_cast<size_t>(p.y + row) * width + p.x) * 4],
                  &s.rgba[static_cast<size_t>(row) * s.width * 4], static_cast<size_t>(s.width) * 4);
    page.frames.push_back({s.name,
                           eng::Rect(float(p.x), float(p.y), float(s.width), float(s.height)),
                           {0.5f, 0.5f},
                           s.border,
                           s.pixelsPerUnit});
  }
  // Frames in name order, so the stored meta does not depend on the packing order.
  std::sort(page.frames.begin(), page.frames.end(), [](auto& a, auto& b) { return a.name < b.name; });
  return page;
}

}  // namespace bake

/*
 * Turns a text run into a texture with SDL_ttf and keeps the result in one cache shared by the
 * whole process. A lookup builds a string key from the run and its outline and returns the stored
 * texture on a match. Otherwise it rasterises the run, puts the new entry at the front of the list
 * and trims from the back. The list, the index and the byte total describe the same entries, so
 * they have to change together.
 */
#include "engine/ui/TextTextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <unordered_map>

#include "engine/ui/Fonts.h"
#include "engine/ui/TextLayout.h"

namespace eng {
namespace {

// The index stores iterators into the list. That works because a std::list iterator stays valid
// while other entries are moved or erased.
struct Cache {
  struct Entry {
    std::string key;
    std::shared_ptr<Texture> texture;
    // Pixel size noted at insertion; eviction subtracts this same figure, whatever the texture
    // holds by then.
    size_t bytes;
  };
  std::list<Entry> lru;  // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> index;
  size_t bytes = 0;
  // Counting labels make a new run every frame, so the cache holds a few screens of text, not the
  // history of every number shown: each entry is kept twice (these pixels and the renderer's copy).
  size_t budget = 4u << 20;

  void Trim() {
    // The newest entry stays even when it alone is over the budget, so a single 5 MB run is still
    // cached under a 4 MB budget.
    while (bytes > budget && lru.size() > 1) {
      bytes -= lru.back().bytes;
      // The key lives inside the entry, so the index is cleaned before the entry goes.
      index.erase(lru.back().key);
      lru.pop_back();
    }
  }
};

Cache& C() {
  static Cache c;
  return c;
}

SDL_Color ToSdl(Color c) {
  // Clamps, then rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1.7 becomes 255.
  auto b = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

std::shared_ptr<Texture> FromSurface(SDL_Surface* s, const std::string& name) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return nullptr;
  std::vector<uint8_t> px(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be larger than w * 4, while px is tightly
  // packed.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(px.data() + static_cast<size_t>(y) * rgba->w * 4, static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  auto t = std::make_shared<Texture>(rgba->w, rgba->h, std::move(px), name);
  t->pixelsPerUnit = 1;  // rasterised at the font's size in canvas units
  SDL_FreeSurface(rgba);
  return t;
}

std::shared_ptr<Texture> Render(const TextRun& run, const TextOutline& o) {
  TTF_Font* font = Fonts::Open(run.font, run.pixelSize, run.synthBold);
  if (!font) return nullptr;
  if (!o.enabled) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.text.c_str(), {255, 255, 255, 255});
    if (!s) return nullptr;
    auto t = FromSurface(s, run.text);
    SDL_FreeSurface(s);
    return t;
  }
  TTF_Font* outlined = Fonts::Open(run.font, run.pixelSize, run.synthBold, o.width);
  if (!outlined) return nullptr;
  SDL_Surface* back = TTF_RenderUTF8_Blended(outlined, run.text.c_str(), ToSdl(o.color));
  SDL_Surface* fill = TTF_RenderUTF8_Blended(font, run.text.c_str(), ToSdl(run.color));
  std::shared_ptr<Texture> t;
  if (back && fill) {
    SDL_Surface* dst = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
    if (dst) {
      SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
      // The outlined image is larger by the outline width on each side, so the fill is shifted in
      // by it: width 2 puts the fill at (2, 2).
      SDL_Rect at{o.width, o.width, fill->w, fill->h};
      SDL_BlitSurface(fill, nullptr, dst, &at);
      t = FromSurface(dst, run.text);
      SDL_FreeSurface(dst);
    }
  }
  // Either surface may be null when only one of the two renderings failed; t is then still null.
  if (back) SDL_FreeSurface(back);
  if (fill) SDL_FreeSurface(fill);
  return t;
}

}  // namespace

std::shared_ptr<Texture> TextTextureCache::Get(const TextRun& run, const TextOutline& o) {
  if (run.text.empty() || run.pixelSize <= 0) return nullptr;
  std::string key = run.font;
  // The separators keep the font name, the size and the text apart: font "A" at size 12 with text
  // "3" cannot be taken for size 123.
  key += '\x1f';
  key += std::to_string(run.pixelSize);
  key += run.synthBold ? 'B' : 'n';
  if (o.enabled) {
    // Keyed by the rounded bytes, so colours that round alike share a texture. Opaque white with
    // an opaque black outline of width 2 adds "o2:ffffffff:000000ff".
    SDL_Color a = ToSdl(run.color), b = ToSdl(o.color);
    key += fmt::format("o{}:{:02x}{:02x}{:02x}{:02x}:{:02x}{:02x}{:02x}{:02x}", o.width, a.r, a.g, a.b, a.a, b.r, b.g,
                       b.b, b.a);
  }
  key += '\x1f';
  key += run.text;
  Cache& c = C();
  if (auto it = c.index.find(key); it != c.index.end()) {
    // Splicing moves the entry to the front without invalidating its iterator, so the index needs
    // no update.
    c.lru.splice(c.lru.begin(), c.lru, it->second);
    return it->second->texture;
  }
  auto tex = Render(run, o);
  // A failure is not cached; the next call tries again.
  if (!tex) return nullptr;
  // Rasterised again when read after the renderer has taken its copy (a resize, mostly).
  tex->SetPixelSource([run, o] {
    // Run and outline were captured by copy, so this works after the caller's run is gone.
    auto again = Render(run, o);
    return again ? std::move(again->MutablePixels()) : std::vector<uint8_t>();
  });
  size_t bytes = tex->Pixels().size();
  c.lru.push_front({key, tex, bytes});
  c.index[key] = c.lru.begin();
  c.bytes += bytes;
  // Trimmed after the insertion, so the entry just added is at the front and survives.
  c.Trim();
  return tex;
}

void TextTextureCache::Clear() {
  C().lru.clear();
  C().index.clear();
  C().bytes = 0;
}
size_t TextTextureCache::Count() { return C().lru.size(); }
size_t TextTextureCache::Bytes() { return C().bytes; }
// Takes effect at once; a budget of 0 still leaves the most recent entry.
void TextTextureCache::SetBudget(size_t bytes) {
  C().budget = bytes;
  C().Trim();
}

}  // namespace eng

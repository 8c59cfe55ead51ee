#include "engine/render/GlowArt.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <utility>

namespace eng {
namespace {

constexpr int kPad = 16;              // texels around the sprite the glow may reach
constexpr float kMaxWidth = kPad - 2;  // wider glows are drawn at this width
constexpr size_t kMaxGlows = 96;
constexpr size_t kMaxFields = 16;

struct SpriteKey {
  const Texture* texture;
  int x, y, w, h;
  auto operator<=>(const SpriteKey&) const = default;
};

// Distance (in texels) from every texel of the padded region to the sprite's shape, made once
// per sprite; every glow width is then one pass over it.
struct Field {
  std::weak_ptr<Texture> source;  // a texture freed and another made at its address is not a hit
  int w = 0, h = 0;
  std::vector<float> distance;
};

template <class K, class V>
struct Lru {
  std::map<K, V> entries;
  std::list<K> order;  // least recently made first
  void Put(const K& k, V v, size_t cap) {
    entries[k] = std::move(v);
    order.push_back(k);
    while (order.size() > cap) {
      entries.erase(order.front());
      order.pop_front();
    }
  }
  void Drop(const K& k) {
    entries.erase(k);
    std::erase(order, k);
  }
  void Clear() {
    entries.clear();
    order.clear();
  }
};

struct Cache {
  Lru<SpriteKey, Field> fields;
  Lru<std::pair<SpriteKey, int>, GlowTexture> glows;
};

Cache& TheCache() {
  static Cache c;
  return c;
}

// Two-pass chamfer distance transform (1 and sqrt 2 steps) from texels at least half opaque.
Field MakeField(const Sprite& sprite) {
  const Texture& src = *sprite.texture;
  int sx = static_cast<int>(sprite.rect.x), sy = static_cast<int>(sprite.rect.y);
  int sw = static_cast<int>(sprite.rect.w), sh = static_cast<int>(sprite.rect.h);
  Field f;
  f.source = sprite.texture;
  f.w = sw + 2 * kPad;
  f.h = sh + 2 * kPad;
  constexpr float kFar = 1e6f;
  f.distance.assign(static_cast<size_t>(f.w) * f.h, kFar);
  // A page whose pixels went with its upload is decoded again for this and let go again after.
  const bool released = src.PixelsReleased();
  const auto& px = src.Pixels();
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x) {
      int tx = sx + x, ty = sy + y;
      if (tx < 0 || ty < 0 || tx >= src.Width() || ty >= src.Height()) continue;
      if (px[(static_cast<size_t>(ty) * src.Width() + tx) * 4 + 3] >= 128) f.distance[(y + kPad) * f.w + x + kPad] = 0;
    }
  if (released) sprite.texture->ReleasePixels();
  const float d1 = 1, d2 = 1.41421356f;
  auto at = [&](int x, int y) -> float& { return f.distance[static_cast<size_t>(y) * f.w + x]; };
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x) {
      float& d = at(x, y);
      if (x > 0) d = std::min(d, at(x - 1, y) + d1);
      if (y > 0) d = std::min(d, at(x, y - 1) + d1);
      if (x > 0 && y > 0) d = std::min(d, at(x - 1, y - 1) + d2);
      if (x + 1 < f.w && y > 0) d = std::min(d, at(x + 1, y - 1) + d2);
    }
  for (int y = f.h - 1; y >= 0; --y)
    for (int x = f.w - 1; x >= 0; --x) {
      float& d = at(x, y);
      if (x + 1 < f.w) d = std::min(d, at(x + 1, y) + d1);
      if (y + 1 < f.h) d = std::min(d, at(x, y + 1) + d1);
      if (x + 1 < f.w && y + 1 < f.h) d = std::min(d, at(x + 1, y + 1) + d2);
      if (x > 0 && y + 1 < f.h) d = std::min(d, at(x - 1, y + 1) + d2);
    }
  return f;
}

// Full strength on the shape, fading out linearly to nothing one texel past the width.
GlowTexture MakeGlow(const Field& f, float width, const std::string& name) {
  std::vector<uint8_t> rgba(static_cast<size_t>(f.w) * f.h * 4, 255);
  for (size_t i = 0; i < f.distance.size(); ++i) {
    float a = std::clamp(1.f - f.distance[i] / (width + 1.f), 0.f, 1.f);
    rgba[i * 4 + 3] = static_cast<uint8_t>(a * 255.f + 0.5f);
  }
  return {std::make_shared<Texture>(f.w, f.h, std::move(rgba), name + "#glow"), kPad};
}

}  // namespace

GlowTexture GlowArt::Get(const Sprite& sprite, float widthPixels) {
  if (!sprite.texture || sprite.rect.w < 1 || sprite.rect.h < 1) return {};
  int quarter = static_cast<int>(std::lround(std::min(widthPixels, kMaxWidth) * 4));
  if (quarter <= 0) return {};
  SpriteKey key{sprite.texture.get(), static_cast<int>(sprite.rect.x), static_cast<int>(sprite.rect.y),
                static_cast<int>(sprite.rect.w), static_cast<int>(sprite.rect.h)};
  Cache& c = TheCache();
  auto fit = c.fields.entries.find(key);
  if (fit != c.fields.entries.end() && fit->second.source.lock() != sprite.texture) {
    // Stale: the texture at this address is another one now; drop it and its glows.
    c.fields.Drop(key);
    for (int q = 1; q <= static_cast<int>(kMaxWidth * 4); ++q) c.glows.Drop({key, q});
    fit = c.fields.entries.end();
  }
  if (auto it = c.glows.entries.find({key, quarter}); it != c.glows.entries.end() && fit != c.fields.entries.end())
    return it->second;
  if (fit == c.fields.entries.end()) {
    c.fields.Put(key, MakeField(sprite), kMaxFields);
    fit = c.fields.entries.find(key);
  }
  GlowTexture made = MakeGlow(fit->second, quarter / 4.f, sprite.name);
  c.glows.Put({key, quarter}, made, kMaxGlows);
  return made;
}

void GlowArt::ClearCache() {
  TheCache().fields.Clear();
  TheCache().glows.Clear();
}

int GlowArt::CacheSize() { return static_cast<int>(TheCache().glows.entries.size()); }

}  // namespace eng

#pragma once
// A texture: straight (non-premultiplied) RGBA8 pixels kept on the CPU side, uploaded to the
// renderer on first draw. Art that can be made again (a page decoded from the package, a text
// run) carries a pixel source: once the renderer holds its own copy the pixels are dropped, and
// they are made again whenever something reads them (an upload at another size after a resize,
// glow art reading a sprite's shape). A Sprite is a named region of a texture with its pivot,
// 9-slice borders and pixels-per-unit (one unit is one point of the 1080 x 1920 reference canvas).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace eng {

class Texture {
 public:
  Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = {})
      : width_(width), height_(height), pixels_(std::move(rgba)), name_(std::move(name)) {}
  ~Texture() {
    if (rendererHandle && s_releaseHook) s_releaseHook(*this);
  }
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Made again from the source first when they were dropped (empty when that fails).
  const std::vector<uint8_t>& Pixels() const {
    if (released_) Restore();
    return pixels_;
  }
  // For art generated at run time: write the pixels, then call MarkChanged so the renderer
  // uploads them again.
  std::vector<uint8_t>& MutablePixels() {
    if (released_) Restore();
    return pixels_;
  }

  // Makes the texture's pixels again: width x height x 4 bytes, or empty when it cannot.
  using PixelSource = std::function<std::vector<uint8_t>()>;
  void SetPixelSource(PixelSource source) { source_ = std::move(source); }
  // Drops the pixels when a source can make them again; false (kept) without one.
  bool ReleasePixels();
  bool PixelsReleased() const { return released_; }
  void MarkChanged() { ++version_; }
  uint64_t Version() const { return version_; }
  const std::string& Name() const { return name_; }

  // Texture pixels per canvas unit of the art drawn from it at its own size (every sprite of an
  // atlas page shares it; text is rasterised at 1); 0 when unknown. A software renderer keeps
  // such a texture once at the size the window shows it instead of scaling it in every frame.
  float pixelsPerUnit = 0;

  // The renderer's own handle (e.g. an SDL_Texture*), owned and freed by the renderer.
  void* rendererHandle = nullptr;
  uint64_t rendererGeneration = 0;
  uint64_t uploadedVersion = 0;
  // Set by the live renderer: frees the handle of a texture that goes away.
  using ReleaseHook = void (*)(Texture&);
  static inline ReleaseHook s_releaseHook = nullptr;
  // Told of every page decoded from the package (the render pass takes them in ahead of their first
  // draw); null when nothing draws.
  using DecodedHook = void (*)(std::weak_ptr<Texture>);
  static inline DecodedHook s_decodedHook = nullptr;
  static void Decoded(const std::shared_ptr<Texture>& texture) {
    if (s_decodedHook) s_decodedHook(texture);
  }

 private:
  void Restore() const;

  int width_;
  int height_;
  mutable std::vector<uint8_t> pixels_;
  mutable bool released_ = false;
  PixelSource source_;
  std::string name_;
  uint64_t version_ = 1;
};

// Inline, like the rest of the class: the asset baker links the decoders without the renderer.
inline bool Texture::ReleasePixels() {
  if (!source_ || released_) return released_;
  std::vector<uint8_t>().swap(pixels_);
  released_ = true;
  return true;
}

inline void Texture::Restore() const {
  released_ = false;
  pixels_ = source_();
  if (pixels_.size() != static_cast<size_t>(width_) * height_ * 4) {
    Log::Errorf("Texture {} could not be made again: its source gave {} bytes for {}x{}", name_, pixels_.size(),
                width_, height_);
    pixels_.clear();
  }
}

struct SpriteBorder {
  float left = 0, right = 0, top = 0, bottom = 0;  // in texture pixels
  bool IsZero() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
};

class Sprite {
 public:
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;                 // region in the texture, pixels, origin at the texture's top-left
  Vec2 pivot{0.5f, 0.5f};    // normalised
  SpriteBorder border;       // 9-slice borders, pixels
  float pixelsPerUnit = 1;   // texture pixels per canvas unit

  // Size in canvas units.
  Vec2 Size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

}  // namespace eng

#pragma once
// A texture: straight (non-premultiplied) RGBA8 pixels kept on the CPU side, uploaded to the
// renderer on first draw. A Sprite is a named region of a texture with its pivot, 9-slice borders
// and pixels-per-unit (one unit is one point of the 1080 x 1920 reference canvas).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // For art generated at run time: write the pixels, then call MarkChanged so the renderer
  // uploads them again.
  std::vector<uint8_t>& MutablePixels() { return pixels_; }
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

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  std::string name_;
  uint64_t version_ = 1;
};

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

#pragma once
// The SDL renderer: SDL_Renderer on a window, or the software renderer on an offscreen surface
// (headless runs and rendering tests; needs no video driver). Geometry goes through
// SDL_RenderGeometry with vertex colours; masks become clip rectangles.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace eng {

class Texture;

class SdlRenderer final : public Renderer {
 public:
  // Null (logged) on failure.
  static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height);
  static std::unique_ptr<SdlRenderer> CreateWindowed(const std::string& title, int width, int height);
  ~SdlRenderer() override;

  int OutputWidth() const override;
  int OutputHeight() const override;
  void BeginFrame(Color clear) override;
  void Draw(const DrawList& list) override;
  void Present() override;
  bool ReadPixels(Pixels& out) override;

  SDL_Window* window() const { return window_; }
  int uploadedTextureCount() const { return static_cast<int>(textures_.size()); }
  // Regions kept at their shown size (see Stretched).
  int stretchedRegionCount() const;

 private:
  SdlRenderer() = default;
  bool Setup();
  struct Uploaded {
    SDL_Texture* handle = nullptr;
    bool opaque = false;  // every pixel's alpha is 255: opaque copies need no blending
    float scale = 1;      // the texture's size on the renderer against its own (1: as it is)
    int width = 0, height = 0;
    uint64_t stamp = 0;  // new for every upload of pixels: stretched copies of older ones are stale
  };
  // A region of an uploaded texture kept stretched to the size it is shown at, so that a frame
  // copies it pixel for pixel instead of stretching it again (9-slice middles and edges, mostly).
  // Made once the same region has been drawn at the same size in two frames; dropped once it has
  // gone unused for a while. One colour throughout: drawn as a fill.
  struct StretchKey {
    const void* source;
    uint64_t stamp;
    int sx, sy, sw, sh, dw, dh;
    bool operator==(const StretchKey&) const = default;
  };
  struct StretchKeyHash {
    size_t operator()(const StretchKey& k) const;
  };
  struct Stretched {
    SDL_Texture* handle = nullptr;
    uint64_t lastFrame = 0;
    bool opaque = false;
    bool solid = false;
    uint8_t colour[4] = {0, 0, 0, 0};  // the one colour of a solid region, straight RGBA
    size_t bytes = 0;
  };
  // The stretched copy for the region, made when it is due; null to stretch it in this frame.
  const Stretched* StretchedRegion(SDL_Texture* tex, const Uploaded& up, const StretchKey& key);
  void MakeStretched(SDL_Texture* tex, const StretchKey& key, Stretched& out);
  // Drops the regions not drawn in the last keepFrames frames.
  void DropUnusedStretched(uint64_t keepFrames);
  // The texture's handle, made or refreshed as needed; null (logged) on failure.
  const Uploaded* Upload(Texture& texture);
  // The size the software renderer keeps a texture at: as the window shows it, never larger.
  float ShownScale(const Texture& texture) const;
  void UpdatePixels(SDL_Texture* handle, const Texture& texture, const Uploaded& up);
  void ClearIfPending();
  // Whether the command's first quad is an opaque rectangle over the whole output.
  bool CoversOutputOpaque(const DrawCommand& cmd, const DrawList& list);
  static void ReleaseHook(Texture& texture);
  // Draws the command's triangles; axis-aligned rectangles go the quicker copy and fill paths of
  // the software renderer, the rest as geometry.
  void DrawCommandGeometry(const Uploaded* up, const int* indices, int count);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  uint64_t generation_ = 0;
  std::unordered_map<Texture*, Uploaded> textures_;
  std::vector<SDL_Vertex> mapped_;
  std::vector<int> pending_;  // indices of triangles not drawn as rectangles
  bool software_ = false;
  uint32_t textureFormat_ = 0;
  std::vector<uint8_t> scaled_;  // upload scratch: a downscaled or converted copy
  std::unordered_map<StretchKey, Stretched, StretchKeyHash> stretched_;
  size_t stretchedBytes_ = 0;
  uint64_t frame_ = 0;
  uint64_t lastFullSweep_ = 0;
  Color clear_;
  bool clearPending_ = false;
  static inline SdlRenderer* s_live = nullptr;  // the renderer the release hook talks to
};

}  // namespace eng

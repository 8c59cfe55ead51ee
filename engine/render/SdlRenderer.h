#pragma once
// The SDL renderer: SDL_Renderer on a window, or the software renderer on an offscreen surface
// (headless runs and rendering tests; needs no video driver). Geometry goes through
// SDL_RenderGeometry with vertex colours; masks become clip rectangles.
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

 private:
  SdlRenderer() = default;
  bool Setup();
  struct Uploaded {
    SDL_Texture* handle = nullptr;
    bool opaque = false;  // every pixel's alpha is 255: opaque copies need no blending
    float scale = 1;      // the texture's size on the renderer against its own (1: as it is)
    int width = 0, height = 0;
  };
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
  void DrawCommandGeometry(SDL_Texture* tex, int texW, int texH, bool opaque, const int* indices, int count);

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  uint64_t generation_ = 0;
  std::unordered_map<Texture*, Uploaded> textures_;
  std::vector<SDL_Vertex> mapped_;
  std::vector<int> pending_;  // indices of triangles not drawn as rectangles
  bool software_ = false;
  uint32_t textureFormat_ = 0;
  std::vector<uint8_t> convert_;
  std::vector<uint8_t> scaled_;
  Color clear_;
  bool clearPending_ = false;
  static inline SdlRenderer* s_live = nullptr;  // the renderer the release hook talks to
};

}  // namespace eng

#pragma once
// The renderer interface: clears the frame, draws a frame's DrawList (canvas space, mapped to the
// window with the letterbox of Screen) and presents it. The current renderer (the one the render
// pass draws with) also serves screenshots.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace eng {

class Texture;

struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // straight RGBA8, rows top-down
  // The colour at window pixel (x, y), y down; transparent black outside.
  Color At(int x, int y) const;
};

class Renderer {
 public:
  virtual ~Renderer();
  // The output size in pixels.
  virtual int OutputWidth() const = 0;
  virtual int OutputHeight() const = 0;
  virtual void BeginFrame(Color clear) = 0;
  virtual void Draw(const DrawList& list) = 0;
  virtual void Present() = 0;
  // The frame drawn so far (after Draw, before or after Present for an offscreen target).
  virtual bool ReadPixels(Pixels& out) = 0;
  // Takes a part of the texture in now, as its first draw would take it all (its frame then only
  // draws it); true once it is all in, or cannot be (this renderer takes nothing ahead).
  virtual bool PrepareStep(const std::shared_ptr<Texture>&) { return true; }

  // Textures to take in ahead of their first draw, one a frame (the render pass asks): atlas pages
  // as they are decoded, so that the frame a scene first shows them in does not upload them all,
  // and their decoded pixels are let go early. Held weakly: a page dropped meanwhile is skipped.
  static void PrepareAhead(std::weak_ptr<Texture> texture);
  // One step of preparing the oldest waiting texture that still exists, with the current
  // renderer; false when none was waiting (or there is no renderer).
  static bool PrepareNextAhead();
  static size_t WaitingAheadCount() { return s_ahead.size(); }
  static void ClearAhead() { s_ahead.clear(); }

  // The renderer the render pass uses; set by RenderSystem.
  static Renderer* Current() { return s_current; }
  static void SetCurrent(Renderer* r) { s_current = r; }
  // The current frame of the current renderer as PNG (SDL_image); false, logged, on failure.
  // An offscreen renderer keeps its frame after presenting; a window's back buffer is only
  // defined before Present, so for a window use Screenshots::Request, taken in the render pass.
  static bool Capture(const std::string& path);
  // The current frame's pixels; empty without a renderer.
  static Pixels CapturePixels();
  static bool SavePng(const Pixels& pixels, const std::string& path);

 private:
  static inline Renderer* s_current = nullptr;
  static inline std::deque<std::weak_ptr<Texture>> s_ahead;
};

}  // namespace eng

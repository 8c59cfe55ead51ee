#pragma once
// A renderer that draws nothing and keeps the last frame's draw list, so headless scene tests can
// read what would have been drawn, and in which order.
#include "engine/render/Renderer.h"

namespace eng {

class NullRenderer final : public Renderer {
 public:
  NullRenderer(int width = 540, int height = 960) : width_(width), height_(height) {}
  int OutputWidth() const override { return width_; }
  int OutputHeight() const override { return height_; }
  void BeginFrame(Color) override { last_.Clear(); ++frames_; }
  void Draw(const DrawList& list) override { last_ = list; }
  void Present() override {}
  bool ReadPixels(Pixels&) override { return false; }

  const DrawList& lastFrame() const { return last_; }
  int frames() const { return frames_; }

 private:
  int width_, height_;
  DrawList last_;
  int frames_ = 0;
};

}  // namespace eng

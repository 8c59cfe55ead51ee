#pragma once
// The render pass (frame step 8): the layout step, then every graphic of the persistent and the
// active scene, back to front (UiCollector), into one draw list that the renderer draws; pending
// screenshots are taken before the frame is presented.
#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiCollector.h"

namespace eng {

class RenderSystem final : public FrameSystem {
 public:
  // Takes the renderer and makes it the current one.
  explicit RenderSystem(std::unique_ptr<Renderer> renderer);
  ~RenderSystem() override;

  void Render() override;
  int Order() const override { return 100; }

  Renderer& renderer() { return *renderer_; }
  void setClearColor(Color c) { clear_ = c; }
  Color clearColor() const { return clear_; }
  // The frame's geometry (for tests and the benchmark).
  const DrawList& drawList() const { return list_; }
  // Builds the draw list without drawing it.
  void BuildFrame();

 private:
  std::unique_ptr<Renderer> renderer_;
  std::vector<UiItem> items_;
  DrawList list_;
  Color clear_ = Color::Black();
};

}  // namespace eng

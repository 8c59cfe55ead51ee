/*
 * Runs one frame: the window size is read first, layout runs against it, the collected items fill
 * one draw list, and the renderer draws that list. The constructor installs the renderer and the
 * decode hook as static state, which the destructor takes back.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/Screen.h"
#include "engine/render/Screenshots.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLayout.h"

namespace eng {

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {
  Renderer::SetCurrent(renderer_.get());
  Texture::s_decodedHook = &Renderer::PrepareAhead;
  Screen::SetWindowSize(renderer_->OutputWidth(), renderer_->OutputHeight());
}

RenderSystem::~RenderSystem() {
  // A later RenderSystem may have made its own renderer current; the hook and the waiting textures
  // are then left alone.
  if (Renderer::Current() != renderer_.get()) return;
  Renderer::SetCurrent(nullptr);
  Texture::s_decodedHook = nullptr;
  Renderer::ClearAhead();
}

void RenderSystem::BuildFrame() {
  Screen::SetWindowSize(renderer_->OutputWidth(), renderer_->OutputHeight());
  UiLayout::Run();
  UiCollector::Collect(items_);
  list_.Clear();
  for (const UiItem& item : items_)
    if (item.state.alpha > 0.001f) item.graphic->Populate(list_, item.state);  // faded-out groups cost nothing
}

void RenderSystem::Render() {
  Renderer::PrepareNextAhead();
  BuildFrame();
  renderer_->BeginFrame(clear_);
  renderer_->Draw(list_);
  Screenshots::WritePending();
  renderer_->Present();
}

}  // namespace eng

/*
 * Feeds waiting textures to the current renderer step by step, and turns its frame into pixels or
 * a PNG. Both go through s_current and give false or empty pixels when it is null.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace eng {

Renderer::~Renderer() {
  if (s_current == this) s_current = nullptr;
}

Color Pixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  // Four bytes a pixel: in a 540-wide frame, (2, 1) starts at byte (540 + 2) * 4 = 2168.
  size_t i = (static_cast<size_t>(y) * width + x) * 4;
  return {rgba[i] / 255.f, rgba[i + 1] / 255.f, rgba[i + 2] / 255.f, rgba[i + 3] / 255.f};
}

void Renderer::PrepareAhead(std::weak_ptr<Texture> texture) { s_ahead.push_back(std::move(texture)); }

bool Renderer::PrepareNextAhead() {
  if (!s_current) return false;
  while (!s_ahead.empty()) {
    std::shared_ptr<Texture> t = s_ahead.front().lock();
    if (!t) {
      s_ahead.pop_front();
      continue;
    }
    // An unfinished texture stays at the front, so the next call goes on with it; expired entries
    // are passed over without using up the call's one step.
    if (s_current->PrepareStep(t)) s_ahead.pop_front();
    return true;
  }
  return false;
}

Pixels Renderer::CapturePixels() {
  Pixels p;
  if (s_current) s_current->ReadPixels(p);
  return p;
}

bool Renderer::SavePng(const Pixels& p, const std::string& path) {
  if (p.width <= 0 || p.height <= 0) return false;
  // The surface borrows p's buffer instead of copying it, so p must outlive the surface.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(p.rgba.data()), p.width, p.height, 32,
                                                      p.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) Log::Errorf("Screenshot {} could not be written: {}", path, IMG_GetError());
  return rc == 0;
}

bool Renderer::Capture(const std::string& path) {
  if (!s_current) {
    Log::Error("No renderer to take a screenshot from; register a RenderSystem with a renderer first.");
    return false;
  }
  Pixels p;
  if (!s_current->ReadPixels(p)) return false;
  return SavePng(p, path);
}

}  // namespace eng

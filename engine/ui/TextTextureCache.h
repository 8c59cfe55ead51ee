#pragma once
// Textures of text runs, rendered by SDL_ttf and kept by their look (text, font, size, bold,
// outline). Plain runs are rendered white and tinted when drawn, so a colour change costs nothing;
// outlined runs bake both colours. The least recently used textures are dropped past a budget;
// labels keep the textures they draw with, so a dropped texture lives on while in use.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace eng {

struct TextRun;

struct TextOutline {
  bool enabled = false;
  Color color = Color::Black();
  int width = 2;  // canvas units
};

class TextTextureCache {
 public:
  // Null for an empty or unrenderable run.
  static std::shared_ptr<Texture> Get(const TextRun& run, const TextOutline& outline);
  static void Clear();
  static size_t Count();
  static size_t Bytes();
  static void SetBudget(size_t bytes);
};

}  // namespace eng

#pragma once
// Tubes of every skin: back wall, glass front, cork and glow halo, drawn in tube units (100 x 340).
#include <cairo.h>

#include <vector>

#include "Art.h"

namespace art {

void DrawTubeBack(cairo_t* cr, int skin);
void DrawTubeFront(cairo_t* cr, int skin);
// A cork filling a `size` x `size` square.
void DrawCork(cairo_t* cr, int skin, double size);

void AddTubeSprites(std::vector<SpriteOut>& out, int skin);

}  // namespace art

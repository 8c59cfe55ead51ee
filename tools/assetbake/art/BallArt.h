#pragma once
// Balls of every skin: drawn at any centre and radius so that icons and previews reuse them.
#include <cairo.h>

#include <vector>

#include "Art.h"

namespace art {

// Draws ball skin `skin` (0 glossy, 1 symbols, 2 candy, 3 gems, 4 planets) of colour `colour`
// (0..9, or 100 for the gold chip, which always looks like skin 0's chip).
void DrawBall(cairo_t* cr, int skin, int colour, double cx, double cy, double r);
// Gold coin with a star, and the gold chip with a notched rim and a "$" (reward icons and chip ball).
void DrawCoin(cairo_t* cr, double cx, double cy, double r);
void DrawChip(cairo_t* cr, double cx, double cy, double r);

void AddBallSprites(std::vector<SpriteOut>& out);

}  // namespace art

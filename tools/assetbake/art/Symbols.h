#pragma once
// The white symbols of the symbol ball skin, one per colour, so colours can be told apart by shape.
#include <cairo.h>

namespace art {

// Adds the path of the symbol for ball colour `colour` (0..9), centred on (cx, cy) and fitting a
// circle of radius `r`. The caller fills it.
void SymbolPath(cairo_t* cr, int colour, double cx, double cy, double r);

}  // namespace art

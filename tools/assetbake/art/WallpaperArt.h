#pragma once
// The five wallpapers (ocean, sunset, forest, night sky, candy), drawn in canvas units so that the
// same code makes the full image and the shop's thumbnails.
#include <cairo.h>

#include <vector>

#include "Art.h"

namespace art {

inline constexpr double kCanvasW = 1080, kCanvasH = 1920;
inline constexpr double kWallpaperPpu = 0.5;

// Draws wallpaper `theme` over the 1080 x 1920 unit rectangle at the origin.
void DrawWallpaper(cairo_t* cr, int theme);

SpriteOut MakeWallpaper(int theme);

}  // namespace art

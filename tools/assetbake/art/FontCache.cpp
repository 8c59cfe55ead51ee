/*
 * Resets cairo first, because its caches hold fontconfig objects that FcFini expects released.
 */
#include "FontCache.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

namespace art {

void ReleaseFontCaches() {
  cairo_debug_reset_static_data();
  FcFini();
}

}  // namespace art

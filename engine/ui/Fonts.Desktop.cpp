/*
 * Names the regular, bold and fallback font files that RegisterSystemFonts loads on a desktop
 * build.
 */
#include "engine/ui/Fonts.h"

namespace eng {

// Debian's fonts-dejavu-core and fonts-wqy-microhei.
Fonts::SystemFontFiles Fonts::SystemFontPaths() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
          "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
}

}  // namespace eng

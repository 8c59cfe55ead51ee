#include "engine/ui/Fonts.h"

namespace eng {

// A page's file system holds only what the site put there: the game's fonts come from its package.
Fonts::SystemFontFiles Fonts::SystemFontPaths() { return {}; }

}  // namespace eng

// On the desktop SDL's text input is on from the start and stays on: the keyboard is always there,
// and an input method keeps working across fields.
#include <SDL.h>

#include "engine/input/TextEntry.h"

namespace eng {

void TextEntry::PlatformStart(Kind, const std::string&) {
  if (SDL_WasInit(SDL_INIT_VIDEO) && !SDL_IsTextInputActive()) SDL_StartTextInput();
}

void TextEntry::PlatformStop() {}

void TextEntry::PlatformInstall() {}

}  // namespace eng

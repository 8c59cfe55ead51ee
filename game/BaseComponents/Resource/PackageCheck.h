#pragma once
// The parts of the package the game is drawn with are checked before the game is entered: a game
// without its buttons or its tubes and wallpapers is not one to play. The parts it only plays
// (sounds, particle effects) may be missing: the game plays on without them, and the log says so.
#include <string>

#include "engine/task/Task.h"

class PackageCheck {
 public:
  // Loads the UI atlas and opens the sprites bundle; the reason the first of them cannot be used,
  // or empty when both are whole.
  static eng::Task<std::string> CheckDrawnParts();
  // Opens the sounds' bundle and loads the effects atlas, warning in the log for each that cannot be.
  static eng::Task<void> CheckPlayedParts();
};

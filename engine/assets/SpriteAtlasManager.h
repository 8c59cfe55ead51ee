#pragma once
// Late-binding atlas requests: whoever needs an atlas that is not loaded yet (a sprite that names
// its atlas by tag) asks here, and the registered handler loads it and hands it back, possibly on
// a later frame. The game's atlas service is the handler while it lives.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/SpriteAtlas.h"

namespace eng {

class SpriteAtlasManager {
 public:
  using Provide = std::function<void(std::shared_ptr<SpriteAtlas>)>;
  using Handler = std::function<void(const std::string& tag, Provide provide)>;

  // Registers a handler; the id removes it again.
  static int AddAtlasRequested(Handler handler);
  static void RemoveAtlasRequested(int id);
  static bool HasHandler();
  // Asks the handlers (most recent first) for the atlas of that tag; false when none is registered.
  static bool RequestAtlas(const std::string& tag, Provide provide);
};

}  // namespace eng

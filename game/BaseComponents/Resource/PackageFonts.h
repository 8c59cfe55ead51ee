#pragma once
// The game's fonts come from its own package (the "fonts" bundle), so the game looks the same on
// every machine and does not depend on the fonts a system happens to have. Each font's bytes are
// held once, by the loaded asset the registry shares, and every size is opened from them; the
// bundle's own copy is let go once they are read, and the large Chinese fallback is read only when
// a label first needs one of its characters.
#include <string>

#include "engine/task/Task.h"

class PackageFonts {
 public:
  // The fonts as the package names them: the regular face (the default), its bold face, and the
  // face that draws what they lack (Chinese).
  static constexpr const char* kRegular = "DejaVuSans";
  static constexpr const char* kBold = "DejaVuSans-Bold";
  static constexpr const char* kFallback = "wqy-microhei";

  // Loads the package's regular and bold faces (which checks the whole bundle) and puts them, with
  // the fallback to come, in place of any registered before (the system's, which the screen starts
  // with). A package without fonts keeps the system's, and says so in the log. The reason the
  // fonts cannot be used, or empty when they are in place.
  static eng::Task<std::string> Register();
};

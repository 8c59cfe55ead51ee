#pragma once
// The names the generator must produce: the patterns the game builds sprite names from, for the
// shipped skins, plus every sound the game names. Tests and the baker check against these lists.
#include <string>
#include <vector>

namespace art {

struct ExpectedSprite {
  std::string name;
  std::string atlas;  // "" for a single sprite asset
  int unitsW, unitsH;  // native size in canvas units
};

// Balls, tubes, corks, glow halos, wallpapers, skin icons, prop icons, reward icons and guess balls.
std::vector<ExpectedSprite> PatternSprites();
// The UI and effect parts the panel builders and particle systems use.
std::vector<ExpectedSprite> UiSprites();
// Every AudioClipName member name.
std::vector<std::string> AudioClipNames();

}  // namespace art

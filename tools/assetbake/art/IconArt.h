#pragma once
// Icons of the skin shop, the props, the rewards, and the guess-ball balls.
#include <vector>

#include "Art.h"

namespace art {

void AddSkinIcons(std::vector<SpriteOut>& out);
void AddPropIcons(std::vector<SpriteOut>& out);
void AddRewardIcons(std::vector<SpriteOut>& out);
void AddGuessBalls(std::vector<SpriteOut>& out);

}  // namespace art

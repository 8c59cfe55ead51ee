#pragma once
// Particle sprites (atlas "Effects"), white so that the particle systems tint them:
// Particle_Dust (small soft dot), Particle_Glow (large soft light), Particle_Silk (a soft streak,
// head to the right), Particle_Chip (a small faceted shard), Particle_Confetti (a rounded paper
// strip), Particle_Star, Particle_Sparkle (four-pointed glint), Particle_Ring (an expanding ring).
#include <vector>

#include "Art.h"

namespace art {

void AddEffectSprites(std::vector<SpriteOut>& out);

}  // namespace art

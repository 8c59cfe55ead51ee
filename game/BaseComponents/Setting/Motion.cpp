/*
 * Scales animation times by the reduced-motion switch: with it on, 0.4 s becomes 0.05 s, while 2 s
 * would give 0.25 s and is capped at 0.1 s.
 */
#include "BaseComponents/Setting/Motion.h"

#include <algorithm>

#include "BaseComponents/Setting/SettingComponent.h"
#include "engine/ui/ParticleSystem.h"

bool Motion::IsReduced() { return SettingComponent::IsReduceMotion(); }

float Motion::Time(float seconds) {
  if (seconds <= 0 || !IsReduced()) return seconds;
  return std::min(seconds * kReducedFactor, kReducedMax);
}

void Motion::Apply() { eng::ParticleSystem::SetParticlesEnabled(Particles()); }

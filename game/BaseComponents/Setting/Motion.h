#pragma once
// How long the game's animations last. Every board and panel animation asks here for its
// duration and waits, so "Reduce motion" is one switch in one place: with it on, each animation
// (and each wait that hangs on one) is cut to an eighth, and never more than 0.1 s, so the same
// steps and callbacks still run in the same order, only sooner. Particles are off with it.
// With the switch off every duration is returned unchanged.
class Motion {
 public:
  static constexpr float kReducedFactor = 0.125f;
  static constexpr float kReducedMax = 0.1f;

  static bool IsReduced();
  // The duration (seconds) an animation plays, or a wait on it lasts.
  static float Time(float seconds);
  static double Time(double seconds) { return Time(static_cast<float>(seconds)); }
  // Whether particle effects play.
  static bool Particles() { return !IsReduced(); }
  // Hands the particle switch to the engine; run when a scene is built and when the setting changes.
  static void Apply();
};

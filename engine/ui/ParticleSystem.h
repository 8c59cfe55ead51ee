#pragma once
// A 2-D particle system drawn with one sprite (a white square without one): particles are emitted
// at a rate and in bursts from the node (within a radius), fly out in a cone around a direction at
// a start speed, fall with gravity, turn, grow or shrink over their lifetime and take their
// colour from the start colour times the colour-over-lifetime gradient. Units are canvas units and
// seconds; game time unless set to real time. Random draws come from the system's own seed, so a
// run is repeatable.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Graphic.h"

namespace eng {

struct MinMax {
  float min = 0, max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float v) : min(v), max(v) {}
  constexpr MinMax(float a, float b) : min(a), max(b) {}
};

struct Burst {
  float time = 0;
  int count = 0;
};

class ParticleSystem : public Graphic {
 public:
  ParticleSystem();

  // Main settings.
  float duration = 1;
  bool looping = false;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  bool worldSpace = false;  // particles stay where they were emitted when the node moves
  MinMax startLifetime{1};
  MinMax startSpeed{200};
  MinMax startSize{20};
  MinMax startRotation{0};   // degrees
  MinMax angularVelocity{0}; // degrees per second
  Color startColor = Color::White();
  Vec2 gravity{0, 0};  // canvas units per second squared
  int maxParticles = 500;
  // Emission.
  float rateOverTime = 0;
  std::vector<Burst> bursts;
  // Shape: a cone of `spread` degrees around `direction` degrees (90 = up), from a circle.
  float direction = 90;
  float spread = 30;
  float radius = 0;
  // Over lifetime.
  bool colorOverLifetimeEnabled = false;
  Gradient colorOverLifetime;
  float sizeOverLifetimeEnd = 1;  // size multiplier at the end of life (1 at its start)

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  void setSeed(uint32_t seed) { rng_.seed(seed); }

  // Starts (or restarts when stopped) emitting; with children, every system below too.
  void Play(bool withChildren = true);
  // Stops emitting; living particles finish their lives unless clear.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Emitting or having living particles (with children: any system below too).
  bool IsAlive(bool withChildren = true) const;
  bool isPlaying() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Emits n particles now.
  void Emit(int n);
  // Every system at once: while off, systems play and time out as usual but make no particles
  // (an app's "reduce motion" switch). On by default.
  static void SetParticlesEnabled(bool on) { particlesEnabled_ = on; }
  static bool ParticlesEnabled() { return particlesEnabled_; }
  // Advances the simulation by dt seconds (Update does it every frame).
  void Simulate(float dt);

  void Start() override;
  void Update() override;

 protected:
  void BuildGeometry(DrawList& list, const DrawState& state) override;

 private:
  struct Particle {
    Vec2 pos, vel;
    float age = 0, life = 1, size = 1, rotation = 0, spin = 0;
    Color color;
  };
  float Draw(const MinMax& m);
  void Spawn();
  template <class F>
  void ForSystems(bool withChildren, F&& fn);

  std::shared_ptr<Sprite> sprite_;
  std::vector<Particle> particles_;
  std::mt19937 rng_{12345};
  bool playing_ = false;
  static inline bool particlesEnabled_ = true;
  float time_ = 0;       // since Play, within the current loop
  float emitDebt_ = 0;   // fractional particles owed by the rate
  size_t nextBurst_ = 0;
  bool told_ = false;  // Play or Stop was called (playOnAwake then does nothing)
};

}  // namespace eng

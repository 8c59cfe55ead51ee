/*
 * Simulates particles on the CPU and draws each as one rotated quad. Update calls Simulate, which
 * ages the living particles, then emits from the bursts and the rate while the system plays; every
 * new particle goes through Spawn. BuildGeometry only reads the result. Play must run before
 * bursts can fire in order, because it sorts them and Simulate walks them by index.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace eng {

ParticleSystem::ParticleSystem() { setRaycastTarget(false); }

template <class F>
void ParticleSystem::ForSystems(bool withChildren, F&& fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  std::vector<ParticleSystem*> all;
  node()->GetComponentsInChildren<ParticleSystem>(all, true);
  for (ParticleSystem* p : all) fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& p) {
    p.told_ = true;
    // A stable sort keeps bursts with equal times in the order they were added.
    std::stable_sort(p.bursts.begin(), p.bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
    // Calling Play on a running system leaves its clock alone; only a stopped one starts from 0.
    if (!p.playing_) {
      p.time_ = 0;
      p.emitDebt_ = 0;
      p.nextBurst_ = 0;
    }
    p.playing_ = true;
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForSystems(withChildren, [clear](ParticleSystem& p) {
    p.told_ = true;
    // Simulate goes on ageing the remaining particles after this, so they fade out normally.
    p.playing_ = false;
    if (clear) p.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (playing_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  std::vector<ParticleSystem*> all;
  node()->GetComponentsInChildren<ParticleSystem>(all, true);
  for (ParticleSystem* p : all)
    if (p->playing_ || !p->particles_.empty()) return true;
  return false;
}

float ParticleSystem::Draw(const MinMax& m) {
  // A fixed value takes nothing from the generator, so it does not shift the random sequence of
  // the other settings.
  if (m.min == m.max) return m.min;
  // The distribution requires its lower bound first, so a reversed range is put in order.
  return std::uniform_real_distribution<float>(std::min(m.min, m.max), std::max(m.min, m.max))(rng_);
}

void ParticleSystem::Spawn() {
  // Particles over the cap are dropped, not held back for later.
  if (!particlesEnabled_ || static_cast<int>(particles_.size()) >= maxParticles) return;
  Particle p;
  // Direction 90 with spread 30 gives angles from 75 to 105 degrees. The order of the draws from
  // here on is part of what makes a seeded run repeatable.
  float angle = (direction + Draw({-spread / 2, spread / 2})) * kDeg2Rad;
  float speed = Draw(startSpeed);
  Vec2 dir{std::cos(angle), std::sin(angle)};
  float r = radius > 0 ? Draw({0, radius}) : 0;
  Vec2 offset = dir * r;
  p.pos = worldSpace ? rect().TransformPoint(offset) : offset;
  // A velocity takes the node's rotation and scale but not its position, hence ApplyVector rather
  // than TransformPoint.
  p.vel = worldSpace ? rect().LocalToWorld().ApplyVector(dir * speed) : dir * speed;
  // The floor keeps BuildGeometry from dividing by a zero lifetime.
  p.life = std::max(0.001f, Draw(startLifetime));
  p.size = Draw(startSize);
  p.rotation = Draw(startRotation);
  p.spin = Draw(angularVelocity);
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::Emit(int n) {
  for (int i = 0; i < n; ++i) Spawn();
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Age and move the living ones first, so a particle born this step starts at age 0.
  for (Particle& p : particles_) {
    p.age += dt;
    p.vel += gravity * dt;
    p.pos += p.vel * dt;
    p.rotation += p.spin * dt;
  }
  // Removing the dead before emitting frees their places under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!playing_) return;
  float before = time_;
  time_ += dt;
  // The last step of a run may overshoot; emission counts only up to duration.
  float end = std::min(time_, duration);
  // Bursts whose time was reached in this step (sorted by Play).
  const std::vector<Burst>& sorted = bursts;
  while (nextBurst_ < sorted.size() && sorted[nextBurst_].time <= end) Emit(sorted[nextBurst_++].count);
  if (rateOverTime > 0) {
    // The fraction carries over between steps: at rate 10 and dt 0.25 the debt is 2.5, which emits
    // 2 and leaves 0.5, so the next step emits 3.
    emitDebt_ += rateOverTime * std::max(0.f, end - before);
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= n;
    Emit(n);
  }
  if (time_ >= duration) {
    if (looping) {
      // The overshoot is kept: with duration 1, a time of 1.25 becomes 0.25, and bursts due by
      // then fire at once. The minimum avoids fmod by zero, which would give NaN.
      time_ = std::fmod(time_, std::max(duration, 0.001f));
      nextBurst_ = 0;
      while (nextBurst_ < sorted.size() && sorted[nextBurst_].time <= time_) Emit(sorted[nextBurst_++].count);
    } else {
      playing_ = false;
    }
  }
}

// At the first frame, so the settings made after adding the component apply.
void ParticleSystem::Start() {
  if (playOnAwake && !told_) Play(false);
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::BuildGeometry(DrawList& list, const DrawState& state) {
  if (particles_.empty()) return;
  Texture* tex = sprite_ ? sprite_->texture.get() : nullptr;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  if (tex) {
    float W = static_cast<float>(tex->Width()), H = static_cast<float>(tex->Height());
    // Turns the sprite's pixel rectangle into 0..1 texture coordinates: x 64 in a 256 wide texture
    // gives 0.25.
    u0 = sprite_->rect.x / W, v0 = sprite_->rect.y / H;
    u1 = (sprite_->rect.x + sprite_->rect.w) / W, v1 = (sprite_->rect.y + sprite_->rect.h) / H;
  }
  list.Use(tex, state);
  Affine2 m = rect().LocalToWorld();
  Color base = DrawColor(state);
  for (const Particle& p : particles_) {
    float t = p.age / p.life;
    Color c = p.color * base;
    if (colorOverLifetimeEnabled) c = c * colorOverLifetime.Evaluate(t);
    // Half the edge length: size 20 with an end multiplier of 0.5 is 15 at mid-life, so half is
    // 7.5.
    float half = p.size * Lerp(1.f, sizeOverLifetimeEnd, t) / 2;
    float a = p.rotation * kDeg2Rad, cs = std::cos(a) * half, sn = std::sin(a) * half;
    // World-space particles were converted to canvas space in Spawn; applying the matrix again
    // would move them with the node.
    Vec2 center = worldSpace ? p.pos : m.Apply(p.pos);
    // Half edges of the turned square, ey being ex rotated by 90 degrees; the corners are the
    // centre plus or minus both.
    Vec2 ex{cs, sn}, ey{-sn, cs};
    if (!worldSpace) ex = m.ApplyVector(ex), ey = m.ApplyVector(ey);
    Vec2 q[4] = {center - ex - ey, center - ex + ey, center + ex + ey, center + ex - ey};
    list.AddQuad(q, c, u0, v0, u1, v1);
  }
}

}  // namespace eng

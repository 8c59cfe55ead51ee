/*
 * Builds and plays a particle burst made of one root system and four child systems. Build creates
 * the nodes and adds the component, Awake finds the systems and starts loading their art, and the
 * setters change colour and chip count on those same systems. Call the setters before Play, which
 * restarts the whole effect through the root.
 */
#include "SceneGame/GameLogic/MagicBuff.h"

#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/ParticleSystem.h"

#include <string>
#include <utility>

namespace {
// The particles' art from the effects atlas; square particles until it arrives.
eng::Task<void> LoadParticleArt(eng::Ref<eng::ParticleSystem> ps, std::string sprite) {
  // The effect may be destroyed during this wait, so the particle system is looked up again only
  // afterwards. If no sprite comes back, the particles keep their present look.
  auto art = co_await SpriteAtlasComponent::GetSprite(std::string("Effects"), sprite);
  if (eng::ParticleSystem* p = ps.get(); p && art) p->setSprite(art);
}

eng::ParticleSystem* AddSystem(eng::Node* n, float lifetime, eng::MinMax speed, eng::MinMax size, float spread) {
  auto* ps = n->AddComponent<eng::ParticleSystem>();
  // Nothing plays on creation, so a built effect stays quiet until Play is called.
  ps->playOnAwake = false;
  ps->useUnscaledTime = true;
  ps->duration = 0.8f;
  // Each particle lives between 60% and 100% of the given lifetime: 0.8 gives a range of 0.48 to
  // 0.8.
  ps->startLifetime = {lifetime * 0.6f, lifetime};
  ps->startSpeed = speed;
  ps->startSize = size;
  ps->spread = spread;
  ps->radius = 30;
  ps->setRaycastTarget(false);
  return ps;
}
}  // namespace

eng::Node* MagicBuff::Build(eng::Node* parent) {
  eng::Node* n = eng::Node::Create("MagicBuff", parent);
  n->rect().SetCentered({10, 10});
  eng::ParticleSystem* own = AddSystem(n, 0.6f, {150, 320}, {18, 34}, 360);
  own->bursts = {{0, 14}};
  own->sizeOverLifetimeEnd = 0.2f;
  // The order matters: Awake finds the children by index, not by these names.
  const char* names[4] = {"Dust", "Glow", "Silk", "Chips"};
  for (int i = 0; i < 4; ++i) {
    eng::Node* c = eng::Node::Create(names[i], n);
    c->rect().SetCentered({10, 10});
    eng::ParticleSystem* ps = nullptr;
    switch (i) {
      case 0:
        ps = AddSystem(c, 0.8f, {40, 120}, {10, 18}, 360);
        ps->bursts = {{0, 24}};
        ps->gravity = {0, -120};
        break;
      case 1:
        ps = AddSystem(c, 0.45f, {0, 10}, {220, 300}, 0);
        ps->bursts = {{0, 1}};
        ps->sizeOverLifetimeEnd = 1.4f;
        break;
      case 2:
        ps = AddSystem(c, 0.7f, {200, 360}, {40, 70}, 70);
        ps->bursts = {{0, 8}};
        ps->angularVelocity = {-180, 180};
        break;
      default:
        ps = AddSystem(c, 0.8f, {260, 520}, {22, 30}, 120);
        ps->bursts = {{0, 10}};
        ps->gravity = {0, -900};
        ps->angularVelocity = {-360, 360};
        break;
    }
    (void)ps;
  }
  // Added after the children, because Awake needs all four in place to fill its references.
  n->AddComponent<MagicBuff>();
  return n;
}

void MagicBuff::Awake() {
  root = GetComponent<eng::ParticleSystem>();
  eng::Node* n = node();
  // With fewer than four children the references stay null, and the code below and the setters
  // skip them.
  if (n->childCount() >= 4) {
    dust = n->child(0)->GetComponent<eng::ParticleSystem>();
    glow = n->child(1)->GetComponent<eng::ParticleSystem>();
    silk = n->child(2)->GetComponent<eng::ParticleSystem>();
    chips = n->child(3)->GetComponent<eng::ParticleSystem>();
  }
  const std::pair<eng::ParticleSystem*, const char*> art[] = {{root.get(), "Particle_Sparkle"},
                                                               {dust.get(), "Particle_Dust"},
                                                               {glow.get(), "Particle_Glow"},
                                                               {silk.get(), "Particle_Silk"},
                                                               {chips.get(), "Particle_Chip"}};
  for (const auto& [ps, sprite] : art)
    if (ps && SpriteAtlasComponent::Instance) eng::Tasks::Start(LoadParticleArt(ps, sprite), this, "MagicBuff.Art");
}

void MagicBuff::SetBuffColor(eng::Color color) {
  eng::Color opaque{color.r, color.g, color.b, 1};
  eng::Gradient fade({{0, eng::Color::White()}, {1, opaque}}, {{0, 1}, {1, 1}});
  // Silk is in both lists: it takes the fade here and the opaque start colour below. Glow gets
  // only the start colour, the root and dust only the fade.
  for (eng::ParticleSystem* ps : {root.get(), dust.get(), silk.get()}) {
    if (!ps) continue;
    ps->colorOverLifetimeEnabled = true;
    ps->colorOverLifetime = fade;
  }
  for (eng::ParticleSystem* ps : {glow.get(), silk.get()})
    if (ps) ps->startColor = opaque;
}

void MagicBuff::SetEmission(int factor) {
  // Replaces the burst set in Build rather than adding to it. Any factor other than 1, including
  // 0, gives 20.
  if (eng::ParticleSystem* ps = chips.get()) ps->bursts = {{0, factor == 1 ? 10 : 20}};
}

void MagicBuff::Play() {
  if (eng::ParticleSystem* ps = root.get()) {
    // Stopping first lets a replay start from the beginning even if the previous burst is still
    // running.
    ps->Stop(true, true);
    ps->Play(true);
  }
}

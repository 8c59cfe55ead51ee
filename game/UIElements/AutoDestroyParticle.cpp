/*
 * Enabling starts a task that polls the particle system and ends itself once it has removed the
 * object; disabling cancels it.
 */
#include "UIElements/AutoDestroyParticle.h"

#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/ui/ParticleSystem.h"

namespace {
eng::Task<void> Watch(AutoDestroyParticle* self, eng::ParticleSystem* system) {
  while (true) {
    co_await eng::Delay(AutoDestroyParticle::kCheckInterval);
    if (system->IsAlive(true)) continue;
    if (self->OnlyDeactivate)
      self->node()->SetActive(false);
    else
      eng::Destroy(self->node());
    co_return;
  }
}
}  // namespace

void AutoDestroyParticle::OnEnable() {
  auto* system = GetComponent<eng::ParticleSystem>();
  if (!system) return;
  // Drops a check left from before, so a component has one running at most.
  check_.Cancel();
  check_ = eng::Tasks::Start(Watch(this, system), this, "AutoDestroyParticle");
}

void AutoDestroyParticle::OnDisable() { check_.Cancel(); }

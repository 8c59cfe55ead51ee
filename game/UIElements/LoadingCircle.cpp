/*
 * Spins its rect with one endlessly repeating linear tween, which starts from angle 0 on each
 * enable and is killed by target on disable.
 */
#include "UIElements/LoadingCircle.h"

#include "engine/core/Node.h"
#include "engine/tween/Tween.h"

void LoadingCircle::OnEnable() {
  eng::RectTransform* r = &rect();
  r->setLocalRotation(0);
  eng::Tween::To([r] { return r->localRotation(); }, [r](float a) { r->setLocalRotation(a); }, -360.0f, 1.0f)
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1, eng::LoopType::Restart)
      .SetUpdate(true)
      .SetTarget(this);
}

void LoadingCircle::OnDisable() { eng::Tweens::Kill(this); }

/*
 * Runs one floating number from request to reuse. The static entry forwards to the live instance,
 * which takes a node from the pool, places it over the target, sets its text and shows it. A rise
 * followed by a fade, or a plain wait under reduced motion, ends by handing the node back to the
 * pool.
 */
#include "SceneGame/GameLogic/AmountFlyer.h"

#include <string>

#include "BaseComponents/Setting/Motion.h"
#include "UIElements/PanelKit.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

void AmountFlyer::Awake() {
  instance = this;
  ItemPool::Awake();
}

void AmountFlyer::OnDestroy() {
  ItemPool::OnDestroy();
  // A newer flyer may have registered itself already, so only the current holder clears the
  // pointer.
  if (instance == this) instance = nullptr;
}

eng::Node* AmountFlyer::BuildItem(eng::Node* parent) {
  if (itemTemplate) return ItemPool::BuildItem(parent);
  eng::Node* item = eng::Node::Create("Amount", parent);
  item->rect().SetCentered({200, 90});
  // The amount floats over a button and must not swallow its taps.
  item->AddComponent<eng::CanvasGroup>()->setBlocksRaycasts(false);
  eng::Text* text = PanelKit::AddLabel(item, "Text", "+0", 60, eng::Color::FromRgb(0xFFD54F), true);
  text->setOutline(true, eng::Color::FromRgb(0x5D4037), 4);
  return item;
}

void AmountFlyer::FlyAmount(eng::Vec3 targetPos, int32_t value) {
  if (value == 0 || !instance) return;
  instance->Fly(targetPos, value);
}

void AmountFlyer::Fly(eng::Vec3 targetPos, int32_t value) {
  eng::Node* item = GetItem();
  if (!item) return;  // the pool has logged why
  activeItems.emplace_back(item);
  eng::Node* space = item->parent();
  // The position is set relative to the parent, so the target is converted into that space first.
  eng::Vec2 local = space ? space->rect().InverseTransformPoint(targetPos.xy()) : targetPos.xy();
  local.y += kStartHeight;
  item->rect().setLocalPosition(local);
  if (auto* text = item->GetComponentInChildren<eng::Text>(true))
    text->setText(value >= 0 ? "+" + std::to_string(value) : std::to_string(value));
  eng::CanvasGroup* group = item->GetOrAddComponent<eng::CanvasGroup>();
  // A reused item still has alpha 0 from its last fade.
  group->setAlpha(1);
  item->SetActive(true);

  // A target at local y 20 starts at 120 and ends at 170.
  const eng::Vec2 top = local + eng::Vec2{0, kRiseHeight};
  // The delayed callbacks check both references again, since the flyer or item may be gone by
  // then.
  eng::Ref<AmountFlyer> self(this);
  eng::Ref<eng::Node> itemRef(item);
  if (Motion::IsReduced()) {
    // The amount stands still for as long as it would have risen and faded, then goes.
    eng::Tasks::DelayCall(FLY_TIME + FADE_TIME, [self, itemRef] {
      if (AmountFlyer* flyer = self.get())
        if (eng::Node* it = itemRef.get()) flyer->ReturnItem(it);
    }, this, true);
    return;
  }
  eng::Sequence::Create()
      .Append(eng::Tween::To([item] { return item->rect().localPosition(); },
                             [item](eng::Vec2 p) { item->rect().setLocalPosition(p); }, top, Motion::Time(FLY_TIME))
                  .SetEase(eng::Ease::Linear))
      .Append(eng::Tween::To([group] { return group->alpha(); }, [group](float a) { group->setAlpha(a); }, 0.0f,
                             Motion::Time(FADE_TIME))
                  .SetEase(eng::Ease::Linear))
      .AppendCallback([self, itemRef] {
        if (AmountFlyer* flyer = self.get())
          if (eng::Node* it = itemRef.get()) flyer->ReturnItem(it);
      })
      .SetUpdate(true)
      .SetTarget(item);
}

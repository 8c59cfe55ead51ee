/*
 * Takes a pooled item for each message, animates it in and out, and hands it back to the pool when
 * its sequence completes. A static entry point forwards to the single registered instance. Each
 * toast raised while a panel is showing is recorded with the top panel, and a callback hooked into
 * PanelComponent uses those records to end toasts early when their panel leaves.
 */
#include "BaseComponents/Toast/ToastComponent.h"

#include <algorithm>

#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "UIElements/PanelKit.h"
#include "engine/core/Node.h"
#include "engine/render/Screen.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

void ToastComponent::Awake() {
  // The first instance to wake keeps the slot and the panel callback; later ones only set up their
  // pool. The callback captures this, so it must not outlive the instance.
  if (!instance) {
    instance = this;
    PanelComponent::OnPanelLeft = [this](eng::Node* panel) { OnPanelLeft(panel); };
  }
  ItemPool::Awake();
}

void ToastComponent::OnDestroy() {
  ItemPool::OnDestroy();
  // An instance that never held the slot must not unhook the one that does.
  if (instance != this) return;
  instance = nullptr;
  PanelComponent::OnPanelLeft = nullptr;
}

eng::Node* ToastComponent::BuildItem(eng::Node* parent) {
  if (itemTemplate) return ItemPool::BuildItem(parent);
  eng::Node* toast = eng::Node::Create("Toast", parent);
  toast->rect().SetCentered({640, 120});
  PanelKit::UseSprite(PanelKit::AddImage(toast), "Toast_Bg", eng::Color(0.13f, 0.16f, 0.18f, 0.9f), true);
  eng::Text* label = PanelKit::AddLabel(toast, "Text", "", PanelKit::kBodySize + 4, eng::Color::White(), true);
  label->node()->rect().SetStretched(30, 0, 30, 0);
  return toast;
}

void ToastComponent::Toast(const std::string& message) {
  if (!instance) return;
  instance->ShowToast(message);
  AudioComponent::PlayAudio(AudioClipName::UI_Toast, 1);
}

void ToastComponent::ShowToast(const std::string& message) {
  eng::Node* item = GetItem();
  if (!item) return;
  activeItems.emplace_back(item);
  if (auto* text = item->GetComponentInChildren<eng::Text>(true)) {
    text->setText(message);
    // The pill grows with its message, within the canvas.
    float width = std::clamp(text->preferredWidth() + 100, 400.f, eng::Screen::canvasWidth() - 80);
    // For example, a preferred width of 200 gives 300, raised to 400, while 500 gives 600. The
    // clamp needs a canvas at least 480 units wide to keep its bounds in order.
    item->rect().setSizeDelta({width, item->rect().sizeDelta().y});
  }
  auto* group = item->GetOrAddComponent<eng::CanvasGroup>();
  // A reused copy still has the alpha and position its last run ended with, so both are reset
  // before it is activated.
  group->setAlpha(0);
  eng::RectTransform* rect = &item->rect();
  // Canvas units: the canvas is the screen the player sees.
  rect->setAnchoredPosition({0, -START_OFFSET * eng::Screen::canvasHeight()});
  item->SetActive(true);
  // The panel on top raised it.
  owned_.erase(std::remove_if(owned_.begin(), owned_.end(),
                              [item](const Owned& o) { return !o.item.get() || o.item.get() == item; }),
               owned_.end());
  // The erase above leaves at most one record per item, so a reused copy cannot keep its former
  // panel. With no panel showing, nothing is recorded and OwnerOf gives null.
  if (!PanelComponent::ShowingPanelStack.empty())
    owned_.push_back({eng::Ref<eng::Node>(item), PanelComponent::ShowingPanelStack.back()});

  auto move = [rect](eng::Vec2 to, float seconds) {
    return eng::Tween::To([rect] { return rect->anchoredPosition(); }, [rect](eng::Vec2 p) { rect->setAnchoredPosition(p); },
                          to, seconds);
  };
  auto fade = [group](float to, float seconds) {
    return eng::Tween::To([group] { return group->alpha(); }, [group](float a) { group->setAlpha(a); }, to, seconds)
        .SetEase(eng::Ease::Linear);
  };
  eng::Ref<eng::Node> ref(item);
  // Joined tweens run beside the move before them, so a full run lasts 0.3 + 1.5 + 0.3 = 2.1
  // seconds. The item is set as target so that CutShort can kill the sequence through it.
  eng::Sequence::Create()
      .Append(move({0, 0}, FADE_DURATION).SetEase(eng::Ease::OutQuad))
      .Join(fade(1, FADE_DURATION))
      .AppendInterval(SHOW_DURATION)
      .Append(move({0, MOVE_DISTANCE}, FADE_DURATION).SetEase(eng::Ease::InQuad))
      .Join(fade(0, FADE_DURATION))
      .SetUpdate(true)
      .SetTarget(item)
      .OnComplete([this, ref] {
        if (eng::Node* n = ref.get()) ReturnItem(n);
      });
}

// Records outlive a finished toast until a later toast or panel exit prunes them, so ask only
// about items on screen.
eng::Node* ToastComponent::OwnerOf(eng::Node* item) const {
  for (const Owned& o : owned_)
    if (o.item.get() == item) return o.panel.get();
  return nullptr;
}

void ToastComponent::OnPanelLeft(eng::Node* panel) {
  const auto& stack = PanelComponent::ShowingPanelStack;
  if (panel && std::any_of(stack.begin(), stack.end(), [panel](const eng::Ref<eng::Node>& p) { return p.get() == panel; }))
    return;
  // The index advances only past kept records, because erasing shifts the next one into the same
  // place.
  for (size_t i = 0; i < owned_.size();) {
    eng::Node* item = owned_[i].item.get();
    eng::Node* owner = owned_[i].panel.get();
    // A copy back in the pool belongs to nobody any more; a panel already gone took its toasts too.
    const bool leaves = !item || !item->activeSelf() || !owner || owner == panel;
    if (!leaves) {
      ++i;
      continue;
    }
    owned_.erase(owned_.begin() + static_cast<std::ptrdiff_t>(i));
    // Copies that are already inactive just lose their record; fading them would return them to
    // the pool a second time.
    if (item && item->activeSelf() && (!owner || owner == panel)) CutShort(item);
  }
}

void ToastComponent::CutShort(eng::Node* item) {
  // Its own sequence gives way to a short fade; the copy goes back to the pool at the end.
  eng::Tweens::Kill(item);
  auto* group = item->GetOrAddComponent<eng::CanvasGroup>();
  eng::Ref<eng::Node> ref(item);
  // Fading starts from the current alpha, so a toast caught halfway in goes from 0.5 to 0 without
  // a jump, and it stays where it was.
  eng::Tween::To([group] { return group->alpha(); }, [group](float a) { group->setAlpha(a); }, 0.0f, CUT_FADE_DURATION)
      .SetEase(eng::Ease::Linear)
      .SetUpdate(true)
      .SetTarget(item)
      .SetLink(group)
      .OnComplete([this, ref] {
        if (eng::Node* n = ref.get()) ReturnItem(n);
      });
}

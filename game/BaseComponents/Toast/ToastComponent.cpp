#include "BaseComponents/Toast/ToastComponent.h"

#include <algorithm>

#include "BaseComponents/Audio/AudioComponent.h"
#include "UIElements/PanelKit.h"
#include "engine/core/Node.h"
#include "engine/render/Screen.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

void ToastComponent::Awake() {
  if (!instance) instance = this;
  ItemPool::Awake();
}

void ToastComponent::OnDestroy() {
  ItemPool::OnDestroy();
  if (instance == this) instance = nullptr;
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
    item->rect().setSizeDelta({width, item->rect().sizeDelta().y});
  }
  auto* group = item->GetOrAddComponent<eng::CanvasGroup>();
  group->setAlpha(0);
  eng::RectTransform* rect = &item->rect();
  // Canvas units: the canvas is the screen the player sees.
  rect->setAnchoredPosition({0, -START_OFFSET * eng::Screen::canvasHeight()});
  item->SetActive(true);

  auto move = [rect](eng::Vec2 to, float seconds) {
    return eng::Tween::To([rect] { return rect->anchoredPosition(); }, [rect](eng::Vec2 p) { rect->setAnchoredPosition(p); },
                          to, seconds);
  };
  auto fade = [group](float to, float seconds) {
    return eng::Tween::To([group] { return group->alpha(); }, [group](float a) { group->setAlpha(a); }, to, seconds)
        .SetEase(eng::Ease::Linear);
  };
  eng::Ref<eng::Node> ref(item);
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

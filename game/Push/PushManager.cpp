/*
 * Shows chip notices as pooled banners that slide out, wait and slide back. The static Push
 * forwards to the live instance, which Awake sets and OnDestroy clears. Start records the resting
 * position, and the first notice looks up the target position; later notices reuse both. A banner
 * taken from the pool is filled, animated by a tween sequence and handed back by the sequence's
 * last step.
 */
#include "Push/PushManager.h"

#include <algorithm>

#include "BaseComponents/Audio/AudioComponent.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace {

// Narrow enough to stay on screen when it rests on the exchange element at the right of the HUD.
constexpr eng::Vec2 kBannerSize{520, 150};

}  // namespace

std::string PushManager::TipsText(int chipsCount) {
  return "You now have <color=#038B1C>" + std::to_string(chipsCount) + "</color> chips";
}

void PushManager::Push(int chipsCount, int goalCount) {
  if (!instance) return;
  instance->ShowNotice(chipsCount, goalCount);
}

// A root or item that is already set is kept; otherwise the manager's own node and a built banner
// stand in. Both are ready before the base class's Awake runs.
void PushManager::Awake() {
  instance = this;
  if (!root) root = node();
  if (!item) item = BuildItem(root.get());
  if (item) item->SetActive(false);
  ItemPool::Awake();
}

void PushManager::Start() {
  // Read from the template, so it needs the item that Awake has provided.
  if (item) basePos = item->rect().localPosition();
}

void PushManager::OnDestroy() {
  // The check keeps a manager that is being destroyed from clearing the pointer of another one
  // that has since taken its place.
  if (instance == this) instance = nullptr;
  ItemPool::OnDestroy();
}

void PushManager::FindExchange() {
  // Set before the search and whatever its result, so the scene is searched once per manager.
  exchangeLooked_ = true;
  eng::Node* sceneRoot = eng::SceneManager::ActiveScene().root();
  exchange = sceneRoot ? sceneRoot->FindDeep("ExchangeElement") : nullptr;
  if (exchange && root) {
    // Banners are moved by local position, so the element's world position is converted into the
    // root's space first.
    const eng::Vec3 local = Utils::WorldPointToUILocalPoint(exchange->rect().position3(), root.get());
    destPos = {local.x, local.y};
  } else {
    // Without a target both ends of the slide are equal, so the banner appears and stays in place.
    destPos = basePos;
  }
}

void PushManager::ShowNotice(int chipsCount, int goalCount) {
  if (!exchangeLooked_) FindExchange();
  eng::Node* banner = GetItem();
  if (!banner) return;
  activeItems.push_back(banner);
  if (eng::Node* tips = banner->Find("Tips")) {
    if (auto* text = tips->GetComponent<eng::Text>()) text->setText(TipsText(chipsCount));
  }
  if (eng::Node* fill = banner->Find("Progress/Fill")) {
    // The share is held between 0 and 1: 150 of 200 gives 0.75, while 300 of 200 gives a full bar.
    // A goal of zero or less also counts as full.
    const float share = goalCount > 0 ? static_cast<float>(chipsCount) / static_cast<float>(goalCount) : 1.0f;
    if (auto* image = fill->GetComponent<eng::Image>()) image->setFillAmount(std::clamp(share, 0.0f, 1.0f));
  }
  // A reused banner may still carry an earlier position, so it is put back at rest before it is
  // shown.
  banner->rect().setLocalPosition(basePos);
  banner->SetActive(true);

  // The tween callbacks run after this method has returned, so they hold references they can test
  // instead of raw pointers to the banner and the manager.
  eng::Ref<eng::Node> ref(banner);
  eng::Ref<PushManager> self(this);
  auto get = [ref] { return ref ? ref->rect().localPosition() : eng::Vec2{}; };
  auto set = [ref](eng::Vec2 p) {
    if (ref) ref->rect().setLocalPosition(p);
  };
  // One notice takes 0.5 + 1.5 + 0.5 = 2.5 seconds, after which the banner returns to the pool.
  eng::Sequence::Create()
      .Append(eng::Tween::To(get, set, destPos, MOVE_TIME).SetEase(eng::Ease::InSine))
      .AppendInterval(STAY_TIME)
      .Append(eng::Tween::To(get, set, basePos, MOVE_TIME).SetEase(eng::Ease::OutSine))
      .AppendCallback([self, ref] {
        if (self && ref) self->ReturnItem(ref.get());
      })
      .SetUpdate(true)
      .SetTarget(banner);
  AudioComponent::PlayAudio(AudioClipName::UI_Push);
}

// The names Tips, Progress and Fill must match the paths ShowNotice searches for; a part it does
// not find is skipped without a message.
eng::Node* PushManager::BuildItem(eng::Node* parent) {
  eng::Node* banner = eng::Node::Create("PushItem", parent);
  banner->rect().SetCentered(kBannerSize);
  auto* bg = banner->AddComponent<eng::Image>();
  bg->setColor(eng::Color::FromRgb(0xFFFFFF));
  eng::Node* tips = eng::Node::Create("Tips", banner);
  tips->rect().SetCentered({490, 60}, {0, 25});
  auto* text = tips->AddComponent<eng::Text>();
  text->setFontSize(32);
  text->setWrap(false);
  text->setBold(true);
  text->setRichText(true);
  text->setColor(eng::Color::FromRgb(0x37474F));
  text->setAlignment(eng::TextAnchor::MiddleCenter);
  eng::Node* progress = eng::Node::Create("Progress", banner);
  progress->rect().SetCentered({460, 28}, {0, -40});
  progress->AddComponent<eng::Image>()->setColor(eng::Color::FromRgb(0xE0E0E0));
  eng::Node* fill = eng::Node::Create("Fill", progress);
  fill->rect().SetStretched();
  auto* fillImage = fill->AddComponent<eng::Image>();
  fillImage->setColor(eng::Color::FromRgb(0xFFC107));
  fillImage->setType(eng::Image::Type::Filled);
  fillImage->setFillMethod(eng::Image::FillMethod::Horizontal);
  fillImage->setFillAmount(0);
  return banner;
}

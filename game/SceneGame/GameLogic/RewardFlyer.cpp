/*
 * Flies a reward from where it was earned to its currency counter, as a pooled item with an amount
 * and a fan of icons. A flight has two stages: the item rises while its icons spread, then the
 * icons leave one after another for the counter, each sending its share as an event on landing.
 * The last landing returns the item to the pool and runs the caller's callback. Counters must be
 * registered as targets first, and waking the flyer clears that table, so registration comes after
 * it. With reduced motion the shares are sent at once, without an item. The controller's
 * flyRewardComplete flag follows the icon stage.
 */
#include "SceneGame/GameLogic/RewardFlyer.h"

#include <cmath>
#include <string>
#include <vector>

#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Setting/Motion.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "Events/FlyRewardEvent.h"
#include "SceneGame/GameLogic/GameManager.h"
#include "UIElements/PanelKit.h"
#include "Utils/CustomExpand.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// Takes the images as references because the load can finish after the icons are gone; each one is
// looked up again after the wait.
eng::Task<void> LoadIconSprite(std::vector<eng::Ref<eng::Image>> images, std::string spriteName) {
  auto sprite = co_await SpriteAtlasComponent::GetSprite(SpriteAtlasName::RewardIcons, spriteName);
  if (!sprite) co_return;  // logged by the atlas service
  for (auto& ref : images) {
    if (eng::Image* image = ref.get()) {
      image->setSprite(sprite);
      // White lets the sprite show its own colours, while the alpha the icon has now is kept.
      image->setColor(eng::Color::White().WithAlpha(image->alpha()));
      CustomExpand::SetImageScaleMaxSize(image, RewardFlyer::kIconBox);
    }
  }
}

// A copy of an icon: same size, sprite, colour and settings.
void CopyIcon(eng::Node* icons, const eng::Node* model) {
  eng::Node* copy = eng::Node::Create(model->name(), icons);
  copy->rect().SetCentered(model->rect().sizeDelta());
  copy->rect().setLocalScale(model->rect().localScale());
  if (const auto* from = model->GetComponent<eng::Image>()) {
    auto* to = copy->AddComponent<eng::Image>();
    to->setSprite(from->sprite());
    to->setColor(from->color());
    to->setPreserveAspect(from->preserveAspect());
    // A flying icon must not catch touches meant for what lies beneath it.
    to->setRaycastTarget(false);
  }
}

eng::Vec2 WorldPosition(const eng::Node* node) { return node->rect().position(); }

// A move of `node` in canvas space to `to` (read when the move starts).
eng::Tween MoveWorld(eng::Node* node, eng::Vec2 to, float time, eng::Ease ease) {
  // Position is in canvas space, so the parent's own place does not matter. The lambdas hold a
  // bare node pointer, which is why the tween is linked to the node.
  return eng::Tween::To([node] { return node->rect().position(); }, [node](eng::Vec2 p) { node->rect().setPosition(p); },
                        to, time)
      .SetEase(ease)
      .SetLink(node);
}

// Moves relative to the parent: the fan can open while the whole item rises, and the two motions
// add up.
eng::Tween MoveLocal(eng::Node* node, eng::Vec2 to, float time, eng::Ease ease) {
  return eng::Tween::To([node] { return node->rect().localPosition(); },
                        [node](eng::Vec2 p) { node->rect().setLocalPosition(p); }, to, time)
      .SetEase(ease)
      .SetLink(node);
}

// The controller's flag says "complete", so it gets the opposite of flying. Without a controller
// there is nothing to mark.
void MarkFlying(bool flying) {
  if (GameManager* gm = GameManager::Instance) gm->flyRewardComplete = !flying;
}

}  // namespace

void RewardFlyer::SetFlyTargetPos(CurrencyType currencyType, eng::Node* target) {
  auto it = flyTargetPosDict.find(currencyType);
  // The first live target keeps its place; a later one is taken only when the earlier node is
  // gone.
  if (it != flyTargetPosDict.end() && it->second.get()) return;
  flyTargetPosDict[currencyType] = eng::Ref<eng::Node>(target);
}

// Null means either that no target was registered or that its node no longer exists.
eng::Node* RewardFlyer::GetFlyTargetPos(CurrencyType currencyType) {
  auto it = flyTargetPosDict.find(currencyType);
  return it == flyTargetPosDict.end() ? nullptr : it->second.get();
}

eng::Color RewardFlyer::AmountColor(CurrencyType currencyType) {
  return Utils::GetHtmlColor(currencyType == CurrencyType::Coin ? "#FDC827" : "#00FF00");
}

eng::Vec2 RewardFlyer::FanDirection(int i, int n, float openingDeg) {
  const float a = (static_cast<float>(n) - 1) / 2;
  // The middle of the fan is at index a, and the offset from it is scaled to -1..1. With 3 icons
  // and an opening of 60, a is 1 and the angles are 30, 0 and -30 degrees, so the first icon leans
  // left. A single icon gives a = 0 and goes straight up, which also avoids dividing by zero.
  const float deg = a > 0 ? -((static_cast<float>(i) - a) / a) * (openingDeg / 2) : 0;
  const float rad = deg * kPi / 180;
  // Up (0, 1) turned counter-clockwise by deg.
  return {-std::sin(rad), std::cos(rad)};
}

// Grows the set to at least n by copying the first child, which serves as the model. Icons are
// never removed: an item that once flew 10 and now needs 5 keeps all 10, so every child is hidden
// here and Fly shows just the first n.
void RewardFlyer::EnsureIcons(eng::Node* icons, int n) {
  if (!icons || icons->childCount() == 0) return;
  while (icons->childCount() < n) CopyIcon(icons, icons->child(0));
  for (int i = 0; i < icons->childCount(); ++i) icons->child(i)->SetActive(false);
}

// Returns before the sprites are in place, as the load runs as a task owned by the icons node.
// Until it ends, or when no atlas service exists, the icons keep the sprite they have.
void RewardFlyer::DressIcons(eng::Node* icons, int n, CurrencyType currencyType) {
  if (!icons) return;
  std::vector<eng::Ref<eng::Image>> images;
  for (int i = 0; i < n && i < icons->childCount(); ++i)
    if (auto* image = icons->child(i)->GetComponent<eng::Image>()) images.emplace_back(image);
  if (!SpriteAtlasComponent::Instance) return;
  eng::Tasks::Start(LoadIconSprite(std::move(images), std::string(ToString(currencyType))), icons,
                    "RewardFlyer icon sprite");
}

void RewardFlyer::Awake() {
  instance = this;
  flyTargetPosDict.clear();
  ItemPool::Awake();
}

void RewardFlyer::OnDestroy() {
  ItemPool::OnDestroy();
  // A newer flyer may have taken over the static pointer already.
  if (instance == this) instance = nullptr;
}

// Without a template the item is built by hand. The child name "Icons" has to stay, since both
// flight stages look it up, and it needs one icon for EnsureIcons to copy. The canvas group sits
// on the icons alone, so hiding them leaves the amount visible.
eng::Node* RewardFlyer::BuildItem(eng::Node* parent) {
  if (itemTemplate) return ItemPool::BuildItem(parent);
  eng::Node* item = eng::Node::Create("RewardFly", parent);
  item->rect().SetCentered({260, 120});
  eng::Node* icons = eng::Node::Create("Icons", item);
  icons->rect().SetCentered(kIconBox);
  icons->AddComponent<eng::CanvasGroup>();
  eng::Node* icon = eng::Node::Create("Icon", icons);
  icon->rect().SetCentered(kIconBox);
  icon->AddComponent<eng::Image>()->setRaycastTarget(false);
  // After the icons, so the amount reads over the fan.
  eng::Text* amount = PanelKit::AddLabel(item, "Amount", "+0", 60, eng::Color::White(), true);
  amount->node()->rect().SetCentered({260, 80}, {0, 40});
  amount->setOutline(true, eng::Color::FromRgb(0x263238), 4);
  return item;
}

void RewardFlyer::FlyReward(CurrencyType currencyType, int32_t currencyCount, int32_t factor, eng::Vec3 startPosition,
                            std::function<void()> callback) {
  eng::Node* target = GetFlyTargetPos(currencyType);
  if (!instance || !target) {
    eng::Log::Error("未初始化instance或目标位置");
    return;
  }
  instance->Fly(currencyType, currencyCount, factor, startPosition, target, std::move(callback));
}

void RewardFlyer::Fly(CurrencyType currencyType, int32_t currencyCount, int32_t factor, eng::Vec3 startPosition,
                      eng::Node* target, std::function<void()> callback) {
  if (Motion::IsReduced()) {
    const int n = GetIconCount(factor);
    // The fan is drawn as a flight draws it, so every later draw (rewards, multipliers) comes out
    // the same with motion reduced or not.
    for (int i = 0; i < n; ++i) Utils::GetRandomValue(kMinSpread, kMaxSpread);
    LandAtOnce(currencyType, n, currencyCount / n, target, callback);
    return;
  }
  eng::Node* item = GetItem();
  eng::Node* icons = item ? item->Find("Icons") : nullptr;
  if (!icons || icons->childCount() == 0) {
    eng::Log::Error("RewardFlyer: the flight object needs an \"Icons\" child with an icon.");
    if (item) ReturnItem(item);
    return;
  }
  activeItems.emplace_back(item);
  if (eng::Text* text = item->GetComponentInChildren<eng::Text>(true)) {
    text->setText("+" + std::to_string(currencyCount));
    text->setColor(AmountColor(currencyType));
  }
  const int n = GetIconCount(factor);
  EnsureIcons(icons, n);
  DressIcons(icons, n, currencyType);
  // A pooled item comes back with its icons at the last counter, switched off; they restart from
  // the centre at full size.
  for (int i = 0; i < n; ++i) {
    eng::Node* icon = icons->child(i);
    icon->rect().setLocalPosition(eng::Vec2{0, 0});
    icon->rect().setLocalScale(1.0f);
    icon->SetActive(true);
  }
  eng::CanvasGroup* group = icons->GetOrAddComponent<eng::CanvasGroup>();
  // The icons stay invisible until the fan starts, while the amount already shows.
  group->setAlpha(0);

  // Placed before it is activated, so it does not appear at the spot where its last flight ended.
  item->rect().setPosition(startPosition.xy());
  item->SetActive(true);

  const eng::Vec2 start = startPosition.xy();
  auto rise = eng::Sequence::Create();
  rise.Append(MoveWorld(item, start + eng::Vec2{0, kRiseHeight}, Motion::Time(FLY_TIME), eng::Ease::Linear));
  eng::Ref<eng::CanvasGroup> groupRef(group);
  // Icons become visible at the same moment their spreading moves begin, so they seem to burst
  // from the centre.
  rise.InsertCallback(Motion::Time(kFanStart), [groupRef] {
    if (eng::CanvasGroup* g = groupRef.get()) g->setAlpha(1);
  });
  for (int i = 0; i < n; ++i) {
    eng::Node* icon = icons->child(i);
    const float distance = static_cast<float>(Utils::GetRandomValue(kMinSpread, kMaxSpread));
    rise.Insert(Motion::Time(kFanStart),
                MoveLocal(icon, FanDirection(i, n, spreadAngleDeg) * distance, Motion::Time(speed), eng::Ease::InSine));
  }
  // The rise may finish after any of these objects has been destroyed, so the completion holds
  // references and checks them.
  eng::Ref<RewardFlyer> self(this);
  eng::Ref<eng::Node> itemRef(item), targetRef(target);
  const int32_t share = currencyCount / n;
  rise.OnComplete([self, itemRef, targetRef, currencyType, share, n, callback = std::move(callback)] {
    RewardFlyer* flyer = self.get();
    eng::Node* it = itemRef.get();
    eng::Node* to = targetRef.get();
    if (!flyer || !it) return;
    if (!to) {
      // The counter went away while the chips rose: nothing to fly to.
      eng::Log::Error("未初始化instance或目标位置");
      flyer->ReturnItem(it);
      return;
    }
    flyer->StartIconFlights(it, to, currencyType, share, n, callback);
  });
  rise.SetUpdate(true).SetTarget(item);
}

void RewardFlyer::LandAtOnce(CurrencyType currencyType, int n, int32_t share, eng::Node* target,
                             const std::function<void()>& callback) {
  // Nothing flies: the same shares land at once, in the same order, and the level goes on.
  AudioComponent::PlayAudio(AudioClipName::RewardFlyEnd);
  // One event per icon, as in a real flight, so listeners receive the same number of events and
  // the same amounts.
  for (int i = 0; i < n; ++i) EventComponent::SendEvent(FlyRewardEvent::Create(currencyType, share));
  if (target) target->rect().setLocalScale(1.0f);
  // Cleared before the callback, which therefore already finds the flight over.
  MarkFlying(false);
  if (callback) callback();
}

// Second stage, entered when the rise completes. The item stays where it rose to, still showing
// the amount, while its icons leave for the target one by one.
void RewardFlyer::StartIconFlights(eng::Node* item, eng::Node* target, CurrencyType currencyType, int32_t share, int n,
                                   std::function<void()> callback) {
  eng::Node* icons = item->Find("Icons");
  // Shared by the landing callbacks of this flight, which each hold a copy of the pointer.
  auto landed = std::make_shared<int>(0);
  // Read once: a counter that moves during the flight is not followed.
  const eng::Vec2 to = WorldPosition(target);
  eng::Ref<RewardFlyer> self(this);
  eng::Ref<eng::Node> itemRef(item), targetRef(target);
  for (int i = 0; i < n && i < icons->childCount(); ++i) {
    eng::Node* icon = icons->child(i);
    eng::Ref<eng::Node> iconRef(icon);
    auto seq = eng::Sequence::Create();
    // Icon 0 leaves at once, icon 1 after one interval, icon 2 after two.
    seq.AppendInterval(Motion::Time(kIconInterval * static_cast<float>(i)));
    // InBack first draws the icon slightly away from the target, then speeds it in.
    seq.Append(MoveWorld(icon, to, Motion::Time(FLY_TIME), eng::Ease::InBack));
    seq.AppendCallback([=] {
      AudioComponent::PlayAudio(AudioClipName::RewardFlyEnd);
      if (eng::Node* ic = iconRef.get()) ic->SetActive(false);
      EventComponent::SendEvent(FlyRewardEvent::Create(currencyType, share));
      // With 3 icons the first two landings count 1 and 2 and stop here; the third reaches 3 and
      // closes the flight.
      if (++*landed < n) return;
      if (eng::Node* t = targetRef.get()) t->rect().setLocalScale(1.0f);
      if (RewardFlyer* flyer = self.get())
        if (eng::Node* it = itemRef.get()) flyer->ReturnItem(it);
      // Runs even if the flyer or the item is gone, since only returning the item depends on them.
      if (callback) callback();
    });
    // The level waits for the flights before it moves on (the controller's flyRewardComplete).
    seq.OnUpdate([] { MarkFlying(true); });
    // An early icon sets the flag to false here, but the sequences still running set it to true
    // again on their next update, so it settles after the last one.
    seq.OnComplete([] { MarkFlying(false); });
    seq.SetUpdate(true).SetTarget(icon);
  }
}

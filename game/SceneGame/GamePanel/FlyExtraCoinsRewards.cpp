/*
 * Runs one reward flight from a ring of icons to a target and reports the amount in equal shares.
 * FlyRewards pauses the game, lays out the icons, starts the counter and gives each icon its own
 * sequence. The last icon to land starts a pause that ends in Finish, which hides the flight, lets
 * the game resume and calls back. With reduced motion the same shares are sent at once and the
 * same Finish follows.
 */
#include "SceneGame/GamePanel/FlyExtraCoinsRewards.h"

#include <memory>

#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Setting/Motion.h"
#include "Events/FlyRewardEvent.h"
#include "SceneGame/GameLogic/RewardFlyer.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

void FlyExtraCoinsRewards::Awake() {
  eng::Node* n = node();
  eng::Node* box = n->Find("Icons");
  if (!box && n->childCount() > 0) box = n->child(0);
  if (box) {
    icons = box;
    iconsGroup = box->GetOrAddComponent<eng::CanvasGroup>();
  }
  if (n->childCount() > 1) amountText = n->child(1)->GetComponent<eng::Text>();
}

void FlyExtraCoinsRewards::FlyRewards(int32_t currencyCount, int32_t factor, eng::Node* targetPos,
                                      std::function<void()> callback) {
  // This check and the next come before PauseGame, so a flight that cannot start leaves the game
  // running.
  if (!targetPos) {
    eng::Log::Error("飘飞目标未注册");
    return;
  }
  eng::Node* box = icons.get();
  if (!box || box->childCount() == 0) {
    eng::Log::Error(node()->name() + ": the flight needs an \"Icons\" child with an icon.");
    return;
  }
  BaseComponent::PauseGame();

  const int n = GetIconCount(factor);
  RewardFlyer::EnsureIcons(box, n);
  RewardFlyer::DressIcons(box, n, Currency());
  for (int i = 0; i < n; ++i) {
    eng::Node* icon = box->child(i);
    const float distance =
        static_cast<float>(Utils::GetRandomValue(RewardFlyer::kMinSpread, RewardFlyer::kMaxSpread));
    // An earlier flight leaves its icons hidden at the target, so scale, place and visibility are
    // set anew.
    icon->rect().setLocalScale(1.0f);
    icon->rect().setLocalPosition(RewardFlyer::FanDirection(i, n, kRingDeg) * distance);
    icon->SetActive(true);
  }
  if (eng::CanvasGroup* group = iconsGroup.get()) group->setAlpha(1);

  const int32_t total = currencyCount * factor;
  if (eng::Text* text = amountText.get()) {
    text->setAlpha(1);
    // A plain reward counts up from 0, a multiplied one from its base amount: 20 with factor 3
    // runs from 20 to 60.
    Utils::DoCounter(text, factor == 1 ? 0 : currencyCount, total, "+", kCountTime);
  }

  const CurrencyType currency = Currency();
  // Whole units per icon: 20 with factor 3 is 60 over ten icons, 6 each.
  const int32_t share = total / n;
  eng::Ref<FlyExtraCoinsRewards> self(this);
  if (Motion::IsReduced()) {
    // Nothing flies: the amount stands at its total and every share lands at once.
    for (int i = 0; i < n; ++i) box->child(i)->SetActive(false);
    AudioComponent::PlayAudio(AudioClipName::RewardFlyEnd);
    // Still one event per icon, so listeners receive the same shares as from a real flight.
    for (int i = 0; i < n; ++i) EventComponent::SendEvent(FlyRewardEvent::Create(currency, share));
    eng::Tasks::DelayCall(Motion::Time(kEndPause), [self, callback] {
      if (FlyExtraCoinsRewards* f = self.get()) f->Finish(callback);
    }, this, true);
    return;
  }
  // Read once, so all icons head for the place the target has now, even if it moves later.
  const eng::Vec2 to = targetPos->rect().position();
  // Shared by the callbacks of all the sequences, and it outlives this call.
  auto landed = std::make_shared<int>(0);
  for (int i = 0; i < n; ++i) {
    eng::Node* icon = box->child(i);
    eng::Ref<eng::Node> iconRef(icon);
    eng::Sequence::Create()
        .AppendInterval(Motion::Time(kIconInterval * static_cast<float>(i)))
        .Append(eng::Tween::To([icon] { return icon->rect().position(); },
                               [icon](eng::Vec2 p) { icon->rect().setPosition(p); }, to, Motion::Time(FLY_TIME))
                    .SetEase(eng::Ease::InBack))
        .AppendCallback([=] {
          AudioComponent::PlayAudio(AudioClipName::RewardFlyEnd);
          if (eng::Node* ic = iconRef.get()) ic->SetActive(false);
          EventComponent::SendEvent(FlyRewardEvent::Create(currency, share));
          // Only the last landing goes on to the end pause.
          if (++*landed < n) return;
          if (FlyExtraCoinsRewards* flight = self.get())
            eng::Tasks::DelayCall(Motion::Time(kEndPause), [self, callback] {
              if (FlyExtraCoinsRewards* f = self.get()) f->Finish(callback);
            }, flight, true);
        })
        .SetUpdate(true)
        .SetTarget(icon);
  }
}

void FlyExtraCoinsRewards::Finish(std::function<void()> callback) {
  node()->SetActive(false);
  if (eng::Node* parent = node()->parent()) parent->SetActive(false);
  BaseComponent::ResumeGameIfNoPopPanel();
  // Called last, when the flight is hidden and the pause has been dealt with, so the callback may
  // start something new.
  if (callback) callback();
}

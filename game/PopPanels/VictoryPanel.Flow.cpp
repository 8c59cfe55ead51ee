// The victory panel's values, its opening animation and the two claims.
#include <fmt/format.h>

#include <string>

#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/Setting/Motion.h"
#include "BaseComponents/Toast/ToastComponent.h"
#include "BaseComponents/Vibrate/VibrateComponent.h"
#include "Constants/Constant.Toast.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/JsonConfigHelper.h"
#include "Helpers/SkinConfigHelper.h"
#include "Helpers/SpriteAtlasHelper.h"
#include "PopPanels/GetChipsPanel.h"
#include "PopPanels/VictoryPanel.h"
#include "SceneGame/GameLogic/GameManager.h"
#include "SceneGame/GameLogic/GameSceneHooks.h"
#include "SceneGame/GamePanel/GamePanel.h"
#include "SceneGame/GamePanel/TubesHolder.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"

namespace {

using SpriteTask = SpriteAtlasHelper::SpriteTask;

// Runs from the bar's present fill, which ResetDisplay has set to the value before this win. The
// lambdas hold a bare pointer, so the link to the bar is what keeps the tween from outliving it.
eng::Tween Fill(eng::Image* bar, float to) {
  return eng::Tween::To([bar] { return bar->fillAmount(); }, [bar](float f) { bar->setFillAmount(f); }, to,
                        Motion::Time(VictoryPanel::kStep))
      .SetLink(bar);
}

// Fades a whole row through its group, starting from the alpha 0 that ResetDisplay gave it. The
// link guards the bare pointer as in Fill.
eng::Tween FadeIn(eng::Node* item) {
  eng::CanvasGroup* group = item->GetOrAddComponent<eng::CanvasGroup>();
  return eng::Tween::To([group] { return group->alpha(); }, [group](float a) { group->setAlpha(a); }, 1.0f,
                        Motion::Time(VictoryPanel::kStep))
      .SetLink(group);
}

void PlayParticles(eng::Node* node) {
  // A missing node or particle system just means no effect; the sequence calling this goes on.
  if (!node) return;
  if (auto* ps = node->GetComponent<eng::ParticleSystem>()) ps->Play();
}

// The index of the skin that unlocks at `level` (the last one when none does).
template <class Lookup>
int SkinAt(int32_t level, Lookup lookup) {
  // Tries indexes 0 to 4 and takes the first match, skipping indexes without a config. If item 2
  // unlocks at level 20, a level of 20 gives 2.
  for (int i = 0; i < 5; ++i)
    if (const SkinItemConfig* item = lookup(i); item && item->unlockLv == level) return i;
  return 4;
}

eng::Task<void> SetIcon(eng::Ref<eng::Image> image, SpriteTask load) {
  auto sprite = co_await std::move(load);
  // The panel may have gone while the sprite loaded, so the image is checked after the wait.
  // Without a sprite the row keeps its plain coloured square.
  if (eng::Image* target = image.get(); target && sprite) {
    target->setSprite(sprite);
    target->setColor(eng::Color::White());
    target->setPreserveAspect(true);
  }
}

}  // namespace

// A next level below the current one means nothing is left to unlock. Level 3 with the next skin
// at 5 reads "3/5", and level 5 reads "5/5".
std::string VictoryPanel::ProgressText(int32_t cur, int32_t next) {
  return next < cur ? std::string(kAllUnlocked) : fmt::format("{}/{}", cur, next);
}

// Where the bar stood before this win, hence cur - 1: level 3 of 5 starts at 0.4 and ProgressEnd
// takes it to 0.6. With nothing left to unlock it starts full, and the test for zero or less also
// keeps the division valid.
float VictoryPanel::ProgressStart(int32_t cur, int32_t next) {
  if (next < cur || next <= 0) return 1;
  return static_cast<float>(cur - 1) / static_cast<float>(next);
}

float VictoryPanel::ProgressEnd(int32_t cur, int32_t next) {
  // A next level of zero or less gives a full bar instead of a division by zero.
  return next > 0 ? static_cast<float>(cur) / static_cast<float>(next) : 1;
}

void VictoryPanel::OnCreate() {
  PopPanel::OnCreate();
  if (eng::Button* b = adClaimBtn.get()) Utils::AddClickEvent(b, [this] { OnAdClaimClick(); });
}

// The values and the claim flag are set before the base takes over, because the opening animation
// reads them and a panel shown again must be claimable again.
void VictoryPanel::OnEnter(const std::any& userData) {
  AudioComponent::PlayAudio(AudioClipName::Result_Win);
  PrepareValues();
  claimed_ = false;
  PopPanel::OnEnter(userData);
}

void VictoryPanel::PrepareValues() {
  extraCoinsCount = JsonConfigHelper::GetExtraCoinsRewardCount();
  extraChipsCount = JsonConfigHelper::GetChipTubeRewardCount();
  // Drawn once per opening and kept: the label, the animated count and the payment of the ad claim
  // all use this same number.
  factor = JsonConfigHelper::SettleRandomFactor();
  if (eng::Text* t = factorText.get()) t->setText(GetChipsPanel::FactorLabel(factor));
  // The archive has already moved on to the next level.
  curLv = ArchiveDataHelper::GameLevelId() - 1;
  // These lookups and the progress values below depend on curLv, so it has to be set first. With
  // the archive at level 6, curLv is 5.
  nextUnlockTubeSkinLv = SkinConfigHelper::GetNextUnlockTubeSkinLv(curLv);
  nextUnlockBallSkinLv = SkinConfigHelper::GetNextUnlockBallSkinLv(curLv);
  nextUnlockWallpaperLv = SkinConfigHelper::GetNextUnlockWallpaperLv(curLv);
  tubeSkinUnlockProgress = ProgressEnd(curLv, nextUnlockTubeSkinLv);
  ballSkinUnlockProgress = ProgressEnd(curLv, nextUnlockBallSkinLv);
  wallpaperUnlockProgress = ProgressEnd(curLv, nextUnlockWallpaperLv);
}

void VictoryPanel::PlayPopShowAnim() {
  // The card pops in like every panel's, so no empty card is ever drawn: its parts are set to
  // their first state before the first frame, and their own animation runs on top.
  ResetDisplay();
  PopPanel::PlayPopShowAnim();
  LoadItemIcons();
  PlayAnimation();
}

// Puts each animated part back to its first state, since an earlier showing leaves them all at
// their end state. Whatever is hidden here needs a step in PlayAnimation that brings it back, or
// it stays invisible.
void VictoryPanel::ResetDisplay() {
  for (eng::Node* n : {m_CloseBtn.get() ? m_CloseBtn->node() : nullptr, top.get(), extraCoins.get(), extraChips.get(),
                       buttons.get()})
    if (n) n->rect().setLocalScale(0.0f);
  if (eng::Node* t = top.get()) t->rect().setLocalPosition(eng::Vec2{0, kTopStartY});
  if (eng::Text* t = coinText.get()) t->setText("+0");
  if (eng::Text* t = chipText.get()) t->setText("+0");
  for (eng::Node* item : {item1.get(), item2.get(), item3.get()})
    if (item) item->GetOrAddComponent<eng::CanvasGroup>()->setAlpha(0);
  struct Row {
    eng::Text* text;
    eng::Image* bar;
    int32_t next;
  };
  // The second row is the wallpaper and the third the balls, as Build lays them out. Keep this
  // pairing the same here, in PlayAnimation and in LoadItemIcons.
  for (const Row& row : {Row{progress1Txt.get(), progress1.get(), nextUnlockTubeSkinLv},
                         Row{progress2Txt.get(), progress2.get(), nextUnlockWallpaperLv},
                         Row{progress3Txt.get(), progress3.get(), nextUnlockBallSkinLv}}) {
    if (row.text) row.text->setText(ProgressText(curLv, row.next));
    if (row.bar) row.bar->setFillAmount(ProgressStart(curLv, row.next));
  }
}

// Turns each next unlock level into a skin index and loads that skin's icon. The loads are not
// waited for, so an icon may appear while the animation is already running.
void VictoryPanel::LoadItemIcons() {
  const int tube = SkinAt(nextUnlockTubeSkinLv, SkinConfigHelper::GetTubeSkinItemConfig);
  const int wall = SkinAt(nextUnlockWallpaperLv, SkinConfigHelper::GetWallpaperItemConfig);
  const int ball = SkinAt(nextUnlockBallSkinLv, SkinConfigHelper::GetBallSkinItemConfig);
  if (eng::Image* i = item1Icon.get()) eng::Tasks::Start(SetIcon(i, SpriteAtlasHelper::GetTubeSkinIconSprite(tube)), i);
  if (eng::Image* i = item2Icon.get())
    eng::Tasks::Start(SetIcon(i, SpriteAtlasHelper::GetWallpaperIconSprite(wall)), i);
  if (eng::Image* i = item3Icon.get()) eng::Tasks::Start(SetIcon(i, SpriteAtlasHelper::GetBallSkinIconSprite(ball)), i);
}

// Builds one sequence in which Append waits for the step before and Join runs beside it: title,
// sparkles, reward boxes, their counts, the three rows, the buttons, the factor and last the close
// button. Parts that are missing are left out.
void VictoryPanel::PlayAnimation() {
  using eng::Ease;
  auto seq = eng::Sequence::Create();
  // The callbacks run later, so they capture references and look the nodes up again at that
  // moment.
  eng::Ref<eng::Node> confettiRef = confetti;
  if (eng::Node* t = top.get()) {
    seq.AppendCallback([confettiRef] {
      GetChipsPanel::PlayConfetti(confettiRef.get());
      VibrateComponent::Vibrate(VibrateType::Long);
    });
    seq.Append(GetChipsPanel::ScaleTo(t, 1, Motion::Time(kTopPopTime), Ease::OutBack));
    // The hold, like the delay before the close button, is a plain interval and does not go
    // through Motion::Time as the moving steps do.
    seq.AppendInterval(kTopHold);
    seq.Append(eng::Tween::To([t] { return t->rect().localPosition(); },
                              [t](eng::Vec2 p) { t->rect().setLocalPosition(p); }, eng::Vec2{0, kTopEndY}, Motion::Time(kStep))
                   .SetEase(Ease::Linear)
                   .SetLink(t));
  }
  eng::Ref<eng::Node> coinFx = coinRewardEffect, chipFx = chipRewardEffect;
  seq.AppendCallback([coinFx, chipFx] {
    PlayParticles(coinFx.get());
    PlayParticles(chipFx.get());
  });
  if (eng::Node* n = extraCoins.get()) seq.Append(GetChipsPanel::ScaleTo(n, 1, Motion::Time(kStep), Ease::OutBack));
  if (eng::Node* n = extraChips.get()) seq.Join(GetChipsPanel::ScaleTo(n, 1, Motion::Time(kStep), Ease::OutBack));
  // Counts up to the amounts without the factor, which is what closing without the claim pays.
  if (eng::Text* t = coinText.get()) seq.Append(Utils::DoCounter(t, 0, extraCoinsCount, "+", Motion::Time(kStep)));
  if (eng::Text* t = chipText.get()) seq.Join(Utils::DoCounter(t, 0, extraChipsCount, "+", Motion::Time(kStep)));
  struct Row {
    eng::Node* item;
    eng::Image* bar;
    float progress;
  };
  // Each row fades in before its bar fills, and the next row waits for both.
  for (const Row& row : {Row{item1.get(), progress1.get(), tubeSkinUnlockProgress},
                         Row{item2.get(), progress2.get(), wallpaperUnlockProgress},
                         Row{item3.get(), progress3.get(), ballSkinUnlockProgress}}) {
    if (row.item) seq.Append(FadeIn(row.item));
    if (row.bar) seq.Append(Fill(row.bar, row.progress));
  }
  if (eng::Node* n = buttons.get()) seq.Append(GetChipsPanel::ScaleTo(n, 1, Motion::Time(kStep), Ease::OutBack));
  if (eng::Text* t = factorText.get()) seq.Append(GetChipsPanel::FactorCount(t, factor));
  seq.AppendInterval(kCloseDelay);
  if (eng::Button* close = m_CloseBtn.get()) seq.Append(GetChipsPanel::ScaleTo(close->node(), 1, Motion::Time(kStep), Ease::OutBack));
  // Ties the sequence to this panel as its target.
  seq.SetUpdate(true).SetTarget(this);
}

// Pays the rewards times the factor once the rewarded ad succeeds. The claim flag is tested at the
// tap and again when the ad ends, because the other button may have paid in between; the reference
// covers a panel that is gone by then.
void VictoryPanel::OnAdClaimClick() {
  if (claimed_) return;
  eng::Ref<VictoryPanel> self(this);
  GameSceneHooks::RewardedAd(
      [self](bool success) {
        VictoryPanel* panel = self.get();
        if (!panel || panel->claimed_) return;
        // A failed ad pays nothing and leaves the flag clear, so the player can try again or close
        // the panel.
        if (!success) {
          ToastComponent::Toast(std::string(Constant::Toast::AdFailMsg));
          return;
        }
        panel->GetExtraRewards(panel->factor);
      },
      kAdClaimDesc);
}

// Closing also claims: the plain rewards, factor 1, are paid after the interstitial whether it
// succeeded or not. A failure only adds a toast.
void VictoryPanel::OnCloseClick() {
  if (claimed_) return;
  eng::Ref<VictoryPanel> self(this);
  GameSceneHooks::InterstitialAd(
      [self](bool success) {
        VictoryPanel* panel = self.get();
        if (!panel || panel->claimed_) return;
        panel->GetExtraRewards(1);
        if (!success) ToastComponent::Toast(std::string(Constant::Toast::AdFailMsg));
      },
      kCloseDesc, false);
}

// Pays, closes the panel and sends the game on to the next level. Both claims end here, and the
// flag is set before anything else so that only the first one pays. With a factor of 3 and 20
// extra coins, 60 are added.
void VictoryPanel::GetExtraRewards(int32_t claimedFactor) {
  if (claimed_) return;
  claimed_ = true;
  ArchiveDataHelper::AddCoins(claimedFactor * extraCoinsCount, false);
  ArchiveDataHelper::AddChips(claimedFactor * extraChipsCount, false);
  // Closed at once: the rewards fly from where the panel was.
  const bool popAnim = UsePopAnim;
  // Switched off for this one Close and then restored, so the panel's own setting holds for its
  // next showing.
  UsePopAnim = false;
  Close();
  UsePopAnim = popAnim;

  GameManager* gm = GameManager::Instance;
  // The rewards are already in the archive here, so without a game manager only the flying rewards
  // and the next level are skipped.
  if (!gm) return;
  gm->OnLevelRewardsCredited();
  if (TubesHolder* holder = gm->Holder()) holder->CancelTubesSorting();
  // The next level starts from a callback that may run much later, so it holds a reference and
  // checks it.
  eng::Ref<GameManager> gmRef(gm);
  auto next = [gmRef] {
    if (GameManager* g = gmRef.get()) g->Run(g->StartNextGame(), "GameManager.StartNextGame");
  };
  GamePanel* panel = gm->gamePanel.get();
  // With no game panel to play the reward animations, the next level starts at once.
  if (!panel) {
    next();
    return;
  }
  // The two animations start together, but only the chips one carries the callback, so the next
  // level is started once. The x offsets of -200 and 200 are those of the reward boxes in Build.
  panel->PlayGetExtraCoinsAnim(extraCoinsCount, claimedFactor, {-200, 0, 0}, nullptr);
  panel->PlayGetExtraChipsAnim(extraChipsCount, claimedFactor, {200, 0, 0}, next);
}

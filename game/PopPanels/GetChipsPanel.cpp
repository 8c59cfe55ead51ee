/*
 * Shows a chip reward with a multiplier and pays it through the opener's callback. OnEnter resets
 * the state and fetches the multiplier; OnPopShowAnimEnd then brings in the claim button, the
 * badge count and the close button in turn. Both click handlers settle the badge and lead to
 * Claim, which stores the chosen factor and closes. The payout itself waits for OnDisable, so
 * leaving without a choice pays the plain amount. Late ad results are checked against
 * claimPending_ (opened, not yet paid) and closing_ (choice made), which the whole flow shares.
 */
#include "PopPanels/GetChipsPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/Panel/PanelTemplates.h"
#include "BaseComponents/Setting/Motion.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "BaseComponents/Toast/ToastComponent.h"
#include "Constants/Constant.Toast.h"
#include "Datas/PanelParams/GetChipsParams.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/JsonConfigHelper.h"
#include "SceneGame/GameLogic/GameSceneHooks.h"
#include "UIElements/AutoDestroyParticle.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"

namespace {

constexpr eng::Color kGold = eng::Color::FromRgb(0xFFC107);
constexpr eng::Color kGoldOutline = eng::Color::FromRgb(0x8D5A00);

// The image is held by reference because it can be destroyed while the atlas loads. Once the
// sprite is there, a placeholder tint such as the chip's gold would discolour it, so the colour
// goes to white with the current alpha kept. Without a sprite the tinted placeholder stays.
eng::Task<void> LoadSprite(eng::Ref<eng::Image> image, SpriteAtlasName atlas, std::string name) {
  auto sprite = co_await SpriteAtlasComponent::GetSprite(atlas, name);
  if (eng::Image* target = image.get(); target && sprite) {
    target->setSprite(sprite);
    target->setColor(eng::Color::White().WithAlpha(target->alpha()));
  }
}

// The list is taken by value, so the coroutine still owns it after BuildConfetti has returned.
// Systems destroyed during the load are skipped.
eng::Task<void> LoadParticleSprite(std::vector<eng::Ref<eng::ParticleSystem>> systems, std::string name) {
  auto sprite = co_await SpriteAtlasComponent::GetSprite(std::string("Effects"), name);
  if (!sprite) co_return;
  for (auto& ref : systems)
    if (eng::ParticleSystem* ps = ref.get()) ps->setSprite(sprite);
}

}  // namespace

// The getter and setter hold the bare node pointer, so the link is needed to keep the tween from
// outliving the node. The z scale goes to 1 whatever `to` is.
eng::Tween GetChipsPanel::ScaleTo(eng::Node* node, float to, float time, eng::Ease ease) {
  return eng::Tween::To([node] { return node->rect().localScale(); },
                        [node](eng::Vec3 s) { node->rect().setLocalScale(s); }, eng::Vec3{to, to, 1}, time)
      .SetEase(ease)
      .SetLink(node);
}

eng::Sequence GetChipsPanel::FactorCount(eng::Text* text, int32_t to) {
  eng::Node* node = text->node();
  if (Motion::IsReduced()) {
    // Nothing rolls or pulses: the multiplier on offer shows at once.
    text->setText(FactorCountLabel(to));
    node->rect().setLocalScale(1.0f);
    // The empty sequence lets a caller chain its settings and kill the result just as with a real
    // count.
    return eng::Sequence::Create();
  }
  eng::Ref<eng::Text> ref(text);
  // Growing and shrinking take 0.25 s each, so the pulse ends together with the 0.5 s count it is
  // joined to. Changing one of these times calls for changing the other.
  auto pulse = eng::Sequence::Create()
                   .Append(ScaleTo(node, GetChipsPanel::kFactorPulseScale, GetChipsPanel::kFactorPulseTime,
                                   eng::Ease::Linear))
                   .Append(ScaleTo(node, 1, GetChipsPanel::kFactorPulseTime, eng::Ease::Linear));
  auto count = eng::Tween::Counter(1, to, GetChipsPanel::kFactorCountTime, [ref](int v) {
                 if (eng::Text* t = ref.get()) t->setText(GetChipsPanel::FactorCountLabel(v));
               }).SetEase(eng::Ease::Linear);
  return eng::Sequence::Create().Append(count).Join(pulse);
}

void GetChipsPanel::RegisterTemplate() { PanelTemplates::Register("GetChipsPanel", &GetChipsPanel::Build); }

std::string GetChipsPanel::FactorLabel(int32_t value) { return FactorCountLabel(value); }

std::string GetChipsPanel::FactorCountLabel(int32_t value) { return fmt::format("×{}", value); }

eng::Node* GetChipsPanel::BuildRays(eng::Node* parent, float size) {
  eng::Node* rays = eng::Node::Create("Rays", parent);
  rays->rect().SetCentered({size, size});
  eng::Image* image = PanelKit::AddImage(rays);
  image->setRaycastTarget(false);
  PanelKit::UseSprite(image, "Effect_Rays", eng::Color(1, 0.86f, 0.35f, 0.75f), false, {}, true);
  // Turning slowly forever, on real time (the panel holds the game paused).
  eng::Tween::To([rays] { return rays->rect().localRotation(); }, [rays](float r) { rays->rect().setLocalRotation(r); },
                 -360.0f, 12.0f)
      .SetRelative()
      .SetEase(eng::Ease::Linear)
      .SetLoops(-1, eng::LoopType::Restart)
      .SetUpdate(true)
      .SetTarget(rays);
  // The shine is a sibling of the rays, not a child, so it stays still while they turn. It spans
  // 55% of the given size: 308 for the 560 used by this panel.
  eng::Node* shine = eng::Node::Create("Shine", parent);
  shine->rect().SetCentered({size * 0.55f, size * 0.55f});
  eng::Image* glow = PanelKit::AddImage(shine);
  glow->setRaycastTarget(false);
  PanelKit::UseSprite(glow, "Effect_Shine", eng::Color(1, 1, 1, 0.85f), false);
  return rays;
}

eng::Node* GetChipsPanel::BuildConfetti(eng::Node* parent) {
  // One system per colour: the burst leaves the top of the screen and flutters down.
  eng::Node* root = eng::Node::Create("Confetti", parent);
  root->rect().SetCentered({10, 10}, {0, 980});
  const uint32_t colours[5] = {0xE53935, 0xFDD835, 0x29B6F6, 0x7CB342, 0xF06292};
  std::vector<eng::Ref<eng::ParticleSystem>> systems;
  for (int i = 0; i < 5; ++i) {
    eng::Node* n = eng::Node::Create("Colour" + std::to_string(i), root);
    // Five columns 200 apart, centred on the root: x = -400, -200, 0, 200 and 400.
    n->rect().SetCentered({10, 10}, {-400.0f + 200.0f * static_cast<float>(i), 0});
    auto* ps = n->AddComponent<eng::ParticleSystem>();
    ps->playOnAwake = false;
    ps->useUnscaledTime = true;
    ps->duration = 0.5f;
    // All 18 pieces of a colour leave at once, 90 over the five systems. Their lifetimes of 1.8 to
    // 2.6 s run well past the 0.5 s duration.
    ps->bursts = {{0, 18}};
    ps->startLifetime = {1.8f, 2.6f};
    ps->startSpeed = {350, 900};
    ps->startSize = {18, 30};
    ps->startRotation = {0, 360};
    ps->angularVelocity = {-400, 400};
    ps->direction = -90;
    ps->spread = 70;
    ps->radius = 60;
    ps->gravity = {0, -700};
    ps->startColor = eng::Color::FromRgb(colours[i]);
    ps->colorOverLifetimeEnabled = true;
    // White keys leave the start colour as it is; the alpha keys hold a piece opaque for three
    // quarters of its life and then fade it out. A piece living 2 s starts to fade at 1.5 s.
    ps->colorOverLifetime = eng::Gradient({{0, eng::Color::White()}, {1, eng::Color::White()}}, {{0, 1}, {0.75f, 1}, {1, 0}});
    ps->setSeed(97u + static_cast<uint32_t>(i));
    ps->setRaycastTarget(false);
    // A finished burst puts its object away; the next one wakes it again.
    n->AddComponent<AutoDestroyParticle>()->OnlyDeactivate = true;
    systems.emplace_back(ps);
  }
  if (SpriteAtlasComponent::Instance)
    eng::Tasks::Start(LoadParticleSprite(std::move(systems), "Particle_Confetti"), root, "Confetti sprite");
  return root;
}

void GetChipsPanel::PlayConfetti(eng::Node* confetti) {
  if (!confetti) return;
  for (int i = 0; i < confetti->childCount(); ++i) {
    eng::Node* n = confetti->child(i);
    if (auto* ps = n->GetComponent<eng::ParticleSystem>()) {
      // Waking comes before Play, because AutoDestroyParticle has switched the object off after an
      // earlier burst.
      n->SetActive(true);
      ps->Play();
    }
  }
}

eng::Node* GetChipsPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "GetChipsPanel");
  PanelKit::AddBackdrop(panel);
  eng::Node* window = PanelKit::AddWindow(panel, {900, 980}, "Chip Tube!", eng::Color::FromRgb(0xFFA000));
  ScaleButton* close = PanelKit::AddCloseButton(window);

  // The effect is created before the chip so that the rays and the shine lie behind it. Both share
  // the centre (0, 150).
  eng::Node* effect = eng::Node::Create("RewardEffect", window);
  effect->rect().SetCentered({560, 560}, {0, 150});
  BuildRays(effect, 560);
  eng::Node* chip = eng::Node::Create("Chip", window);
  chip->rect().SetCentered({220, 220}, {0, 150});
  eng::Image* chipImage = PanelKit::AddImage(chip);
  chipImage->setRaycastTarget(false);
  chipImage->setColor(kGold);
  if (SpriteAtlasComponent::Instance)
    eng::Tasks::Start(LoadSprite(chipImage, SpriteAtlasName::RewardIcons, "Chip"), chipImage, "Chip sprite");

  eng::Text* amount = PanelKit::AddLabel(window, "BaseChipCount", "+0", 110, kGold, true);
  amount->node()->rect().SetCentered({800, 140}, {0, -70});
  amount->setOutline(true, kGoldOutline, 5);

  ScaleButton* claim =
      PanelKit::AddButton(window, "DoubleClaimBtn", "Claim", PanelKit::ButtonStyle::Ad, {560, 150}, {0, -300});
  // The badge hangs under the claim button, so it is scaled up from zero along with it and needs
  // no entrance of its own.
  eng::Node* pill = eng::Node::Create("Factor", claim->node());
  pill->rect().SetCentered({150, 84}, {250, 70});
  eng::Image* pillImage = PanelKit::AddImage(pill);
  pillImage->setRaycastTarget(false);
  PanelKit::UseSprite(pillImage, "Pill_Red", eng::Color::FromRgb(0xE53935), true);
  eng::Text* factor = PanelKit::AddLabel(pill, "FactorText", "X1", 56, eng::Color::White(), true);
  factor->setOutline(true, eng::Color::FromRgb(0x8E1B18), 3);

  eng::Node* confetti = BuildConfetti(panel);

  auto* self = panel->AddComponent<GetChipsPanel>();
  self->m_CloseBtn = close;
  self->baseChipCountTxt = amount;
  self->doubleClaimBtn = claim;
  self->adIcon = claim->node()->Find("Icon");
  // The lookup result is used unchecked: the button made by PanelKit has to hold a child named
  // "Text" with a Text component.
  self->doubleClaimBtnTxt = claim->node()->Find("Text")->GetComponent<eng::Text>();
  self->factorText = factor;
  self->rewardEffect = effect;
  self->confetti = confetti;
  return panel;
}

void GetChipsPanel::OnCreate() {
  PopPanel::OnCreate();
  holdsReadyLine = true;
  if (eng::Button* b = doubleClaimBtn.get()) Utils::AddClickEvent(b, [this] { OnDoubleClaimClick(); });
}

void GetChipsPanel::OnEnter(const std::any& userData) {
  // The parameter may come by value or as a shared pointer, and either way it is copied. Moving
  // the callback out below therefore empties this local copy, not the caller's object. With
  // neither form the error is logged and the panel opens with the defaults of GetChipsParams.
  GetChipsParams params;
  if (auto* p = std::any_cast<GetChipsParams>(&userData))
    params = *p;
  else if (auto* sp = std::any_cast<std::shared_ptr<GetChipsParams>>(&userData); sp && *sp)
    params = **sp;
  else
    eng::Log::Error("GetChipsPanel was opened without GetChipsParams");
  claimCallback = std::move(params.claimCallback);
  baseChipCount = params.baseChipCount;
  // This is the factor paid if the panel goes away without a choice; only Claim changes it later.
  factor = 1;
  claimPending_ = true;
  closing_ = false;

  if (eng::Text* t = baseChipCountTxt.get()) t->setText("+" + std::to_string(baseChipCount));
  randomFactor = JsonConfigHelper::GetChipsRandomFactor();
  // A count left over from an earlier opening would go on writing its old numbers into the badge.
  factorCount_.Kill();
  factorSettled_ = false;
  // The badge counts up from 1 once the claim button is in.
  if (eng::Text* t = factorText.get()) {
    // With reduced motion nothing rolls: the multiplier on offer shows from the start.
    t->setText(FactorLabel(Motion::IsReduced() ? randomFactor : 1));
    t->node()->rect().setLocalScale(1.0f);
  }
  if (eng::Button* b = doubleClaimBtn.get()) b->node()->rect().setLocalScale(0.0f);

  PopPanel::OnEnter(userData);
  // A tap meant for the board must not land on the claim: the panel takes taps once its claim
  // button has popped in.
  if (eng::CanvasGroup* group = canvasGroup.get()) group->setInteractable(false);

  AudioComponent::PlayAudio(AudioClipName::UI_GetChips);
  if (eng::Node* e = rewardEffect.get()) e->SetActive(true);
  const bool first = ArchiveDataHelper::FirstGetChips();
  if (eng::Button* close = m_CloseBtn.get()) {
    close->node()->SetActive(!first);
    close->node()->rect().setLocalScale(0.0f);
  }
  if (eng::Node* mark = adIcon.get()) mark->SetActive(!first);
  // The burst starts 0.1 s later, when the confetti may be gone. The reference then yields null,
  // which PlayConfetti accepts.
  eng::Ref<eng::Node> confettiRef = confetti;
  eng::Tasks::DelayCall(kConfettiDelay, [confettiRef] { PlayConfetti(confettiRef.get()); }, this, true);
}

void GetChipsPanel::PlayPopShowAnim() {
  PanelBase::PlayPopShowAnim();
  if (eng::Node* e = rewardEffect.get()) {
    e->rect().setLocalScale(0.0f);
    ScaleTo(e, 1, ShowTime, eng::Ease::OutBack).SetUpdate(true).SetTarget(this);
  }
}

void GetChipsPanel::OnPopShowAnimEnd() {
  PopPanel::OnPopShowAnimEnd();
  // Taps are shut again after the base call, whatever it did to the group, and open in the
  // sequence below once the claim button has grown.
  eng::CanvasGroup* group = canvasGroup.get();
  if (group) group->setInteractable(false);
  auto seq = eng::Sequence::Create();
  if (eng::Button* b = doubleClaimBtn.get())
    seq.Append(ScaleTo(b->node(), 1, Motion::Time(kButtonPopTime), eng::Ease::OutBack));
  eng::Ref<eng::CanvasGroup> groupRef(group);
  seq.AppendCallback([this, groupRef] {
    // A finger already down (a tap meant for the board) is not a claim when it lifts.
    auto open = [](eng::Ref<GetChipsPanel> panel, eng::Ref<eng::CanvasGroup> g) -> eng::Task<void> {
      // The panel and the group come in as parameters, so the coroutine keeps its own copies while
      // it waits. Captures would live in the lambda object, which is gone when the callback
      // returns.
      co_await eng::WaitUntil([] { return !eng::Input::AnyPointerDown(); });
      if (g) g->setInteractable(true);
      if (panel) panel->LogButtons();
    };
    eng::Tasks::Start(open(eng::Ref<GetChipsPanel>(this), groupRef), this, "GetChipsPanel.OpenTaps");
  });
  if (Motion::IsReduced()) {
    // Nothing rolls: the multiplier on offer shows at once.
    SettleFactor();
  } else if (eng::Text* t = factorText.get()) {
    // The count runs on its own so that a choice made meanwhile can settle it at once.
    eng::Ref<eng::Text> text(t);
    // If a choice has already settled the badge, a count started now would roll it back to ×1.
    seq.AppendCallback([this, text] {
      if (factorSettled_ || !text) return;
      factorCount_ = FactorCount(text.get(), randomFactor);
      factorCount_.SetUpdate(true).SetLink(text.get());
    });
    // The count is not part of this sequence, so its 0.5 s are waited out here. Where Motion::Time
    // leaves the 0.3 s pop unchanged, the close button starts to grow at 0.3 + 0.5 + 2.0 = 2.8 s.
    seq.AppendInterval(kFactorCountTime);
  }
  seq.AppendInterval(kCloseDelay);
  if (eng::Button* close = m_CloseBtn.get())
    seq.Append(ScaleTo(close->node(), 1, Motion::Time(kButtonPopTime), eng::Ease::OutBack));
  seq.SetUpdate(true).SetTarget(this);
}

// Killing the count can leave the label halfway, say at ×4 and enlarged, so both the text and the
// scale are set to their end values. The flag also stops a count that has not started yet.
void GetChipsPanel::SettleFactor() {
  factorSettled_ = true;
  factorCount_.Kill();
  if (eng::Text* t = factorText.get()) {
    t->setText(FactorLabel(randomFactor));
    t->node()->rect().setLocalScale(1.0f);
  }
}

void GetChipsPanel::OnDoubleClaimClick() {
  if (closing_) return;
  // What the badge reads is what the claim pays.
  SettleFactor();
  if (ArchiveDataHelper::FirstGetChips()) {
    // The first chip panel of a save doubles for free.
    Claim(randomFactor, false);
    return;
  }
  eng::Ref<GetChipsPanel> self(this);
  // closing_ stays false while the ad is pending, so the close button still works. If the player
  // uses it, the checks in the callback drop the ad's result.
  GameSceneHooks::RewardedAd(
      [self](bool success) {
        GetChipsPanel* panel = self.get();
        if (!panel || panel->closing_ || !panel->claimPending_) return;
        // A failed ad leaves the panel open with the claim still pending, so the player can try
        // again or close.
        if (!success) {
          ToastComponent::Toast(std::string(Constant::Toast::AdFailMsg));
          return;
        }
        panel->Claim(panel->randomFactor, true);
      },
      kDoubleClaimDesc);
}

void GetChipsPanel::OnCloseClick() {
  if (closing_) return;
  SettleFactor();
  if (!Utils::InProbability(kInterstitialChance, 100)) {
    Claim(1, true);
    return;
  }
  closing_ = true;  // the interstitial decides when the panel closes
  eng::Ref<GetChipsPanel> self(this);
  GameSceneHooks::InterstitialAd(
      [self](bool success) {
        GetChipsPanel* panel = self.get();
        // closing_ is not tested here, since this method set it itself. It has to be cleared
        // before Claim, which returns at once while it is set.
        if (!panel || !panel->claimPending_) return;
        panel->closing_ = false;
        panel->Claim(1, true);
        // The plain amount is paid whether or not the interstitial was shown; a failure merely
        // adds the toast.
        if (!success) ToastComponent::Toast(std::string(Constant::Toast::AdFailMsg));
      },
      kSingleClaimDesc, false);
}

// The factor must be stored before Close, because OnDisable multiplies by it. closing_ makes the
// first choice the one that counts.
void GetChipsPanel::Claim(int32_t claimedFactor, bool hideEffect) {
  if (closing_) return;
  closing_ = true;
  factor = claimedFactor;
  if (hideEffect)
    if (eng::Node* e = rewardEffect.get()) e->SetActive(false);
  Close();
}

void GetChipsPanel::OnDisable() {
  if (!claimPending_) return;
  // The flag is cleared and the callback moved out before the call, so a callback that leads back
  // here cannot pay twice, and one that reopens the panel can store a new callback without it
  // being wiped. A base of 50 claimed at ×8 gives callback(400, 8); closed plainly it gives (50,
  // 1).
  claimPending_ = false;
  auto callback = std::move(claimCallback);
  claimCallback = nullptr;
  if (callback) callback(baseChipCount * factor, factor);
  // This comes after the payout, and it uses up the free first claim however the panel was left.
  if (ArchiveDataHelper::FirstGetChips()) ArchiveDataHelper::SetFirstGetChips(false);
}

/*
 * Runs one guide step at a time on an overlay that Build lays out and OnCreate reads its mask and
 * material from. OnEnter unpacks the step's settings and hands them to RefreshGuide, which can
 * also be called again while the panel is open. That method stops what is running, lets SetUp
 * place and hide the parts and wire the taps, then lets Animate close the holes and arm a timer.
 * The timer shows the dialog and starts the hand's loop. The steps share the settings, the current
 * material clone and the animation handles, so stopping has to come before the new step replaces
 * them.
 */
#include "PopPanels/GuidePanel.h"

#include "BaseComponents/Panel/PanelTemplates.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "Guide/GuideMask.h"
#include "UIElements/PanelKit.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"

namespace {

eng::Node* BuildDialog(eng::Node* panel) {
  eng::Node* dialog = eng::Node::Create("Dialog", panel);
  dialog->rect().SetCentered({760, 200});
  eng::Image* bubble = PanelKit::AddImage(dialog);
  bubble->setRaycastTarget(false);
  PanelKit::UseSprite(bubble, "Guide_Bubble", eng::Color::White(), true);
  eng::Text* text = PanelKit::AddLabel(dialog, "Text", "Your chips turn into cash here!\nTap to open your wallet.",
                                       40, PanelKit::kTextDark, true);
  // Insets of 30 at the sides and 20 above and below leave the text 700 x 160 of the 760 x 200
  // bubble.
  text->node()->rect().SetStretched(30, 20, 30, 20);
  text->setWrap(true);
  return dialog;
}

eng::Task<void> LoadRing(eng::Ref<eng::ParticleSystem> effect) {
  auto sprite = co_await SpriteAtlasComponent::GetSprite("Effects", "Particle_Ring");
  // The effect can be destroyed while the sprite loads, so the reference is looked up again after
  // the wait.
  if (eng::ParticleSystem* fx = effect.get(); fx && sprite) fx->setSprite(sprite);
}

eng::Node* BuildHand(eng::Node* panel, eng::ParticleSystem** effectOut) {
  eng::Node* hand = eng::Node::Create("Hand", panel);
  hand->rect().setSizeDelta({150, 170});
  // The fingertip of the glove is at (52, 10) of its 150 x 170 picture: the hand's pivot, so that
  // the hand points at the place it is put.
  hand->rect().setPivot({52.0f / 150.0f, 1.0f - 10.0f / 170.0f});
  eng::Image* image = PanelKit::AddImage(hand);
  image->setRaycastTarget(false);
  // Only the glove's picture shows; there is no plain stand-in for it.
  eng::Ref<eng::Image> imageRef(image);
  PanelKit::UseSprite(image, "Hand", eng::Color::Clear(), false, [imageRef] {
    // The tint starts clear and turns white in this callback, which keeps an untextured white
    // rectangle from showing first. The callback holds a reference instead of the raw pointer
    // because the image may be gone by then.
    if (eng::Image* i = imageRef.get()) i->setColor(eng::Color::White());
  });

  // The pulse at the fingertip, drawn behind the glove.
  eng::Node* effectNode = eng::Node::Create("Effect", hand);
  effectNode->rect().SetCentered({10, 10});
  // Both anchors sit on the hand's pivot, about (0.35, 0.94) of its rectangle, so the pulse is
  // centred on the fingertip. This reads the pivot, so it must come after the pivot is set.
  effectNode->rect().setAnchors(hand->rect().pivot(), hand->rect().pivot());
  effectNode->SetSiblingIndex(0);
  auto* effect = effectNode->AddComponent<eng::ParticleSystem>();
  // HandLoop starts the pulse by calling Play. Unscaled time matches the real-time waits in that
  // loop.
  effect->playOnAwake = false;
  effect->useUnscaledTime = true;
  effect->setRaycastTarget(false);
  // One ring that widens from the fingertip: the pulse.
  effect->duration = 0.8f;
  // The ring lives as long as the effect's 0.8 s duration. HandLoop replays it every 1.5 s, so a
  // ring is gone about 0.7 s before the next one starts.
  effect->startLifetime = {0.8f};
  effect->startSpeed = {0};
  effect->startSize = {60};
  effect->sizeOverLifetimeEnd = 3.5f;
  effect->startColor = eng::Color::FromRgb(0xFFD54F, 0.9f);
  effect->bursts.push_back({0, 1});
  effect->colorOverLifetimeEnabled = true;
  effect->colorOverLifetime = eng::Gradient::Between(eng::Color::White(), eng::Color::White().WithAlpha(0));
  if (SpriteAtlasComponent::Instance)
    eng::Tasks::Start(LoadRing(effect), effect, "GuidePanel effect sprite");
  *effectOut = effect;
  return hand;
}

// A tween of one float of the material.
eng::Tween MaterialTo(const std::shared_ptr<eng::Material>& mat, const char* key, float end, float duration) {
  // The closures hold the material weakly, so a running tween does not keep a discarded clone
  // alive; once it is gone, reads give 0 and writes do nothing. The key is copied into a string so
  // that the closures own it. The raw pointer set as the target is what StopAnimations uses to
  // find these tweens.
  std::weak_ptr<eng::Material> weak = mat;
  std::string name = key;
  return eng::Tween::To(
             [weak, name] {
               auto m = weak.lock();
               return m ? m->GetFloat(name) : 0.0f;
             },
             [weak, name](float v) {
               if (auto m = weak.lock()) m->SetFloat(name, v);
             },
             end, duration)
      .SetTarget(mat.get());
}

}  // namespace

void GuidePanel::RegisterTemplate() { PanelTemplates::Register("GuidePanel", &GuidePanel::Build); }

eng::Node* GuidePanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "GuidePanel");

  // Child 0: the full-screen dimming layer, which is also the panel's button.
  eng::Node* maskNode = eng::Node::Create("PanelButton", panel);
  maskNode->rect().SetStretched();
  auto* mask = maskNode->AddComponent<GuideMask>();
  mask->setColor(eng::Color::Black().WithAlpha(0.6f));
  mask->setMaterial(eng::Material::Create(eng::Material::kFocusMask, "GuideFocus"));
  auto* maskButton = maskNode->AddComponent<eng::Button>();
  // No press tint on the whole screen.
  maskButton->setTransition(eng::Selectable::Transition::None);

  eng::Node* areaNode = eng::Node::Create("ClickAreaButton", panel);
  areaNode->rect().SetCentered({100, 100});
  auto* areaImage = PanelKit::AddImage(areaNode);
  areaImage->setColor(eng::Color::Clear());  // takes taps, draws nothing
  auto* areaButton = areaNode->AddComponent<eng::Button>();
  areaButton->setTransition(eng::Selectable::Transition::None);
  // SetUp switches this on for steps that have both a target and a target action. While inactive,
  // its rectangle can still serve as the mask's tap hole.
  areaNode->SetActive(false);

  eng::Node* dialog = BuildDialog(panel);
  eng::ParticleSystem* effect = nullptr;
  eng::Node* hand = BuildHand(panel, &effect);

  auto* self = panel->AddComponent<GuidePanel>();
  self->UsePopAnim = false;  // the overlay appears at once; its holes do the animating
  self->panelButton = maskButton;
  self->dialog = dialog;
  self->hand = hand;
  self->effect = effect;
  self->clickAreaButton = areaButton;
  return panel;
}

void GuidePanel::OnCreate() {
  eng::Button* button = panelButton.get();
  if (!button) return;
  guideMask = button->node()->GetComponent<GuideMask>();
  focusMask = static_cast<eng::Image*>(guideMask.get());
  // The focus material has to be taken here, before the first SetUp clears the mask's material. It
  // then stays as the template that Animate clones.
  if (eng::Image* mask = focusMask.get()) guideFocusMat = mask->material();
}

void GuidePanel::OnEnter(const std::any& userData) {
  PanelBase::OnEnter(userData);
  GuideSettingsPtr incoming;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so the two
  // accepted forms can be tried in turn. A shared pointer is used as it is, while a plain
  // GuideSettings is copied into a new one.
  if (auto* p = std::any_cast<GuideSettingsPtr>(&userData))
    incoming = *p;
  else if (auto* s = std::any_cast<GuideSettings>(&userData))
    incoming = std::make_shared<GuideSettings>(*s);
  if (!incoming) {
    eng::Log::Error("GuidePanel was opened without GuideSettings");
    // Default settings stand in for a missing parameter, because the methods called from
    // RefreshGuide dereference the settings without a check.
    incoming = std::make_shared<GuideSettings>();
  }
  RefreshGuide(incoming);
}

void GuidePanel::OnExit() {
  StopAnimations();
  PanelBase::OnExit();
}

void GuidePanel::RefreshGuide(GuideSettingsPtr newSettings) {
  // A null argument leaves the current step running untouched.
  if (!newSettings) return;
  settings = std::move(newSettings);
  // Must run before Animate replaces the material clone, since the old clone's tweens are found
  // through its pointer. It also cancels a pending timer that would otherwise show the new step's
  // dialog too early.
  StopAnimations();
  SetUp();
  Animate();
}

eng::Vec3 GuidePanel::TargetLocalPosition(eng::Node* target) const {
  if (!target) return {};
  eng::Vec2 local = node()->rect().InverseTransformPoint(target->rect().position());
  return {local.x, local.y, 0};
}

eng::Vec2 GuidePanel::TargetSize(eng::Node* target, eng::Vec2 expand) {
  if (!target) return {};
  return target->rect().size() + expand;
}

void GuidePanel::PlaceDialog() {
  eng::Node* d = dialog.get();
  if (!d) return;
  dialogRect = d;
  eng::Node* target = settings->target.get();
  eng::Vec3 targetPos = TargetLocalPosition(target);
  eng::Vec2 targetSize = TargetSize(target, settings->targetSizeExpand);
  float y = 0;
  if (settings->dialogAlignTarget == AlignTarget::FocusTarget) {
    // With centred anchors, the y offset is measured from the same origin as the target's local
    // position.
    Utils::AlignAnchorCenter(d);
    switch (settings->dialogAlignPosition) {
      // The dialog's top edge meets the target's lower edge. For a target centred at y 100 with an
      // expanded height of 80, y is 100 - 40 = 60, and the dialog hangs down from there.
      case AlignPosition::Botttom:
        Utils::AlignPivotTop(d);
        y = targetPos.y - targetSize.y / 2;
        break;
      case AlignPosition::Top:
        Utils::AlignPivotBottom(d);
        y = targetPos.y + targetSize.y / 2;
        break;
      case AlignPosition::Center:
        Utils::AlignPivotCenter(d);
        y = targetPos.y;
        break;
    }
  } else if (settings->dialogAlignTarget == AlignTarget::Screen) {
    switch (settings->dialogAlignPosition) {
      // Pivot and anchor both move to the screen edge here, so y is the gap from that edge: the
      // dialog's bottom ends up 400 units above the panel's bottom, before the offset.
      case AlignPosition::Botttom:
        Utils::AlignPivotBottom(d);
        Utils::AlignAnchorBottom(d);
        y = BottomPosY;
        break;
      case AlignPosition::Top:
        Utils::AlignPivotTop(d);
        Utils::AlignAnchorTop(d);
        y = TopPosY;
        break;
      case AlignPosition::Center:
        Utils::AlignPivotCenter(d);
        Utils::AlignAnchorCenter(d);
        y = CenterPosY;
        break;
    }
  }
  // The x of 0 keeps the dialog horizontally centred even when the target is off to one side. A
  // positive offset moves it up in every alignment.
  d->rect().setAnchoredPosition({0, y + settings->positionOffset});
}

std::vector<std::pair<std::string, eng::Vec2>> GuidePanel::TapTargets() const {
  auto out = PanelBase::TapTargets();
  eng::Button* area = clickAreaButton.get();
  // These are the conditions under which SetUp gives the mask a hole. The area's own node is
  // inactive when the step has no target action, so its position is added by hand; an active area
  // is left out here.
  const bool hole = settings && settings->disableRaycast && settings->target.get();
  if (area && hole && !area->node()->activeSelf()) out.emplace_back(area->node()->name(), area->rect().position());
  return out;
}

void GuidePanel::PlaceClickArea(eng::Vec3 position, eng::Vec2 size) {
  if (eng::Button* area = clickAreaButton.get()) area->node()->rect().SetCentered(size, {position.x, position.y});
}

void GuidePanel::SetUp() {
  eng::Node* target = settings->target.get();
  const eng::Vec3 targetPos = TargetLocalPosition(target);
  const eng::Vec2 targetSize = TargetSize(target, settings->targetSizeExpand);
  if (settings->showDialog) PlaceDialog();

  // Taps fall through the mask only over the target; without a target nothing gets through.
  eng::Button* area = clickAreaButton.get();
  if (GuideMask* mask = guideMask.get()) {
    // The click area serves as the hole's rectangle even while its node is inactive, so it is
    // placed here before the mask receives it. If the step also has a target action, the area is
    // activated below and takes the tap itself.
    if (settings->disableRaycast && target && area) {
      PlaceClickArea(targetPos, targetSize);
      Utils::RemoveAllClickEvent(area);
      mask->SetPenetrableClickRectTrs(area->node());
    } else {
      mask->SetPenetrableClickRectTrs(nullptr);
    }
  }

  if (eng::Image* mask = focusMask.get()) {
    mask->setAlpha(settings->maskAlpha);
    // Without a material the mask is a plain dimming layer. Animate puts a focus clone back when
    // there is a target, so a step without one keeps no hole from the step before.
    mask->setMaterial(nullptr);
  }

  if (area) {
    const bool catchesTaps = static_cast<bool>(settings->clickTargetAction) && target;
    area->node()->SetActive(catchesTaps);
    if (catchesTaps) {
      PlaceClickArea(targetPos, targetSize);
      Utils::RemoveAllClickEvent(area);
      // The action is copied into the handler, which therefore does not depend on the settings
      // object staying alive.
      auto action = settings->clickTargetAction;
      Utils::AddClickEvent(area, [action] { action(); });
    }
  }

  if (eng::Button* button = panelButton.get()) {
    Utils::RemoveAllClickEvent(button);
    // The panel's handler looks its action up at the tap and holds the settings weakly, so it does
    // not extend their life. Once they are released, a tap on the mask does nothing.
    std::weak_ptr<GuideSettings> weak = settings;
    Utils::AddClickListener(button, [weak] {
      if (auto s = weak.lock(); s && s->clickPanelAction) s->clickPanelAction();
    });
  }

  // PlaceDialog has already set the position; ShowDialogAndHand makes the dialog and hand visible
  // after the delay.
  if (eng::Node* d = dialog.get()) d->SetActive(false);
  if (eng::Node* h = hand.get()) h->SetActive(false);
}

void GuidePanel::Animate() {
  eng::Node* target = settings->target.get();
  eng::Image* mask = focusMask.get();
  // With no target or no focus material the hole is skipped, but the timer below still runs, so
  // such a step can show its dialog and hand.
  if (target && mask && guideFocusMat) {
    // A fresh clone per run keeps the animated values out of the template.
    activeMat_ = guideFocusMat->Clone();
    mask->setMaterial(activeMat_);
    const eng::Vec3 pos = TargetLocalPosition(target);
    const eng::Vec2 size = TargetSize(target, settings->targetSizeExpand);
    // The start sizes must be written before the tweens are built, as those read their starting
    // value from the material.
    activeMat_->SetFloat("_Width", StartHalfSize);
    activeMat_->SetFloat("_Height", StartHalfSize);
    activeMat_->SetVector("_Center", {pos.x, pos.y, 0, 0});
    activeMat_->SetFloat("_Ellipse", settings->ellipse);
    eng::Node* extra = settings->extraTarget.get();
    const eng::Vec3 extraPos = TargetLocalPosition(extra);
    const eng::Vec2 extraSize = TargetSize(extra, settings->extraTargetSizeExpand);
    // Zero sizes keep the second hole closed when there is no extra target.
    activeMat_->SetFloat("_Width2", extra ? StartHalfSize : 0);
    activeMat_->SetFloat("_Height2", extra ? StartHalfSize : 0);
    activeMat_->SetFloat("_Ellipse2", extra ? settings->ellipse : 0);
    activeMat_->SetVector("_Center2", extra ? eng::Vec4{extraPos.x, extraPos.y, 0, 0} : eng::Vec4{});

    // The shader values are half-sizes: for a target 200 wide after expansion, the width closes
    // from 3000 to 100 in 0.5 s. Join runs the height, and the second hole's tweens, alongside it.
    holeAnim_ = eng::Sequence::Create()
                    .Append(MaterialTo(activeMat_, "_Width", size.x * 0.5f, _focusAnimTime))
                    .Join(MaterialTo(activeMat_, "_Height", size.y * 0.5f, _focusAnimTime));
    if (extra) {
      holeAnim_.Join(MaterialTo(activeMat_, "_Width2", extraSize.x * 0.5f, _focusAnimTime))
          .Join(MaterialTo(activeMat_, "_Height2", extraSize.y * 0.5f, _focusAnimTime));
    }
    holeAnim_.SetUpdate(true).SetTarget(this);
  }
  // At 0.8 s this fires 0.3 s after the holes have finished closing.
  showTimer_ = eng::Tasks::DelayCall(ShowDelay, [this] { ShowDialogAndHand(); }, this, true);
}

void GuidePanel::ShowDialogAndHand() {
  if (!settings) return;
  if (settings->showDialog)
    if (eng::Node* d = dialog.get()) d->SetActive(true);
  if (settings->showHand) {
    // Cancelling first keeps two loops from driving the same effect.
    handAnim.Cancel();
    handAnim = eng::Tasks::Start(HandLoop(this), this, "GuidePanel.HandLoop");
  }
}

eng::Task<void> GuidePanel::HandLoop(GuidePanel* self) {
  eng::Node* h = self->hand.get();
  if (!h) co_return;
  // The hand's position is converted once, before the loop, so the hand does not follow a target
  // that moves later. Its pivot is the fingertip, which is therefore what lands on this point.
  eng::Vec2 local = self->node()->rect().InverseTransformPoint(self->settings->handPos.xy());
  h->rect().setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  h->rect().setAnchoredPosition(local + HandOffset.xy());
  h->SetActive(true);
  // The loop has no exit of its own; it ends when StopAnimations cancels its handle.
  while (true) {
    if (eng::ParticleSystem* fx = self->effect.get()) fx->Play();
    co_await eng::DelayRealtime(EffectInterval);
    co_await eng::DelayRealtime(EffectPause);
  }
}

void GuidePanel::StopAnimations() {
  holeAnim_.Kill();
  // The clone is null until a step with a target has run. Stopping changes no visibility: a dialog
  // or hand already shown stays up until SetUp hides it.
  if (activeMat_) eng::Tweens::Kill(activeMat_.get());
  showTimer_.Cancel();
  handAnim.Cancel();
}

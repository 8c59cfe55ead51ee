/*
 * Runs a panel through its opening and closing. Enter calls OnEnter, which either starts the
 * pop-in or shows the panel at once; both ways end in ShowNow. OnExit mirrors this with the fade
 * and HideNow. The tweens carry the panel as their target, so starting one animation can kill the
 * other before its completion step runs.
 */
#include "BaseComponents/Panel/PanelBase.h"

#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "BaseComponents/Setting/Motion.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

#include <fmt/format.h>
#include <vector>

void PanelBase::SetPanelInfo(::PanelName name, ::PanelType type) {
  panelName_ = name;
  panelType_ = type;
}

// Switches raycast blocking only; the group's own interactable flag is set by ShowNow,
// PlayPopFadeAnim and HideNow.
void PanelBase::SetInteractable(bool on) {
  interactable_ = on;
  if (auto* group = canvasGroup.get()) group->setBlocksRaycasts(on);
}

void PanelBase::Close() { PanelComponent::ExitPanel(node()); }

void PanelBase::Awake() {
  canvasGroup = node()->GetOrAddComponent<eng::CanvasGroup>();
  // With fewer than two children and nothing set, destTransfrom stays empty and the pop methods go
  // to their end step without scaling.
  if (!destTransfrom.WasSet() && node()->childCount() > 1) destTransfrom = node()->child(1);
  OnCreate();
}

void PanelBase::Enter(const std::any& userData) {
  entering_ = true;
  shownWhileEntering_ = false;
  OnEnter(userData);
  entering_ = false;
  // Set only when ShowNow ran inside OnEnter. After a pop-in, ShowNow runs later, with entering_
  // false, and logs the buttons itself.
  if (shownWhileEntering_ && !holdsReadyLine) LogButtons();
}

void PanelBase::OnEnter(const std::any&) {
  if (UsePopAnim)
    PlayPopShowAnim();
  else
    ShowNow();
  if (!BaseComponent::IsGamePaused()) BaseComponent::PauseGame();
}

void PanelBase::OnExit() {
  if (BaseComponent::IsDebugMode()) eng::Log::Infof("Panel {} closed", node()->name());
  if (PlayCloseSfx) AudioComponent::PlayAudio(AudioClipName::UI_ClosePop, 1);
  if (UsePopAnim)
    PlayPopFadeAnim();
  else
    HideNow();
  // The manager has already taken this panel off its list, so it is not counted here. The game
  // resumes as the fade starts, not when it ends.
  BaseComponent::ResumeGameIfNoPopPanel();
}

void PanelBase::PlayPopShowAnim() {
  // A pop-out still running would hide the panel when it ends: it gives way.
  eng::Tweens::Kill(this);
  eng::CanvasGroup* group = canvasGroup.get();
  eng::Node* dest = destTransfrom.get();
  if (group) {
    group->setAlpha(0);
    eng::Tween::To([group] { return group->alpha(); }, [group](float a) { group->setAlpha(a); }, 1.0f, Motion::Time(ShowTime))
        .SetEase(eng::Ease::Linear)
        .SetUpdate(true)
        .SetTarget(this)
        .SetLink(group);
  }
  // No scale tween means no OnComplete, so the end step has to be called here.
  if (!dest) {
    OnPopShowAnimEnd();
    return;
  }
  dest->rect().setLocalScale(0.0f);
  eng::Tween::To([dest] { return dest->rect().localScale(); }, [dest](eng::Vec3 s) { dest->rect().setLocalScale(s); },
                 eng::Vec3{1, 1, 1}, Motion::Time(ShowTime))
      .SetEase(eng::Ease::OutBack)
      .SetUpdate(true)
      .SetTarget(this)
      .SetLink(dest)
      .OnComplete([this] { OnPopShowAnimEnd(); });
}

void PanelBase::OnPopShowAnimEnd() { ShowNow(); }

void PanelBase::PlayPopFadeAnim() {
  // A pop-in left running would finish in ShowNow and bring the closing panel back.
  eng::Tweens::Kill(this);
  eng::CanvasGroup* group = canvasGroup.get();
  eng::Node* dest = destTransfrom.get();
  if (group) {
    // Taps are cut off before the fade, so a button cannot be pressed on a panel that is on its
    // way out. Interactable() still reports the old value until HideNow.
    group->setBlocksRaycasts(false);
    group->setInteractable(false);
    eng::Tween::To([group] { return group->alpha(); }, [group](float a) { group->setAlpha(a); }, 0.0f, Motion::Time(FadeTime))
        .SetEase(eng::Ease::Linear)
        .SetUpdate(true)
        .SetTarget(this)
        .SetLink(group);
  }
  if (!dest) {
    HideNow();
    return;
  }
  eng::Tween::To([dest] { return dest->rect().localScale(); }, [dest](eng::Vec3 s) { dest->rect().setLocalScale(s); },
                 eng::Vec3{0, 0, 1}, Motion::Time(FadeTime))
      .SetEase(eng::Ease::InBack)
      .SetUpdate(true)
      .SetTarget(this)
      .SetLink(dest)
      .OnComplete([this] { HideNow(); });
}

void PanelBase::OnExitClick() { BaseComponent::QuitGame(); }

void PanelBase::ShowNow() {
  // Sets the end state outright instead of relying on a tween: an earlier fade leaves the scale at
  // 0 in x and y and the alpha at 0, and a panel shown without a pop-in would stay invisible.
  if (eng::Node* dest = destTransfrom.get()) dest->rect().setLocalScale(1.0f);
  if (auto* group = canvasGroup.get()) {
    group->setAlpha(1);
    group->setInteractable(true);
  }
  SetInteractable(true);
  if (entering_)
    shownWhileEntering_ = true;
  else if (!holdsReadyLine)
    LogButtons();
}

std::vector<std::pair<std::string, eng::Vec2>> PanelBase::TapTargets() const {
  std::vector<eng::Button*> buttons;
  node()->GetComponentsInChildren<eng::Button>(buttons);
  std::vector<std::pair<std::string, eng::Vec2>> out;
  for (eng::Button* b : buttons) {
    if (b->node()->activeInHierarchy() && b->interactable()) out.emplace_back(b->node()->name(), b->rect().position());
  }
  return out;
}

void PanelBase::LogButtons() const {
  if (!BaseComponent::IsDebugMode()) return;
  std::string places;
  // Entries are joined with "; " and rounded to whole pixels: buttons A at 10.2,20.7 and B at
  // 30,40 in window coordinates give "A at 10,21; B at 30,40".
  for (const auto& [name, canvasAt] : TapTargets()) {
    const eng::Vec2 at = eng::Screen::CanvasToWindow(canvasAt);
    places += fmt::format("{}{} at {:.0f},{:.0f}", places.empty() ? "" : "; ", name, at.x, at.y);
  }
  eng::Log::Infof("Panel {} ready: {} (window {}x{})", node()->name(), places.empty() ? "no buttons" : places,
                  eng::Screen::width(), eng::Screen::height());
}

void PanelBase::HideNow() {
  if (auto* group = canvasGroup.get()) {
    group->setAlpha(0);
    group->setInteractable(false);
  }
  SetInteractable(false);
  // The object is only deactivated, so a panel that is kept loaded can be opened again;
  // CreateOrGetPanel switches it back on.
  node()->SetActive(false);
}

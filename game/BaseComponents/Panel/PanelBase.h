#pragma once
// The base of every panel: the show and hide behaviour. Opening pops the panel in (fade and an
// overshooting scale of destTransfrom, on real time so it plays while the game is paused) and
// pauses the game; closing pops it out, optionally plays the close sound, and lets the game resume
// once no panel is left on screen.
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "BaseComponents/Panel/PanelName.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class CanvasGroup;
class Node;
}  // namespace eng

class PanelBase : public eng::Behaviour {
 public:
  // The canvas group on the panel's object (added when missing).
  eng::Ref<eng::CanvasGroup> canvasGroup;
  // The part that scales in the pop animations; the panel's second child when unset.
  eng::Ref<eng::Node> destTransfrom;
  bool UsePopAnim = true;
  float ShowTime = 0.3f;
  float FadeTime = 0.2f;
  bool PlayCloseSfx = false;
  float MaskBgAlpha = 0.8f;

  ::PanelName PanelName() const { return panelName_; }
  ::PanelType PanelType() const { return panelType_; }
  void SetPanelInfo(::PanelName name, ::PanelType type);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);

  // Asks the panel manager to close this panel.
  void Close();

  // Opens the panel: OnEnter, then (debug run mode) the line of its buttons once it takes taps.
  void Enter(const std::any& userData);

  void Awake() final;
  // Called once when the panel's object is created (after the canvas group and destTransfrom are
  // found).
  virtual void OnCreate() {}
  // Called on every opening with the caller's parameter; overrides call the base first.
  virtual void OnEnter(const std::any& userData);
  // Called on every closing; overrides call the base.
  virtual void OnExit();
  virtual void PlayPopShowAnim();
  virtual void OnPopShowAnimEnd();
  virtual void PlayPopFadeAnim();
  // Quits the app (the exit buttons of the region-error and guess-ball panels).
  virtual void OnExitClick();

 protected:
  void ShowNow();
  void HideNow();
  // In the debug run mode, logs where the panel's buttons are on the window (pixels, y down) once
  // it takes taps, so that a run driven from outside can press them (and says when it closes).
  void LogButtons() const;
  // What a finger can press on the panel, by name, in canvas units: its active, interactable
  // buttons. Panels whose taps go elsewhere (a guide's hole) say so here.
  virtual std::vector<std::pair<std::string, eng::Vec2>> TapTargets() const;
  // A panel that takes taps only some time after it is shown (its buttons pop in first) holds the
  // ready line back and logs its buttons itself once they take taps.
  bool holdsReadyLine = false;

 private:
  ::PanelName panelName_ = ::PanelName::None;
  ::PanelType panelType_ = ::PanelType::Singleton;
  bool interactable_ = true;
  // A panel without a pop animation is shown inside OnEnter, before its override has placed
  // everything; its buttons are logged when OnEnter is over.
  bool entering_ = false;
  bool shownWhileEntering_ = false;
};

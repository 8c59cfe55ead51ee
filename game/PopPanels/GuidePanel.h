#pragma once
// The guide's overlay: a dimming layer over the whole screen with up to two rounded holes that
// close in on the focused elements, a dialog placed against the target or the screen, a pointing
// hand with a pulsing effect, and click blocking that lets taps through only where the step allows
// (the mask's penetrable rectangle) or catches them on the target area.
#include <memory>

#include "BaseComponents/Panel/PanelBase.h"
#include "Datas/PanelParams/GuideSettings.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"
#include "engine/tween/Sequence.h"

namespace eng {
class Button;
class Image;
class Material;
class ParticleSystem;
}  // namespace eng
class GuideMask;

class GuidePanel : public PanelBase {
 public:
  // Besides the buttons: the hole over the target that taps fall through ("ClickAreaButton").
  std::vector<std::pair<std::string, eng::Vec2>> TapTargets() const override;
  static constexpr float CenterPosY = 0;
  static constexpr float TopPosY = -100;
  static constexpr float BottomPosY = 400;
  // Half-size of a hole when it starts closing in: larger than any screen.
  static constexpr float StartHalfSize = 3000;
  static constexpr float _focusAnimTime = 0.5f;
  // The dialog and the hand show this long after the holes start closing.
  static constexpr float ShowDelay = 0.8f;
  static constexpr float EffectInterval = 1.0f;
  static constexpr float EffectPause = 0.5f;
  static constexpr eng::Vec3 HandOffset{0, 0, 0};

  // Set by the template.
  eng::Ref<eng::Button> panelButton;
  eng::Ref<eng::Node> dialog, hand;
  eng::Ref<eng::ParticleSystem> effect;
  eng::Ref<eng::Button> clickAreaButton;
  // Taken when the panel is created.
  eng::Ref<eng::Image> focusMask;
  eng::Ref<GuideMask> guideMask;
  std::shared_ptr<eng::Material> guideFocusMat;

  eng::Ref<eng::Node> dialogRect;
  GuideSettingsPtr settings;
  eng::TaskHandle handAnim;

  // Registers the layout under "GuidePanel".
  static void RegisterTemplate();
  static eng::Node* Build(eng::Node* parent);

  void OnCreate() override;
  // The parameter is a GuideSettingsPtr (or a GuideSettings).
  void OnEnter(const std::any& userData) override;
  void OnExit() override;
  // Stores the settings, sets the panel up for them and starts the animation.
  void RefreshGuide(GuideSettingsPtr newSettings);

  // The target's centre in the panel's local units (z 0) and its size with the expansion; zero
  // without a target.
  eng::Vec3 TargetLocalPosition(eng::Node* target) const;
  static eng::Vec2 TargetSize(eng::Node* target, eng::Vec2 expand);

 private:
  void SetUp();
  void PlaceDialog();
  void PlaceClickArea(eng::Vec3 position, eng::Vec2 size);
  void Animate();
  void ShowDialogAndHand();
  void StopAnimations();
  static eng::Task<void> HandLoop(GuidePanel* self);

  eng::Sequence holeAnim_;
  eng::TaskHandle showTimer_;
  std::shared_ptr<eng::Material> activeMat_;
};

#pragma once
// An on/off switch: a rounded track with a round knob that slides to the "on" end, and the word
// "ON" or "OFF" on the free side of the track, so the state reads without its colour. It is a
// ScaleToggle (press feedback, change listeners, SetIsOnWithoutNotify) and only draws its state.
//
// A switch may show the toggle's state turned round: the settings' toggles are "off" switches
// (on = muted), yet a player expects the sound switch to read ON while the sound plays, so those
// switches are built with showsOnWhenToggleOn false.
#include <string>

#include "UIElements/ScaleToggle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

class SwitchToggle : public ScaleToggle {
 public:
  static constexpr eng::Vec2 kSize{180, 98};
  static constexpr float kSlideTime = 0.15f;

  bool showsOnWhenToggleOn = true;
  eng::Ref<eng::Node> knob;
  eng::Ref<eng::Image> track;    // the "on" track; the "off" track lies under it
  eng::Ref<eng::Text> stateTxt;  // "ON" or "OFF"

  // A switch named `name` of kSize centred at `position` in `parent`.
  static SwitchToggle* Build(eng::Node* parent, const std::string& name, eng::Vec2 position,
                             bool showsOnWhenToggleOn = true);

  // Whether the switch reads ON.
  bool ShowsOn() const { return isOn() == showsOnWhenToggleOn; }
  // The knob's resting x for a state (local to the switch).
  static float KnobX(bool shownOn);

  void OnEnable() override;
  void Update() override;

 private:
  void ShowState(bool instantly);
  bool shown_ = false;
  bool drawn_ = false;
};

/*
 * Builds an on/off switch and keeps its look in step with the toggle. Update compares ShowsOn with
 * the state last drawn, so a change from any source is picked up on the next frame. ShowState then
 * switches the track and word at once, while the knob slides over in Update.
 */
#include "UIElements/SwitchToggle.h"

#include <algorithm>

#include "UIElements/PanelKit.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
constexpr float kKnob = 84;
constexpr float kInset = 7;
constexpr eng::Color kOnColor = eng::Color::FromRgb(0x43A047);
constexpr eng::Color kOffColor = eng::Color::FromRgb(0x9E9E9E);
}  // namespace

// Distance of the knob's centre from the middle of the track, leaving kInset at the edge: a track
// 200 wide would give 100 - 7 - 42 = 51, so 51 when on and -51 when off.
float SwitchToggle::KnobX(bool shownOn) {
  const float travel = SwitchToggle::kSize.x / 2 - kInset - kKnob / 2;
  return shownOn ? travel : -travel;
}

SwitchToggle* SwitchToggle::Build(eng::Node* parent, const std::string& name, eng::Vec2 position,
                                  bool showsOnWhenToggleOn) {
  eng::Node* node = eng::Node::Create(name, parent);
  node->rect().SetCentered(kSize, position);
  // The off track takes the taps; the on track fades in over it.
  eng::Image* offTrack = PanelKit::AddImage(node);
  PanelKit::UseSprite(offTrack, "Toggle_Off", kOffColor, true);
  eng::Node* onNode = eng::Node::Create("On", node);
  onNode->rect().SetStretched();
  eng::Image* onTrack = PanelKit::AddImage(onNode);
  // Taps pass through to the off track, which is the toggle's target graphic.
  onTrack->setRaycastTarget(false);
  PanelKit::UseSprite(onTrack, "Toggle_On", kOnColor, true);
  eng::Text* state = PanelKit::AddLabel(node, "State", "OFF", 30, eng::Color::White(), true);
  state->node()->rect().SetCentered({kSize.x - kKnob - kInset, kSize.y});
  state->setOutline(true, eng::Color(0, 0, 0, 0.25f), 2);
  eng::Node* knobNode = eng::Node::Create("Knob", node);
  knobNode->rect().SetCentered({kKnob, kKnob});
  eng::Image* knobImage = PanelKit::AddImage(knobNode);
  knobImage->setRaycastTarget(false);
  PanelKit::UseSprite(knobImage, "Toggle_Knob", eng::Color::White());

  auto* toggle = node->AddComponent<SwitchToggle>();
  toggle->showsOnWhenToggleOn = showsOnWhenToggleOn;
  toggle->setTargetGraphic(offTrack);
  toggle->track = onTrack;
  toggle->stateTxt = state;
  toggle->knob = knobNode;
  // The parts are assigned only after the component exists, so this call is the one that can draw
  // them, with the knob already at its end.
  toggle->ShowState(true);
  return toggle;
}

void SwitchToggle::OnEnable() {
  ScaleToggle::OnEnable();
  // A panel shown again starts from the stored state, not from a slide left half-way.
  ShowState(true);
}

void SwitchToggle::Update() {
  ScaleToggle::Update();
  if (!drawn_ || ShowsOn() != shown_) ShowState(false);
  eng::Node* k = knob.get();
  if (!k) return;
  // The knob slides in real time, so it moves while the game is paused under a panel.
  const float target = KnobX(shown_);
  eng::Vec2 p = k->rect().anchoredPosition();
  // The step is the full travel scaled by the frame's share of kSlideTime, so a quarter of that
  // time covers a quarter of the way. The min and max stop the knob at the target after a long
  // frame.
  const float step = (2 * KnobX(true)) * eng::Time::unscaledDeltaTime() / kSlideTime;
  p.x = p.x < target ? std::min(target, p.x + step) : std::max(target, p.x - step);
  k->rect().setAnchoredPosition(p);
}

// Records what is drawn, which Update compares against. The word is shifted by half a knob less 2,
// so it sits at -40 when on and 40 when off. Unless instantly is set, the knob stays where it is
// for Update to move.
void SwitchToggle::ShowState(bool instantly) {
  shown_ = ShowsOn();
  drawn_ = true;
  if (eng::Image* t = track.get()) t->node()->SetActive(shown_);
  if (eng::Text* s = stateTxt.get()) {
    s->setText(shown_ ? "ON" : "OFF");
    // The word sits on the side the knob has left.
    s->node()->rect().setAnchoredPosition({shown_ ? -kKnob / 2 + 2 : kKnob / 2 - 2, 0});
  }
  if (instantly)
    if (eng::Node* k = knob.get()) k->rect().setAnchoredPosition({KnobX(shown_), 0});
}

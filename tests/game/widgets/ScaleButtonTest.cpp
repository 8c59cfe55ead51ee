/*
 * Checks the press animation of ScaleButton and ScaleToggle frame by frame. A press shrinks the
 * widget to 0.9 of its start scale in 0.2 s, and a release takes it to 1.1 in 0.3 s and back to 1
 * in another 0.1 s. Step counts translate to time at 60 frames a second, so 6 frames are 0.1 s.
 */
#include "UIElements/ScaleButton.h"
#include "UIElements/ScaleToggle.h"
#include "BaseComponents/BaseComponent.h"
#include "engine/core/Time.h"
#include "support/CoreFixture.h"

namespace {

class ScaleButtons : public CoreFixture {
 protected:
  ScaleButtons() {
    BaseComponent::SetGameSpeed(1);
    eng::Node* node = eng::Node::Create("Button", Root());
    node->rect().setLocalScale(2.0f);  // the start scale S is whatever the button has when enabled
    button_ = node->AddComponent<ScaleButton>();
    Step();  // the first frame of the manual clock is zero long
  }
  // The game speed is shared through static calls, so a test that pauses the game would otherwise
  // leave it paused for the next one.
  ~ScaleButtons() override { BaseComponent::SetGameSpeed(1); }
  float Scale() const { return button_->rect().localScale().x; }
  void Down() { eng::PointerEventData e; button_->OnPointerDown(e); }
  void Up() { eng::PointerEventData e; button_->OnPointerUp(e); }
  ScaleButton* button_;
};

TEST_F(ScaleButtons, ShrinksOvershootsAndSettles) {
  BaseComponent::PauseGame();  // real time drives it
  Down();
  Step(6);  // 0.1 s of 0.2
  EXPECT_NEAR(Scale(), 2.0f * 0.95f, 1e-4f);
  Step(6);
  EXPECT_NEAR(Scale(), 2.0f * 0.9f, 1e-4f);
  Step(10);
  EXPECT_NEAR(Scale(), 2.0f * 0.9f, 1e-4f) << "it holds while pressed";
  Up();
  Step(18);  // 0.3 s
  EXPECT_NEAR(Scale(), 2.0f * 1.1f, 1e-4f);
  Step(3);
  // Halfway through the last 0.1 s the scale is midway between 1.1 and 1.
  EXPECT_NEAR(Scale(), 2.0f * 1.05f, 1e-3f);
  Step(3);
  EXPECT_NEAR(Scale(), 2.0f, 1e-4f);
  Step(10);
  EXPECT_NEAR(Scale(), 2.0f, 1e-4f);
}

TEST_F(ScaleButtons, ReleasingEarlyStartsTheBounceFromNinetyPercent) {
  Down();
  // Three of twelve frames bring the scale only to 0.975 of the start.
  Step(3);
  Up();
  Step(1);
  float first = Scale();
  // One frame of the bounce gives 0.9 + 0.2 / 18 = 0.911 of the start. Starting from the 0.975
  // reached so far would give about 0.982, well outside the tolerance.
  EXPECT_NEAR(first, 2.0f * (0.9f + 0.2f * (1.0f / 60) / 0.3f), 1e-3f);
}

TEST_F(ScaleButtons, DisablingMidwayRestoresTheStartScaleAtOnce) {
  Down();
  Step(5);
  button_->node()->SetActive(false);
  // Checked without a step in between. Enabling takes the current scale as the start, so a
  // shrunken one left behind would become the new normal size.
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
  button_->node()->SetActive(true);
  Step(10);
  EXPECT_FLOAT_EQ(Scale(), 2.0f) << "nothing resumes after re-enabling";
}

TEST_F(ScaleButtons, WithoutUseScaleOnlyTheButtonRemains) {
  button_->scale.UseScale = false;
  int clicks = 0;
  button_->onClick().AddListener([&] { ++clicks; });
  Down();
  Step(10);
  Up();
  button_->Press();
  Step(30);
  EXPECT_FLOAT_EQ(Scale(), 2.0f);
  // The single click comes from Press; the pointer down and up before it add none.
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScaleButtons, TheToggleIsItsTwin) {
  auto* toggle = eng::Node::Create("Toggle", Root())->AddComponent<ScaleToggle>();
  Step();
  eng::PointerEventData e;
  toggle->OnPointerDown(e);
  Step(12);
  EXPECT_NEAR(toggle->rect().localScale().x, 0.9f, 1e-4f);
  toggle->OnPointerUp(e);
  // 18 frames of overshoot plus 6 of settling.
  Step(24);
  EXPECT_NEAR(toggle->rect().localScale().x, 1.0f, 1e-4f);
}

}  // namespace

// The guide panel's parts for any step: the closing holes, the dialog's placement, the hand, and
// which taps get through, are caught on the target, or fall on the dimmed screen.
#include "../panels/MenuFixture.h"
#include "Helpers/GuideHelper.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Material.h"
#include "engine/ui/ParticleSystem.h"
#include "Guide/GuideMask.h"

namespace {

// Puts two tappable nodes on the canvas, one for the guide to point at and one for it to cover or
// to use as the second hole. The counters rise only when a tap really reaches a node, which is how
// the tests tell a tap let through from one the guide took.
class GuidePanelTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    target = MakeTarget("Target", {240, 120}, {-200, 500}, &targetTaps);
    extra = MakeTarget("Extra", {160, 160}, {250, -400}, &extraTaps);
  }

  // The listener keeps the raw counter pointer, so the counter must outlive the node, as a fixture
  // member does. Positions are offsets from the canvas centre.
  eng::Node* MakeTarget(const std::string& name, eng::Vec2 size, eng::Vec2 pos, int* taps) {
    eng::Node* n = eng::Node::Create(name, Root());
    n->rect().SetCentered(size, pos);
    n->AddComponent<eng::Image>()->setColor(eng::Color::FromRgb(0x29B6F6));
    n->AddComponent<eng::PointerListener>()->onClick = [taps](eng::PointerEventData&) { ++*taps; };
    return n;
  }

  GuidePanel* Panel() { return PanelOf<GuidePanel>(PanelName::GuidePanel); }
  // Looked up on each call, because a refresh gives the mask a new material copy and a kept
  // pointer would show the old holes. It dereferences the panel, so a guide must be showing.
  eng::Material* Mat() { return Panel()->focusMask->material().get(); }
  // Goes through the node's own rectangle, so the result is the middle whatever the pivot is.
  static eng::Vec2 Centre(eng::Node* n) { return n->rect().TransformPoint(n->rect().rect().Center()); }

  eng::Node* target = nullptr;
  eng::Node* extra = nullptr;
  int targetTaps = 0, extraTaps = 0;
};

TEST_F(GuidePanelTest, HolesCloseInOnTheTargetsFromBeyondTheScreen) {
  auto s = GuideHelper::CreateDefaultSettings();
  GuideHelper::SetTarget(s, target, nullptr);
  GuideHelper::SetTargetSizeExpand(s, 20, 10);
  GuideHelper::SetExtraTarget(s, extra);
  GuideHelper::SetEllipse(s, 24);
  GuideHelper::ShowGuide(s);
  // A single frame leaves the holes near the start of their closing, so the material still holds
  // the large opening size.
  Step();
  GuidePanel* panel = Panel();
  ASSERT_TRUE(panel);
  eng::Material* mat = Mat();
  ASSERT_TRUE(mat);
  EXPECT_NE(mat, panel->guideFocusMat.get()) << "each refresh draws with its own copy";
  EXPECT_EQ(mat->shader(), eng::Material::kFocusMask);
  // The sizes are half extents: 2000 to each side of the centre is far more than the 540 from the
  // canvas centre to its edge.
  EXPECT_GT(mat->GetFloat("_Width"), 2000);
  EXPECT_NEAR(mat->GetFloat("_Ellipse"), 24, 1e-4);
  eng::Vec4 centre = mat->GetVector("_Center");
  EXPECT_NEAR(centre.x, -200, 0.01);
  EXPECT_NEAR(centre.y, 500, 0.01);
  EXPECT_EQ(centre.w, 0);
  StepSeconds(0.6f);
  EXPECT_NEAR(mat->GetFloat("_Width"), 130, 0.01);  // (240 + 20) / 2
  EXPECT_NEAR(mat->GetFloat("_Height"), 65, 0.01);
  // The extra target is 160 square, so half is 80 both ways: the expansion of 20 by 10 goes to the
  // first hole only.
  EXPECT_NEAR(mat->GetFloat("_Width2"), 80, 0.01);
  EXPECT_NEAR(mat->GetFloat("_Height2"), 80, 0.01);
  EXPECT_NEAR(mat->GetVector("_Center2").x, 250, 0.01);
  EXPECT_NEAR(panel->focusMask->alpha(), GuideHelper::MaskAlpha, 1e-4);

  // Without an extra target the second hole is closed.
  auto single = GuideHelper::SetTarget(GuideHelper::CreateDefaultSettings(), target, nullptr);
  GuideHelper::SetMaskAlpha(single, 0.3f);
  GuideHelper::ShowGuide(single);
  StepSeconds(0.6f);
  EXPECT_EQ(PanelComponent::ShowingPanelCount(), 1) << "a showing guide is refreshed, not opened again";
  // The first guide left 80 here, so zero shows that the refresh clears the second hole and does
  // not just leave it alone.
  EXPECT_EQ(Mat()->GetFloat("_Width2"), 0);
  EXPECT_EQ(Mat()->GetFloat("_Height2"), 0);
  EXPECT_EQ(Mat()->GetFloat("_Ellipse2"), 0);
  EXPECT_NEAR(panel->focusMask->alpha(), 0.3f, 1e-4);
}

TEST_F(GuidePanelTest, DialogSitsAgainstTheTargetOrTheScreen) {
  struct Case {
    AlignTarget against;
    AlignPosition where;
    float offset;
    float expectEdgeY;  // world y of the dialog's edge named by the pivot
    // The pivot decides which edge the offset is measured to: 1 is the dialog's top edge, 0 its
    // bottom edge, 0.5 its middle. Below the target the dialog hangs by its top edge, above it it
    // stands on its bottom edge, so a taller dialog grows away from the target.
    float pivotY;
  };
  // Target: centre y 500, height 120 + 40 expansion.
  const Case cases[] = {
      {AlignTarget::FocusTarget, AlignPosition::Botttom, -100, 500 - 80 - 100, 1},
      {AlignTarget::FocusTarget, AlignPosition::Top, 30, 500 + 80 + 30, 0},
      {AlignTarget::FocusTarget, AlignPosition::Center, 0, 500, 0.5f},
      {AlignTarget::Screen, AlignPosition::Botttom, 0, -960 + 400, 0},
      {AlignTarget::Screen, AlignPosition::Top, 0, 960 - 100, 1},
      {AlignTarget::Screen, AlignPosition::Center, -50, -50, 0.5f},
  };
  for (const Case& c : cases) {
    auto s = GuideHelper::CreateDefaultSettings();
    GuideHelper::SetTarget(s, target, nullptr);
    // Only the height grows, to 120 + 40 = 160, so the target's edges lie 80 from its centre. In
    // the first case the dialog's top edge is then due at 500 - 80 - 100 = 320 from the centre, or
    // 1280 from the canvas's lower edge.
    GuideHelper::SetTargetSizeExpand(s, 0, 40);
    GuideHelper::ShowGuideDialog(s, c.against, c.where, c.offset);
    GuideHelper::ShowGuide(s);
    Step();
    eng::Node* dialog = Panel()->dialog.get();
    // From the second case on, the guide is already up with its dialog open, so this also checks
    // that a refresh hides the dialog again until the new holes have closed.
    EXPECT_FALSE(dialog->activeSelf()) << "the dialog waits for the holes";
    StepSeconds(0.9f);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_NEAR(dialog->rect().pivot().y, c.pivotY, 1e-4);
    // The canvas's origin is its lower-left corner; the cases are measured from its centre.
    EXPECT_NEAR(dialog->rect().position().y, 960 + c.expectEdgeY, 0.01)
        << static_cast<int>(c.against) << "/" << static_cast<int>(c.where);
  }
}

TEST_F(GuidePanelTest, HandPointsAtItsPlaceAfterTheHolesAndPulses) {
  auto s = GuideHelper::CreateDefaultSettings();
  GuideHelper::SetTarget(s, target, nullptr);
  GuideHelper::ShowHand(s, target->rect().position3());
  GuideHelper::ShowGuide(s);
  // The two waits bracket the delay: the hand is still hidden at 0.7 s and must be out by 0.9 s.
  StepSeconds(0.7f);
  GuidePanel* panel = Panel();
  EXPECT_FALSE(panel->hand->activeSelf());
  EXPECT_FALSE(panel->dialog->activeSelf()) << "no dialog asked for";
  StepSeconds(0.2f);
  ASSERT_TRUE(panel->hand->activeSelf());
  // The hand was given a place measured from the canvas centre, while position() counts from the
  // lower-left corner, hence the added 540 and 960.
  EXPECT_NEAR(panel->hand->rect().position().x, 540 - 200, 0.01);
  EXPECT_NEAR(panel->hand->rect().position().y, 960 + 500, 0.01);
  EXPECT_TRUE(panel->effect->isPlaying());
  EXPECT_TRUE(panel->handAnim.IsRunning());
  StepSeconds(3);
  EXPECT_TRUE(panel->handAnim.IsRunning()) << "the pulse loops while the guide shows";
  GuideHelper::CloseGuide();
  Step();
  EXPECT_FALSE(panel->handAnim.IsRunning());
}

TEST_F(GuidePanelTest, DisabledRaycastLetsTapsThroughOnlyOverTheTarget) {
  int panelTaps = 0;
  auto s = GuideHelper::CreateDefaultSettings();
  GuideHelper::SetTarget(s, target, nullptr);
  // Despite its name the flag opens the mask: with true, taps over the target pass to the node
  // below, and with false the guide keeps them all.
  GuideHelper::DisableRaycast(s, true);
  GuideHelper::SetFormClickAction(s, [&] { ++panelTaps; });
  GuideHelper::ShowGuide(s);
  StepSeconds(1);
  EXPECT_FALSE(Panel()->clickAreaButton->node()->activeSelf()) << "no target action: no catching area";
  TapAt(Centre(target));
  EXPECT_EQ(targetTaps, 1);
  TapAt(Centre(extra));
  EXPECT_EQ(extraTaps, 0);
  EXPECT_EQ(panelTaps, 1);
  // A point just outside the target's rectangle is dimmed screen.
  TapAt(Centre(target) + eng::Vec2{125, 0});
  // The target is 240 wide, so its right edge lies 120 from the centre and a tap at 125 misses it
  // by 5. The form's click action takes it instead.
  EXPECT_EQ(targetTaps, 1);
  EXPECT_EQ(panelTaps, 2);

  // Without disableRaycast nothing gets through.
  GuideHelper::DisableRaycast(s, false);
  // The same settings record is edited and applied again, so the form's click action stays and
  // catches the next tap on the target.
  GuideHelper::RefreshGuide(s);
  Step();
  EXPECT_EQ(Panel()->guideMask->PenetrableClickRectTrs(), nullptr);
  TapAt(Centre(target));
  EXPECT_EQ(targetTaps, 1);
  EXPECT_EQ(panelTaps, 3);
}

TEST_F(GuidePanelTest, TargetActionCatchesTapsOnTheTarget) {
  int actions = 0;
  auto s = GuideHelper::CreateDefaultSettings();
  // A target action is what switches the catching area on; the test above passes nullptr and finds
  // it inactive.
  GuideHelper::SetTarget(s, target, [&] { ++actions; });
  GuideHelper::SetTargetSizeExpand(s, 40, 40);
  GuideHelper::ShowGuide(s);
  StepSeconds(1);
  eng::Node* area = Panel()->clickAreaButton->node();
  ASSERT_TRUE(area->activeSelf());
  EXPECT_EQ(area->rect().size(), (eng::Vec2{280, 160}));
  // The bare target ends 120 from its centre and the expanded area at 280 / 2 = 140, so 135 can
  // only hit the area.
  TapAt(Centre(target) + eng::Vec2{135, 0});  // inside the expansion
  EXPECT_EQ(actions, 1);
  EXPECT_EQ(targetTaps, 0) << "the area catches the tap";
  // Refreshing twice keeps one handler.
  GuideHelper::RefreshGuide(s);
  Step();
  // If the refresh added a handler without dropping the old one, this single tap would count twice
  // and give 3.
  TapAt(Centre(target));
  EXPECT_EQ(actions, 2);
}

TEST_F(GuidePanelTest, WithoutATargetTheScreenIsDimmedWithoutAHole) {
  int panelTaps = 0;
  auto s = GuideHelper::CreateDefaultSettings();
  // Set on purpose: even with taps allowed through, there is no target rectangle to let them
  // through, so the form's action gets the tap.
  GuideHelper::DisableRaycast(s, true);
  GuideHelper::SetFormClickAction(s, [&] { ++panelTaps; });
  GuideHelper::ShowGuide(s);
  StepSeconds(1);
  EXPECT_EQ(Panel()->focusMask->material(), nullptr);
  EXPECT_EQ(Panel()->guideMask->PenetrableClickRectTrs(), nullptr);
  EXPECT_FALSE(Panel()->clickAreaButton->node()->activeSelf());
  TapAt(Centre(target));
  EXPECT_EQ(targetTaps, 0);
  EXPECT_EQ(panelTaps, 1);
}

TEST_F(GuidePanelTest, StepBookkeeping) {
  EXPECT_FALSE(GuideHelper::IsCompleteGuideStep(GuideStep::GuideCashout));
  GuideHelper::CompleteGuideStep(GuideStep::GuideCashout);
  // Completing a step again must not add a second entry to the archived list.
  GuideHelper::CompleteGuideStep(GuideStep::GuideCashout);
  EXPECT_EQ(*ArchiveDataHelper::CompletedGuideStepList(), std::vector<GuideStep>{GuideStep::GuideCashout});

  // Refreshing or closing a guide that is not showing changes nothing but IsGuiding.
  GuideHelper::RefreshGuide(GuideHelper::CreateDefaultSettings());
  EXPECT_FALSE(Showing(PanelName::GuidePanel));
  // Raised by hand, with no panel open, so that the clearing done by CloseGuide can be seen by
  // itself.
  GuideManager::IsGuiding = true;
  GuideHelper::CloseGuide();
  EXPECT_FALSE(GuideManager::IsGuiding);
  EXPECT_EQ(PanelComponent::ShowingPanelCount(), 0);

  auto s = GuideHelper::SetGuideStep(GuideHelper::CreateDefaultSettings(), GuideStep::GuideCashout);
  EXPECT_EQ(s->guideStep, GuideStep::GuideCashout);
  // Setting the step on the settings also makes it the manager's current step, before any panel is
  // shown.
  EXPECT_EQ(GuideManager::CurGuideStep(), GuideStep::GuideCashout);
  GuideHelper::ShowGuide(s);
  Step();
  EXPECT_TRUE(GuideManager::IsGuidingStep(GuideStep::GuideCashout));
  EXPECT_TRUE(BaseComponent::IsGamePaused());
  GuideHelper::CompleteNowGuideStep();
  Step();
  EXPECT_EQ(GuideManager::CurGuideStep(), GuideStep::None);
  EXPECT_FALSE(Showing(PanelName::GuidePanel));
  EXPECT_FALSE(BaseComponent::IsGamePaused());
  // The step was already recorded at the top of the test, so completing it through the running
  // guide leaves one entry.
  EXPECT_EQ(ArchiveDataHelper::CompletedGuideStepList()->size(), 1u);
}

TEST_F(GuidePanelTest, CashoutStepSettings) {
  GuideHelper::GuideCashout(target);
  Step();
  GuidePanel* panel = Panel();
  ASSERT_TRUE(panel);
  const GuideSettings& s = *panel->settings;
  EXPECT_EQ(s.guideStep, GuideStep::GuideCashout);
  EXPECT_EQ(s.target.get(), target);
  // With no target action there is no catching area, and disableRaycast, checked below, lets the
  // tap reach the target's own handler.
  EXPECT_FALSE(s.clickTargetAction);
  EXPECT_FALSE(s.clickPanelAction);
  EXPECT_TRUE(s.showDialog);
  EXPECT_EQ(s.dialogAlignTarget, AlignTarget::FocusTarget);
  EXPECT_EQ(s.dialogAlignPosition, AlignPosition::Botttom);
  EXPECT_EQ(s.positionOffset, -100);
  EXPECT_TRUE(s.showHand);
  // The hand touches the target's lower edge, right of its centre, leaving its texts readable.
  EXPECT_EQ(s.handPos, GuideHelper::CashoutHandPoint(target));
  // Canvas y grows upwards, so a smaller y is lower on the screen.
  EXPECT_LT(s.handPos.y, target->rect().position3().y);
  EXPECT_GT(s.handPos.x, target->rect().position3().x);
  EXPECT_TRUE(s.disableRaycast);
  EXPECT_NEAR(s.maskAlpha, 0.6f, 1e-6);
  EXPECT_EQ(s.ellipse, 40);
}

}  // namespace

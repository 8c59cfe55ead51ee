/*
 * Tests the UI helpers in Utils and CustomExpand: counting labels, rect offsets and alignment,
 * image sizing, tweens, hierarchy access, screen queries and coordinate conversion. Tests create
 * nodes under the fixture's root, call a helper and read the result from the node, stepping the
 * manual clock where a tween or a deferred destruction is involved. Game speed and screen settings
 * are shared between tests, so the fixture resets both before and after each one.
 */
#include <memory>

#include "BaseComponents/BaseComponent.h"
#include "Utils/CustomExpand.h"
#include "Utils/Utils.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "support/CoreFixture.h"

namespace {

class UtilsUi : public CoreFixture {
 protected:
  UtilsUi() {
    BaseComponent::SetGameSpeed(1);
    eng::Screen::Reset();
    Step();
  }
  ~UtilsUi() override {
    BaseComponent::SetGameSpeed(1);
    eng::Screen::Reset();
  }
  // Each call makes a new node, so the labels of different counters do not share a tween target.
  eng::Text* MakeText() { return eng::Node::Create("Label", Root())->AddComponent<eng::Text>(); }
};

TEST_F(UtilsUi, CountersRewriteTheLabelOnRealTime) {
  struct Case {
    std::function<eng::Tween(eng::Text*)> make;
    const char* end;
  };
  // The flag on the gold and cash counters decides the plus sign: with true 1200 ends as +1200,
  // with false 25 ends as $25.
  const Case cases[] = {
      {[](eng::Text* t) { return Utils::DoGoldCounter(t, 0, 1200, 0.5f, true); }, "+1200"},
      {[](eng::Text* t) { return Utils::DoCashCounter(t, 0, 25, 0.5f, false); }, "$25"},
      {[](eng::Text* t) { return Utils::DoPercentCounter(t, 0, 80, 0.5f); }, "80%"},
      {[](eng::Text* t) { return Utils::DoCounter(t, 1, 10, "×", 0.5f); }, "×10"},
  };
  // The counters still finish, so they do not depend on the game speed.
  BaseComponent::PauseGame();
  for (const Case& c : cases) {
    eng::Text* label = MakeText();
    eng::Tween tween = c.make(label);
    // 15 frames are half of the 0.5 s; the 20 after them run past the end, which also makes the
    // tween inactive.
    Step(15);
    EXPECT_NE(label->text(), c.end) << "still counting";
    EXPECT_FALSE(label->text().empty());
    Step(20);
    EXPECT_EQ(label->text(), c.end);
    EXPECT_FALSE(tween.IsActive());
  }
}

TEST_F(UtilsUi, CountersStopWithTheirLabel) {
  eng::Text* label = MakeText();
  Utils::DoGoldCounter(label, 0, 100, 1.0f);
  EXPECT_TRUE(eng::Tweens::IsTweening(label));
  // The label is the tween's target, so killing by label stops the counter even though the
  // returned tween was dropped.
  eng::Tweens::Kill(label);
  Step(80);
  EXPECT_NE(label->text(), "100");
}

TEST_F(UtilsUi, OffsetsMoveOneCornerOnly) {
  eng::Node* parent = eng::Node::Create("Parent", Root());
  parent->rect().SetCentered({1000, 1000});
  eng::Node* node = eng::Node::Create("Node", parent);
  node->rect().SetStretched();
  // With stretched anchors the offsets are the distances from the parent's corners: the minimum
  // moves the lower left corner and the maximum the upper right, where negative values point
  // inwards.
  CustomExpand::SetOffsetMin(node->rect(), {10, 60});
  CustomExpand::SetOffsetMax(node->rect(), {-20, -90});
  eng::Vec2 corners[4];
  node->rect().GetWorldCorners(corners);
  eng::Vec2 parentCorners[4];
  parent->rect().GetWorldCorners(parentCorners);
  // Corner 0 is the lower left and corner 2 the upper right.
  EXPECT_FLOAT_EQ(corners[0].x - parentCorners[0].x, 10);
  EXPECT_FLOAT_EQ(corners[0].y - parentCorners[0].y, 60);
  EXPECT_FLOAT_EQ(parentCorners[2].x - corners[2].x, 20);
  EXPECT_FLOAT_EQ(parentCorners[2].y - corners[2].y, 90);
  EXPECT_EQ(CustomExpand::GetOffsetMin(node->rect()), (eng::Vec2{10, 60}));
  EXPECT_EQ(CustomExpand::GetOffsetMax(node->rect()), (eng::Vec2{-20, -90}));
}

TEST_F(UtilsUi, ImageSizingKeepsTheSpriteAspect) {
  auto sprite = std::make_shared<eng::Sprite>();
  // A sprite twice as wide as high, so a width of 50 gives a height of 25 and a height of 50 gives
  // a width of 100.
  sprite->rect = {0, 0, 200, 100};
  eng::Image* image = eng::Node::Create("Image", Root())->AddComponent<eng::Image>();
  image->setSprite(sprite);
  CustomExpand::SetImageSizeByWidth(image, 50);
  EXPECT_EQ(image->rect().sizeDelta(), (eng::Vec2{50, 25}));
  CustomExpand::SetImageSizeByHeight(image, 50);
  EXPECT_EQ(image->rect().sizeDelta(), (eng::Vec2{100, 50}));
  // The smaller of the two ratios wins: 100 / 200 = 0.5 against 100 / 100 = 1 gives 100 x 50.
  CustomExpand::SetImageScaleMaxSize(image, {100, 100});
  EXPECT_EQ(image->rect().sizeDelta(), (eng::Vec2{100, 50})) << "bound by the width";
  // Now the ratios are 2 and 1, so the sprite keeps its own size of 200 x 100.
  CustomExpand::SetImageScaleMaxSize(image, {400, 100});
  EXPECT_EQ(image->rect().sizeDelta(), (eng::Vec2{200, 100})) << "bound by the height";
}

TEST_F(UtilsUi, ScaleAnimationLoopKindIsTheNegationOfYoyo) {
  eng::Node* node = eng::Node::Create("Node", Root());
  // The fifth argument picks the loop kind: true restarts from the first scale, false swings back
  // and forth.
  eng::Tween restart = CustomExpand::PlayScaleAnimation(node, {1, 1, 1}, {2, 2, 1}, 0.5f, true, true);
  EXPECT_EQ(restart.Core()->loopType, eng::LoopType::Restart);
  eng::Tween yoyo = CustomExpand::PlayScaleAnimation(node, {1, 1, 1}, {2, 2, 1}, 0.5f, false, true);
  EXPECT_EQ(yoyo.Core()->loopType, eng::LoopType::Yoyo);
  EXPECT_EQ(yoyo.Core()->loops, -1);
}

TEST_F(UtilsUi, RotationTweensGoBeyondAFullTurn) {
  eng::Node* node = eng::Node::Create("Node", Root());
  CustomExpand::DoLocalRotateZ(node, 720, 0.5f).SetEase(eng::Ease::Linear);
  // One frame more than the 30 the tween lasts.
  Step(31);
  // The angle is kept as given and not wrapped to 0, as the full turns would otherwise be lost.
  EXPECT_FLOAT_EQ(node->rect().localRotation(), 720);
  eng::Node* spinner = eng::Node::Create("Spinner", Root());
  spinner->rect().setLocalRotation(30);
  CustomExpand::PlayRotateAnimation(spinner, 720, true, false);  // half a second per turn
  Step(15);
  // 720 degrees a second for 0.25 s is 180, counted down from the start angle of 30.
  EXPECT_NEAR(spinner->rect().localRotation(), 30 - 180, 0.01f);
  Step(16);
  // It rests after a single turn: at this speed the 31st frame would have added another 12
  // degrees.
  EXPECT_FLOAT_EQ(spinner->rect().localRotation(), 30 - 360);
}

TEST_F(UtilsUi, ParticleAlphaReachesEverySystemBelow) {
  eng::Node* node = eng::Node::Create("Effect", Root());
  auto* top = node->AddComponent<eng::ParticleSystem>();
  auto* below = eng::Node::Create("Sparks", node)->AddComponent<eng::ParticleSystem>();
  below->startColor = eng::Color(1, 0, 0, 1);
  CustomExpand::SetAlpha(top, 0.25f);
  EXPECT_FLOAT_EQ(top->startColor.a, 0.25f);
  // Only the alpha changes; the red set above stays.
  EXPECT_EQ(below->startColor, eng::Color(1, 0, 0, 0.25f));
}

TEST_F(UtilsUi, HierarchyHelpers) {
  eng::Node* parent = eng::Node::Create("Parent", Root());
  eng::Node* a = eng::Node::Create("A", parent);
  eng::Node::Create("B", a);
  eng::Node::Create("C", parent);
  EXPECT_EQ(CustomExpand::FindObject(parent, "A/B")->name(), "B");
  // A path with a missing part gives null instead of the last node found.
  EXPECT_EQ(CustomExpand::FindObject(parent, "A/X"), nullptr);
  // Direct children only: B lies under A and is not counted.
  EXPECT_EQ(CustomExpand::GetChildren(parent).size(), 2u);
  CustomExpand::HideAllChildren(parent);
  EXPECT_FALSE(CustomExpand::IsShow(a));
  CustomExpand::ShowAllChildren(parent);
  EXPECT_TRUE(CustomExpand::IsShow(a));
  // The pointer to A must not be used after the step below, when the node is gone.
  CustomExpand::DestroyAllChildren(parent);
  EXPECT_EQ(parent->childCount(), 2) << "destruction waits for the end of the frame";
  Step();
  EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(UtilsUi, ScreenAndSafeArea) {
  eng::Screen::SetSafeAreaInsets(90, 60);
  EXPECT_FLOAT_EQ(Utils::GetTopSafeAreaHeight(), 90);
  // The screen is 1080 x 1920 after a reset, so 90 off the top and 60 off the bottom leave 1770,
  // starting at y = 60.
  EXPECT_EQ(Utils::GetScreenSafeArea(), (eng::Rect{0, 60, 1080, 1770}));
  eng::Screen::SetWindowSize(540, 960);
  EXPECT_FALSE(Utils::IsFullScreen()) << "16:9 is below 2:1";
  // 2400 / 1080 is about 2.22, above the 2:1 limit.
  eng::Screen::SetWindowSize(1080, 2400);
  EXPECT_TRUE(Utils::IsFullScreen());
}

TEST_F(UtilsUi, WorldPointsLandInTheParentsLocalSpace) {
  eng::Node* parent = eng::Node::Create("Parent", Root());
  parent->rect().SetCentered({200, 200}, {100, 50});
  // The parent's centre is the screen centre (540, 960) plus (100, 50), so this point is its local
  // origin. The depth of 5 is dropped.
  eng::Vec3 local = Utils::WorldPointToUILocalPoint({640, 1010, 5}, parent);
  EXPECT_EQ(local, (eng::Vec3{0, 0, 0}));
  local = Utils::WorldPointToUILocalPoint({650, 1030, 5}, parent);
  EXPECT_EQ(local, (eng::Vec3{10, 20, 0}));
  eng::LogCapture log;
  // A missing parent gives the zero vector and a logged error, so a caller cannot tell it from a
  // real origin by the value alone.
  EXPECT_EQ(Utils::WorldPointToUILocalPoint({1, 2, 3}, nullptr), (eng::Vec3{0, 0, 0}));
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "世界坐标转本地UI坐标出错"));
}

TEST_F(UtilsUi, AnAnchoredPositionThatPutsARectAtALocalPosition) {
  eng::Node* parent = eng::Node::Create("Parent", Root());
  parent->rect().SetCentered({400, 300});
  // With the pivot in the lower left corner, local positions in the parent are measured from
  // there.
  parent->rect().setPivot({0, 0});
  eng::Node* child = eng::Node::Create("Child", parent);
  // The anchor is the parent's upper right corner at (400, 300), so reaching (50, 60) takes an
  // anchored position of (-350, -240).
  child->rect().setAnchors({1, 1}, {1, 1});
  eng::Vec2 anchored = Utils::InverseLocalPosToAnchoredPos({50, 60}, child);
  child->rect().setAnchoredPosition(anchored);
  EXPECT_EQ(child->rect().localPosition(), (eng::Vec2{50, 60}));
}

TEST_F(UtilsUi, Alignment) {
  eng::Node* node = eng::Node::Create("Node", Root());
  // Moves pivot and anchors together, whereas AlignPivotBottom below sets the pivot to the bottom
  // and the anchors to the centre.
  Utils::AlignAnchorTop(node);
  EXPECT_EQ(node->rect().pivot(), (eng::Vec2{0.5f, 1}));
  EXPECT_EQ(node->rect().anchorMin(), (eng::Vec2{0.5f, 1}));
  Utils::AlignPivotBottom(node);
  EXPECT_EQ(node->rect().pivot(), (eng::Vec2{0.5f, 0}));
  EXPECT_EQ(node->rect().anchorMax(), (eng::Vec2{0.5f, 0.5f}));
}

TEST_F(UtilsUi, SpriteSizeTweenRunsLinearlyAndSnapsWhenAsked) {
  struct Case {
    bool snapping;
    float halfway, end;  // widths after half the duration and at the end, from 100 towards 150.6
  };
  Step();  // the app's first frame has no length
  // Half of the way from 100 to 150.6 is 125.3. Snapping rounds to whole units, giving 125 and at
  // the end 151.
  for (Case c : {Case{false, 125.3f, 150.6f}, Case{true, 125.0f, 151.0f}}) {
    eng::Image* image = eng::Node::Create("Sized", Root())->AddComponent<eng::Image>();
    image->rect().SetCentered({100, 40});
    CustomExpand::DoSpriteSize(image, {150.6f, 80}, 1.0f, c.snapping);
    Step(30);
    // The tolerance is tight enough to tell 125.3 from the snapped 125, while the height allows
    // for either.
    EXPECT_NEAR(image->rect().size().x, c.halfway, 0.05f) << c.snapping;
    EXPECT_NEAR(image->rect().size().y, 60, 0.5f) << c.snapping;
    Step(40);
    EXPECT_NEAR(image->rect().size().x, c.end, 0.001f) << c.snapping;
    eng::Tweens::Kill(image);
  }
}

TEST_F(UtilsUi, RectTransformCastAndWaypointsHandedOn) {
  eng::Node* node = eng::Node::Create("Rect", Root());
  // The address is compared because the helper must return the node's own rect and not a copy.
  EXPECT_EQ(CustomExpand::RectTransform(node), &node->rect());
  EXPECT_EQ(CustomExpand::RectTransform(nullptr), nullptr);
  const std::vector<eng::Vec3> path{{0, 0, 0}, {1, 2, 3}};
  EXPECT_EQ(Utils::SetWaypoints(path), path);
}

}  // namespace

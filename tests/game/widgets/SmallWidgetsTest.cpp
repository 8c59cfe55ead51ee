/*
 * Covers a handful of small widgets: loading indicators, self-removing particle effects, a button
 * that swaps its sprite, and text bent along a circle. The component tests mostly build a node
 * while it is inactive and then activate it, so that the component starts with its children and
 * settings in place. The circle text tests need no nodes, as they pass plain corner lists to a
 * static function.
 */
#include <cmath>
#include <memory>

#include "BaseComponents/BaseComponent.h"
#include "UIElements/AutoDestroyParticle.h"
#include "UIElements/LoadingBalls.h"
#include "UIElements/LoadingCircle.h"
#include "UIElements/LoadingText.h"
#include "UIElements/SpriteSwapButton.h"
#include "UIElements/TMPCircleText.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "support/CoreFixture.h"

namespace {

class Widgets : public CoreFixture {
 protected:
  Widgets() {
    BaseComponent::SetGameSpeed(1);
    // Uses up the first frame of the manual clock, which has no length, so that later step counts
    // match real durations.
    Step();
  }
  ~Widgets() override { BaseComponent::SetGameSpeed(1); }
};

TEST_F(Widgets, LoadingBallsCycleTheFourthDotToTheFront) {
  eng::Node* node = eng::Node::Create("Balls", Root());
  node->SetActive(false);
  for (int i = 0; i < 4; ++i) eng::Node::Create(std::to_string(i), node);
  node->AddComponent<LoadingBalls>();
  node->SetActive(true);
  BaseComponent::PauseGame();
  // The dots change every 15 frames, or 0.25 s, so 14 frames fall just short and two more pass the
  // mark. The game is paused, which shows that they run on real time.
  Step(14);
  EXPECT_EQ(node->child(0)->name(), "0");
  Step(2);
  EXPECT_EQ(node->child(0)->name(), "3");
  EXPECT_EQ(node->child(1)->name(), "0");
  Step(15);
  // Each cycle moves the last child to the front: 0 1 2 3 becomes 3 0 1 2 and then 2 3 0 1.
  EXPECT_EQ(node->child(0)->name(), "2");
  node->SetActive(false);
  Step(30);
  node->SetActive(true);
  EXPECT_EQ(node->child(0)->name(), "2") << "stopped while disabled";
}

TEST_F(Widgets, LoadingCircleTurnsOnceASecondOnRealTime) {
  eng::Node* node = eng::Node::Create("Circle", Root());
  node->rect().setLocalRotation(45);
  node->SetActive(false);
  node->AddComponent<LoadingCircle>();
  node->SetActive(true);
  // Enabling discards the 45 degrees set before.
  EXPECT_FLOAT_EQ(node->rect().localRotation(), 0);
  BaseComponent::PauseGame();
  Step(30);  // it moves from the next frame on
  // Half a second is half a turn, and the angle falls as it spins.
  EXPECT_NEAR(node->rect().localRotation(), -180, 0.01f);
  node->SetActive(false);
  float stopped = node->rect().localRotation();
  Step(10);
  EXPECT_FLOAT_EQ(node->rect().localRotation(), stopped);
}

TEST_F(Widgets, LoadingTextAddsDotsInAOneSecondCycle) {
  eng::Node* node = eng::Node::Create("Text", Root());
  node->SetActive(false);
  node->AddComponent<eng::Text>()->setText("Loading");
  node->AddComponent<LoadingText>();
  node->SetActive(true);
  auto* text = node->GetComponent<eng::Text>();
  std::vector<std::string> seen;
  // 75 frames are 1.25 s, one full cycle and the start of the next, so the first two texts appear
  // twice.
  for (int i = 0; i < 75; ++i) {
    Step();
    // Only changes are kept, which makes the result independent of how many frames each text
    // lasts.
    if (seen.empty() || seen.back() != text->text()) seen.push_back(text->text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading", "Loading."}));
  node->SetActive(false);
  std::string last = text->text();
  Step(30);
  EXPECT_EQ(text->text(), last);
}

TEST_F(Widgets, AutoDestroyParticleRemovesAFinishedEffect) {
  auto make = [this](bool onlyDeactivate) {
    eng::Node* node = eng::Node::Create("Effect", Root());
    node->SetActive(false);
    auto* ps = node->AddComponent<eng::ParticleSystem>();
    ps->duration = 0.2f;
    ps->startLifetime = 0.2f;
    // All five particles start at time 0 and live 0.2 s, so the effect is over long before the 60
    // frames below have passed.
    ps->bursts = {{0, 5}};
    // Set before activation, so the component has its mode when it starts.
    node->AddComponent<AutoDestroyParticle>()->OnlyDeactivate = onlyDeactivate;
    node->SetActive(true);
    return eng::Ref<eng::Node>(node);
  };
  eng::Ref<eng::Node> destroyed = make(false);
  eng::Ref<eng::Node> hidden = make(true);
  Step(60);
  // A Ref tests false once its node is destroyed, so it can be checked where a raw pointer would
  // dangle.
  EXPECT_FALSE(destroyed);
  // An assert, because the next line reads through the reference.
  ASSERT_TRUE(hidden);
  EXPECT_FALSE(hidden->activeSelf());
}

TEST_F(Widgets, AutoDestroyParticleLeavesAnObjectWithoutParticlesAlone) {
  eng::Node* node = eng::Node::Create("Plain", Root());
  node->AddComponent<AutoDestroyParticle>();
  eng::Ref<eng::Node> ref(node);
  // Two seconds, twice as long as the finished effects above were given.
  Step(120);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(node->activeSelf());
}

TEST_F(Widgets, SpriteSwapButtonSwapsPictureAndLabelColour) {
  eng::Node* node = eng::Node::Create("Button", Root());
  node->SetActive(false);
  auto* image = node->AddComponent<eng::Image>();
  auto* label = eng::Node::Create("Label", node)->AddComponent<eng::Text>();
  auto* button = node->AddComponent<SpriteSwapButton>();
  // Two separate sprite objects, so comparing pointers tells the states apart.
  button->NormalStateSprite = std::make_shared<eng::Sprite>();
  button->DisableStateSprite = std::make_shared<eng::Sprite>();
  node->SetActive(true);
  EXPECT_EQ(button->transition(), eng::Selectable::Transition::None);
  // The label was not assigned by the test; the button found it among its children.
  EXPECT_EQ(button->btnText.get(), label);
  button->RefreshSprite(false);
  EXPECT_EQ(image->sprite(), button->DisableStateSprite);
  EXPECT_EQ(label->color(), eng::Color(66 / 255.f, 69 / 255.f, 72 / 255.f, 1));
  button->RefreshSprite(true);
  EXPECT_EQ(image->sprite(), button->NormalStateSprite);
  EXPECT_EQ(label->color(), eng::Color(8 / 255.f, 120 / 255.f, 32 / 255.f, 1));
}

// Four corners of a 10 x 20 glyph centred at (x, 0): bottom-left, top-left, top-right, bottom-right.
std::vector<eng::Vec2> Glyph(float x) { return {{x - 5, -10}, {x - 5, 10}, {x + 5, 10}, {x + 5, -10}}; }

TEST(CircleText, AGlyphOnTheCentreLineStaysWhereItIs) {
  auto quad = Glyph(0);
  auto before = quad;
  // The arguments are the corners, the radius and the spacing factor. The circle's top touches the
  // origin, so a glyph at x = 0 is not turned.
  TMPCircleText::BendQuads(quad, 100, 1);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(quad[i].x, before[i].x, 1e-4f);
    EXPECT_NEAR(quad[i].y, before[i].y, 1e-4f);
  }
}

TEST(CircleText, GlyphsFurtherAlongTurnDownTheArc) {
  const float r = 100;
  auto quad = Glyph(r * eng::kPi / 2);  // a quarter of the way round
  TMPCircleText::BendQuads(quad, r, 1);
  // The mean of two opposite corners is the glyph's centre.
  eng::Vec2 mid = (quad[0] + quad[2]) * 0.5f;
  // The circle's centre is at (0, -r), so a quarter turn from the top ends at (r, -r).
  EXPECT_NEAR(mid.x, r, 1e-3f);
  EXPECT_NEAR(mid.y, -r, 1e-3f);
  // Turned by -90 degrees: the glyph's top now points right.
  EXPECT_NEAR(quad[1].x - quad[0].x, 20, 1e-3f);
  EXPECT_NEAR(quad[1].y - quad[0].y, 0, 1e-3f);

  // An arc of 30 on a radius of 100 is 0.3 radians, which puts the centres at about x = 29.6 on
  // either side and 4.5 below the top.
  auto left = Glyph(-30), right = Glyph(30);
  TMPCircleText::BendQuads(left, r, 1);
  TMPCircleText::BendQuads(right, r, 1);
  eng::Vec2 ml = (left[0] + left[2]) * 0.5f, mr = (right[0] + right[2]) * 0.5f;
  EXPECT_NEAR(ml.x, -mr.x, 1e-4f) << "the arc is symmetric";
  EXPECT_NEAR(ml.y, mr.y, 1e-4f);
  EXPECT_LT(mr.y, 0) << "both sides bend down";
}

TEST(CircleText, SpacingStretchesTheArc) {
  auto tight = Glyph(40), wide = Glyph(40);
  TMPCircleText::BendQuads(tight, 100, 1);
  TMPCircleText::BendQuads(wide, 100, 2);
  eng::Vec2 mt = (tight[0] + tight[2]) * 0.5f, mw = (wide[0] + wide[2]) * 0.5f;
  // The angle is measured from the x axis, with the top at pi / 2. An arc of 40 on radius 100
  // takes off 0.4, giving x of about 38.9; a spacing of 2 doubles the angle to 0.8 and gives about
  // 71.7.
  EXPECT_NEAR(mt.x, 100 * std::cos(eng::kPi / 2 - 0.4f), 1e-3f);
  EXPECT_NEAR(mw.x, 100 * std::cos(eng::kPi / 2 - 0.8f), 1e-3f);
}

}  // namespace

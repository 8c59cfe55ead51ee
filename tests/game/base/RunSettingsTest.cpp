/*
 * Checks how BaseComponent keeps its single instance and controls game speed, pausing and
 * quitting. The fixture puts one BaseComponent on a node, and the tests then use the static calls
 * and compare the stored speed with the engine's time scale. Pausing is tied to the panel stack of
 * PanelComponent, which one test fills by hand.
 */
#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "support/CoreFixture.h"

namespace {

class RunSettings : public CoreFixture {
 protected:
  RunSettings() {
    base_ = eng::Node::Create("Base", Root())->AddComponent<BaseComponent>();
  }
  // The stack is static and would carry a test's panel into the next test.
  ~RunSettings() override { PanelComponent::ShowingPanelStack.clear(); }
  BaseComponent* base_;
};

TEST_F(RunSettings, RegistersAndSurvivesSceneLoads) {
  EXPECT_EQ(BaseComponent::instance, base_);
  EXPECT_TRUE(base_->node()->survivesSceneLoad());
  EXPECT_EQ(base_->m_PlayMode, PlayMode::OfflinePlayMode);
  EXPECT_EQ(BaseComponent::GameSpeed(), 1.0f);
  EXPECT_TRUE(BaseComponent::IsDebugMode()) << "a new object defaults to the debug run mode";
}

TEST_F(RunSettings, SecondInstanceDestroysItself) {
  eng::Node* other = eng::Node::Create("Other", Root());
  other->AddComponent<BaseComponent>();
  // The Ref turns false once the node is destroyed, whereas the raw pointer would be left
  // dangling.
  eng::Ref<eng::Node> otherRef(other);
  Step();
  EXPECT_FALSE(otherRef);
  EXPECT_EQ(BaseComponent::instance, base_);
}

// A speed of -2 is clamped before it is stored, so reading it back gives 0, which also counts as
// paused.
TEST_F(RunSettings, NegativeSpeedStoresZeroAndPauses) {
  BaseComponent::SetGameSpeed(-2);
  EXPECT_EQ(BaseComponent::GameSpeed(), 0);
  EXPECT_TRUE(BaseComponent::IsGamePaused());
  EXPECT_EQ(eng::Time::timeScale(), 0);
}

TEST_F(RunSettings, PauseAndResumeLogOnlyOnChange) {
  eng::LogCapture log;
  // The game is already running, so this resume changes nothing and is not logged. Likewise the
  // second of the two pauses below adds no line.
  BaseComponent::ResumeGame();
  EXPECT_EQ(log.Count("恢复游戏"), 0);
  BaseComponent::PauseGame();
  BaseComponent::PauseGame();
  EXPECT_EQ(log.Count("暂停游戏"), 1);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  Step(10);
  EXPECT_EQ(eng::Time::time(), 0) << "game time stands still while paused";
  EXPECT_GT(eng::Time::unscaledTime(), 0);
  BaseComponent::ResumeGame();
  EXPECT_EQ(log.Count("恢复游戏"), 1);
  // The speed from before the pause, 1, is back.
  EXPECT_EQ(BaseComponent::GameSpeed(), 1);
}

TEST_F(RunSettings, ResumeIfNoPopPanelWaitsForThePanelManagerAndItsLastPanel) {
  // Without a panel manager nothing says no panel is open: the game stays paused.
  BaseComponent::PauseGame();
  BaseComponent::ResumeGameIfNoPopPanel();
  EXPECT_TRUE(BaseComponent::IsGamePaused());
  BaseComponent::ResumeGame();

  eng::Node::Create("PanelRoot", Root())->AddComponent<PanelComponent>();
  ASSERT_TRUE(PanelComponent::instance);
  eng::Node* panel = eng::Node::Create("Panel", Root());
  // The node goes onto the stack directly, since the resume check looks at whether the stack is
  // empty.
  PanelComponent::ShowingPanelStack.emplace_back(panel);
  BaseComponent::PauseGame();
  BaseComponent::ResumeGameIfNoPopPanel();
  EXPECT_TRUE(BaseComponent::IsGamePaused());
  PanelComponent::ShowingPanelStack.clear();
  BaseComponent::ResumeGameIfNoPopPanel();
  EXPECT_FALSE(BaseComponent::IsGamePaused());
}

TEST_F(RunSettings, QuitAsksTheAppToStop) {
  BaseComponent::QuitGame();
  // Quitting sets a request on the app and returns, so the test can go on and read it.
  EXPECT_TRUE(app_.QuitRequested());
}

}  // namespace

// The loading screen's progress display: the percent count and the step names by run mode.
#include "BaseComponents/BaseComponent.h"
#include "Launcher/Launcher.h"
#include "engine/ui/Text.h"
#include "support/UiFixture.h"

namespace {

class LauncherProgress : public UiFixture {
 protected:
  // A launcher that does not run its sequence (it is only started by its first frame's Start,
  // which these tests never reach with a live node... so it sits on an inactive holder).
  Launcher* MakeLauncher(RunMode mode) {
    eng::Node* base = eng::Node::Create("Base", Root());
    base->AddComponent<BaseComponent>()->m_RunMode = mode;
    eng::Node* holder = eng::Node::Create("Holder", Root());
    holder->SetActive(false);
    auto* l = holder->AddComponent<Launcher>();
    eng::Node* p = MakeRect("Progress", {300, 80}, {540, 900});
    eng::Node* s = MakeRect("Procedure", {600, 80}, {540, 800});
    l->progressTxt = p->AddComponent<eng::Text>();
    l->progressTxt->setText("40%");
    l->procedureTxt = s->AddComponent<eng::Text>();
    return l;
  }
};

TEST_F(LauncherProgress, CountsFromTheShownValueToTheStepsPercent) {
  Launcher* l = MakeLauncher(RunMode::Debug);
  l->UpdateProgress(3, "Checking Network...", 5);
  EXPECT_FLOAT_EQ(l->progress, 0.6f);
  Step(1, 0.01f);
  EXPECT_NE(l->progressTxt->text(), "60%") << "it counts, it does not jump";
  BaseComponent::PauseGame();  // the count runs on real time
  Step(40, 1.0f / 60.0f);
  EXPECT_EQ(l->progressTxt->text(), "60%");
  BaseComponent::ResumeGame();
}

TEST_F(LauncherProgress, StepNamesShowOnlyInTheDebugRunMode) {
  struct Case {
    RunMode mode;
    bool shown;
  };
  for (Case c : {Case{RunMode::Debug, true}, Case{RunMode::Release, false}}) {
    Launcher* l = MakeLauncher(c.mode);
    l->UpdateProgress(1, "Initializing Configs...", 5);
    EXPECT_EQ(l->procedureTxt->node()->activeSelf(), c.shown);
    EXPECT_EQ(l->procedureTxt->text(), "Initializing Configs...");
    Step(30);
    EXPECT_EQ(l->progressTxt->text(), "20%");
    eng::World::Reset();
  }
}

}  // namespace

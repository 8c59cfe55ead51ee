// A lost guess-ball check in the launched game: the loss counts from the tap and is on disk at
// once, so a game killed during the reveal has still lost it; the reveal says "Wrong", and the
// message box says why before the game closes.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "BaseComponents/Archive/ArchiveComponent.h"
#include "LaunchedGameFixture.h"
#include "PopPanels/DataErrorPanel.h"
#include "PopPanels/GuessBallPanel.h"
#include "Services/AdsManager.h"
#include "UIElements/GuessBall/BallCup.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Image.h"

namespace {

using launched::LaunchedGame;

class GuessBallLoss : public LaunchedGame {
 protected:
  // The check is due after a run of watched ads; the ad manager opens its game.
  GuessBallPanel* OpenCheck() {
    ArchiveDataHelper::SetNextGuessBallDate(0);
    ArchiveDataHelper::SetIsAttributionPlayer(false);
    ArchiveDataHelper::SetAdPlaySuccessTimes(JsonConfigHelper::checkAdTimes());
    AdsManager::ShowGuessBallGame();
    RunSeconds(0.6f);
    auto* p = PanelComponent::GetPanelByName<GuessBallPanel>(PanelName::GuessBallPanel);
    return p && PanelComponent::IsPanelShowing(PanelName::GuessBallPanel) ? p : nullptr;
  }
  static int Holder(GuessBallPanel* p) {
    for (int i = 0; i < 3; ++i)
      if (p->cupList[i]->IsBallIn) return i;
    return -1;
  }
  // Start, the drop and the swaps, then a tap on a cup that does not hide the ball.
  void GuessWrong(GuessBallPanel* p) {
    TapNode(p->startBnt->node());
    RunSeconds(3.6f);
    TapNode(p->cupList[(Holder(p) + 1) % 3]->front->node());
  }
  int StoredFailTimes() const {
    eng::KeyValueStore store(eng::Paths::Join(dir_, std::string(eng::KeyValueStore::kFileName)));
    const auto text = store.FindString(ArchiveComponent::mGameArchiveDataTag);
    if (!text) return -1;
    return nlohmann::json::parse(*text)["othersData"]["GuessBallFailTimes"].get<int>();
  }
};

TEST_F(GuessBallLoss, AGameKilledDuringTheRevealHasStillLostTheCheck) {
  int toParent[2], toChild[2];
  ASSERT_EQ(::pipe(toParent), 0);
  ASSERT_EQ(::pipe(toChild), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The game's process: launched, the check lost by a tap, then held inside the reveal's second
    // until it is killed.
    ::close(toParent[0]);
    ::close(toChild[1]);
    char verdict = 'x';
    Boot();
    if (GuessBallPanel* p = OpenCheck()) {
      GuessWrong(p);
      RunSeconds(0.3f);
      const bool inReveal = PanelComponent::IsPanelShowing(PanelName::GuessBallPanel) && !app_.QuitRequested();
      verdict = inReveal ? 'R' : 'q';
    }
    (void)!::write(toParent[1], &verdict, 1);
    char never;
    (void)!::read(toChild[0], &never, 1);
    ::_exit(0);
  }
  ::close(toParent[1]);
  ::close(toChild[0]);
  char verdict = 0;
  ASSERT_EQ(::read(toParent[0], &verdict, 1), 1);
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(toParent[0]);
  ::close(toChild[1]);
  ASSERT_EQ(verdict, 'R') << "the game was not inside the reveal when it was killed";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  EXPECT_EQ(StoredFailTimes(), 1) << "the loss is on disk from the tap";
  // The next launch counts it.
  Boot();
  EXPECT_EQ(ArchiveDataHelper::GuessBallFailTimes(), 1);
}

struct Size {
  int w, h;
};

class GuessBallLossOnPhones : public GuessBallLoss, public ::testing::WithParamInterface<Size> {
 protected:
  void Shot(const std::string& name) {
    const char* env = std::getenv("TULVANOR_SHOT_DIR");
    const std::string dir = env ? std::string(env) : std::string(TULVANOR_BINARY_DIR) + "/screenshots/guessball";
    eng::Screenshots::SetDirectory(dir);
    eng::Screenshots::Request(std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h) + "_" + name);
    Step();
  }
};

TEST_P(GuessBallLossOnPhones, TheRevealSaysWrongAndTheMessageBoxSaysWhyBeforeTheGameCloses) {
  launched::BootOptions o;
  o.width = GetParam().w;
  o.height = GetParam().h;
  Boot(o);
  GuessBallPanel* p = OpenCheck();
  ASSERT_TRUE(p);
  GuessWrong(p);
  Step();
  EXPECT_EQ(ArchiveDataHelper::GuessBallFailTimes(), 1);
  RunSeconds(0.5f);
  EXPECT_EQ(p->resultText->text(), "Wrong");
  EXPECT_TRUE(p->resultText->node()->activeInHierarchy());
  EXPECT_TRUE(PanelComponent::IsPanelShowing(PanelName::GuessBallPanel)) << "the reveal keeps its second";
  Shot("reveal_wrong");
  EXPECT_FALSE(app_.QuitRequested());
  RunSeconds(0.7f);
  EXPECT_FALSE(PanelComponent::IsPanelShowing(PanelName::GuessBallPanel));
  auto* box = PanelComponent::GetPanelByName<DataErrorPanel>(PanelName::DataErrorPanel);
  ASSERT_TRUE(box && PanelComponent::IsPanelShowing(PanelName::DataErrorPanel));
  EXPECT_EQ(box->msgTxt->text(), GuessBallPanel::kLostCheckMsg);
  EXPECT_EQ(box->titleTxt->text(), "Error");
  RunSeconds(0.5f);
  Shot("lost_check_message");
  EXPECT_FALSE(app_.QuitRequested()) << "the player reads why first";
  TapNode(box->okBtn->node());
  RunSeconds(0.5f);
  EXPECT_TRUE(app_.QuitRequested());
}

INSTANTIATE_TEST_SUITE_P(Phones, GuessBallLossOnPhones, ::testing::Values(Size{540, 960}, Size{450, 975}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

TEST_F(GuessBallLoss, ALostCheckClosesTheGameEvenWhenItsMessageIsNotAnswered) {
  Boot();
  GuessBallPanel* p = OpenCheck();
  ASSERT_TRUE(p);
  GuessWrong(p);
  RunSeconds(1.5f);
  ASSERT_TRUE(PanelComponent::IsPanelShowing(PanelName::DataErrorPanel));
  RunSeconds(GuessBallPanel::LostCheckMessageTime - 1.0f);
  EXPECT_FALSE(app_.QuitRequested());
  RunSeconds(1.5f);
  EXPECT_TRUE(app_.QuitRequested());
}

}  // namespace

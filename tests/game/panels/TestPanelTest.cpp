// The debug test panel: numbers typed into its fields, the level jump and its debug switches.
#include "Configs/TestConfig.h"
#include "MenuFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"

namespace {

// Types into the panel's fields and presses its buttons by node name, then reads the archive, the
// toasts, the log and whether the panel is still showing.
class TestPanelTest : public MenuFixture {
 protected:
  TestPanel* OpenTest() { return Open<TestPanel>(PanelName::TestPanel); }
  void Press(TestPanel* panel, const char* button) { TapCentre(panel->node()->FindDeep(button)); }
};

TEST_F(TestPanelTest, NumberFieldsAddToTheBalancesAndRejectBadNumbers) {
  // Known starting balances make the sums checkable: 100 + 250 = 350 coins and 50 - 20 = 30 chips.
  ArchiveDataHelper::SetCoin(100);
  ArchiveDataHelper::SetChip(50);
  struct Case {
    const char* typed;
    bool toast;  // "Input Error"
  };
  // The field takes digits and a leading minus only, so letters leave it empty; what is left that
  // is still no int32 is a parse error.
  const Case cases[] = {{"", true}, {"abc", true}, {"99999999999", false}, {"-", false}};
  // One panel serves all the bad inputs, since a rejected number leaves it open.
  TestPanel* panel = OpenTest();
  for (const Case& c : cases) {
    // A new capture per case keeps an error logged for one input from counting for the next.
    eng::LogCapture log;
    panel->coinCountTxt->setText(c.typed);
    Press(panel, "SetCoinBtn");
    EXPECT_EQ(ToastShowing("Input Error"), c.toast) << "'" << c.typed << "'";
    // Toast and error log exclude each other: "abc" is filtered to an empty field and gives the
    // toast, while 99999999999 is above the int32 maximum of 2147483647 and gives the error.
    EXPECT_EQ(log.Has(eng::LogLevel::Error, "not a whole number"), !c.toast) << "'" << c.typed << "'";
    EXPECT_EQ(ArchiveDataHelper::Coin(), 100) << "'" << c.typed << "'";
    EXPECT_TRUE(Showing(PanelName::TestPanel)) << "'" << c.typed << "'";
    StepSeconds(2.5f);  // the toast goes
  }
  // Counting starts after the rejected inputs, so the single event belongs to the 250.
  int* events = CountEvents<CurrencyChangeEvent>();
  panel->coinCountTxt->setText("250");
  Press(panel, "SetCoinBtn");
  EXPECT_EQ(ArchiveDataHelper::Coin(), 350);
  StepSeconds(0.3f);
  EXPECT_FALSE(Showing(PanelName::TestPanel));
  EXPECT_EQ(*events, 1);

  panel = OpenTest();
  panel->chipCountTxt->setText("-20");
  Press(panel, "SetChipBtn");
  EXPECT_EQ(ArchiveDataHelper::Chip(), 30);
  EXPECT_FALSE(Showing(PanelName::TestPanel));
}

TEST_F(TestPanelTest, PlayGameNeedsALevelAboveZeroAndARunningGame) {
  TestPanel* panel = OpenTest();
  // No game is running here, yet the toast is about the input, so the number is checked before the
  // game is.
  for (const char* bad : {"", "0", "-3"}) {
    panel->gameIdTxt->setText(bad);
    Press(panel, "PlayGameBtn");
    EXPECT_TRUE(ToastShowing("Input Error")) << "'" << bad << "'";
    StepSeconds(2.5f);
  }
  panel->gameIdTxt->setText("7");
  Press(panel, "PlayGameBtn");
  // 7 passes the number check and so reaches the test for a running game.
  EXPECT_TRUE(ToastShowing("Not In Game"));
  EXPECT_TRUE(Showing(PanelName::TestPanel));
  StepSeconds(2.5f);
  panel->Close();
  StepSeconds(0.3f);

  // The archive is prepared before LoadGame, so the game starts with the terms and this guide step
  // already dealt with.
  ArchiveDataHelper::SetNeedShowTerms(false);
  ArchiveDataHelper::SetCompletedGuideStepList({GuideStep::GuideCashout});
  LoadGame();
  panel = OpenTest();
  panel->gameIdTxt->setText("7");
  Press(panel, "PlayGameBtn");
  EXPECT_FALSE(Showing(PanelName::TestPanel));
  // The jump isn't finished when the press returns, so this polls. GM() is tested first because
  // the last condition dereferences it.
  EXPECT_TRUE(StepUntil([] { return GM() && ArchiveDataHelper::GameLevelId() == 7 && !GM()->IsInitializing; }, 6));
}

TEST_F(TestPanelTest, SwitchesShowAndSetTheDebugSwitches) {
  // Opposite starting values make a toggle tied to the wrong switch show up.
  testConfig->m_InfiniteProp = true;
  testConfig->m_PushEnable = false;
  TestPanel* panel = OpenTest();
  EXPECT_TRUE(panel->propTog->isOn());
  EXPECT_FALSE(panel->pushTog->isOn());
  TapCentre(panel->propTog->node());
  TapCentre(panel->pushTog->node());
  EXPECT_FALSE(testConfig->m_InfiniteProp);
  EXPECT_TRUE(testConfig->m_PushEnable);
}

TEST_F(TestPanelTest, GuessBallGetsAtLeastOneGame) {
  // From zero, one press has to give exactly 1.
  ASSERT_EQ(ArchiveDataHelper::GuessBallTimes(), 0);
  TestPanel* panel = OpenTest();
  Press(panel, "GuessBallBtn");
  EXPECT_EQ(ArchiveDataHelper::GuessBallTimes(), 1);
}

TEST_F(TestPanelTest, Screenshot) {
  TestPanel* panel = OpenTest();
  panel->coinCountTxt->setText("500");
  const std::string path = Screenshot("panels", "test_panel");
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

}  // namespace

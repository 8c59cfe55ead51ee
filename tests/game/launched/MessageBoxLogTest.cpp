// What a player is told in a message box can be read back from the log, one line a box: the
// wallet's and network's message box as the running game shows it, and the text made one line.
#include "LaunchedGameFixture.h"
#include "PopPanels/DataErrorPanel.h"
#include "Utils/MessageBoxLog.h"
#include "engine/core/Log.h"

namespace {

using launched::LaunchedGame;

TEST(MessageBoxLogText, EachLineBreakWithItsIndentBecomesOneSpace) {
  struct Case {
    const char* text;
    const char* line;
  };
  const Case cases[] = {
      {"Plain", "Plain"},
      {"First.\n\nSecond.", "First. Second."},
      {"Trailing  \n   indented\r\nlast", "Trailing indented last"},
      {"\nLeading break", "Leading break"},
      {"Ends with a break\n\n", "Ends with a break"},
      {"Keeps  inner  spaces", "Keeps  inner  spaces"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageBoxLog::OneLine(c.text), c.line) << c.text;
}

TEST_F(LaunchedGame, EveryShowingOfTheMessageBoxIsOneLineOfTheLog) {
  Boot();
  eng::LogCapture log;
  AppNetworkManager::ShowMsg("Withdrawals are closed today.\nPlease try again tomorrow.", MsgType::Error);
  ASSERT_TRUE(RunUntil([] { return PanelComponent::IsPanelShowing(PanelName::DataErrorPanel); }));
  EXPECT_EQ(log.Count("Message box: Error: Withdrawals are closed today. Please try again tomorrow."), 1);

  auto* box = PanelComponent::GetPanelByName<DataErrorPanel>(PanelName::DataErrorPanel);
  ASSERT_TRUE(box);
  PanelComponent::HidePanel(box->node());
  Step(30);
  AppNetworkManager::ShowMsg("Your account is bound.", MsgType::Normal);
  ASSERT_TRUE(RunUntil([] { return PanelComponent::IsPanelShowing(PanelName::DataErrorPanel); }));
  EXPECT_EQ(log.Count("Message box: Tips: Your account is bound."), 1);
}

}  // namespace

#include <gtest/gtest.h>

#include "support/UiFixture.h"
#include "engine/ui/DebugConsole.h"
#include "engine/ui/Text.h"

using namespace eng;

namespace {

class Console : public UiFixture {};

TEST_F(Console, KeepsTheLatestLinesAndToggles) {
  Node* n = Node::Create("Console");
  n->rect().SetStretched();
  auto* console = n->AddComponent<DebugConsole>();
  for (int i = 0; i < 50; ++i) Log::Infof("line {}", i);
  Log::Error("<b>boom</b>");
  ASSERT_EQ(console->lines().size(), DebugConsole::kMaxLines);
  EXPECT_NE(console->lines().front().find("line 11"), std::string::npos);
  Step();
  EXPECT_FALSE(console->visible());
  Input::InjectKey(Key::F1);
  Step();
  EXPECT_TRUE(console->visible());
  Text* text = n->GetComponentInChildren<Text>();
  ASSERT_NE(text, nullptr);
  // Log text shows as it is: the tags in a logged line are not applied.
  EXPECT_NE(RichText::StripTags(text->text()).find("b>boom"), std::string::npos);
  Input::InjectKey(Key::Backquote);
  Step();
  EXPECT_FALSE(console->visible());
  EXPECT_EQ(n->GetComponentInChildren<Text>(), nullptr);  // the overlay is inactive
}

TEST_F(Console, StopsListeningWhenDestroyed) {
  Node* n = Node::Create("Console");
  n->AddComponent<DebugConsole>();
  DestroyImmediate(n);
  Log::Info("after");  // must not reach a freed console
  SUCCEED();
}

}  // namespace

// The running game writes with the fonts of its own package, not with those the machine has: the
// launch puts the package's faces in place of the system's the screen starts with, and every
// label on the game's screens lays itself out with them, Chinese through the package's fallback.
#include "LaunchedGameFixture.h"
#include "engine/ui/Fonts.h"

namespace {

using launched::LaunchedGame;

TEST_F(LaunchedGame, EveryLabelOfTheGameIsLaidOutWithThePackagesFonts) {
  Boot();
  EXPECT_EQ(eng::Fonts::Default(), "DejaVuSans");
  EXPECT_EQ(eng::Fonts::BoldNameOf(""), "DejaVuSans-Bold");
  EXPECT_FALSE(eng::Fonts::Has("WenQuanYi")) << "the system's faces are gone once the package's are in";
  EXPECT_EQ(eng::Fonts::Resolve("", "进入游戏"), "wqy-microhei");

  int labels = 0;
  std::function<void(eng::Node*)> visit = [&](eng::Node* node) {
    if (auto* text = node->GetComponent<eng::Text>(); text && node->activeInHierarchy() && !text->text().empty()) {
      ++labels;
      for (const eng::TextRun& run : text->layout().runs)
        EXPECT_TRUE(run.font == "DejaVuSans" || run.font == "DejaVuSans-Bold" || run.font == "wqy-microhei")
            << node->name() << ": " << run.font;
    }
    for (const auto& child : node->children()) visit(child.get());
  };
  visit(eng::SceneManager::ActiveScene().root());
  EXPECT_GT(labels, 0) << "the game scene shows labels";
}

}  // namespace

// The one-line layout text: round trip and the malformed inputs it refuses.
#include <gtest/gtest.h>

#include "Datas/GameLevel/PresetLevelData.h"
#include "Puzzle/LayoutText.h"

namespace {

// Pins both directions of the text form. Format joins the balls of a tube with commas and the
// tubes with bars, and Parse must return tubes that format back to the same string. Malformed
// input must give no tubes and a one-line reason.
TEST(LayoutTextFormat, BottomBallFirstAndEmptyTubesAsEmptyFields) {
  PresetLevelData level;
  level.tubes = {TubeData{{0, 100, 3}}, TubeData{}, TubeData{{9}}, TubeData{}};
  EXPECT_EQ(LayoutText::Format(level), "0,100,3||9|");
}

TEST(LayoutTextParse, ReadsWhatFormatWrites) {
  const char* texts[] = {"0,100,3||9|", "|", "1,1,1,1", "5|5,5,5", "100"};
  for (const char* text : texts) {
    std::string error;
    auto tubes = LayoutText::Parse(text, &error);
    ASSERT_TRUE(tubes) << text << ": " << error;
    EXPECT_EQ(LayoutText::Format(*tubes), text);
  }
  // Blanks around numbers and a trailing newline are dropped, and a field of blanks is still an
  // empty tube. The error pointer may be null.
  auto tubes = LayoutText::Parse(" 1, 2 | |3\n", nullptr);
  ASSERT_TRUE(tubes);
  EXPECT_EQ(*tubes, (LayoutText::Tubes{{1, 2}, {}, {3}}));
}

TEST(LayoutTextParse, RefusesMalformedLayoutsWithAReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // The twenty-digit number does not fit 64 bits, so overflow too must end as a refusal.
  const Case cases[] = {
      {"", "empty"},
      {"  \n", "empty"},
      {"1,1,1,1,1|", "more than 4"},
      {"1|10", "not a ball colour"},
      {"1|-1", "not a ball colour"},
      {"1|99", "not a ball colour"},
      {"a", "not a ball colour"},
      {"1,,2", "not a ball colour"},
      {"1.5", "not a ball colour"},
      {"1 2", "not a ball colour"},
      {"99999999999999999999", "not a ball colour"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LayoutText::Parse(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
  }
}

}  // namespace

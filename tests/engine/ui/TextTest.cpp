// Labels: rich-text parsing, measuring, wrapping, alignment, link hit tests, the caret, fonts.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/UiFixture.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextTextureCache.h"

using namespace eng;

namespace {

TEST(RichTextParse, TagsMakeSpansWithTheirStyle) {
  TextStyle base;
  base.size = 40;
  // The <size> sits inside the <color>, so "c" takes both: red, and 1.5 times the base 40, which
  // is 60. Closing a tag brings back the style around it, so "d" is 40 again.
  auto spans = RichText::Parse("a<color=#FF0000>b<size=1.5em>c</size></color><b>d</b><link=\"terms\">e</link>f", base,
                               true);
  ASSERT_EQ(spans.size(), 6u);
  EXPECT_EQ(spans[0].text, "a");
  EXPECT_FALSE(spans[0].style.colorTagged);
  EXPECT_EQ(spans[1].text, "b");
  EXPECT_EQ(spans[1].style.color, Color(1, 0, 0, 1));
  EXPECT_TRUE(spans[1].style.colorTagged);
  EXPECT_FLOAT_EQ(spans[2].style.size, 60);
  EXPECT_EQ(spans[2].style.color, Color(1, 0, 0, 1));
  EXPECT_TRUE(spans[3].style.bold);
  EXPECT_FLOAT_EQ(spans[3].style.size, 40);
  EXPECT_EQ(spans[4].style.link, "terms");
  EXPECT_EQ(spans[5].text, "f");
  EXPECT_TRUE(spans[5].style.link.empty());
  // sourceBegin counts bytes in the tagged source, not in the shown text: "e" starts at 67 there,
  // though just four characters are shown before it.
  EXPECT_EQ(spans[4].sourceBegin, std::string("a<color=#FF0000>b<size=1.5em>c</size></color><b>d</b><link=\"terms\">").size());
}

TEST(RichTextParse, OddInputIsKeptAsText) {
  struct Case {
    const char* in;
    const char* shown;
  };
  const Case cases[] = {
      {"a < b", "a < b"},
      {"<i>x</i>", "<i>x</i>"},                 // not in the subset
      {"<color=#GG0000>x", "<color=#GG0000>x"},  // unreadable colour
      {"<size=abc>x", "<size=abc>x"},
      {"</b>x", "x"},                            // a stray closing tag is harmless
      {"<b>open", "open"},                       // unclosed: runs to the end
      {"<color=#00FF0080>x</color>", "x"},
      {"<size=50%>x", "x"},
      {"x<", "x<"},
  };
  // A tag that cannot be read stays visible as typed, while a known tag disappears even when its
  // partner is missing. StripTags shows only the remaining text, so the effect of the percentage
  // is checked through Parse below: half of 40 is 20.
  for (const Case& c : cases) EXPECT_EQ(RichText::StripTags(c.in), c.shown) << c.in;
  TextStyle base;
  base.size = 40;
  auto spans = RichText::Parse("<size=50%>x", base, true);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_FLOAT_EQ(spans[0].style.size, 20);
  // With the last argument false nothing is parsed, and the tags come through as one plain span.
  auto plain = RichText::Parse("<b>x</b>", {}, false);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].text, "<b>x</b>");
}

class TextTest : public UiFixture {
 protected:
  // Makes a label on a node of its own, placed at (540, 960). Rich text and wrapping stay at their
  // defaults, on which the tests below rely unless they switch them off.
  Text* Label(const std::string& s, Vec2 size = {400, 200}, float fontSize = 40) {
    Node* n = MakeRect("Label", size, {540, 960});
    auto* t = n->AddComponent<Text>();
    t->setFontSize(fontSize);
    t->setText(s);
    return t;
  }
};

TEST_F(TextTest, PreferredSizeGrowsWithTheText) {
  Text* a = Label("Coins");
  float w1 = a->preferredWidth();
  a->setText("Coins and chips");
  float w2 = a->preferredWidth();
  EXPECT_GT(w1, 40);
  EXPECT_GT(w2, w1 * 2);
  a->setFontSize(80);
  // Twice the font size should give about twice the width; the tolerance of a tenth allows for
  // glyph widths that do not scale exactly.
  EXPECT_NEAR(a->preferredWidth(), w2 * 2, w2 * 0.1);
  EXPECT_GT(a->preferredHeight(), 80);
}

TEST_F(TextTest, WrapsAtTheRectWidthAndKeepsWordsWhole) {
  Text* t = Label("one two three four five six seven eight", {300, 100});
  // What is read through l is read before setWrap(false) below, which changes the layout.
  const auto& l = t->layout();
  ASSERT_GT(l.lines.size(), 2u);
  // The extra half pixel allows for rounding in the measured widths.
  for (auto& line : l.lines) EXPECT_LE(line.width, 300.5f);
  for (auto& run : l.runs) EXPECT_EQ(run.text.front() == ' ', false) << run.text;  // wrap drops the space
  float oneLine = Label("one")->preferredHeight();
  // The height of a wrapped label is its number of lines times the height of a single-line label,
  // with no extra space between lines.
  EXPECT_NEAR(t->preferredHeight(), oneLine * l.lines.size(), 1.0);
  t->setWrap(false);
  EXPECT_EQ(t->layout().lines.size(), 1u);
  EXPECT_GT(t->layout().width, 300);
}

TEST_F(TextTest, LongWordAndChineseBreakInsideThemselves) {
  // A word wider than the rectangle has no space to break at, so it is split between characters
  // instead of running past the edge.
  Text* t = Label("Supercalifragilisticexpialidocious", {200, 100});
  EXPECT_GT(t->layout().lines.size(), 1u);
  for (auto& line : t->layout().lines) EXPECT_LE(line.width, 200.5f);
  // Chinese text has no spaces, so lines may break between any of these 21 characters. At roughly
  // 40 units each, about five fit into 200, which makes more than two lines.
  Text* zh = Label("页面没有在资源中进行配置所显示界面已不存在", {200, 100});
  EXPECT_GT(zh->layout().lines.size(), 2u);
  for (auto& line : zh->layout().lines) EXPECT_LE(line.width, 200.5f);
  ASSERT_FALSE(zh->layout().runs.empty());
  EXPECT_EQ(zh->layout().runs[0].font, "WenQuanYi");  // the Latin font lacks these characters
}

TEST_F(TextTest, NewlinesMakeLinesAndEmptyLinesKeepTheirHeight) {
  Text* t = Label("a\n\nb");
  ASSERT_EQ(t->layout().lines.size(), 3u);
  EXPECT_GT(t->layout().lines[1].height, 0);
  // A line's y counts downwards from the top of the block, so the third line starts two line
  // heights down, the empty line included.
  EXPECT_NEAR(t->layout().lines[2].y, 2 * t->layout().lines[1].height, 0.5);
}

TEST_F(TextTest, AlignmentPlacesTheBlock) {
  Text* t = Label("Hi", {400, 200});
  t->setAlignment(TextAnchor::UpperLeft);
  // RunRect is in the label's own space, with the origin in the middle and y upwards: a 400 by 200
  // label runs from -200 to 200 and from -100 to 100. The run is fetched anew after each change of
  // alignment, since its place depends on it.
  Rect left = t->RunRect(t->layout().runs[0]);
  t->setAlignment(TextAnchor::MiddleCenter);
  Rect mid = t->RunRect(t->layout().runs[0]);
  t->setAlignment(TextAnchor::LowerRight);
  Rect right = t->RunRect(t->layout().runs[0]);
  EXPECT_NEAR(left.x, -200, 0.5);
  // y is the bottom edge of the run, so y + h is its top, which should touch the label's top at
  // 100.
  EXPECT_NEAR(left.y + left.h, 100, 0.5);
  EXPECT_NEAR(mid.x + mid.w / 2, 0, 1.0);
  EXPECT_NEAR(right.x + right.w, 200, 1.0);
  EXPECT_LT(right.y, -60);
}

TEST_F(TextTest, LinkHitTestNamesTheLinkUnderThePoint) {
  // One link value is quoted and the other is not; both must give the bare name.
  Text* t = Label("Read the <link=\"terms\">Terms</link> and <link=privacy>Privacy Policy</link>.", {900, 100});
  t->setAlignment(TextAnchor::MiddleCenter);
  // These point into the label's layout, so the alignment is set before they are taken and the
  // text is left alone while they are in use.
  const TextRun* terms = nullptr;
  const TextRun* privacy = nullptr;
  for (auto& r : t->layout().runs) {
    if (r.link == "terms") terms = &r;
    if (r.link == "privacy") privacy = &r;
  }
  ASSERT_TRUE(terms && privacy);
  // LinkAt takes a point in the space the label is placed in, while RunRect gives label space, so
  // the centre has to be transformed first.
  auto center = [&](const TextRun* r) {
    Rect rr = t->RunRect(*r);
    return t->rect().TransformPoint(rr.Center());
  };
  EXPECT_EQ(t->LinkAt(center(terms)), "terms");
  EXPECT_EQ(t->LinkAt(center(privacy)), "privacy");
  Rect tr = t->RunRect(*terms);
  // Thirty units left of "Terms" is still inside the label, but over a run without a link, so the
  // answer is empty. The next point misses the label altogether, which reaches from 910 to 1010 in
  // height.
  EXPECT_EQ(t->LinkAt(t->rect().TransformPoint({tr.x - 30, tr.y + tr.h / 2})), "");  // "the"
  EXPECT_EQ(t->LinkAt({540, 1500}), "");
  // The hit test follows the label when it moves.
  Vec2 before = center(terms);
  // Moving the rectangle by 300 leaves the text as it was, so the same run must now be found 300
  // higher and no longer at its old place.
  t->rect().setAnchoredPosition(t->rect().anchoredPosition() + Vec2{0, 300});
  EXPECT_EQ(t->LinkAt(before), "");
  EXPECT_EQ(t->LinkAt(before + Vec2{0, 300}), "terms");
}

TEST_F(TextTest, CaretMovesRightThroughTheText) {
  Text* t = Label("hello world", {800, 100});
  t->setRichText(false);
  float prev = -1e9f;
  // The end counts as a caret position too: 11 characters have 12 places, hence <= in the loop.
  // Rich text is off, so the index means the same in the source and in what is shown. The strict
  // comparison also requires the space to move the caret.
  for (size_t i = 0; i <= t->text().size(); ++i) {
    Rect c = t->CaretRect(i);
    EXPECT_GT(c.x, prev) << i;
    EXPECT_GT(c.h, 30);
    prev = c.x;
  }
  Label("")->CaretRect(0);  // no text: still a place
}

TEST_F(TextTest, SizeTagMakesALargerRunAndBaselinesAlign) {
  Text* t = Label("ab<size=2em>cd</size>", {800, 300});
  ASSERT_EQ(t->layout().runs.size(), 2u);
  const TextRun& small = t->layout().runs[0];
  const TextRun& big = t->layout().runs[1];
  // 2em doubles the label's font size of 40.
  EXPECT_EQ(big.pixelSize, 80);
  EXPECT_GT(big.h, small.h * 1.5f);
  EXPECT_GT(small.y, big.y);  // the smaller run sits lower, on the same baseline
}

TEST_F(TextTest, BoldUsesTheBoldFontAndIsWider) {
  Text* t = Label("Bold <b>Bold</b>", {800, 100});
  // The space belongs to the first, regular run. The second must come from a real bold font, so
  // synthBold, which marks boldness imitated from the regular one, stays false.
  ASSERT_EQ(t->layout().runs.size(), 2u);
  EXPECT_EQ(t->layout().runs[1].font, "DejaVuSans-Bold");
  EXPECT_FALSE(t->layout().runs[1].synthBold);
}

// Fonts may arrive after the first labels were laid out (the package opens after the first frame):
// those labels take the new font on their own, without a change of their text.
TEST_F(TextTest, ALabelLaidOutBeforeItsFontArrivesTakesItWhenItComes) {
  // The layout is asked for while the font is still unknown, so an empty result exists before
  // Register. Nothing on the label is touched after that, so the label has to notice the new font
  // when its layout is next read.
  Text* t = Label("Loading", {800, 100});
  t->setFont("ArrivesLate");
  EXPECT_EQ(t->layout().width, 0) << "no font, nothing to measure";
  EXPECT_EQ(t->preferredWidth(), 0);
  ASSERT_TRUE(Fonts::Register("ArrivesLate", std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")));
  EXPECT_GT(t->layout().width, 50);
  EXPECT_GT(t->preferredWidth(), 50);
  ASSERT_FALSE(t->layout().runs.empty());
  EXPECT_EQ(t->layout().runs[0].font, "ArrivesLate");
}

TEST(FontsRegistry, RejectsBytesThatAreNoFontAndKeepsTheDefault) {
  LogCapture logs;
  Fonts::Open("", 20);  // the system fonts come up on first use
  // The default is noted after the system fonts are up, so the later comparison is between two
  // settled values.
  std::string before = Fonts::Default();
  EXPECT_FALSE(Fonts::Register("Broken", std::vector<uint8_t>{1, 2, 3}));
  EXPECT_FALSE(Fonts::Has("Broken"));
  EXPECT_FALSE(Fonts::Register("Missing", std::string("/nonexistent/font.ttf")));
  EXPECT_TRUE(logs.Has(LogLevel::Error, "Font"));
  EXPECT_EQ(Fonts::Default(), before);
  // A refused name opens as null and does not quietly become the default font.
  EXPECT_EQ(Fonts::Open("Broken", 20), nullptr);
}

// A font registered by its path is mapped from the file rather than read: it must draw exactly as
// the same file's bytes do, and a file that is no font (empty, text, missing) is refused.
TEST(FontsRegistry, AFontFileRegisteredByItsPathDrawsAsItsBytesDo) {
  const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The shared copy is made before the bytes are moved into the registry further down, where the
  // vector gives up its contents.
  auto shared = std::make_shared<const std::vector<uint8_t>>(bytes);
  ASSERT_TRUE(Fonts::Register("ByPath", path));
  ASSERT_TRUE(Fonts::Register("ByBytes", std::move(bytes)));
  ASSERT_TRUE(Fonts::Register("BySharedBytes", shared));
  EXPECT_GT(shared.use_count(), 1) << "the registry holds the caller's bytes, not a copy";
  // Starts with no cached textures, so that the ones compared below are drawn from the fonts just
  // registered.
  TextTextureCache::Clear();
  TextRun run;
  run.text = "Wallet $12.50";
  run.pixelSize = 36;
  run.font = "ByPath";
  auto mapped = TextTextureCache::Get(run, {});
  // The font name is the one thing changed between the three runs, so any difference in the pixels
  // would come from how the font's bytes were supplied.
  run.font = "ByBytes";
  auto read = TextTextureCache::Get(run, {});
  run.font = "BySharedBytes";
  auto sharedRead = TextTextureCache::Get(run, {});
  ASSERT_TRUE(mapped && read && sharedRead);
  EXPECT_EQ(mapped->Width(), read->Width());
  EXPECT_EQ(mapped->Pixels(), read->Pixels());
  EXPECT_EQ(mapped->Pixels(), sharedRead->Pixels());
  // Registering the same name again replaces a font whose file is mapped and already in use;
  // opening it afterwards shows that the new entry works.
  ASSERT_TRUE(Fonts::Register("ByPath", path)) << "registered again over its own mapping";
  EXPECT_NE(Fonts::Open("ByPath", 36), nullptr);
  TextTextureCache::Clear();

  char pattern[] = "/tmp/tulvanor-fonts-XXXXXX";
  const std::string dir = mkdtemp(pattern);
  const std::string empty = dir + "/empty.ttf", text = dir + "/notes.ttf";
  // A file of no length is a case of its own for mapping, since mmap refuses a length of zero.
  std::ofstream(empty).close();
  std::ofstream(text) << "not a font at all";
  for (const std::string& bad : {empty, text, dir + "/missing.ttf"}) {
    SCOPED_TRACE(bad);
    // A fresh capture for each file, so that every refusal has to log its own error and cannot
    // pass on the one before.
    LogCapture logs;
    EXPECT_FALSE(Fonts::Register("Bad", bad));
    EXPECT_FALSE(Fonts::Has("Bad"));
    EXPECT_TRUE(logs.Has(LogLevel::Error, "Font"));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

class GlyphText : public UiFixture {};

TEST_F(GlyphText, SplitGlyphsGiveOneQuadPerCharacterForTheMeshModifier) {
  Node* n = MakeRect("Arc", {600, 100}, {540, 960});
  auto* t = n->AddComponent<eng::Text>();
  t->setFontSize(40);
  t->setSplitGlyphs(true);
  t->setText("AB C");
  // The space gets a run as well, which makes four, but no quad: the modifier sees three
  // characters with four vertices each, 12 in all.
  EXPECT_EQ(t->layout().runs.size(), 4u);
  size_t seen = 0;
  // The span gives the modifier the vertices themselves, so changing y in place is enough; nothing
  // is handed back.
  t->setMeshModifier([&](std::span<eng::Vertex> v) {
    seen = v.size();
    for (auto& x : v) x.y += 100;  // lift everything
  });
  eng::DrawList l;
  t->Populate(l, {});
  EXPECT_EQ(seen, 3u * 4u);  // the space draws nothing
  float minY = 1e9f;
  for (auto& v : l.vertices) minY = std::min(minY, v.y);
  // The label is 100 high around 960, so its lower edge is at 910. Lifted by 100, no vertex may
  // lie below 1010, less one unit of tolerance.
  EXPECT_GT(minY, 960 - 50 + 100 - 1);
}

}  // namespace

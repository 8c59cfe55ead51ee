// The terms panel and its links.
#include "MenuFixture.h"
#include "UIElements/Hyperlink.h"
#include "engine/ui/Button.h"

namespace {

// Opens the terms panel through MenuFixture, finds the Hyperlink below it and taps the middle of
// laid-out words. Results are read from linkIndex and from the calls the bridge recorded.
class TermsPanelTest : public MenuFixture {
 protected:
  TermsPanel* OpenTerms() { return Open<TermsPanel>(PanelName::TermsPanel); }
  static Hyperlink* Links(TermsPanel* panel) { return panel->node()->GetComponentInChildren<Hyperlink>(); }
  // The canvas centre of the first run of a link, or of the first run without a link.
  static eng::Vec2 RunCentre(Hyperlink* h, const std::string& link) {
    eng::Text* t = h->hyperlinkText.get();
    // RunRect works in the text's own space, so TransformPoint has to map the centre to the canvas
    // point that TapAt needs. Empty runs and single spaces are passed over so the tap falls on a
    // word.
    for (const eng::TextRun& run : t->layout().runs)
      if (run.link == link && !run.text.empty() && run.text != " ")
        return t->rect().TransformPoint(t->RunRect(run).Center());
    // ADD_FAILURE marks the test failed but doesn't stop it, so a default point still has to be
    // returned.
    ADD_FAILURE() << "no run for link '" << link << "'";
    return {};
  }
};

TEST_F(TermsPanelTest, OpeningClearsTheFlagAndLinksOpenTheirPages) {
  // The flag must start set, or the check after opening would prove nothing.
  ASSERT_TRUE(ArchiveDataHelper::NeedShowTerms());
  TermsPanel* panel = OpenTerms();
  ASSERT_TRUE(panel);
  EXPECT_FALSE(ArchiveDataHelper::NeedShowTerms());
  Hyperlink* links = Links(panel);
  ASSERT_TRUE(links);
  // Fatal on a wrong size, because the next lines index entries 0 and 1.
  ASSERT_EQ(links->Links().size(), 2u);
  EXPECT_EQ(links->Links()[0].id, "terms");
  EXPECT_EQ(links->Links()[1].text, "Privacy Policy");

  // The second link is tapped first, so the index goes 1 then 0 and the recorded pages come in
  // that order too.
  TapAt(RunCentre(links, "privacy"));
  EXPECT_EQ(links->linkIndex, 1);
  TapAt(RunCentre(links, "terms"));
  EXPECT_EQ(links->linkIndex, 0);
  EXPECT_EQ(bridge->calls, (std::vector<std::string>{"OpenUrl(https://tulvanor.example/privacy-policy)",
                                                     "OpenUrl(https://tulvanor.example/terms)"}));
  // Accepting closes the panel.
  TapCentre(panel->m_CloseBtn->node());
  StepSeconds(0.3f);
  EXPECT_FALSE(Showing(PanelName::TermsPanel));
}

TEST_F(TermsPanelTest, AClickBetweenLinksDoesNothing) {
  Hyperlink* links = Links(OpenTerms());
  // A real link first moves linkIndex to 0, so the later -1 shows that a click on plain text
  // resets it.
  TapAt(RunCentre(links, "terms"));
  ASSERT_EQ(bridge->calls.size(), 1u);
  TapAt(RunCentre(links, ""));  // plain text before the first link
  EXPECT_EQ(links->linkIndex, -1);
  // Between the two links: the word "and".
  eng::Text* t = links->hyperlinkText.get();
  for (const eng::TextRun& run : t->layout().runs)
    if (run.link.empty() && run.text.find(" and ") != std::string::npos) {
      eng::Rect r = t->RunRect(run);
      TapAt(t->rect().TransformPoint({r.x + r.w * 0.5f, r.y + r.h * 0.5f}));
    }
  EXPECT_EQ(links->linkIndex, -1);
  EXPECT_EQ(bridge->calls.size(), 1u);
  EXPECT_TRUE(Showing(PanelName::TermsPanel));
}

TEST_F(TermsPanelTest, LabelsWithoutTextOrLinksOnlyWarn) {
  eng::Node* node = eng::Node::Create("Label", Root());
  node->rect().SetCentered({600, 200});
  auto* text = node->AddComponent<eng::Text>();
  auto* link = node->AddComponent<Hyperlink>();
  eng::LogCapture log;
  link->ClickAt(node->rect().position());
  // Without text the click logs that no text information has been generated; with text but no link
  // tag it logs that no link was found.
  EXPECT_TRUE(log.Contains("文本信息未生成，请确保文本已更新"));
  text->setText("No links here");
  link->ClickAt(node->rect().position());
  EXPECT_TRUE(log.Contains("文本中没有找到链接"));
  EXPECT_EQ(link->linkIndex, -1);
  EXPECT_TRUE(bridge->calls.empty());
  // A link of another id is a link, but opens nothing.
  text->setText("<link=\"help\">Help</link>");
  ASSERT_FALSE(text->layout().runs.empty());
  link->ClickAt(node->rect().TransformPoint(text->RunRect(text->layout().runs[0]).Center()));
  // The index is the link's position in the text, so an id without a page still gives 0.
  EXPECT_EQ(link->linkIndex, 0);
  EXPECT_TRUE(bridge->calls.empty());
}

TEST_F(TermsPanelTest, Screenshot) {
  OpenTerms();
  const std::string path = Screenshot("panels", "terms");
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

}  // namespace

// What the player sees of the panels and the home screen, through the game's own builders: the
// victory panel's first frame, titles and close buttons inside their cards, toasts that keep off
// panel text and leave with their panel, the guide's hand beside the countdown, switches that
// read ON or OFF, terms links where no browser opens, and the home screen's buttons and picture.
#include <map>
#include <vector>

#include "BaseComponents/Setting/SettingComponent.h"
#include "Datas/GameLevel/GameLevelRevertData.h"
#include "PopPanels/GuidePanel.h"
#include "PopPanels/SettingPanel.h"
#include "PopPanels/SkinPanel.h"
#include "PopPanels/TermsPanel.h"
#include "ScreensFixture.h"
#include "SceneHome/HomeScreen.h"
#include "Events/SkinChangeEvent.h"
#include "UIElements/ExchangeElement.h"
#include "UIElements/Hyperlink.h"
#include "UIElements/PanelKit.h"
#include "UIElements/Skin/SkinItem.h"
#include "UIElements/SwitchToggle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// The node's rectangle on the canvas.
eng::Rect CanvasRect(eng::Node* n) {
  const eng::Rect r = n->rect().rect();
  const eng::Vec2 a = n->rect().TransformPoint({r.x, r.y});
  const eng::Vec2 b = n->rect().TransformPoint({r.x + r.w, r.y + r.h});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
std::string Describe(const eng::Rect& r) {
  return "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
         std::to_string(r.h) + ")";
}

class ScreensTest : public ScreensFixture {
 protected:
  // A level in play with no panel on top (terms and guide answered).
  void PlayFirstLevel() {
    ArchiveDataHelper::SetNeedShowTerms(false);
    ArchiveDataHelper::SetCompletedGuideStepList({GuideStep::GuideCashout});
    LoadGame();
    StepSeconds(2.5f);
  }
  template <class T>
  T* Open(PanelName name) {
    T* panel = PanelComponent::ShowPanel<T>(name);
    StepSeconds(0.4f);
    return panel;
  }
  static eng::Node* ToastNode(const std::string& message) {
    for (auto& item : ToastComponent::instance->activeItems) {
      eng::Node* n = item.get();
      if (!n || !n->activeInHierarchy()) continue;
      if (auto* t = n->GetComponentInChildren<eng::Text>(true); t && t->text() == message) return n;
    }
    return nullptr;
  }
};

TEST_F(ScreensTest, VictoryPanelsFirstFrameDrawsNoEmptyCard) {
  PlayFirstLevel();
  const eng::Vec2 centre{540, 960};
  const eng::Color before = PixelAt(centre);
  PanelComponent::ShowPanel(PanelName::VictoryPanel);
  Step();
  // The first frame still shows the game under a backdrop just starting to fade in, not a white card.
  const eng::Color first = PixelAt(centre);
  EXPECT_LT(first.r + first.g + first.b, 2.4f) << "a white card was drawn";
  EXPECT_NEAR(first.r, before.r, 0.1f);
  StepSeconds(3.0f);
  // Once in, the card and its reward boxes are there.
  eng::Node* panel = PanelComponent::GetPanelByName(PanelName::VictoryPanel);
  ASSERT_TRUE(panel);
  EXPECT_FLOAT_EQ(panel->child(1)->rect().localScale().x, 1.0f);
}

TEST_F(ScreensTest, TitlesAndCloseButtonsStayInsideTheirCards) {
  PlayFirstLevel();
  const PanelName names[] = {PanelName::SettingPanel, PanelName::SkinPanel, PanelName::CashoutRecordPanel,
                             PanelName::WalletGuidePanel, PanelName::BuyPropPanel};
  std::map<PanelName, float> widths;
  for (PanelName name : names) {
    SCOPED_TRACE(ToString(name));
    PanelComponent::ShowPanel(name);
    StepSeconds(0.5f);
    eng::Node* panel = PanelComponent::GetPanelByName(name);
    ASSERT_TRUE(panel);
    eng::Node* window = panel->FindDeep("Window");
    ASSERT_TRUE(window);
    widths[name] = window->rect().sizeDelta().x;
    const eng::Rect card = CanvasRect(window);
    if (eng::Node* close = panel->FindDeep("CloseBtn")) {
      const eng::Rect r = CanvasRect(close);
      EXPECT_GE(r.x, card.x);
      EXPECT_LE(r.x + r.w, card.x + card.w) << Describe(r) << " in " << Describe(card);
      EXPECT_GE(r.x, 0.0f);
      EXPECT_LE(r.x + r.w, eng::Screen::kCanvasWidth);
    }
    eng::Node* ribbon = window->FindDeep("Ribbon");
    ASSERT_TRUE(ribbon);
    auto* title = ribbon->FindDeep("Title")->GetComponent<eng::Text>();
    const eng::Rect box = CanvasRect(title->node());
    const eng::Rect band = CanvasRect(ribbon);
    EXPECT_LE(title->preferredWidth(), box.w + 0.5f) << title->text();
    EXPECT_GE(box.x - band.x, PanelKit::kTitleMargin - 0.5f);
    PanelComponent::HidePanelIfShow(name);
    StepSeconds(0.4f);
  }
  // The record list is as wide as the settings, no wider than the shop.
  EXPECT_EQ(widths[PanelName::CashoutRecordPanel], widths[PanelName::SettingPanel]);
  EXPECT_LE(widths[PanelName::CashoutRecordPanel], widths[PanelName::SkinPanel]);
  // A title longer than the ribbon shrinks until it fits.
  PanelComponent::ShowPanel(PanelName::SettingPanel);
  StepSeconds(0.4f);
  auto* title = PanelComponent::GetPanelByName(PanelName::SettingPanel)->FindDeep("Title")->GetComponent<eng::Text>();
  title->setText("Settings of sound, music and vibration");
  Step();
  EXPECT_LT(title->fontSize(), PanelKit::kTitleSize);
  EXPECT_LE(title->preferredWidth(), title->node()->rect().rect().w + 0.5f);
}

TEST_F(ScreensTest, ToastsKeepOffPanelTextAndLeaveWithTheirPanel) {
  PlayFirstLevel();
  ArchiveDataHelper::SetCoin(0);
  auto* shop = Open<SkinPanel>(PanelName::SkinPanel);
  ASSERT_TRUE(shop);
  const std::string message = UnlockMessage(TapUnaffordableSkin(shop));
  StepSeconds(0.4f);
  eng::Node* toast = ToastNode(message);
  ASSERT_TRUE(toast);
  const eng::Rect pill = CanvasRect(toast);
  std::vector<eng::Text*> texts;
  shop->node()->GetComponentsInChildren<eng::Text>(texts);
  for (eng::Text* t : texts) {
    if (t->text().empty()) continue;
    EXPECT_FALSE(Overlap(pill, CanvasRect(t->node()))) << "toast over \"" << t->text() << "\"";
  }
  // Closing the shop takes its toast along, long before the toast's own time is up.
  TapCentre(shop->m_CloseBtn->node());
  StepSeconds(0.3f);
  EXPECT_FALSE(ToastShowing(message));
  // A toast of the bare game screen runs its whole course.
  ToastComponent::Toast("Ad is not ready or available now");
  StepSeconds(1.0f);
  EXPECT_TRUE(ToastShowing("Ad is not ready or available now"));
  StepSeconds(1.6f);
  EXPECT_FALSE(ToastShowing("Ad is not ready or available now"));
}

TEST_F(ScreensTest, GuideHandLeavesTheCountdownReadable) {
  ArchiveDataHelper::SetNeedShowTerms(false);
  LoadGame();
  StepSeconds(2.5f);
  auto* guide = PanelComponent::GetPanelByName<GuidePanel>(PanelName::GuidePanel);
  ASSERT_TRUE(guide && Showing(PanelName::GuidePanel));
  eng::Node* hand = guide->hand.get();
  ASSERT_TRUE(hand && hand->activeInHierarchy());
  eng::Node* countdown = eng::SceneManager::ActiveScene().root()->FindDeep("NextExchangeTimeTxt");
  ASSERT_TRUE(countdown);
  const eng::Rect glove = CanvasRect(hand);
  auto* time = countdown->GetComponent<eng::Text>();
  // The digits themselves: the label's centred run.
  const eng::Rect box = CanvasRect(countdown);
  const float w = time->preferredWidth();
  const eng::Rect digits{box.x + (box.w - w) / 2, box.y, w, box.h};
  EXPECT_FALSE(Overlap(glove, digits)) << Describe(glove) << " over " << Describe(digits);
  // The fingertip still touches the element.
  eng::Node* element = countdown->GetComponentInParent<ExchangeElement>()->node();
  const eng::Vec2 tip = hand->rect().position();
  const eng::Rect e = CanvasRect(element);
  EXPECT_TRUE(tip.x >= e.x && tip.x <= e.x + e.w && tip.y >= e.y && tip.y <= e.y + e.h) << Describe(e);
}

TEST_F(ScreensTest, SettingSwitchesReadOnOrOffWithTheirKnob) {
  PlayFirstLevel();
  SettingComponent::MuteSound(false);
  auto* panel = Open<SettingPanel>(PanelName::SettingPanel);
  ASSERT_TRUE(panel);
  auto* sound = dynamic_cast<SwitchToggle*>(panel->soundTog.get());
  ASSERT_TRUE(sound);
  eng::Node* knob = sound->knob.get();
  ASSERT_TRUE(knob);
  // Sound plays: the switch reads ON, its knob at the right end.
  EXPECT_EQ(sound->stateTxt->text(), "ON");
  EXPECT_GT(knob->rect().anchoredPosition().x, 0);
  TapCentre(sound->node());
  StepSeconds(0.3f);
  EXPECT_TRUE(SettingComponent::IsSoundMute());
  EXPECT_EQ(sound->stateTxt->text(), "OFF");
  EXPECT_FLOAT_EQ(knob->rect().anchoredPosition().x, SwitchToggle::KnobX(false));
  // The word sits on the free side, away from the knob.
  EXPECT_GT(sound->stateTxt->node()->rect().anchoredPosition().x, 0);
  // Shown again, the panel reads the stored state.
  PanelComponent::HidePanel(PanelName::SettingPanel);
  StepSeconds(0.4f);
  SettingComponent::MuteSound(false);
  Open<SettingPanel>(PanelName::SettingPanel);
  EXPECT_EQ(sound->stateTxt->text(), "ON");
  EXPECT_FLOAT_EQ(knob->rect().anchoredPosition().x, SwitchToggle::KnobX(true));
}

// Every row of the settings is the same: icon, a one-line label and the same knob switch, none
// of them over another, all inside the card.
TEST_F(ScreensTest, EverySettingsRowReadsOnOneLineBesideTheSameSwitch) {
  PlayFirstLevel();
  auto* panel = Open<SettingPanel>(PanelName::SettingPanel);
  ASSERT_TRUE(panel);
  const eng::Rect card = CanvasRect(panel->node()->FindDeep("Window"));
  const eng::Toggle* toggles[] = {panel->soundTog.get(), panel->musicTog.get(), panel->vibrateTog.get(),
                                  panel->stuckTog.get(), panel->motionTog.get()};
  std::vector<eng::Rect> rows;
  std::vector<float> sizes;
  for (const eng::Toggle* toggle : toggles) {
    ASSERT_TRUE(toggle);
    auto* sw = dynamic_cast<const SwitchToggle*>(toggle);
    ASSERT_TRUE(sw) << toggle->node()->name() << " is not a knob switch";
    ASSERT_TRUE(sw->knob.get() && sw->stateTxt.get());
    eng::Node* row = toggle->node()->parent();
    auto* label = row->Find("Label")->GetComponent<eng::Text>();
    SCOPED_TRACE(label->text());
    const eng::Rect box = CanvasRect(label->node());
    const eng::Rect icon = CanvasRect(row->Find("Icon"));
    const eng::Rect knobSwitch = CanvasRect(toggle->node());
    EXPECT_NEAR(toggle->node()->rect().sizeDelta().x, SwitchToggle::kSize.x, 0.01f);
    // One line, inside its box, and the box clear of the icon and the switch.
    EXPECT_LE(label->preferredWidth(), box.w + 0.5f);
    EXPECT_LE(label->preferredHeight(), label->fontSize() * 1.6f);
    EXPECT_GE(label->fontSize(), 34.0f) << "shrunk past reading";
    sizes.push_back(label->fontSize());
    EXPECT_FALSE(Overlap(box, icon)) << Describe(box) << " over icon " << Describe(icon);
    EXPECT_FALSE(Overlap(box, knobSwitch)) << Describe(box) << " over switch " << Describe(knobSwitch);
    for (const eng::Rect& r : {box, icon, knobSwitch}) {
      EXPECT_GE(r.x, card.x);
      EXPECT_LE(r.x + r.w, card.x + card.w);
    }
    rows.push_back(CanvasRect(row));
  }
  // The rows keep apart and share the card's middle.
  for (size_t i = 1; i < rows.size(); ++i) {
    EXPECT_FALSE(Overlap(rows[i - 1], rows[i])) << "row " << i;
    EXPECT_FLOAT_EQ(sizes[i], sizes[0]) << "row " << i << " in another size";
  }
  const float top = card.y + card.h - rows.front().y - rows.front().h;
  const float bottom = rows.back().y - card.y;
  EXPECT_LT(std::abs(top - bottom), 140.0f) << "top " << top << " bottom " << bottom;
}

// The debug switches of the test panel: each label on one line beside its box, the rows apart
// and inside the card.
TEST_F(ScreensTest, TestPanelChecksReadOnOneLineInsideTheCard) {
  PlayFirstLevel();
  PanelComponent::ShowPanel(PanelName::TestPanel);
  StepSeconds(0.4f);
  eng::Node* panel = PanelComponent::GetPanelByName(PanelName::TestPanel);
  ASSERT_TRUE(panel);
  const eng::Rect card = CanvasRect(panel->FindDeep("Window"));
  std::vector<eng::Rect> rows;
  for (const char* name : {"PropTog", "PushTog", "AdTog", "TestAdTog", "GuessBallTog", "NetworkTog"}) {
    SCOPED_TRACE(name);
    eng::Node* row = panel->FindDeep(name);
    ASSERT_TRUE(row);
    auto* label = row->Find("Label")->GetComponent<eng::Text>();
    const eng::Rect box = CanvasRect(label->node());
    EXPECT_LE(label->preferredWidth(), box.w + 0.5f) << label->text();
    EXPECT_FALSE(Overlap(box, CanvasRect(row->Find("Box"))));
    const eng::Rect r = CanvasRect(row);
    EXPECT_GE(r.x, card.x);
    EXPECT_LE(r.x + r.w, card.x + card.w);
    EXPECT_GE(r.y, card.y + 40) << "on the card's edge";
    for (const eng::Rect& other : rows) EXPECT_FALSE(Overlap(r, other)) << Describe(r) << " over " << Describe(other);
    rows.push_back(r);
  }
}

TEST_F(ScreensTest, TermsLinkWithoutABrowserLogsAndShowsTheAddress) {
  bridge->urlOpens = false;
  LoadGame(false);
  StepSeconds(0.6f);
  auto* terms = PanelComponent::GetPanelByName<TermsPanel>(PanelName::TermsPanel);
  ASSERT_TRUE(terms && Showing(PanelName::TermsPanel));
  Hyperlink* links = terms->node()->GetComponentInChildren<Hyperlink>();
  ASSERT_TRUE(links);
  eng::Text* t = links->hyperlinkText.get();
  eng::Vec2 at{};
  for (const eng::TextRun& run : t->layout().runs)
    if (run.link == "terms" && run.text.size() > 1) at = t->rect().TransformPoint(t->RunRect(run).Center());
  eng::LogCapture log;
  TapAt(at);
  const std::string url = "https://tulvanor.example/terms";
  EXPECT_EQ(bridge->calls.back(), "OpenUrl(" + url + ")");
  EXPECT_TRUE(log.Contains(url));
  StepSeconds(0.4f);
  EXPECT_TRUE(ToastShowing(Hyperlink::NoBrowserToast(url)));
  // Where the page opens, no toast.
  bridge->urlOpens = true;
  StepSeconds(2.5f);
  TapAt(at);
  StepSeconds(0.4f);
  EXPECT_FALSE(ToastShowing(Hyperlink::NoBrowserToast(url)));
}

TEST_F(ScreensTest, HomeButtonsOpenTheShopWalletAndSettings) {
  ArchiveDataHelper::SetNeedShowTerms(false);
  LoadHome();
  StepSeconds(0.5f);
  eng::Node* root = eng::SceneManager::ActiveScene().root();
  const struct {
    const char* button;
    PanelName panel;
  } cases[] = {{"SkinBtn", PanelName::SkinPanel}, {"WalletBtn", PanelName::WalletPanel},
               {"SettingBtn", PanelName::SettingPanel}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    eng::Node* button = root->FindDeep(c.button);
    ASSERT_TRUE(button && button->activeInHierarchy());
    TapCentre(button);
    StepSeconds(0.4f);
    EXPECT_TRUE(Showing(c.panel));
    PanelComponent::HidePanelIfShow(c.panel);
    // The wallet may open its guide and its error box over itself.
    PanelComponent::HidePanelIfShow(PanelName::WalletGuidePanel);
    PanelComponent::HidePanelIfShow(PanelName::DataErrorPanel);
    StepSeconds(0.4f);
    EXPECT_EQ(PanelComponent::ShowingPanelCount(), 0);
  }
  TapCentre(root->FindDeep("PlayBtn"));
  EXPECT_TRUE(StepUntil([] { return GM() && !GM()->IsInitializing; }, 10));
}

TEST_F(ScreensTest, HomePictureIsTheLevelInProgressInTheSelectedSkin) {
  ArchiveDataHelper::SetNeedShowTerms(false);
  ArchiveDataHelper::SetCompletedGuideStepList({GuideStep::GuideCashout});
  ArchiveDataHelper::SetBallSkinIndex(3);
  StoreLayout({{0, 1, 0}, {1, 0, 1}, {}}, 2);
  ArchiveDataHelper::SetGameLevelId(4);
  LoadGame();
  Pour(0, 2);  // red onto the empty tube
  GM()->GoHomePage();
  Step(3);
  StepSeconds(0.5f);
  eng::Node* root = eng::SceneManager::ActiveScene().root();
  auto* home = root->GetComponentInChildren<HomeScreen>();
  ASSERT_TRUE(home);
  EXPECT_EQ(home->levelTxt->text(), "Level 4");
  EXPECT_EQ(home->progressTxt->text(), "In progress: 0 of 2 colours sorted");
  EXPECT_EQ(home->playTxt->text(), "Continue");
  // The picture holds the board as it stands, ball by ball, in ball skin 3.
  eng::Node* board = home->board.get();
  ASSERT_EQ(board->childCount(), 3);
  const std::vector<std::vector<std::string>> expected = {
      {"Ball_3_0", "Ball_3_1"}, {"Ball_3_1", "Ball_3_0", "Ball_3_1"}, {"Ball_3_0"}};
  for (int i = 0; i < 3; ++i) {
    std::vector<std::string> balls;
    eng::Node* tube = board->child(i);
    for (int k = 0; k < tube->childCount(); ++k) {
      eng::Node* part = tube->child(k);
      if (part->name().rfind("Ball", 0) != 0) continue;
      auto* image = part->GetComponent<eng::Image>();
      ASSERT_TRUE(image->sprite()) << part->name();
      balls.push_back(image->sprite()->name);
    }
    EXPECT_EQ(balls, expected[static_cast<size_t>(i)]) << "tube " << i;
  }
  // Another ball skin chosen in the shop redraws the picture.
  ArchiveDataHelper::SetBallSkinIndex(1);
  EventComponent::SendEvent(SkinChangeEvent::Create(SkinType::Ball));
  StepSeconds(0.2f);
  auto* first = board->child(0)->FindDeep("Ball0")->GetComponent<eng::Image>();
  ASSERT_TRUE(first->sprite());
  EXPECT_EQ(first->sprite()->name, "Ball_1_0");
}

}  // namespace

#include "PopPanels/Wallet/WalletGuidePanel.h"

#include <cctype>

#include "BaseComponents/Panel/PanelTemplates.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "PopPanels/Wallet/WalletGuidePage.h"
#include "PopPanels/Wallet/WalletKit.h"
#include "UIElements/PageView/PageView.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kPageTexts[] = {
    "Sort the balls and finish levels: every sorted tube pays chips.",
    "Every three hours your chips are converted to cash in your wallet.",
    "Bind your e-mail account and withdraw your balance once it reaches the minimum."};

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

void WalletGuidePanel::RegisterTemplate() { PanelTemplates::Register("WalletGuidePanel", &WalletGuidePanel::Build); }

eng::Node* WalletGuidePanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "WalletGuidePanel");
  // A screen panel, not a pop-up: the backdrop's dimming is set here.
  PanelKit::AddBackdrop(panel)->setAlpha(0.8f);
  eng::Node* window = PanelKit::AddWindow(panel, {900, 1100}, Titles[0], WalletKit::kGreen);
  eng::Node* view = eng::Node::Create("PageView", window);
  view->rect().SetCentered({800, 640}, {0, 80});
  PanelKit::AddImage(view)->setColor(eng::Color(1, 1, 1, 0.01f));
  view->AddComponent<eng::RectMask>();
  eng::Node* content = eng::Node::Create("Content", view);
  content->rect().SetCentered({2400, 640});
  const eng::Color pageColors[] = {eng::Color::FromRgb(0xFFF8E1), eng::Color::FromRgb(0xE8F5E9),
                                   eng::Color::FromRgb(0xE3F2FD)};
  for (int i = 0; i < 3; ++i) {
    eng::Node* page = eng::Node::Create("Page" + std::to_string(i + 1), content);
    page->rect().SetCentered({800, 640}, {-800.0f + 800.0f * i, 0});
    PanelKit::AddImage(page)->setColor(pageColors[i]);
    WalletKit::TextAt(page, "Number", std::to_string(i + 1), 200, {300, 260}, {0, 140}, WalletKit::kGold, true);
    eng::Text* text = WalletKit::TextAt(page, "Text", kPageTexts[i], 40, {700, 240}, {0, -150}, PanelKit::kTextDark);
    text->setWrap(true);
    page->AddComponent<WalletGuidePage>();
  }
  auto* pages = view->AddComponent<PageView>();
  pages->setContent(content);
  pages->setViewport(view);
  pages->setHorizontal(true);
  pages->setVertical(false);

  eng::Node* indicator = eng::Node::Create("PageIndicator", window);
  indicator->rect().SetCentered({240, 16}, {0, -300});
  PanelKit::AddImage(indicator)->setColor(eng::Color::FromRgb(0xCFD8DC));
  eng::Node* dot = eng::Node::Create("Point", indicator);
  dot->rect().setAnchors({0, 0.5f}, {0, 0.5f});
  dot->rect().setPivot({0, 0.5f});
  dot->rect().setSizeDelta({40, 24});
  PanelKit::AddImage(dot)->setColor(WalletKit::kGreen);
  ScaleButton* next = PanelKit::AddButton(window, "NextBtn", "NEXT", PanelKit::ButtonStyle::Primary, {480, 140},
                                          {0, -430});

  auto* self = panel->AddComponent<WalletGuidePanel>();
  self->titleTxt = window->FindDeep("Title")->GetComponent<eng::Text>();
  self->titleTxt->setFontSize(46);  // the longest title fits the ribbon on one line
  self->pageView = pages;
  self->pageIndicator = indicator;
  self->point = dot;
  self->nextBtn = next;
  self->btnTxt = next->node()->Find("Text")->GetComponent<eng::Text>();
  return panel;
}

void WalletGuidePanel::OnCreate() {
  if (PageView* pv = pageView.get()) pv->InitPageView(1, 3, [this](int id) { OnPageChange(id); });
  Utils::AddClickEvent(nextBtn.get(), [this] { OnNextClick(); });
}

void WalletGuidePanel::OnEnter(const std::any& userData) {
  PanelBase::OnEnter(userData);
  ArchiveDataHelper::SetNeedShowWithdrawGuide(false);
  if (PageView* pv = pageView.get()) pv->ShowFirstPage();
  mCurPageId = 1;
  if (eng::Text* t = titleTxt.get()) t->setText(Titles[0]);
  UpdateIndicator();
}

void WalletGuidePanel::OnPageChange(int pageId) {
  if (pageId < 1 || pageId > 3) return;
  mCurPageId = pageId;
  if (eng::Text* t = titleTxt.get()) t->setText(Titles[pageId - 1]);
  UpdateIndicator();
}

void WalletGuidePanel::OnNextClick() {
  if (mCurPageId >= 3) {
    Close();
    return;
  }
  if (PageView* pv = pageView.get()) pv->AutoFlipPage(PageFlipState::NextPage);
}

void WalletGuidePanel::UpdateIndicator() {
  if (eng::Text* t = btnTxt.get()) t->setText(Upper(mCurPageId == 3 ? "ok" : "next"));
  if (indicatorWidth == 0 || pointWidth == 0) {
    eng::Tasks::Start(MeasureThenPlace(this), this, "WalletGuidePanel.Measure");
    return;
  }
  PlacePoint();
}

eng::Task<void> WalletGuidePanel::MeasureThenPlace(eng::Ref<WalletGuidePanel> self) {
  co_await eng::NextFrame();
  if (!self) co_return;
  if (eng::Node* n = self->pageIndicator.get()) self->indicatorWidth = n->rect().sizeDelta().x;
  if (eng::Node* n = self->point.get()) self->pointWidth = n->rect().sizeDelta().x;
  self->PlacePoint();
}

void WalletGuidePanel::PlacePoint() {
  eng::Node* dot = point.get();
  if (!dot || pointCount < 2) return;
  const float x = (indicatorWidth / static_cast<float>(pointCount - 1) - pointWidth * 0.5f) *
                  static_cast<float>(mCurPageId - 1);
  dot->rect().setAnchoredPosition({x, 0});
}

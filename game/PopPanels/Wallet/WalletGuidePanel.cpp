/*
 * Lays out the three guide pages side by side and keeps the title, the dot and the button label in
 * step with the current page. The next button only asks the page view to flip; the view reports
 * the new page to OnPageChange, which updates the rest. Page ids run from 1 to 3, while the
 * titles, texts and pictures are indexed from 0. The dot can be placed only once the indicator and
 * dot widths are known, so the first update measures them a frame later and later updates reuse
 * them.
 */
#include "PopPanels/Wallet/WalletGuidePanel.h"

#include <cctype>

#include "BaseComponents/Panel/PanelTemplates.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "PopPanels/Wallet/WalletGuidePage.h"
#include "PopPanels/Wallet/WalletKit.h"
#include "UIElements/PageView/PageView.h"
#include "UIElements/FitText.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace {

// In page order, matching Titles and the cases of PagePicture; a reordered page has to move in all
// three.
constexpr const char* kPageTexts[] = {
    "Sort the balls and finish levels: every sorted tube pays chips.",
    "Every three hours your chips are converted to cash in your wallet.",
    "Bind your e-mail account and withdraw your balance once it reaches the minimum."};

// With an atlas the sprite is looked up there; a null atlas takes the sprite by its name alone.
// Raycasts are off so that the pictures don't catch touches meant for the page view beneath them.
eng::Image* Sprite(eng::Node* parent, const std::string& name, const char* atlas, const std::string& sprite,
                   eng::Vec2 size, eng::Vec2 position, eng::Color tint = eng::Color::White()) {
  eng::Node* n = eng::Node::Create(name, parent);
  n->rect().SetCentered(size, position);
  eng::Image* image = PanelKit::AddImage(n);
  image->setRaycastTarget(false);
  if (atlas)
    PanelKit::UseAtlasSprite(image, atlas, sprite, tint);
  else
    PanelKit::UseSprite(image, sprite, tint, false, {}, true);  // white UI glyphs, tinted
  return image;
}

void Arrow(eng::Node* parent, eng::Vec2 position) {
  eng::Text* arrow = WalletKit::TextAt(parent, "Arrow", "\u2192", 120, {160, 160}, position, WalletKit::kGreen, true);
  arrow->setOutline(true, eng::Color::White(), 3);
}

// The picture of a page, from the game's own sprites: chips won on the board, chips turning
// into cash every three hours, cash going to the player's e-mail account.
void PagePicture(eng::Node* page, int index) {
  eng::Node* picture = eng::Node::Create("Picture", page);
  picture->rect().SetCentered({760, 320}, {0, 130});
  constexpr eng::Color kCashGreen = eng::Color::FromRgb(0x43A047);
  switch (index) {
    case 0: {
      // A tube being sorted, a chip ball in it, and the chips it pays flying out.
      Sprite(picture, "TubeBack", "Tube", "Tube_0_Back", {85, 289}, {-120, -10});
      const char* balls[] = {"Ball_0_0", "Ball_0_100", "Ball_0_100"};
      // Balls 64 high at steps of 64 touch without overlapping: their centres are at -118, -54 and
      // 10. The lowest reaches down to -150, just inside the tube, whose bottom is at -154.5. They
      // are made between the tube's back and front so that they lie between the two.
      for (int b = 0; b < 3; ++b)
        Sprite(picture, "Ball" + std::to_string(b), "Ball", balls[b], {64, 64}, {-120, -118.0f + 64.0f * b});
      Sprite(picture, "TubeFront", "Tube", "Tube_0_Front", {85, 289}, {-120, -10});
      Sprite(picture, "Chip1", "RewardIcons", "Chip", {110, 110}, {60, 20});
      Sprite(picture, "Chip2", "RewardIcons", "Chip", {80, 80}, {190, -60});
      eng::Text* plus = WalletKit::TextAt(picture, "Plus", "+10", 64, {200, 90}, {170, 110}, WalletKit::kGold, true);
      plus->setOutline(true, eng::Color::FromRgb(0x8D5A00), 3);
      break;
    }
    case 1: {
      // Chips, an arrow under the three-hour clock, and a banknote.
      Sprite(picture, "ChipBack", "RewardIcons", "Chip", {120, 120}, {-230, 30});
      Sprite(picture, "ChipFront", "RewardIcons", "Chip", {140, 140}, {-190, -30});
      Arrow(picture, {0, -10});
      WalletKit::TextAt(picture, "Hours", "3h", 44, {160, 60}, {0, 90}, PanelKit::kTextDark, true);
      Sprite(picture, "Cash", nullptr, "Icon_Cash", {200, 200}, {210, 0}, kCashGreen);
      break;
    }
    // Serves index 2, the last page, and would also take any index beyond it.
    default: {
      // Cash, an arrow, and the e-mail account it goes to.
      Sprite(picture, "Cash", nullptr, "Icon_Cash", {190, 190}, {-210, 0}, kCashGreen);
      Arrow(picture, {0, -10});
      Sprite(picture, "Mail", nullptr, "Icon_Mail", {190, 190}, {210, 0}, PanelKit::kRibbon);
      WalletKit::TextAt(picture, "At", "@", 56, {90, 90}, {290, 80}, PanelKit::kRibbon, true);
      break;
    }
  }
}

// The cast to unsigned char matters because toupper is undefined for negative values other than
// EOF, which a plain char can hold for non-ASCII bytes.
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
  // Three pages of 800 make the content 2400 wide. With the pages centred at -800, 0 and 800 they
  // fill it edge to edge, and the 800 wide view shows one at a time.
  content->rect().SetCentered({2400, 640});
  const eng::Color pageColors[] = {eng::Color::FromRgb(0xFFF8E1), eng::Color::FromRgb(0xE8F5E9),
                                   eng::Color::FromRgb(0xE3F2FD)};
  // The page count of 3 also stands in the content width, InitPageView, the range check of
  // OnPageChange, OnNextClick, the button label and pointCount; a new page has to change them
  // together.
  for (int i = 0; i < 3; ++i) {
    eng::Node* page = eng::Node::Create("Page" + std::to_string(i + 1), content);
    page->rect().SetCentered({800, 640}, {-800.0f + 800.0f * i, 0});
    PanelKit::AddImage(page)->setColor(pageColors[i]);
    PagePicture(page, i);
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
  // Anchored and pivoted at its left edge, the dot has x = 0 when it is flush with the indicator's
  // left end; PlacePoint counts from there.
  dot->rect().setAnchors({0, 0.5f}, {0, 0.5f});
  dot->rect().setPivot({0, 0.5f});
  dot->rect().setSizeDelta({40, 24});
  PanelKit::AddImage(dot)->setColor(WalletKit::kGreen);
  ScaleButton* next = PanelKit::AddButton(window, "NextBtn", "NEXT", PanelKit::ButtonStyle::Primary, {480, 140},
                                          {0, -430});

  auto* self = panel->AddComponent<WalletGuidePanel>();
  // Relies on the window and the button naming their text nodes "Title" and "Text"; the results
  // are used without a null check, so a rename there has to be followed here.
  self->titleTxt = window->FindDeep("Title")->GetComponent<eng::Text>();
  // The longest title shrinks to fit the ribbon; the others share its size.
  if (auto* fit = self->titleTxt->node()->GetComponent<FitText>()) fit->maxSize = 54;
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
  // Cleared on opening, not on finishing, so a guide closed on its first page still counts as
  // shown.
  ArchiveDataHelper::SetNeedShowWithdrawGuide(false);
  if (PageView* pv = pageView.get()) pv->ShowFirstPage();
  // Page, title and dot are set here directly, so a reopened panel starts at page 1 without
  // depending on a callback from the view.
  mCurPageId = 1;
  if (eng::Text* t = titleTxt.get()) t->setText(Titles[0]);
  UpdateIndicator();
}

void WalletGuidePanel::OnPageChange(int pageId) {
  // Keeps the title index in range: page 1 reads Titles[0] and page 3 reads Titles[2].
  if (pageId < 1 || pageId > 3) return;
  mCurPageId = pageId;
  if (eng::Text* t = titleTxt.get()) t->setText(Titles[pageId - 1]);
  UpdateIndicator();
  // A turned page takes the next tap (the first one comes with the panel's opening).
  if (pageId > 1) LogButtons();
}

// mCurPageId isn't advanced here; it changes when the page view calls OnPageChange, so button and
// title follow the page really reported.
void WalletGuidePanel::OnNextClick() {
  if (mCurPageId >= 3) {
    Close();
    return;
  }
  if (PageView* pv = pageView.get()) pv->AutoFlipPage(PageFlipState::NextPage);
}

void WalletGuidePanel::UpdateIndicator() {
  if (eng::Text* t = btnTxt.get()) t->setText(Upper(mCurPageId == 3 ? "ok" : "next"));
  // A width of 0 means not measured yet. The label above is set at once in either case; only the
  // dot waits.
  if (indicatorWidth == 0 || pointWidth == 0) {
    eng::Tasks::Start(MeasureThenPlace(this), this, "WalletGuidePanel.Measure");
    return;
  }
  PlacePoint();
}

// Takes a Ref because the panel may be gone after the frame's wait. The page is read only when the
// dot is placed, so if several measurements are pending, each puts it at the page current by then.
eng::Task<void> WalletGuidePanel::MeasureThenPlace(eng::Ref<WalletGuidePanel> self) {
  co_await eng::NextFrame();
  if (!self) co_return;
  if (eng::Node* n = self->pageIndicator.get()) self->indicatorWidth = n->rect().sizeDelta().x;
  if (eng::Node* n = self->point.get()) self->pointWidth = n->rect().sizeDelta().x;
  self->PlacePoint();
}

void WalletGuidePanel::PlacePoint() {
  eng::Node* dot = point.get();
  // Fewer than two points would make the division below run by zero.
  if (!dot || pointCount < 2) return;
  // With the built widths of 240 and 40 a step is 240 / 2 - 20 = 100, so pages 1, 2 and 3 put the
  // dot at 0, 100 and 200. On the last page it covers 200 to 240 and ends flush with the
  // indicator.
  const float x = (indicatorWidth / static_cast<float>(pointCount - 1) - pointWidth * 0.5f) *
                  static_cast<float>(mCurPageId - 1);
  dot->rect().setAnchoredPosition({x, 0});
}

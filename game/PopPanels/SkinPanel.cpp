/*
 * Builds the skin shop's window and keeps its balance and items in step with the archive while it
 * is open. Build lays out the node tree and hands the panel its references; OnCreate then gathers
 * the toggles and pages by child order, so a tab, its page and its title are linked by nothing but
 * a shared index. OnEnter shows the stored coin balance and subscribes to the two change events,
 * and OnDisable drops them again. The handlers work through coinsTxt and curPage, which
 * OnTabSelect moves along with the visible page.
 */
#include "PopPanels/SkinPanel.h"

#include <algorithm>
#include <charconv>

#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelTemplates.h"
#include "BaseComponents/SpriteAtlas/SpriteAtlasComponent.h"
#include "Events/CurrencyChangeEvent.h"
#include "Events/SkinChangeEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "UIElements/ScaleToggle.h"
#include "UIElements/Skin/BallSkinItem.h"
#include "UIElements/Skin/TubeSkinItem.h"
#include "UIElements/Skin/WallpaperItem.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

// Sets both how many items BuildPage creates and how ItemPosition centres them. That layout knows
// two rows of at most three, so a count above six would need new placing rules.
constexpr int kItemsPerPage = 5;
constexpr eng::Vec2 kItemSize{260, 380};

eng::Node* Child(eng::Node* parent, const std::string& name, eng::Vec2 size, eng::Vec2 position = {}) {
  eng::Node* node = eng::Node::Create(name, parent);
  node->rect().SetCentered(size, position);
  return node;
}

// Touches are off unless asked for, so a decorative picture does not catch a tap meant for the
// button it lies on.
eng::Image* UiImage(eng::Node* node, const std::string& sprite, eng::Color fallback, bool sliced = false,
                    bool raycast = false) {
  eng::Image* image = PanelKit::AddImage(node);
  image->setRaycastTarget(raycast);
  PanelKit::UseSprite(image, sprite, fallback, sliced);
  return image;
}

// The coin picture lives in the reward-icon atlas.
eng::Task<void> LoadCoinIcon(eng::Ref<eng::Image> image) {
  auto sprite = co_await SpriteAtlasComponent::GetSprite("RewardIcons", "Coin");
  // The image can be gone by the time the sprite arrives, so the reference is read again after the
  // wait. A failed load leaves the golden fallback as it is.
  if (eng::Image* target = image.get(); target && sprite) {
    target->setSprite(sprite);
    // White removes the golden tint, which would otherwise colour the loaded picture.
    target->setColor(eng::Color::White());
  }
}

eng::Image* CoinIcon(eng::Node* parent, eng::Vec2 size, eng::Vec2 position) {
  eng::Node* node = Child(parent, "CoinIcon", size, position);
  eng::Image* image = PanelKit::AddImage(node);
  image->setRaycastTarget(false);
  image->setColor(eng::Color::FromRgb(0xFFC107));
  // Without an atlas component no load is started, and the icon stays a plain golden shape.
  if (SpriteAtlasComponent::Instance) eng::Tasks::Start(LoadCoinIcon(image), image, "SkinPanel coin icon");
  return image;
}

// The place of item `index` on its page: three on the first row, the rest centred below.
eng::Vec2 ItemPosition(int index) {
  // Item 4 has row 1 and column 1; its row holds 5 - 3 = 2 items, so x is (1 - 0.5) * 290 = 145
  // and y is 210 - 420 = -210. Item 0 lands at (-290, 210).
  const int row = index / 3, column = index % 3;
  const int inRow = row == 0 ? std::min(kItemsPerPage, 3) : kItemsPerPage - 3;
  return {(column - (inRow - 1) / 2.0f) * 290.0f, 210.0f - row * 420};
}

// One shop item; the item component goes last, so it finds its parts when it wakes.
template <class Item>
void BuildItem(eng::Node* page, int index) {
  // Children made later are drawn over earlier ones, so the order below matters: frame, selection,
  // icon, shade, lock, unlock button.
  eng::Node* item = Child(page, "Item" + std::to_string(index), kItemSize, ItemPosition(index));
  eng::Image* bg = UiImage(item, "Item_Frame", eng::Color::FromRgb(0xECEFF1), true, true);
  auto* button = item->AddComponent<ScaleButton>();
  button->setTargetGraphic(bg);

  // The chosen item's frame, behind its icon.
  eng::Node* select = Child(item, "Select", kItemSize + eng::Vec2{16, 16});
  UiImage(select, "Item_Frame_Selected", eng::Color::FromRgb(0xC8E6C9), true);
  eng::Node* check = Child(select, "Check", {64, 64}, {kItemSize.x / 2 - 34, kItemSize.y / 2 - 34});
  eng::Image* checkImage = PanelKit::AddImage(check);
  checkImage->setRaycastTarget(false);
  PanelKit::UseSprite(checkImage, "Icon_Check", eng::Color::FromRgb(0x43A047), false, {}, true);

  eng::Node* icon = Child(item, "Icon", {160, 160}, {0, 30});
  // Starts fully transparent, so no blank square shows before the icon has a picture.
  PanelKit::AddImage(icon)->setColor(eng::Color::Clear());
  icon->GetComponent<eng::Image>()->setRaycastTarget(false);

  // Made after the icon so that it darkens it, and closed to touches so that a tap still reaches
  // the item's own button.
  eng::Node* disable = Child(item, "Disable", kItemSize);
  eng::Image* shade = PanelKit::AddImage(disable);
  shade->setRaycastTarget(false);
  PanelKit::UseSprite(shade, "Item_Frame", eng::Color::FromRgb(0x263238, 0.55f), true, {}, true);

  eng::Node* lock = Child(item, "Lock", {kItemSize.x, 300}, {0, 20});
  eng::Node* lockIcon = Child(lock, "LockIcon", {64, 64}, {-kItemSize.x / 2 + 44, 120});
  UiImage(lockIcon, "Icon_Lock", eng::Color::White());
  eng::Text* level = PanelKit::AddLabel(lock, "UnlockLvTxt", "Lv 0", 40, eng::Color::White(), true);
  level->node()->rect().SetCentered({220, 50}, {0, -100});
  level->setOutline(true, eng::Color(0, 0, 0, 0.6f), 2);

  // This button sits on top of the item's button and takes touches itself, so a tap on the price
  // is separate from a tap on the item.
  eng::Node* unlock = Child(item, "UnlockBtn", {220, 76}, {0, -146});
  eng::Image* unlockBg = UiImage(unlock, "Btn_Green", PanelKit::ButtonColor(PanelKit::ButtonStyle::Primary), true, true);
  auto* unlockButton = unlock->AddComponent<ScaleButton>();
  unlockButton->setTargetGraphic(unlockBg);
  CoinIcon(unlock, {50, 50}, {-66, 0});
  eng::Text* price = PanelKit::AddLabel(unlock, "PriceTxt", "0", 38, eng::Color::White(), true);
  // The left inset of 70 keeps the price clear of the coin at the button's left side.
  price->node()->rect().SetStretched(70, 0, 10, 0);

  item->AddComponent<Item>();
}

template <class Item>
eng::Node* BuildPage(eng::Node* pages, const std::string& name, bool active) {
  eng::Node* page = Child(pages, name, {900, 840});
  for (int i = 0; i < kItemsPerPage; ++i) BuildItem<Item>(page, i);
  // Set last, once the page has all its items.
  page->SetActive(active);
  return page;
}

// Tabs are centred around index 1: x is -290, 0 and 290 for indexes 0, 1 and 2. The label is made
// after the "On" picture so that it stays readable on top, and its node name "Label" is what
// PaintTabLabel looks up.
void BuildTab(eng::Node* tabs, eng::ToggleGroup* group, const std::string& label, int index, bool on) {
  eng::Node* tab = Child(tabs, label + "Tab", {270, 100}, {(index - 1) * 290.0f, 0});
  eng::Image* bg = UiImage(tab, "Tab_Off", eng::Color::FromRgb(0xB0BEC5), true, true);
  eng::Node* onNode = Child(tab, "On", {270, 100});
  eng::Image* onImage = UiImage(onNode, "Tab_On", PanelKit::kRibbon, true);
  PanelKit::AddLabel(tab, "Label", label, PanelKit::kButtonSize, eng::Color::White(), true);
  auto* toggle = tab->AddComponent<ScaleToggle>();
  toggle->setTargetGraphic(bg);
  toggle->setGraphic(onImage);
  toggle->setGroup(group);
  // The first state is set silently; OnCreate paints the labels to match it.
  toggle->SetIsOnWithoutNotify(on);
}

// The chosen tab's label is white on its blue; the others are dark grey on their pale face.
void PaintTabLabel(eng::Toggle* toggle, bool on) {
  // A missing toggle, label or text component is passed over quietly.
  eng::Node* label = toggle ? toggle->node()->Find("Label") : nullptr;
  eng::Text* text = label ? label->GetComponent<eng::Text>() : nullptr;
  if (!text) return;
  text->setColor(on ? eng::Color::White() : PanelKit::kTextDark);
  text->setOutline(on, eng::Color(0, 0, 0, 0.25f), 2);
}

}  // namespace

void SkinPanel::RegisterTemplate() { PanelTemplates::Register("SkinPanel", &SkinPanel::Build); }

eng::Node* SkinPanel::Build(eng::Node* parent) {
  eng::Node* panel = PanelKit::BeginPanel(parent, "SkinPanel");
  PanelKit::AddBackdrop(panel);
  eng::Node* window = PanelKit::AddWindow(panel, {960, 1500}, "Tube");
  ScaleButton* close = PanelKit::AddCloseButton(window);

  eng::Node* coins = Child(window, "Coins", {320, 84}, {0, 590});
  UiImage(coins, "CurrencyBar_Bg", eng::Color::FromRgb(0x37474F, 0.85f), true);
  CoinIcon(coins, {70, 70}, {-115, 0});
  eng::Text* coinsTxt = PanelKit::AddLabel(coins, "CoinsTxt", "0", 48, eng::Color::White(), true);
  coinsTxt->node()->rect().SetStretched(90, 0, 20, 0);
  coinsTxt->setOutline(true, eng::Color(0, 0, 0, 0.5f), 2);

  eng::Node* tabs = Child(window, "Tabs", {900, 100}, {0, 460});
  auto* group = tabs->AddComponent<eng::ToggleGroup>();
  // One tab has to stay chosen, so tapping the current tab cannot leave the shop without a page.
  group->setAllowSwitchOff(false);
  const char* labels[] = {"Theme", "Tube", "Ball"};
  // Index 1 is the tab that starts on. The window title, the page built active below and the page
  // OnCreate takes as current all follow the same choice and must change with it.
  for (int i = 0; i < 3; ++i) BuildTab(tabs, group, labels[i], i, i == 1);

  eng::Node* pages = Child(window, "Pages", {900, 840}, {0, -110});
  // The pages must be built in the order of the labels above, since OnTabSelect pairs them by
  // index.
  BuildPage<WallpaperItem>(pages, "WallpaperPage", false);
  BuildPage<TubeSkinItem>(pages, "TubePage", true);
  BuildPage<BallSkinItem>(pages, "BallPage", false);

  // The component is added once the tree is complete. OnCreate reads tabs and pages, so both must
  // be set before it runs.
  auto* self = panel->AddComponent<SkinPanel>();
  self->m_CloseBtn = close;
  // The result of the search is used unchecked: the window must contain a node named "Title" with
  // a text on it.
  self->titleTxt = window->FindDeep("Title")->GetComponent<eng::Text>();
  self->coinsTxt = coinsTxt;
  self->tabs = tabs;
  self->pages = pages;
  return panel;
}

void SkinPanel::OnCreate() {
  PopPanel::OnCreate();
  // Emptied first, so a repeated call cannot append a second set and shift the indexes.
  tabToggles.clear();
  pageList.clear();
  // A child without a toggle still takes a slot, holding null, so later tabs keep the index of
  // their page.
  if (eng::Node* t = tabs.get())
    for (int i = 0; i < t->childCount(); ++i) tabToggles.emplace_back(t->child(i)->GetComponentInChildren<eng::Toggle>(true));
  if (eng::Node* p = pages.get())
    for (int i = 0; i < p->childCount(); ++i) pageList.emplace_back(p->child(i));
  for (size_t i = 0; i < tabToggles.size(); ++i)
    if (eng::Toggle* toggle = tabToggles[i].get()) {
      // Build chose the tab without notifying anyone, so the label colours have to be brought in
      // line here.
      PaintTabLabel(toggle, toggle->isOn());
      Utils::AddToggleEnvent(toggle, [this, i](bool on) {
        PaintTabLabel(tabToggles[i].get(), on);
        OnTabSelect(static_cast<int>(i));
      });
    }
  // No tab has been tapped yet, so the current page is set by hand; otherwise a skin change before
  // the first tap would refresh nothing.
  if (pageList.size() > 1) curPage = pageList[1];
  if (eng::Text* t = titleTxt.get()) t->setText(titles[1]);
}

void SkinPanel::OnTabSelect(int index) {
  // An index without a page is ignored, leaving the shown page and title as they were.
  if (index < 0 || index >= static_cast<int>(pageList.size())) return;
  for (int i = 0; i < static_cast<int>(pageList.size()); ++i)
    if (eng::Node* page = pageList[i].get()) page->SetActive(i == index);
  curPage = pageList[index];
  if (eng::Text* t = titleTxt.get(); t && index < static_cast<int>(titles.size())) t->setText(titles[index]);
}

void SkinPanel::OnEnter(const std::any& userData) {
  PopPanel::OnEnter(userData);
  if (eng::Text* t = coinsTxt.get()) {
    // Stops a count still running from an earlier change, which would write over the balance set
    // next.
    eng::Tweens::Kill(t);
    t->setText(Utils::FormatGoldText(ArchiveDataHelper::Coin(), false));
  }
  Unsubscribe();  // opened twice: one subscription each
  EventComponent::Subscribe<CurrencyChangeEvent>(this, &SkinPanel::OnCurrencyChanged);
  EventComponent::Subscribe<SkinChangeEvent>(this, &SkinPanel::OnSkinChanged);
}

void SkinPanel::OnDisable() { Unsubscribe(); }

// Must name the same event and handler pairs as OnEnter subscribes. OnEnter also calls it first,
// when there may be nothing to remove yet.
void SkinPanel::Unsubscribe() {
  EventComponent::Unsubscribe<CurrencyChangeEvent>(this, &SkinPanel::OnCurrencyChanged);
  EventComponent::Unsubscribe<SkinChangeEvent>(this, &SkinPanel::OnSkinChanged);
}

// Counts the label from the number it shows now to the archive's balance, so a change during a
// running count goes on from there. With "120" shown and 200 stored it runs from 120 to 200. Text
// that does not begin with a number counts from 0.
void SkinPanel::OnCurrencyChanged(const CurrencyChangeEvent& e) {
  if (e.currencyType != CurrencyType::Coin) return;
  eng::Text* label = coinsTxt.get();
  if (!label) return;
  int shown = 0;
  const std::string& text = label->text();
  std::from_chars(text.data(), text.data() + text.size(), shown);
  eng::Tweens::Kill(label);
  Utils::DoGoldCounter(label, shown, ArchiveDataHelper::Coin(), 0.3f);
}

void SkinPanel::OnSkinChanged(const SkinChangeEvent&) {
  eng::Node* page = curPage.get();
  if (!page) return;
  // Looks for SkinItem, so it need not know which kind of item the page holds; children without
  // one are skipped.
  for (int i = 0; i < page->childCount(); ++i)
    if (auto* item = page->child(i)->GetComponent<SkinItem>()) item->UpdateItem();
}

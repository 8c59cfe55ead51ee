// The skin shop opened from the game screen: tabs, locks by level, buying for coins, choosing a
// skin, and the board taking the chosen look at once.
#include "../panels/MenuFixture.h"
#include "Helpers/GuideHelper.h"
#include "Events/CurrencyChangeEvent.h"
#include "Events/SkinChangeEvent.h"
#include "Helpers/SkinConfigHelper.h"
#include "Helpers/SpriteAtlasHelper.h"
#include "SceneGame/Units/Ball.h"
#include "UIElements/PanelKit.h"
#include "UIElements/Skin/SkinItem.h"
#include "engine/ui/Toggle.h"

namespace {

// Drives the real skin shop through taps in a running game and checks the panel, the saved player
// data and the board behind it. A test first writes coins, level or unlocks to ArchiveDataHelper
// and then calls OpenShop, so the panel starts from those values. Taps then go through the shop's
// own buttons, and frames are stepped so that events and animations can finish before the results
// are read. The page constants index both the tabs and the pages, and an item's place on its page
// is also its index in that kind's config table.
class SkinShopTest : public MenuFixture {
 protected:
  // The base set-up must run first, because the two flags are then written over the state it
  // leaves. Without them the terms or the cash-out guide could stand between the test and the skin
  // button.
  void SetUp() override {
    MenuFixture::SetUp();
    // A player past the first start: no terms, no cash-out guide.
    ArchiveDataHelper::SetNeedShowTerms(false);
    GuideHelper::CompleteGuideStep(GuideStep::GuideCashout);
  }

  // Loads the game only when none is running, so a test can open the shop again after hiding it
  // and keep the same board. Saved data meant for the first load has to be written before this
  // call. The 0.4 s lets the panel finish opening before anything in it is tapped.
  SkinPanel* OpenShop() {
    if (!GM()) LoadGame();
    TapCentre(GM()->gamePanel->skinBtn->node());
    StepSeconds(0.4f);
    return PanelOf<SkinPanel>(PanelName::SkinPanel);
  }
  // Relies on the children of a page standing in table order, so child 2 of the ball page is the
  // item built from ball config 2.
  static SkinItem* Item(SkinPanel* shop, int page, int index) {
    return shop->pageList[page]->child(index)->GetComponent<SkinItem>();
  }
  void TapTab(SkinPanel* shop, int tab) {
    TapCentre(shop->tabToggles[tab]->node());
    Step();
  }
  static const eng::Text* TabLabel(SkinPanel* shop, int tab) {
    return shop->tabToggles[tab]->node()->Find("Label")->GetComponent<eng::Text>();
  }
  // The chosen tab's label is white on the blue face; the others dark grey on their pale face.
  static void ExpectTabLabels(SkinPanel* shop, int chosen) {
    // Checks all three labels and not just the chosen one, so a tab that keeps its white text or
    // outline after losing the choice is caught.
    for (int tab = 0; tab < 3; ++tab) {
      const eng::Text* label = TabLabel(shop, tab);
      const eng::Color want = tab == chosen ? eng::Color::White() : PanelKit::kTextDark;
      EXPECT_EQ(label->color().r, want.r) << "tab " << tab << " with tab " << chosen << " chosen";
      EXPECT_EQ(label->color().g, want.g) << "tab " << tab;
      EXPECT_EQ(label->color().b, want.b) << "tab " << tab;
      EXPECT_EQ(label->outline().enabled, tab == chosen) << "tab " << tab;
    }
  }
  // A missing image or sprite gives an empty name, so the comparison fails with a readable message
  // instead of a crash.
  static std::string SpriteName(const eng::Image* image) {
    return image && image->sprite() ? image->sprite()->name : "";
  }

  // These numbers follow the left-to-right order of tabToggles and pageList; a reordered shop
  // needs them changed together with the names array in the screenshot test.
  static constexpr int kWallpapers = 0, kTubes = 1, kBalls = 2;
};

// The shop opens on the tube page. The cases leave it, come back to it and end on the ball page,
// which is the page the last tap then repeats.
TEST_F(SkinShopTest, TabsShowTheirPageAndTitle) {
  SkinPanel* shop = OpenShop();
  ASSERT_TRUE(shop);
  EXPECT_TRUE(BaseComponent::IsGamePaused());
  EXPECT_EQ(shop->titleTxt->text(), "Tube");
  EXPECT_EQ(shop->curPage.get(), shop->pageList[kTubes].get());
  EXPECT_TRUE(shop->pageList[kTubes]->activeSelf());
  ExpectTabLabels(shop, kTubes);
  const struct {
    int tab;
    const char* title;
  } cases[] = {{kWallpapers, "Theme"}, {kBalls, "Ball"}, {kTubes, "Tube"}, {kBalls, "Ball"}};
  for (const auto& c : cases) {
    TapTab(shop, c.tab);
    EXPECT_EQ(shop->titleTxt->text(), c.title);
    EXPECT_EQ(shop->curPage.get(), shop->pageList[c.tab].get());
    // Exactly one page may be active, so the two others are checked as hidden after each tap.
    for (int p = 0; p < 3; ++p) EXPECT_EQ(shop->pageList[p]->activeSelf(), p == c.tab) << c.title << " page " << p;
    EXPECT_TRUE(shop->tabToggles[c.tab]->isOn());
    ExpectTabLabels(shop, c.tab);
  }
  // Tapping the tab that is on keeps its page.
  TapTab(shop, kBalls);
  EXPECT_EQ(shop->titleTxt->text(), "Ball");
}

TEST_F(SkinShopTest, BuyingWithExactlyThePriceUnlocksSelectsAndReskinsTheBoard) {
  const SkinItemConfig* config = SkinConfigHelper::GetTubeSkinItemConfig(1);
  ASSERT_TRUE(config);
  // An item stays locked while the level is at or below its unlockLv. With an unlockLv of 1, a
  // player on level 1 still finds it locked, which is the lowest value that works here.
  ASSERT_GE(config->unlockLv, 1) << "the table's tube 1 must be locked at level 1";
  // Exactly the price is the smallest sum that buys, and it must leave 0 coins, not a refusal.
  ArchiveDataHelper::SetCoin(config->coinPrice);
  SkinPanel* shop = OpenShop();
  SkinItem* item = Item(shop, kTubes, 1);
  EXPECT_FALSE(item->isUnlocked);
  EXPECT_TRUE(item->locked->activeSelf());
  EXPECT_EQ(item->priceTxt->text(), std::to_string(config->coinPrice));
  EXPECT_EQ(item->unlockLvTxt->text(), "Lv " + std::to_string(config->unlockLv));
  EXPECT_EQ(item->itemBg->alpha(), 0);
  EXPECT_EQ(shop->coinsTxt->text(), std::to_string(config->coinPrice));
  // Counting starts once the shop is open, so events from loading and opening are not mixed with
  // those of the purchase.
  int* coinEvents = CountEvents<CurrencyChangeEvent>();
  int* skinEvents = CountEvents<SkinChangeEvent>();

  TapCentre(item->unlockBtn->node());
  // The purchase, the saved unlock and the choice are all expected as soon as the tap returns; the
  // views are read only after the half second below.
  EXPECT_EQ(ArchiveDataHelper::Coin(), 0);
  EXPECT_TRUE(ArchiveDataHelper::GetTubeSkinUnlock(1));
  EXPECT_EQ(ArchiveDataHelper::TubeSkinIndex(), 1);
  EXPECT_TRUE(ToastShowing("Unlock success!"));
  EXPECT_NE(std::find(bridge->calls.begin(), bridge->calls.end(), "VibrateEffect(150,-1)"), bridge->calls.end());
  StepSeconds(0.5f);
  // One tap buys and selects, yet each event may be sent only once; a second one would refresh the
  // listeners twice.
  EXPECT_EQ(*coinEvents, 1);
  EXPECT_EQ(*skinEvents, 1);
  EXPECT_TRUE(item->isSelected);
  EXPECT_TRUE(item->select->activeSelf());
  EXPECT_FALSE(item->locked->activeSelf());
  EXPECT_FALSE(item->unlockBtn->node()->activeSelf());
  EXPECT_EQ(item->itemBg->alpha(), 1);
  // Choosing tube 1 must also take the mark off tube 0, the item chosen until now.
  EXPECT_FALSE(Item(shop, kTubes, 0)->select->activeSelf());
  EXPECT_EQ(shop->coinsTxt->text(), "0");
  // The board behind the shop already wears the new tubes.
  EXPECT_EQ(SpriteName(TubeAt(0)->front.get()), SpriteAtlasHelper::TubeSpriteName(1, "Front"));
}

TEST_F(SkinShopTest, TooFewCoinsOrTheChosenItemChangeNothing) {
  const SkinItemConfig* config = SkinConfigHelper::GetBallSkinItemConfig(2);
  ASSERT_TRUE(config);
  // One coin short is the closest refusal to the price, so it would expose a comparison that is
  // off by one.
  ArchiveDataHelper::SetCoin(config->coinPrice - 1);
  SkinPanel* shop = OpenShop();
  TapTab(shop, kBalls);
  int* coinEvents = CountEvents<CurrencyChangeEvent>();
  int* skinEvents = CountEvents<SkinChangeEvent>();
  TapCentre(Item(shop, kBalls, 2)->unlockBtn->node());
  // The toast names the first level at which the item is free, which is one above unlockLv.
  EXPECT_TRUE(ToastShowing("Unlocks at level " + std::to_string(config->unlockLv + 1)));
  // The chosen ball skin again.
  TapCentre(Item(shop, kBalls, 0)->node());
  StepSeconds(0.5f);
  // These checks cover both taps together: neither the refused purchase nor the repeated choice
  // may spend, save or announce anything.
  EXPECT_EQ(ArchiveDataHelper::Coin(), config->coinPrice - 1);
  EXPECT_FALSE(ArchiveDataHelper::GetBallSkinUnlock(2));
  EXPECT_EQ(ArchiveDataHelper::BallSkinIndex(), 0);
  EXPECT_EQ(*coinEvents, 0);
  EXPECT_EQ(*skinEvents, 0);
}

TEST_F(SkinShopTest, ALockedItemShortOfCoinsNamesTheLevelThatFreesIt) {
  // Each kind reads its own table; at the unlock level itself the item is still one level away.
  const struct {
    int page, index;
    const SkinItemConfig* config;
    bool atUnlockLevel, tapButton;
  } cases[] = {
      {kWallpapers, 2, SkinConfigHelper::GetWallpaperItemConfig(2), false, true},
      {kTubes, 3, SkinConfigHelper::GetTubeSkinItemConfig(3), true, false},
      {kBalls, 4, SkinConfigHelper::GetBallSkinItemConfig(4), false, false},
      {kBalls, 1, SkinConfigHelper::GetBallSkinItemConfig(1), true, true},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.config);
    SCOPED_TRACE("page " + std::to_string(c.page) + " item " + std::to_string(c.index));
    // Level and coins are written before the shop opens, because the items work out their locks
    // from them when shown.
    ArchiveDataHelper::SetGameLevelId(c.atUnlockLevel ? c.config->unlockLv : 1);
    ArchiveDataHelper::SetCoin(c.config->coinPrice - 1);
    SkinPanel* shop = OpenShop();
    ASSERT_TRUE(shop);
    TapTab(shop, c.page);
    StepSeconds(0.2f);
    SkinItem* item = Item(shop, c.page, c.index);
    ASSERT_FALSE(item->isUnlocked);
    int* coinEvents = CountEvents<CurrencyChangeEvent>();
    TapCentre(c.tapButton ? item->unlockBtn->node() : item->node());
    EXPECT_TRUE(ToastShowing("Unlocks at level " + std::to_string(c.config->unlockLv + 1)));
    EXPECT_FALSE(ToastShowing("Not enough coins!"));
    StepSeconds(0.3f);
    EXPECT_EQ(ArchiveDataHelper::Coin(), c.config->coinPrice - 1);
    EXPECT_FALSE(item->isUnlocked);
    EXPECT_EQ(*coinEvents, 0);
    // The shop is hidden so that the next case can reach the skin button again and open it with
    // new values.
    PanelComponent::HidePanel(PanelName::SkinPanel);
    StepSeconds(3.0f);  // the toast has gone before the next case
  }
}

TEST_F(SkinShopTest, ItemFreeByLevelIsSavedAsUnlockedForGood) {
  // The wallpaper table's entry 1 is free after level 10.
  const SkinItemConfig* config = SkinConfigHelper::GetWallpaperItemConfig(1);
  ASSERT_TRUE(config);
  // This is the last level at which the item is still locked; one more frees it.
  ArchiveDataHelper::SetGameLevelId(config->unlockLv);
  SkinPanel* shop = OpenShop();
  TapTab(shop, kWallpapers);
  SkinItem* item = Item(shop, kWallpapers, 1);
  EXPECT_FALSE(item->isUnlocked) << "at its unlock level it is still locked";
  EXPECT_FALSE(ArchiveDataHelper::GetThemeUnlock(1));

  // One level later any refresh frees it, and it is saved.
  ArchiveDataHelper::SetGameLevelId(config->unlockLv + 1);
  TapCentre(Item(shop, kWallpapers, 0)->node());  // nothing: already chosen
  ArchiveDataHelper::SetThemeIndex(0);
  // The level was changed in the saved data alone, so the event is sent by hand to make the
  // visible page look at its items again. The theme index stays 0, so the choice itself does not
  // move.
  EventComponent::SendEvent(SkinChangeEvent::Create(SkinType::Wallpaper));
  StepSeconds(0.2f);
  EXPECT_TRUE(item->isUnlocked);
  EXPECT_TRUE(ArchiveDataHelper::GetThemeUnlock(1));

  // Back below the level (a changed table, a debug jump): still unlocked.
  ArchiveDataHelper::SetGameLevelId(1);
  EventComponent::SendEvent(SkinChangeEvent::Create(SkinType::Wallpaper));
  StepSeconds(0.2f);
  EXPECT_TRUE(item->isUnlocked);
  // Choosing it costs nothing and changes the wallpaper.
  const int32_t coins = ArchiveDataHelper::Coin();
  TapCentre(item->node());
  StepSeconds(0.3f);
  EXPECT_EQ(ArchiveDataHelper::ThemeIndex(), 1);
  EXPECT_EQ(ArchiveDataHelper::Coin(), coins);
  EXPECT_TRUE(item->isSelected);
}

TEST_F(SkinShopTest, CoinLabelCountsCoinChangesOnlyAndOnlyTheShownPageRefreshes) {
  ArchiveDataHelper::SetCoin(100);
  SkinPanel* shop = OpenShop();
  // Chips are a currency too, but the shop's label must stay at 100 for them and move only with
  // the coins, to 100 + 400 = 500.
  ArchiveDataHelper::AddChips(500, true);
  StepSeconds(0.5f);
  EXPECT_EQ(shop->coinsTxt->text(), "100");
  ArchiveDataHelper::AddCoins(400, true);
  StepSeconds(0.6f);
  EXPECT_EQ(shop->coinsTxt->text(), "500");

  // The tube page has started; the ball page is shown when a ball skin is chosen.
  SkinItem* tube0 = Item(shop, kTubes, 0);
  ASSERT_TRUE(tube0->isSelected);
  TapTab(shop, kBalls);
  ArchiveDataHelper::SetTubeSkinIndex(3);  // behind the shop's back
  // The saved unlock lets the tap on ball 1 choose it directly, without a price or a level check
  // getting in the way.
  ArchiveDataHelper::SetBallSkinUnlock(1);
  Step();
  TapCentre(Item(shop, kBalls, 1)->node());
  StepSeconds(0.3f);
  EXPECT_EQ(ArchiveDataHelper::BallSkinIndex(), 1);
  EXPECT_TRUE(Item(shop, kBalls, 1)->isSelected);
  EXPECT_FALSE(Item(shop, kBalls, 0)->isSelected);
  // Tube index 3 is already saved, so a refresh of the tube page would have cleared this mark.
  // That it is still set shows that only the ball page was updated.
  EXPECT_TRUE(tube0->isSelected) << "the hidden tube page was not refreshed";
  // The board's balls took the new skin.
  Ball* ball = TubeAt(0)->Balls().front().get();
  ASSERT_TRUE(ball);
  if (ball->Color != 100) {
    EXPECT_EQ(ball->skinIndex, 1);
  }
}

TEST_F(SkinShopTest, ScreenshotsOfEachTab) {
  ArchiveDataHelper::SetCoin(1200);
  ArchiveDataHelper::SetGameLevelId(30);
  SkinPanel* shop = OpenShop();
  // Indexed by tab number, so the order must match the page constants.
  const char* names[] = {"skin_theme", "skin_tube", "skin_ball"};
  for (int tab : {kWallpapers, kTubes, kBalls}) {
    TapTab(shop, tab);
    // The page gets time to settle, or the picture could show it half drawn.
    StepSeconds(0.3f);
    const std::string path = Screenshot("skin", names[tab]);
    // Only the existence of the picture is checked; what it shows is left to the eye.
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
  }
}

}  // namespace

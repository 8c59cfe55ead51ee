/*
 * Builds the home screen's node tree in code and hands the parts that change at run time to a
 * HomeScreen component. Build works from the back forward: the full-screen wallpaper, then a safe
 * area holding the top bar, the title, the level card and the bottom bar. The local helpers only
 * create and place nodes; texts get placeholder values such as "0" and "Level 1", which HomeScreen
 * replaces in its Start. The component is therefore added last, once every node it refers to
 * exists.
 */
#include "SceneHome/HomeSceneBuilder.h"

#include "BaseComponents/UIAdapt/SafeAreaAdapter.h"
#include "SceneGame/GamePanel/Wallpaper.h"
#include "SceneHome/HomeScreen.h"
#include "UIElements/PanelKit.h"
#include "UIElements/ScaleButton.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr eng::Color kOutline = eng::Color::FromRgb(0x263238);

// A node anchored at (anchorX, anchorY) of its parent, of `size`, offset by `position`.
eng::Node* Anchored(eng::Node* parent, const char* name, eng::Vec2 anchor, eng::Vec2 size, eng::Vec2 position) {
  // Both anchors are the same point and the pivot is the middle, so `size` is the real size and
  // `position` runs from the anchor to the node's centre. A node 130 high, anchored to the top
  // edge with y = -85, covers 20 to 150 below that edge.
  eng::Node* n = eng::Node::Create(name, parent);
  n->rect().setAnchors(anchor, anchor);
  n->rect().setPivot({0.5f, 0.5f});
  n->rect().setSizeDelta(size);
  n->rect().setAnchoredPosition(position);
  return n;
}

// A counter pill: the currency's icon and its count.
eng::Text* Counter(eng::Node* parent, const char* name, const char* icon, eng::Vec2 position) {
  // The position counts from the parent's left edge to the pill's centre: x = 170 covers 40 to 300
  // and x = 460 covers 330 to 590, which leaves 30 between the two counters.
  eng::Node* pill = Anchored(parent, name, {0, 0.5f}, {260, 86}, position);
  PanelKit::UseSprite(PanelKit::AddImage(pill), "CurrencyBar_Bg", eng::Color(0, 0, 0, 0.35f), true);
  eng::Node* iconNode = eng::Node::Create("Icon", pill);
  iconNode->rect().SetCentered({76, 76}, {-90, 0});
  eng::Image* image = PanelKit::AddImage(iconNode);
  image->setRaycastTarget(false);
  PanelKit::UseAtlasSprite(image, "RewardIcons", icon, eng::Color::FromRgb(0xFFC107));
  eng::Text* count = PanelKit::AddLabel(pill, "Count", "0", 44, eng::Color::White(), true, eng::TextAnchor::MiddleLeft);
  count->node()->rect().SetCentered({150, 70}, {45, 0});
  count->setOutline(true, kOutline, 3);
  return count;
}

// A round button with a white glyph from the UI atlas and its name under it.
ScaleButton* MenuButton(eng::Node* parent, const char* name, const char* icon, const char* label, float x) {
  eng::Node* n = Anchored(parent, name, {0.5f, 0.5f}, {150, 150}, {x, 20});
  PanelKit::UseSprite(PanelKit::AddImage(n), "Btn_RoundSmall", eng::Color::FromRgb(0x4FC3F7));
  eng::Node* iconNode = eng::Node::Create("Icon", n);
  iconNode->rect().SetCentered({92, 92});
  eng::Image* image = PanelKit::AddImage(iconNode);
  // Only the round background is left to take the press; the glyph lies over it and must not catch
  // the pointer itself.
  image->setRaycastTarget(false);
  PanelKit::UseSprite(image, icon, eng::Color::White());
  eng::Text* text = PanelKit::AddLabel(n, "Label", label, 38, eng::Color::White(), true);
  // The button reaches 75 below its centre and the label starts at 82 (110 less half of 56), so
  // the two do not touch.
  text->node()->rect().SetCentered({240, 56}, {0, -110});
  text->setOutline(true, kOutline, 3);
  return n->AddComponent<ScaleButton>();
}

}  // namespace

void HomeSceneBuilder::Build(eng::Scene& scene) {
  eng::Node* canvas = eng::Node::Create("HomeCanvas", scene.root());
  canvas->rect().SetStretched();
  eng::Node* wallpaper = eng::Node::Create("Wallpaper", canvas);
  wallpaper->rect().SetStretched();
  wallpaper->AddComponent<eng::Image>()->setColor(eng::Color::FromRgb(0x0D3B66));
  wallpaper->AddComponent<Wallpaper>();
  // The wallpaper covers the whole screen; everything else stays clear of the notch and system bar.
  eng::Node* safe = SafeAreaAdapter::CreateSafeArea(canvas);

  eng::Node* content = safe;

  eng::Node* top = Anchored(content, "TopBar", {0.5f, 1}, {1080, 130}, {0, -85});
  // The fixed width of 1080 gives way to the parent's: with the anchors at both top corners the
  // width is counted relative to the parent, so 0 means full width and only the height stays
  // fixed.
  top->rect().setAnchors({0, 1}, {1, 1});
  top->rect().setSizeDelta({0, 130});
  eng::Text* coins = Counter(top, "Coins", "Coin", {170, 0});
  eng::Text* chips = Counter(top, "Chips", "Chip", {460, 0});

  eng::Text* name = PanelKit::AddLabel(content, "Title", "Tulvanor", 120, eng::Color::White(), true);
  name->node()->rect().setAnchors({0.5f, 1}, {0.5f, 1});
  name->node()->rect().setPivot({0.5f, 0.5f});
  name->node()->rect().setSizeDelta({1000, 170});
  name->node()->rect().setAnchoredPosition({0, -300});
  name->setOutline(true, kOutline, 4);

  // The level reached: its board as it stands, its number and how far it has been played.
  eng::Node* level = Anchored(content, "LevelCard", {0.5f, 0.5f}, {980, 760}, {0, 150});
  eng::Node* levelBg = eng::Node::Create("Bg", level);
  levelBg->rect().SetStretched();
  eng::Image* bgImage = PanelKit::AddImage(levelBg);
  bgImage->setRaycastTarget(false);
  PanelKit::UseSprite(bgImage, "Panel_Inner", eng::Color(1, 1, 1, 0.12f), true, {}, true);
  bgImage->setAlpha(0.18f);
  // HomeScreen::DrawBoard reads this node's size to scale the preview, so a new size here rescales
  // the tubes. It covers -180 to 340 around the card's centre, clear of the level text, which
  // starts at -200.
  eng::Node* board = eng::Node::Create("Board", level);
  board->rect().SetCentered({940, 520}, {0, 80});
  eng::Text* levelTxt = PanelKit::AddLabel(level, "Level", "Level 1", 72, eng::Color::White(), true);
  levelTxt->node()->rect().SetCentered({900, 100}, {0, -250});
  levelTxt->setOutline(true, kOutline, 3);
  eng::Text* progress = PanelKit::AddLabel(level, "Progress", "", 40, eng::Color::White(), true);
  progress->node()->rect().SetCentered({900, 60}, {0, -330});
  progress->setOutline(true, kOutline, 2);

  eng::Node* bottom = eng::Node::Create("BottomBar", content);
  bottom->rect().setAnchors({0, 0}, {1, 0});
  // With the pivot on the lower edge the bar's position is that of its bottom: it covers 40 to 600
  // above the safe area's lower edge.
  bottom->rect().setPivot({0.5f, 0});
  bottom->rect().setSizeDelta({0, 560});
  bottom->rect().setAnchoredPosition({0, 40});
  ScaleButton* play =
      PanelKit::AddButton(bottom, "PlayBtn", "Play", PanelKit::ButtonStyle::Primary, {560, 170}, {0, 170});
  // Replaces the placement given to AddButton: the button now hangs 100 below the bar's top, while
  // the menu is measured from the bar's bottom.
  play->node()->rect().setAnchors({0.5f, 1}, {0.5f, 1});
  play->node()->rect().setAnchoredPosition({0, -100});
  eng::Node* menu = Anchored(bottom, "Menu", {0.5f, 0}, {900, 240}, {0, 140});
  ScaleButton* skin = MenuButton(menu, "SkinBtn", "Icon_Skin", "Skins", -300);
  ScaleButton* wallet = MenuButton(menu, "WalletBtn", "Icon_Cash", "Wallet", 0);
  ScaleButton* setting = MenuButton(menu, "SettingBtn", "Icon_Settings", "Settings", 300);

  auto* screen = canvas->AddComponent<HomeScreen>();
  // HomeScreen first reads these references in Start; its Awake and OnEnable do without them. They
  // must all be set before Start runs.
  screen->playBtn = play;
  screen->skinBtn = skin;
  screen->walletBtn = wallet;
  screen->settingBtn = setting;
  screen->levelTxt = levelTxt;
  screen->progressTxt = progress;
  // The caption is looked up by the child name "Text", and the result is used at once, so the
  // button made by PanelKit must keep a child of that name.
  screen->playTxt = play->node()->Find("Text")->GetComponent<eng::Text>();
  screen->coinTxt = coins;
  screen->chipTxt = chips;
  screen->board = board;
}

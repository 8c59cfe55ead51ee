/*
 * Runs the home screen from the archived game state: it fills in the texts, draws a small picture
 * of the current board and wires the buttons. Start connects the buttons, then calls ShowLevel and
 * DrawBoard, which both get the tubes from LevelBoard. The texts are set once per visit, while the
 * picture is also rebuilt on each SkinChangeEvent received while the component is enabled. Apart
 * from the flag that blocks a second scene load, the component keeps no state of its own and reads
 * the archive whenever it draws.
 */
#include "SceneHome/HomeScreen.h"

#include <fmt/format.h>

#include <algorithm>

#include "BaseComponents/BaseComponent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "BaseComponents/Panel/PanelComponent.h"
#include "Constants/Constant.h"
#include "Datas/GameLevel/GameLevelRevertData.h"
#include "Datas/GameLevel/PresetLevelData.h"
#include "Events/SkinChangeEvent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/SpriteAtlasHelper.h"
#include "Puzzle/PourRules.h"
#include "SceneGame/GameLogic/GameManager.h"
#include "UIElements/PanelKit.h"
#include "Utils/Utils.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// A panel opened from the home screen; one that cannot open leaves nothing paused.
void OpenPanel(PanelName name) {
  if (!PanelComponent::ShowPanel(name)) BaseComponent::ResumeGameIfNoPopPanel();
}

// Adds one centred picture to a preview tube. It takes no pointer input, so the preview does not
// get in the way of presses.
eng::Image* Part(eng::Node* parent, const std::string& name, eng::Vec2 size, eng::Vec2 position,
                 const std::string& atlas, const std::string& sprite) {
  eng::Node* n = eng::Node::Create(name, parent);
  n->rect().SetCentered(size, position);
  eng::Image* image = PanelKit::AddImage(n);
  image->setRaycastTarget(false);
  // Atlases are loaded before any scene: the sprite arrives within a frame.
  PanelKit::UseAtlasSprite(image, atlas, sprite, eng::Color::White());
  return image;
}

}  // namespace

void HomeScreen::Awake() {
  // Panels closed on the way here must not leave the game paused.
  BaseComponent::ResumeGameIfNoPopPanel();
}

void HomeScreen::OnEnable() { EventComponent::Subscribe<SkinChangeEvent>(this, &HomeScreen::OnSkinChange); }
void HomeScreen::OnDisable() { EventComponent::Unsubscribe<SkinChangeEvent>(this, &HomeScreen::OnSkinChange); }

void HomeScreen::Start() {
  // Each reference is tested first, so a screen built without one of the buttons still starts.
  if (eng::Button* b = playBtn.get()) Utils::AddClickEvent(b, [this] { OnPlayClick(); });
  if (eng::Button* b = skinBtn.get()) Utils::AddClickEvent(b, [] { OpenPanel(PanelName::SkinPanel); });
  if (eng::Button* b = walletBtn.get()) Utils::AddClickEvent(b, [] { OpenPanel(PanelName::WalletPanel); });
  if (eng::Button* b = settingBtn.get()) Utils::AddClickEvent(b, [] { OpenPanel(PanelName::SettingPanel); });
  ShowLevel();
  DrawBoard();
}

void HomeScreen::OnPlayClick() {
  // One load per visit, however often the button is pressed while it runs.
  if (loading_) return;
  // Nothing in this class clears the flag again; it holds for the rest of this object's life.
  loading_ = true;
  GameManager::LoadScene("Game");
}

std::vector<TubeData> HomeScreen::LevelBoard() {
  // The saved board comes first because it contains the moves already made; the stored layout is
  // used only when there is no saved board or it has no tubes. An empty result means there is
  // nothing to draw.
  if (auto saved = ArchiveDataHelper::GameLevelRevertData(); saved && !saved->tubeDatas.empty())
    return saved->tubeDatas;
  if (auto layout = ArchiveDataHelper::PresetLevelData(); layout && !layout->tubes.empty()) return layout->tubes;
  return {};
}

bool HomeScreen::LevelInProgress() {
  auto saved = ArchiveDataHelper::GameLevelRevertData();
  // A saved board alone is not enough: without a recorded move the level still counts as new, and
  // the button reads "Play" although LevelBoard returns the saved tubes.
  return saved && !saved->tubeDatas.empty() && saved->moveHistory && !saved->moveHistory->empty();
}

std::string HomeScreen::ProgressText(const std::vector<TubeData>& tubes, bool inProgress) {
  if (!inProgress || tubes.empty()) return "A new puzzle";
  // The total is the number of distinct colours over all tubes, found by a linear search that
  // suits a board's few colours. The sorted figure counts the tubes that PourRules::IsDone
  // accepts.
  int colours = 0, sorted = 0;
  std::vector<int32_t> seen;
  for (const TubeData& t : tubes)
    for (int32_t c : t.colors)
      if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
  colours = static_cast<int>(seen.size());
  for (const TubeData& t : tubes)
    if (PourRules::IsDone(t.colors)) ++sorted;
  return fmt::format("In progress: {} of {} colours sorted", sorted, colours);
}

void HomeScreen::ShowLevel() {
  // Level numbers start at 1 on screen, so a stored id of 0 is shown as "Level 1".
  const int level = std::max(1, ArchiveDataHelper::GameLevelId());
  const bool inProgress = LevelInProgress();
  if (eng::Text* t = levelTxt.get()) t->setText(fmt::format("Level {}", level));
  if (eng::Text* t = progressTxt.get()) t->setText(ProgressText(LevelBoard(), inProgress));
  if (eng::Text* t = playTxt.get()) t->setText(inProgress ? "Continue" : "Play");
  if (eng::Text* t = coinTxt.get()) t->setText(Utils::FormatGoldText(ArchiveDataHelper::Coin()));
  if (eng::Text* t = chipTxt.get()) t->setText(Utils::FormatGoldText(ArchiveDataHelper::Chip()));
}

void HomeScreen::DrawBoard() {
  eng::Node* parent = board.get();
  if (!parent) return;
  // Backwards, so that the indices still to be visited stay valid if a destroyed child leaves the
  // list at once.
  for (int i = parent->childCount() - 1; i >= 0; --i) eng::Destroy(parent->child(i));
  const std::vector<TubeData> tubes = LevelBoard();
  if (tubes.empty()) return;
  const int ballSkin = ArchiveDataHelper::BallSkinIndex();
  const int tubeSkin = ArchiveDataHelper::TubeSkinIndex();
  const int count = static_cast<int>(tubes.size());
  // Division rounded up: with 7 per row, 7 tubes give 1 row, 8 give 2 and 15 give 3.
  const int rows = (count + kPreviewPerRow - 1) / kPreviewPerRow;
  // As large as the picture allows: a tube and a tube's width of space per column, rows 40 apart.
  const eng::Vec2 area = parent->rect().sizeDelta();
  // The smallest of three limits wins: the fixed maximum, the width shared by the columns and the
  // height shared by the rows. In an area 520 high, two rows leave 520 / 2 - 40 = 220 for each
  // tube.
  const float scale = std::min({kPreviewMaxScale, area.x / (std::min(count, kPreviewPerRow) * 2 * Constant::Game::TubeSize.x),
                                (area.y / static_cast<float>(rows) - 40) / Constant::Game::TubeSize.y});
  const float tubeW = Constant::Game::TubeSize.x * scale, tubeH = Constant::Game::TubeSize.y * scale;
  const float ball = Constant::Game::BallSize * scale;
  const float stepX = tubeW * 2, stepY = tubeH + 40;
  for (int i = 0; i < count; ++i) {
    const int row = i / kPreviewPerRow;
    // Every row centred, the last one too.
    const int inRow = std::min(kPreviewPerRow, count - row * kPreviewPerRow);
    const int col = i % kPreviewPerRow;
    // Offsets from the centre, in steps: a row of 7 runs from -3 to 3, and a last row of 2 sits at
    // -0.5 and 0.5. Row 0 is the top one, so with two rows it lies half a step up and row 1 half a
    // step down.
    const eng::Vec2 at{(static_cast<float>(col) - (inRow - 1) / 2.0f) * stepX,
                       ((rows - 1) / 2.0f - static_cast<float>(row)) * stepY};
    eng::Node* tube = eng::Node::Create("Tube" + std::to_string(i), parent);
    tube->rect().SetCentered({tubeW, tubeH}, at);
    // The parts are created from back to front: the back wall, the balls from the bottom up, then
    // the glass.
    Part(tube, "Back", {tubeW, tubeH}, {}, "Tube", SpriteAtlasHelper::TubeSpriteName(tubeSkin, "Back"));
    // Ball centres as on the board: the bottom one 128.5 units below the tube's centre, 75 apart.
    const std::vector<int32_t>& colours = tubes[static_cast<size_t>(i)].colors;
    for (size_t b = 0; b < colours.size(); ++b) {
      // Chip balls keep skin 0 whatever ball skin is selected.
      const int skin = colours[b] == Constant::Game::ChipBallColor ? 0 : ballSkin;
      // The offset is worked out in board units and scaled last: the fourth ball (b = 3) is at
      // -128.5 + 225 = 96.5, which becomes 86.85 at scale 0.9.
      Part(tube, "Ball" + std::to_string(b), {ball, ball},
           {0, (-128.5f + Constant::Game::BallSize * static_cast<float>(b)) * scale}, "Ball",
           SpriteAtlasHelper::BallSpriteName(skin, colours[b]));
    }
    Part(tube, "Front", {tubeW, tubeH}, {}, "Tube", SpriteAtlasHelper::TubeSpriteName(tubeSkin, "Front"));
  }
}

void HomeScreen::OnSkinChange(const SkinChangeEvent&) { DrawBoard(); }

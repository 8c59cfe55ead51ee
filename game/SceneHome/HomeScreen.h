#pragma once
// The behaviour of the home screen: Play loads the scene "Game" (the level in progress resumes
// there); the shop, wallet and settings buttons open their panels over the home screen. It shows
// the level reached and a picture of that level's board as it stands (the saved board of a level
// in progress, else the level's stored layout), drawn with the selected ball and tube skins and
// redrawn when a skin changes in the shop.
#include <string>
#include <vector>

#include "Datas/GameLevel/TubeData.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
class Node;
class Text;
}  // namespace eng
class SkinChangeEvent;

class HomeScreen : public eng::Behaviour {
 public:
  static constexpr int kPreviewPerRow = 7;
  static constexpr float kPreviewMaxScale = 0.9f;

  eng::Ref<eng::Button> playBtn, skinBtn, walletBtn, settingBtn;
  eng::Ref<eng::Text> levelTxt, progressTxt, playTxt, coinTxt, chipTxt;
  eng::Ref<eng::Node> board;  // the preview's parent

  // The board of the level reached as it stands, bottom ball first per tube.
  static std::vector<TubeData> LevelBoard();
  // Whether the level reached has been played into (a saved board with a move).
  static bool LevelInProgress();
  // "3 of 7 colours sorted" for a level in progress, else "A new puzzle".
  static std::string ProgressText(const std::vector<TubeData>& tubes, bool inProgress);

  void OnPlayClick();
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void ShowLevel();
  void DrawBoard();
  void OnSkinChange(const SkinChangeEvent& e);
  bool loading_ = false;
};

#pragma once
// The controller of the scene "Game": one per load of the scene. It starts or resumes the current
// level, pays every sorted tube, copies the board into the save archive, settles a won level and
// loads the next one. It also drives the board's animations (the rules call it as their view).
//
// Split by concern: .Initialize (start or resume), .Procedure (settlement, next level, retry, home,
// saving), .Reward (tube rewards), .MoveHistory (props acting on the board), .BallMover (the lift,
// pour and cork animations).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Datas/GameLevel/PresetLevelData.h"
#include "SceneGame/GameLogic/BoardRules.h"
#include "SceneGame/GameLogic/IBoardView.h"
#include "SceneGame/GameLogic/IDebugSwitches.h"
#include "SceneGame/GameLogic/IHintPropCounter.h"
#include "SceneGame/GameLogic/ITubeRewardTrigger.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/task/Task.h"
#include "engine/task/TaskHandle.h"

class GamePanel;
class Tube;
class TubesHolder;

class GameManager : public eng::Behaviour,
                    public ITubeRewardTrigger,
                    public IHintPropCounter,
                    public IDebugSwitches,
                    public IBoardView {
 public:
  static inline GameManager* Instance = nullptr;
  static constexpr float BallMoveTimeFactor = 0.08f;

  bool IsInitializing = false;
  bool IsWin = false;
  bool IsDataReseted = false;
  std::shared_ptr<PresetLevelData> currentPresetLevel;
  int32_t AddedEmptyTubeCount() const { return board_.AddedEmptyTubeCount; }
  eng::TaskHandle RateUsAfterLevelClearTimer;
  int32_t rewardCount = 0;
  // The last tube-reward flight has ended (the flyer keeps it false while its icons fly).
  bool flyRewardComplete = false;
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  eng::Ref<GamePanel> gamePanel;

  BoardRules& Board() { return board_; }
  TubesHolder* Holder() const;
  Tube* TubeView(const TubeModel& model) const;

  // Start or resume (.Initialize).
  void InitGame();
  void StartGame();
  void StartGameLevel(int32_t gameLevelId);
  eng::Task<void> InitializeGameLevel(std::shared_ptr<PresetLevelData> levelData);
  void RevertGame();

  // Rewards (.Reward).
  void GetTubeReward(TubeModel& tube) override;
  // dropCork: false when the cork is in already (a chip tube is corked before its panel opens).
  void ShowTuEffect(TubeModel& tube, int32_t factor, bool dropCork = true);
  // A sorted tube whose reward this level has paid already.
  bool IsTubeRewardPaid(const TubeModel& tube) const;
  void ShowGetChipAnim(TubeModel& tube, int32_t count, int32_t factor);

  // Settlement and scene changes (.Procedure).
  void CheckWin();
  eng::Task<void> SettleGame();
  void OnGameWin();
  void DataReset();
  void OnLevelClear();
  eng::Task<void> StartNextGame();
  eng::Task<void> RetryGame();
  void StartLevelById(int32_t id);
  void GoHomePage();
  void SaveGameLevelData();
  void CheckRateTimerAfterLevelClear();
  // The level's end rewards have been credited: the archive is saved and the chips reported.
  void OnLevelRewardsCredited();
  // A pour has ended (its balls landed, a sorted tube paid): the archive is saved, so a game that
  // ends without warning loses at most the pour in flight.
  void OnPourDone();
  // A sorted chip tube whose panel has not been claimed yet.
  bool IsChipClaimPending() const { return chipClaimMove_ >= 0; }
  // Starts a detached task owned by the controller.
  void Run(eng::Task<void> task, const char* name);

  // Props on the board (.MoveHistory). False when nothing changed.
  bool Undo();
  void AddEmptyTube();

  // The board's view (.BallMover).
  void LiftTube(TubeModel& tube, std::function<void()> onLifted) override;
  void LowerTube(TubeModel& tube) override;
  void ShowHintGlow(TubeModel& tube, bool on) override;
  void ShowCork(TubeModel& tube, bool shown) override;
  void PlayPour(BoardRules& board, TubeModel& from, TubeModel& to) override;
  void LayoutBalls(TubeModel& tube) override;
  void LayoutTubes() override;
  eng::Task<void> PlayPourBallAnim(Tube* tubeFrom, int moveCount, Tube* tubeTo);
  void PlayBallMoveAnim(Tube* tubeFrom, int moveCount, Tube* tubeTo, bool toLeft);
  eng::Task<void> RevertTube(eng::Ref<Tube> tubeFrom, eng::Ref<Tube> tubeTo);
  // Where the source goes and how it tilts: true when it pours from the destination's left.
  static bool PourFromLeft(float fromX, float toX, int toIndex);
  bool IsPourAnimating() const { return pourAnimating_; }

  // IHintPropCounter, IDebugSwitches.
  int GetHintPropCount() const override;
  void SpendHintProp() override;
  bool IsInfiniteProp() const override;

  // Loads a scene through the asset package when there is one, else by its builder.
  static void LoadScene(const std::string& name);
  // Tube-reward flights started in this level (the level waits for the last one to land).
  int rewardFlightsStarted = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static eng::Task<void> WaitForScene(std::string name);
  // The chip panel of a sorted chip tube, once the pour has ended and the tube is corked.
  eng::Task<void> OpenChipPanel(int index, int32_t baseCount);
  int SortedTubesOfColor(int32_t color) const;
  // A resumed board's sorted tubes were paid before it was saved.
  void MarkSortedTubesPaid();
  bool interactable_ = true;
  bool pourAnimating_ = false;
  int pourToIndex_ = -1;  // the destination of the pour in flight
  int pourLanded_ = 0;    // its balls already landed
  // While a chip tube's panel is open: the index in the move history of the pour that sorted it.
  // A save meanwhile stores the board from before that pour, so the panel comes again after a
  // restart (after the same pour) and its chips are never paid twice.
  int chipClaimMove_ = -1;
  BoardRules board_{BoardServices{this, this, this, this}};
};

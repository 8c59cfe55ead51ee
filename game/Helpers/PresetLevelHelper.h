#pragma once
// Turns a level number into a start layout: picks the level's colours, chip tubes and scrambling
// moves, builds the sorted board and scrambles it by moving top balls between tubes in two phases.
// Static, main thread only; the parameter fields describe the last generated layout.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Datas/GameLevel/PresetLevelData.h"

class PresetLevelHelper {
 public:
  static constexpr int EmptyTubeCount = 2;

  // A layout for the level that differs from the stored one and that the solver has proven can be
  // finished with its own tubes (no added tube). None only if generation itself fails.
  static std::shared_ptr<PresetLevelData> GenerateDifferentLevel(int levelId);
  // One generated layout, or none when the level's settings are invalid.
  static std::shared_ptr<PresetLevelData> GenerateLevel(int levelId);

  static void UpdateParams(int levelId, bool log);
  static void Shuffle(PresetLevelData& levelData);
  static void MoveTopBall(TubeData* sourceTube, TubeData* destTube);

  static int LowerColorsTubesCount(const std::vector<TubeData>& tubes, int compareCount);
  static int SameColorTubesCount(const std::vector<TubeData>& tubes);
  static bool IsSameColorTube(const TubeData& tube);
  static bool IsThreeSameColorTube(const TubeData& destTube, int32_t sourceColor);

  // Where GenerateDifferentLevel reads the layout stored for the level in progress; the save
  // archive installs its getter. Unset: nothing is stored.
  using StoredLevelSource = std::function<std::shared_ptr<PresetLevelData>()>;
  static void SetStoredLevelSource(StoredLevelSource source);

  // The two loops of the first scrambling phase: bring every tube up to minColorCountPerTube
  // balls, then break every tube of four of one colour.
  static void LevelTubes(std::vector<TubeData>& tubes);
  static void BreakFullTubes(std::vector<TubeData>& tubes);

  static int ColorCount;
  static int ShuffleSteps;
  static int ChipTubeCount;
  static int ShuffleStepUsed;
  static int minColorCountPerTube;
};

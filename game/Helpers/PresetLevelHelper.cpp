#include "Helpers/PresetLevelHelper.h"

#include <utility>

#include "Puzzle/BoardSolver.h"
#include "Puzzle/PourRules.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"

int PresetLevelHelper::ColorCount = 2;
int PresetLevelHelper::ShuffleSteps = 3;
int PresetLevelHelper::ChipTubeCount = 1;
int PresetLevelHelper::ShuffleStepUsed = 0;
int PresetLevelHelper::minColorCountPerTube = 2;

namespace {

constexpr int kCap = PourRules::TubeCapacity;
constexpr int kMaxShufflePasses = 100;
constexpr int64_t kProofStateLimit = 100'000;

PresetLevelHelper::StoredLevelSource& StoredSource() {
  static PresetLevelHelper::StoredLevelSource source;
  return source;
}

int Count(const TubeData& t) { return static_cast<int>(t.colors.size()); }

// Uniform pick among the indexes of tubes that pass the test; -1 when none does.
template <class Pred>
int PickTube(const std::vector<TubeData>& tubes, Pred pred) {
  int matches = 0;
  for (const auto& t : tubes) matches += pred(t) ? 1 : 0;
  if (matches == 0) return -1;
  int k = Utils::RandomRange(0, matches);
  for (size_t i = 0; i < tubes.size(); ++i) {
    if (pred(tubes[i]) && k-- == 0) return static_cast<int>(i);
  }
  return -1;
}

// A tube of exactly three balls, all equal to its bottom ball.
bool IsThreeSameTube(const TubeData& t) {
  return Count(t) == 3 && PresetLevelHelper::IsThreeSameColorTube(t, t.colors[0]);
}

}  // namespace

void PresetLevelHelper::SetStoredLevelSource(StoredLevelSource source) { StoredSource() = std::move(source); }

void PresetLevelHelper::UpdateParams(int levelId, bool log) {
  if (levelId >= 1 && levelId <= 5) {
    ColorCount = levelId <= 2 ? 2 : 3;
    ShuffleSteps = (levelId - 1) / 2 + 3;
    ChipTubeCount = 1;
  } else if (levelId >= 6 && levelId <= 20) {
    ColorCount = (levelId - 6) / 5 + 3;
    ShuffleSteps = (levelId - 5) / 3 + 5;
    ChipTubeCount = 1;
  } else if (levelId >= 21 && levelId <= 50) {
    ColorCount = (levelId - 21) / 10 + 5;
    ShuffleSteps = (levelId - 20) / 6 + 10;
    ChipTubeCount = 1;
  } else {
    ColorCount = Utils::GetRandomValue(7, 9);
    ShuffleSteps = Utils::GetRandomValue(15, 20);
    ChipTubeCount = 2;
  }
  if (log) eng::Log::Infof("LevelId:{0}，ColorCount={1}，ShuffleSteps={2}", levelId, ColorCount, ShuffleSteps);
}

std::shared_ptr<PresetLevelData> PresetLevelHelper::GenerateLevel(int levelId) {
  UpdateParams(levelId, false);
  if (ColorCount <= 0) {
    eng::Log::Error("Invalid settings for level generation.");
    return nullptr;
  }
  auto level = std::make_shared<PresetLevelData>();
  level->ColorCount = ColorCount;
  std::vector<TubeData>& tubes = level->tubes;

  std::vector<int32_t> candidates;
  for (int32_t c = 0; c < PourRules::ColorsCount; ++c) candidates.push_back(c);
  for (int i = 0; i < ColorCount && !candidates.empty(); ++i) {
    int k = Utils::RandomRange(0, static_cast<int>(candidates.size()));
    int32_t color = candidates[static_cast<size_t>(k)];
    candidates.erase(candidates.begin() + k);
    tubes.push_back(TubeData{std::vector<int32_t>(kCap, color)});
  }
  for (int i = 0; i < ChipTubeCount; ++i) tubes.push_back(TubeData{std::vector<int32_t>(kCap, PourRules::ChipBallColor)});
  for (int i = 0; i < EmptyTubeCount; ++i) tubes.push_back(TubeData{});

  for (int n = static_cast<int>(tubes.size()); n > 1;) {
    int k = Utils::RandomRange(0, n);
    --n;
    std::swap(tubes[static_cast<size_t>(n)], tubes[static_cast<size_t>(k)]);
  }

  ShuffleStepUsed = 0;
  minColorCountPerTube = (ColorCount + ChipTubeCount) * kCap / static_cast<int>(tubes.size());
  LevelTubes(tubes);
  BreakFullTubes(tubes);
  eng::Log::Infof("基础打乱已使用次数：{0}", ShuffleStepUsed);
  Shuffle(*level);
  eng::Log::Infof("随机打乱已使用次数：{0}", ShuffleStepUsed);
  return level;
}

// First phase: bring every tube up to the minimum number of balls.
void PresetLevelHelper::LevelTubes(std::vector<TubeData>& tubes) {
  const int min = minColorCountPerTube;
  while (LowerColorsTubesCount(tubes, min) > 0) {
    int source = PickTube(tubes, [min](const TubeData& t) { return Count(t) > min; });
    int dest = PickTube(tubes, [min](const TubeData& t) { return Count(t) < min; });
    if (source < 0 || dest < 0) return;  // cannot happen: the average is at least the minimum
    MoveTopBall(&tubes[static_cast<size_t>(source)], &tubes[static_cast<size_t>(dest)]);
  }
}

// First phase: no tube may start as four of one colour.
void PresetLevelHelper::BreakFullTubes(std::vector<TubeData>& tubes) {
  while (SameColorTubesCount(tubes) > 0) {
    int source = PickTube(tubes, [](const TubeData& t) { return IsSameColorTube(t); });
    int dest = PickTube(tubes, [](const TubeData& t) { return Count(t) < kCap; });
    if (source < 0 || dest < 0) return;  // cannot happen: the two empty tubes leave room
    MoveTopBall(&tubes[static_cast<size_t>(source)], &tubes[static_cast<size_t>(dest)]);
  }
}

namespace {

// The second scrambling phase over one board; remembers the previous move so as not to undo it.
class SecondPhase {
 public:
  explicit SecondPhase(std::vector<TubeData>& tubes) : tubes_(tubes) {}

  // One pass; false when the phase has to end.
  bool Pass() {
    std::vector<int> threeSame;
    for (int i = 0; i < Size(); ++i) {
      if (IsThreeSameTube(At(i))) threeSame.push_back(i);
    }
    if (!threeSame.empty() && BreakThreeSame(threeSame)) return true;
    return MoveAnyBall();
  }

 private:
  // One or two attempts to take the top ball off a three-same tube, never onto a tube that would
  // then show three of that colour on top. The list is the one of the start of the pass.
  bool BreakThreeSame(const std::vector<int>& threeSame) {
    bool moved = false;
    int attempts = Utils::RandomRange(1, 3);
    for (int a = 0; a < attempts; ++a) {
      int source = threeSame[Pick(threeSame.size())];
      int32_t b = At(source).colors.back();
      std::vector<int> candidates;
      for (int i = 0; i < Size(); ++i) {
        const TubeData& t = At(i);
        if (i == source || IsThreeSameTube(t) || Count(t) > 3 || IsReversal(source, i)) continue;
        if (Count(t) >= 2 && t.colors[t.colors.size() - 1] == b && t.colors[t.colors.size() - 2] == b) continue;
        candidates.push_back(i);
      }
      if (candidates.empty()) continue;
      Move(source, candidates[Pick(candidates.size())]);
      moved = true;
    }
    return moved;
  }

  // Any tube above the minimum gives its top ball to any tube with room, never completing one.
  bool MoveAnyBall() {
    std::vector<int> sources;
    for (int i = 0; i < Size(); ++i) {
      if (Count(At(i)) > PresetLevelHelper::minColorCountPerTube) sources.push_back(i);
    }
    if (sources.empty()) return false;
    int source = sources[Pick(sources.size())];
    int32_t c = At(source).colors.back();
    std::vector<int> candidates;
    for (int i = 0; i < Size(); ++i) {
      const TubeData& t = At(i);
      if (i == source || Count(t) > 3 || PresetLevelHelper::IsThreeSameColorTube(t, c) || IsReversal(source, i)) {
        continue;
      }
      candidates.push_back(i);
    }
    if (candidates.empty()) return false;
    Move(source, candidates[Pick(candidates.size())]);
    return true;
  }

  bool IsReversal(int source, int candidate) const { return source == prevDest_ && candidate == prevSource_; }
  void Move(int source, int dest) {
    PresetLevelHelper::MoveTopBall(&tubes_[static_cast<size_t>(source)], &tubes_[static_cast<size_t>(dest)]);
    prevSource_ = source;
    prevDest_ = dest;
  }
  static size_t Pick(size_t count) { return static_cast<size_t>(Utils::RandomRange(0, static_cast<int>(count))); }
  int Size() const { return static_cast<int>(tubes_.size()); }
  const TubeData& At(int i) const { return tubes_[static_cast<size_t>(i)]; }

  std::vector<TubeData>& tubes_;
  int prevSource_ = -1;
  int prevDest_ = -1;
};

}  // namespace

// Runs only while the moves of both phases are below the target, for at most 100 passes; a pass
// may make two moves, so the count can end one above the target.
void PresetLevelHelper::Shuffle(PresetLevelData& levelData) {
  SecondPhase phase(levelData.tubes);
  for (int pass = 0; pass < kMaxShufflePasses && ShuffleStepUsed < ShuffleSteps; ++pass) {
    if (!phase.Pass()) return;
  }
}

void PresetLevelHelper::MoveTopBall(TubeData* sourceTube, TubeData* destTube) {
  if (sourceTube == nullptr || destTube == nullptr || sourceTube->colors.empty()) return;
  destTube->colors.push_back(sourceTube->colors.back());
  sourceTube->colors.pop_back();
  ++ShuffleStepUsed;
}

int PresetLevelHelper::LowerColorsTubesCount(const std::vector<TubeData>& tubes, int compareCount) {
  int count = 0;
  for (const auto& t : tubes) count += Count(t) < compareCount ? 1 : 0;
  return count;
}

int PresetLevelHelper::SameColorTubesCount(const std::vector<TubeData>& tubes) {
  int count = 0;
  for (const auto& t : tubes) count += IsSameColorTube(t) ? 1 : 0;
  return count;
}

bool PresetLevelHelper::IsSameColorTube(const TubeData& tube) {
  if (Count(tube) != kCap) return false;
  for (int32_t c : tube.colors) {
    if (c != tube.colors[0]) return false;
  }
  return true;
}

bool PresetLevelHelper::IsThreeSameColorTube(const TubeData& destTube, int32_t sourceColor) {
  if (Count(destTube) != 3) return false;
  for (int32_t c : destTube.colors) {
    if (c != sourceColor) return false;
  }
  return true;
}

std::shared_ptr<PresetLevelData> PresetLevelHelper::GenerateDifferentLevel(int levelId) {
  // One solver for the game's life: its tables are reused from layout to layout. Generated layouts
  // need a few hundred boards at most; the bound keeps a freak layout from stalling the frame.
  static BoardSolver solver(kProofStateLimit);
  std::shared_ptr<PresetLevelData> stored = StoredSource() ? StoredSource()() : nullptr;
  while (true) {
    std::shared_ptr<PresetLevelData> level = GenerateLevel(levelId);
    if (!level) return nullptr;
    if (level->IsContentEqual(stored.get())) continue;
    // The scrambling can leave a layout that cannot be finished; only a proven one is played.
    if (solver.Solve(*level, false).status == BoardSolver::Status::Solved) return level;
  }
}

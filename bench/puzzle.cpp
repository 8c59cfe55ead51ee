// The puzzle core: generating a proven level, and the solver over generated layouts.
// Per-call medians and 99th percentiles are reported as counters (microseconds).
#include <benchmark/benchmark.h>

#include "Spread.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "Helpers/PresetLevelHelper.h"
#include "Puzzle/BoardSolver.h"
#include "Puzzle/PourRules.h"
#include "Utils/Utils.h"
#include "engine/core/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

// The generator logs two lines a layout; the console would dominate the timings.
const bool kQuiet = [] {
  eng::Log::SetConsole(false);
  return true;
}();

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// GenerateDifferentLevel for levels 51 and above, proof by the solver included.
void BM_GenerateDifferentLevel51Plus(benchmark::State& state) {
  Utils::SeedRandom(2024);
  std::vector<double> samples;
  int level = 51;
  for (auto _ : state) {
    auto start = Clock::now();
    auto layout = PresetLevelHelper::GenerateDifferentLevel(level);
    samples.push_back(Micros(Clock::now() - start));
    benchmark::DoNotOptimize(layout);
    level = level >= 150 ? 51 : level + 1;
  }
  ReportSpread(state, samples, "us", true);
}
BENCHMARK(BM_GenerateDifferentLevel51Plus);

// One raw layout, no proof: the share of the generator itself.
void BM_GenerateLevel51Plus(benchmark::State& state) {
  Utils::SeedRandom(2024);
  for (auto _ : state) benchmark::DoNotOptimize(PresetLevelHelper::GenerateLevel(60));
}
BENCHMARK(BM_GenerateLevel51Plus);

const std::vector<std::shared_ptr<PresetLevelData>>& Layouts() {
  static const std::vector<std::shared_ptr<PresetLevelData>> layouts = [] {
    Utils::SeedRandom(77);
    std::vector<std::shared_ptr<PresetLevelData>> out;
    for (int i = 0; i < 10000; ++i) out.push_back(PresetLevelHelper::GenerateLevel(51 + i % 100));
    return out;
  }();
  return layouts;
}

// The solver over 10,000 generated layouts of levels 51 and above (raw, so the stuck ones are
// among them); one iteration solves them all. wantMoves = 1 also shortens the move list.
void BM_SolveGeneratedLayouts(benchmark::State& state) {
  const bool wantMoves = state.range(0) != 0;
  const auto& layouts = Layouts();
  BoardSolver solver;
  std::vector<double> samples;
  int64_t solved = 0, unsolvable = 0, gaveUp = 0, maxStates = 0, maxMoves = 0;
  for (auto _ : state) {
    samples.clear();
    solved = unsolvable = gaveUp = maxStates = maxMoves = 0;
    for (const auto& layout : layouts) {
      auto start = Clock::now();
      BoardSolver::Result r = solver.Solve(*layout, wantMoves);
      samples.push_back(Micros(Clock::now() - start));
      solved += r.status == BoardSolver::Status::Solved;
      unsolvable += r.status == BoardSolver::Status::Unsolvable;
      gaveUp += r.status == BoardSolver::Status::GaveUp;
      maxStates = std::max(maxStates, r.states);
      maxMoves = std::max<int64_t>(maxMoves, static_cast<int64_t>(r.moves.size()));
    }
  }
  ReportSpread(state, samples, "us", true);
  state.counters["solved"] = static_cast<double>(solved);
  state.counters["unsolvable"] = static_cast<double>(unsolvable);
  state.counters["gave_up"] = static_cast<double>(gaveUp);
  state.counters["max_states"] = static_cast<double>(maxStates);
  if (wantMoves) state.counters["max_moves"] = static_cast<double>(maxMoves);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(layouts.size()));
}
BENCHMARK(BM_SolveGeneratedLayouts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What `tulvanor --solve` does for one layout, move list and all, over 900 proven layouts of
// levels 41 to 50 (90 each, as `--print-level L --count 90` prints them). Each move list is
// replayed on its board with the game's pour rule, untimed: a list that is not legal, or does not
// finish the board, stops the bench.
void BM_SolveLevels41To50(benchmark::State& state) {
  using Board = std::vector<std::vector<int32_t>>;
  static const std::vector<Board> layouts = [] {
    Utils::SeedRandom(4150);
    std::vector<Board> out;
    for (int level = 41; level <= 50; ++level)
      for (int i = 0; i < 90; ++i) {
        auto layout = PresetLevelHelper::GenerateDifferentLevel(level);
        if (!layout) continue;
        Board b;
        for (const auto& t : layout->tubes) b.push_back(t.colors);
        out.push_back(std::move(b));
      }
    return out;
  }();
  BoardSolver solver;
  std::vector<double> samples;
  size_t moves = 0;
  for (auto _ : state) {
    samples.clear();
    moves = 0;
    for (const Board& layout : layouts) {
      auto start = Clock::now();
      BoardSolver::Result r = solver.Solve(layout);
      samples.push_back(Micros(Clock::now() - start));
      moves += r.moves.size();
      Board b = layout;
      for (const auto& m : r.moves) {
        auto& from = b[static_cast<size_t>(m.from)];
        auto& to = b[static_cast<size_t>(m.to)];
        if (m.from == m.to || !PourRules::CanPour(from, PourRules::IsDone(from), to)) {
          state.SkipWithError("an illegal pour in a move list");
          return;
        }
        for (int k = PourRules::PourSize(from, to); k > 0; --k) {
          to.push_back(from.back());
          from.pop_back();
        }
      }
      if (r.status != BoardSolver::Status::Solved || !PourRules::IsBoardWon(b)) {
        state.SkipWithError("a proven layout was not finished by its move list");
        return;
      }
    }
  }
  ReportSpread(state, samples, "us", true);
  state.counters["layouts"] = static_cast<double>(samples.size());
  state.counters["moves_per_layout"] = samples.empty() ? 0 : static_cast<double>(moves) / samples.size();
}
BENCHMARK(BM_SolveLevels41To50)->Unit(benchmark::kMillisecond);

}  // namespace

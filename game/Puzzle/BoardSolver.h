#pragma once
// Decides whether a board can be finished with the tubes it has, under the game's pour rule (the
// whole same-coloured top run moves, as far as the destination has room; a sorted tube is never a
// source), and finds a short move list when it can.
//
// Depth-first search, best-looking pours first. A board is packed into 16 bits per tube (4 bits
// per ball); boards that differ only in the order of their tubes count as one (an order-free hash
// and a sorted key), so no state is searched twice. Pours into a second empty tube and pours that
// only move a one-colour tube into an empty one are skipped. The found path is then shortened by
// cutting to the latest later state that one pour reaches directly.
#include <cstdint>
#include <string_view>
#include <vector>

struct PresetLevelData;
struct TubeData;

class BoardSolver {
 public:
  struct Move {
    int from = 0;
    int to = 0;
    bool operator==(const Move&) const = default;
  };
  enum class Status { Solved, Unsolvable, GaveUp, Invalid };
  struct Result {
    Status status = Status::Invalid;
    std::vector<Move> moves;  // board indexes; empty when the board is already won
    int64_t states = 0;       // distinct boards searched
  };

  // Far above what a generated level needs (a few hundred boards at most in a million layouts).
  static constexpr int64_t DefaultStateLimit = 2'000'000;

  explicit BoardSolver(int64_t stateLimit = DefaultStateLimit) : stateLimit_(stateLimit) {}

  // Tubes bottom ball first. Invalid when a tube holds more than 4 balls or a ball is no colour.
  // Without wantMoves only the status is needed and the path is not shortened.
  Result Solve(const std::vector<std::vector<int32_t>>& tubes, bool wantMoves = true);
  Result Solve(const PresetLevelData& level, bool wantMoves = true);
  // A board in play (its tubes' snapshots, board order).
  Result Solve(const std::vector<TubeData>& tubes, bool wantMoves = true);

  static std::string_view StatusName(Status status);

 private:
  struct Frame {
    uint32_t moveBegin;
    uint32_t moveEnd;
    uint32_t next;
    uint64_t hash;
    Move via;
  };
  struct ScoredMove {
    int32_t from;
    int32_t to;
    int32_t score;
  };

  void ResetTable();
  bool InsertIfNew(const uint16_t* board, uint64_t hash);
  void Grow();
  void GenerateMoves(const uint16_t* board);
  std::vector<Move> Shorten(const std::vector<uint16_t>& start, const std::vector<Move>& path) const;

  int64_t stateLimit_;
  size_t n_ = 0;  // tubes of the board being solved
  // Visited boards: open addressing over hashes, keys (sorted boards) kept in one arena. A slot is
  // live when its stamp equals the current generation, so a new solve clears the table for free.
  std::vector<uint32_t> slotStamp_;
  std::vector<uint64_t> slotHash_;
  std::vector<uint32_t> slotId_;
  uint32_t generation_ = 0;
  size_t stored_ = 0;
  std::vector<uint16_t> arena_;
  std::vector<uint16_t> key_;
  // The search path: one board and one frame per depth, and the candidate pours of every frame.
  std::vector<uint16_t> path_;
  std::vector<Frame> frames_;
  std::vector<ScoredMove> moves_;
  std::vector<int> chain_;
};

#include "Puzzle/BoardSolver.h"

#include <algorithm>
#include <array>
#include <memory>

#include "Datas/GameLevel/PresetLevelData.h"
#include "Puzzle/PourRules.h"

namespace {

constexpr int kCap = PourRules::TubeCapacity;
// Memory bounds (about 64 MB of stored boards, 100 MB of pending pours); only boards of hundreds
// of tubes come near them.
constexpr size_t kMaxArenaEntries = size_t{32} << 20;
constexpr size_t kMaxPendingMoves = size_t{8} << 20;
constexpr size_t kMaxShortenTubes = 64;

// What the search needs to know about one packed tube (ball i in bits 4i..4i+3, bottom ball 0,
// 0 = no ball, colours 0-9 as 1-10 and the chip colour as 11).
struct TubeInfo {
  uint8_t count;
  uint8_t top;
  uint8_t run;   // same-coloured balls at the top
  uint8_t done;  // four of one colour
};

const TubeInfo* Infos() {
  static const std::unique_ptr<TubeInfo[]> table = [] {
    auto t = std::make_unique<TubeInfo[]>(65536);
    for (uint32_t code = 0; code < 65536; ++code) {
      uint8_t balls[kCap];
      uint8_t count = 0;
      while (count < kCap && ((code >> (4 * count)) & 0xF) != 0) {
        balls[count] = static_cast<uint8_t>((code >> (4 * count)) & 0xF);
        ++count;
      }
      TubeInfo info{count, 0, 0, 0};
      if (count > 0) {
        info.top = balls[count - 1];
        while (info.run < count && balls[count - 1 - info.run] == info.top) ++info.run;
        info.done = (count == kCap && info.run == kCap) ? 1 : 0;
      }
      t[code] = info;
    }
    return t;
  }();
  return table.get();
}

uint64_t Mix(uint16_t code) {
  uint64_t z = code + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Order-free: boards that are permutations of each other hash alike.
uint64_t BoardHash(const uint16_t* board, size_t n) {
  uint64_t h = 0;
  for (size_t i = 0; i < n; ++i) h += Mix(board[i]);
  return h;
}

int EncodeColor(int32_t color) { return color == PourRules::ChipBallColor ? 11 : color + 1; }

// Applies a legal pour; returns the new hash.
uint64_t ApplyPour(uint16_t* board, int from, int to, uint64_t hash, const TubeInfo* infos) {
  uint16_t f = board[from];
  uint16_t g = board[to];
  const TubeInfo& fi = infos[f];
  const TubeInfo& gi = infos[g];
  int moved = std::min<int>(fi.run, kCap - gi.count);
  int keep = fi.count - moved;
  uint16_t nf = static_cast<uint16_t>(keep == 0 ? 0 : (f & ((1u << (4 * keep)) - 1)));
  uint16_t ng = g;
  for (int k = 0; k < moved; ++k) ng = static_cast<uint16_t>(ng | (fi.top << (4 * (gi.count + k))));
  board[from] = nf;
  board[to] = ng;
  return hash - Mix(f) - Mix(g) + Mix(nf) + Mix(ng);
}

bool IsWon(const uint16_t* board, size_t n, const TubeInfo* infos) {
  for (size_t i = 0; i < n; ++i) {
    if (board[i] != 0 && !infos[board[i]].done) return false;
  }
  return true;
}

void SortedKey(const uint16_t* board, size_t n, std::vector<uint16_t>& key) {
  key.assign(board, board + n);
  // Insertion sort: boards are small.
  for (size_t i = 1; i < n; ++i) {
    uint16_t v = key[i];
    size_t j = i;
    while (j > 0 && key[j - 1] > v) {
      key[j] = key[j - 1];
      --j;
    }
    key[j] = v;
  }
}

}  // namespace

std::string_view BoardSolver::StatusName(Status status) {
  switch (status) {
    case Status::Solved: return "solved";
    case Status::Unsolvable: return "unsolvable";
    case Status::GaveUp: return "gave up";
    case Status::Invalid: return "invalid";
  }
  return "invalid";
}

BoardSolver::Result BoardSolver::Solve(const PresetLevelData& level, bool wantMoves) {
  return Solve(level.tubes, wantMoves);
}

BoardSolver::Result BoardSolver::Solve(const std::vector<TubeData>& tubes, bool wantMoves) {
  std::vector<std::vector<int32_t>> balls;
  balls.reserve(tubes.size());
  for (const auto& t : tubes) balls.push_back(t.colors);
  return Solve(balls, wantMoves);
}

BoardSolver::Result BoardSolver::Solve(const std::vector<std::vector<int32_t>>& tubes, bool wantMoves) {
  Result result;
  const TubeInfo* infos = Infos();
  n_ = tubes.size();
  std::vector<uint16_t> start(n_, 0);
  std::array<int, 12> colorCounts{};
  for (size_t i = 0; i < n_; ++i) {
    if (tubes[i].size() > static_cast<size_t>(kCap)) return result;
    for (size_t k = 0; k < tubes[i].size(); ++k) {
      if (!PourRules::IsBallColor(tubes[i][k])) return result;
      int code = EncodeColor(tubes[i][k]);
      ++colorCounts[static_cast<size_t>(code)];
      start[i] = static_cast<uint16_t>(start[i] | (code << (4 * k)));
    }
  }
  if (IsWon(start.data(), n_, infos)) {
    result.status = Status::Solved;
    return result;
  }
  // A finished board holds only full tubes of one colour: every colour needs a multiple of four.
  for (int count : colorCounts) {
    if (count % kCap != 0) {
      result.status = Status::Unsolvable;
      return result;
    }
  }

  ResetTable();
  path_.assign(start.begin(), start.end());
  frames_.clear();
  moves_.clear();
  uint64_t rootHash = BoardHash(start.data(), n_);
  InsertIfNew(start.data(), rootHash);
  GenerateMoves(start.data());
  frames_.push_back(Frame{0, static_cast<uint32_t>(moves_.size()), 0, rootHash, Move{}});

  while (!frames_.empty()) {
    Frame& frame = frames_.back();
    size_t depth = frames_.size() - 1;
    if (frame.next == frame.moveEnd) {
      moves_.resize(frame.moveBegin);
      frames_.pop_back();
      continue;
    }
    ScoredMove m = moves_[frame.next++];
    uint64_t parentHash = frame.hash;
    path_.resize((depth + 2) * n_);
    uint16_t* child = path_.data() + (depth + 1) * n_;
    std::copy_n(path_.data() + depth * n_, n_, child);
    uint64_t hash = ApplyPour(child, m.from, m.to, parentHash, infos);
    if (!InsertIfNew(child, hash)) continue;
    // The bound of work, and of memory for boards of very many tubes.
    if (static_cast<int64_t>(stored_) > stateLimit_ || arena_.size() > kMaxArenaEntries ||
        moves_.size() > kMaxPendingMoves) {
      result.status = Status::GaveUp;
      result.states = static_cast<int64_t>(stored_);
      return result;
    }
    Move via{m.from, m.to};
    if (IsWon(child, n_, infos)) {
      result.status = Status::Solved;
      result.states = static_cast<int64_t>(stored_);
      for (size_t i = 1; i < frames_.size(); ++i) result.moves.push_back(frames_[i].via);
      result.moves.push_back(via);
      // Shortening costs a sweep of every pour per step; boards of very many tubes keep the path.
      if (wantMoves && n_ <= kMaxShortenTubes) result.moves = Shorten(start, result.moves);
      return result;
    }
    uint32_t begin = static_cast<uint32_t>(moves_.size());
    GenerateMoves(child);
    frames_.push_back(Frame{begin, static_cast<uint32_t>(moves_.size()), begin, hash, via});
  }
  result.status = Status::Unsolvable;
  result.states = static_cast<int64_t>(stored_);
  return result;
}

void BoardSolver::GenerateMoves(const uint16_t* board) {
  const TubeInfo* infos = Infos();
  size_t first = moves_.size();
  // Destinations with room, chained by their top colour; the first empty tube stands for all.
  int head[16];
  std::fill(std::begin(head), std::end(head), -1);
  chain_.resize(n_);
  int firstEmpty = -1;
  for (size_t i = n_; i-- > 0;) {
    const TubeInfo& di = infos[board[i]];
    if (di.count == 0) {
      firstEmpty = static_cast<int>(i);
    } else if (di.count < kCap) {
      chain_[i] = head[di.top];
      head[di.top] = static_cast<int>(i);
    }
  }
  for (size_t s = 0; s < n_; ++s) {
    const TubeInfo& si = infos[board[s]];
    if (si.count == 0 || si.done) continue;
    for (int d = head[si.top]; d >= 0; d = chain_[static_cast<size_t>(d)]) {
      if (static_cast<size_t>(d) == s) continue;
      const TubeInfo& di = infos[board[d]];
      int moved = std::min<int>(si.run, kCap - di.count);
      int score = 50;
      if (di.run == di.count) {
        score += 100;  // builds on a one-colour tube
        if (di.count + moved == kCap) score += 1000;
      }
      if (moved == si.run) {
        score += 20;
        if (moved == si.count) score += 10;
      } else {
        score -= 40;  // splits a run
      }
      moves_.push_back(ScoredMove{static_cast<int32_t>(s), d, score});
    }
    // Moving a one-colour tube into an empty one changes nothing.
    if (firstEmpty >= 0 && si.run != si.count) {
      moves_.push_back(ScoredMove{static_cast<int32_t>(s), firstEmpty, 10});
    }
  }
  // Best first. Insertion sort is stable (equal scores keep board order, so results repeat) and
  // needs no buffer: a board has few pours.
  for (size_t i = first + 1; i < moves_.size(); ++i) {
    ScoredMove v = moves_[i];
    size_t j = i;
    while (j > first && moves_[j - 1].score < v.score) {
      moves_[j] = moves_[j - 1];
      --j;
    }
    moves_[j] = v;
  }
}

void BoardSolver::ResetTable() {
  if (slotStamp_.empty()) {
    slotStamp_.assign(4096, 0);
    slotHash_.assign(4096, 0);
    slotId_.assign(4096, 0);
  }
  if (++generation_ == 0) {
    std::fill(slotStamp_.begin(), slotStamp_.end(), 0);
    generation_ = 1;
  }
  stored_ = 0;
  arena_.clear();
}

bool BoardSolver::InsertIfNew(const uint16_t* board, uint64_t hash) {
  SortedKey(board, n_, key_);
  size_t mask = slotStamp_.size() - 1;
  size_t idx = static_cast<size_t>(hash) & mask;
  while (slotStamp_[idx] == generation_) {
    if (slotHash_[idx] == hash &&
        std::equal(key_.begin(), key_.end(), arena_.begin() + static_cast<std::ptrdiff_t>(slotId_[idx] * n_))) {
      return false;
    }
    idx = (idx + 1) & mask;
  }
  slotStamp_[idx] = generation_;
  slotHash_[idx] = hash;
  slotId_[idx] = static_cast<uint32_t>(stored_);
  arena_.insert(arena_.end(), key_.begin(), key_.end());
  ++stored_;
  if (stored_ * 2 > slotStamp_.size()) Grow();
  return true;
}

void BoardSolver::Grow() {
  size_t size = slotStamp_.size() * 2;
  std::vector<uint32_t> stamp(size, 0);
  std::vector<uint64_t> hashes(size, 0);
  std::vector<uint32_t> ids(size, 0);
  for (size_t i = 0; i < slotStamp_.size(); ++i) {
    if (slotStamp_[i] != generation_) continue;
    size_t idx = static_cast<size_t>(slotHash_[i]) & (size - 1);
    while (stamp[idx] == generation_) idx = (idx + 1) & (size - 1);
    stamp[idx] = generation_;
    hashes[idx] = slotHash_[i];
    ids[idx] = slotId_[i];
  }
  slotStamp_.swap(stamp);
  slotHash_.swap(hashes);
  slotId_.swap(ids);
}

namespace {

// The pour from a tube holding `f` onto one holding `g` (legal: checked by the caller): the two
// tubes afterwards.
void PourCodes(uint16_t f, uint16_t g, const TubeInfo* infos, uint16_t& nf, uint16_t& ng) {
  const TubeInfo& fi = infos[f];
  const TubeInfo& gi = infos[g];
  int moved = std::min<int>(fi.run, kCap - gi.count);
  int keep = fi.count - moved;
  nf = static_cast<uint16_t>(keep == 0 ? 0 : (f & ((1u << (4 * keep)) - 1)));
  ng = g;
  for (int k = 0; k < moved; ++k) ng = static_cast<uint16_t>(ng | (fi.top << (4 * (gi.count + k))));
}

bool CanPour(uint16_t f, uint16_t g, const TubeInfo* infos) {
  const TubeInfo& fi = infos[f];
  const TubeInfo& gi = infos[g];
  return fi.count > 0 && !fi.done && gi.count < kCap && (gi.count == 0 || gi.top == fi.top);
}

// The tubes two sorted boards do not share (as multisets), up to two each way; false when they
// differ in more.
bool DiffTwo(const uint16_t* a, const uint16_t* b, size_t n, uint16_t onlyA[2], uint16_t onlyB[2], int& count) {
  int na = 0, nb = 0;
  size_t i = 0, j = 0;
  while (i < n || j < n) {
    if (j == n || (i < n && a[i] < b[j])) {
      if (na == 2) return false;
      onlyA[na++] = a[i++];
    } else if (i == n || b[j] < a[i]) {
      if (nb == 2) return false;
      onlyB[nb++] = b[j++];
    } else {
      ++i, ++j;
    }
  }
  count = na;
  return na == nb;
}

}  // namespace

// A later board of the path that one pour reaches from an earlier one cuts the steps between.
// Such a board differs from the earlier one in exactly the two tubes the pour changes, so the
// boards' sorted tube lists are compared first (cheap), and only a two-tube difference is tried.
std::vector<BoardSolver::Move> BoardSolver::Shorten(const std::vector<uint16_t>& start,
                                                    const std::vector<Move>& path) const {
  const TubeInfo* infos = Infos();
  const size_t n = n_;
  const size_t steps = path.size();
  // Every board along the path, sorted (the tube order does not matter to what is reachable).
  std::vector<uint16_t> sorted((steps + 1) * n);
  std::vector<uint16_t> board(start);
  std::vector<uint16_t> key;
  SortedKey(board.data(), n, key);
  std::copy(key.begin(), key.end(), sorted.begin());
  for (size_t i = 0; i < steps; ++i) {
    ApplyPour(board.data(), path[i].from, path[i].to, 0, infos);
    SortedKey(board.data(), n, key);
    std::copy(key.begin(), key.end(), sorted.begin() + static_cast<std::ptrdiff_t>((i + 1) * n));
  }

  std::vector<Move> out;
  std::vector<uint16_t> cur = start;
  // perm[p] = where the tube at position p of the path's boards is now.
  std::vector<int> perm(n);
  for (size_t i = 0; i < n; ++i) perm[i] = static_cast<int>(i);
  std::vector<uint16_t> replay(start);  // the path's own board at step `at`, in the path's order
  std::vector<bool> used(n);
  size_t at = 0;
  while (at < steps) {
    Move best{perm[static_cast<size_t>(path[at].from)], perm[static_cast<size_t>(path[at].to)]};
    size_t bestAt = at + 1;
    const uint16_t* here = sorted.data() + at * n;
    for (size_t j = steps; j > at + 1 && bestAt == at + 1; --j) {
      uint16_t gone[2], come[2];
      int count = 0;
      if (!DiffTwo(here, sorted.data() + j * n, n, gone, come, count) || count != 2) continue;
      for (int dir = 0; dir < 2; ++dir) {
        uint16_t f = gone[dir], g = gone[1 - dir];
        if (!CanPour(f, g, infos)) continue;
        uint16_t nf, ng;
        PourCodes(f, g, infos, nf, ng);
        if (!((nf == come[0] && ng == come[1]) || (nf == come[1] && ng == come[0]))) continue;
        int s = -1, d = -1;
        for (size_t q = 0; q < n; ++q) {
          if (s < 0 && cur[q] == f) s = static_cast<int>(q);
          else if (d < 0 && cur[q] == g) d = static_cast<int>(q);
        }
        if (s < 0 || d < 0) continue;
        best = Move{s, d};
        bestAt = j;
        break;
      }
    }
    ApplyPour(cur.data(), best.from, best.to, 0, infos);
    out.push_back(best);
    for (size_t i = at; i < bestAt; ++i) ApplyPour(replay.data(), path[i].from, path[i].to, 0, infos);
    at = bestAt;
    // Match the tubes of the path's board with the current ones, equal contents to equal contents.
    std::fill(used.begin(), used.end(), false);
    for (size_t p = 0; p < n; ++p) {
      for (size_t q = 0; q < n; ++q) {
        if (!used[q] && cur[q] == replay[p]) {
          used[q] = true;
          perm[p] = static_cast<int>(q);
          break;
        }
      }
    }
  }
  return out;
}

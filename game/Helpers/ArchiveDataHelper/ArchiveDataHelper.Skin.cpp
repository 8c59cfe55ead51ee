/*
 * Reads and changes the chosen skins and the unlock lists in the archive's skin record. Reads go
 * through SkinRead and changes through SkinWrite, and the two local helpers hold the index checks
 * for the three lists. Choosing an index does not look at its unlock state, so a caller that cares
 * must ask first.
 */
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "engine/core/Log.h"

namespace {

// A slot counts as unlocked only when it holds exactly 1. The sign is tested before the cast,
// since -1 as size_t would be a huge index.
bool IsUnlocked(const std::vector<int32_t>& states, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < states.size() && states[static_cast<size_t>(index)] == 1;
}

void Unlock(std::vector<int32_t>* states, int32_t index, const char* kind) {
  // Null means SkinWrite found no archive, which it has already logged.
  if (!states) return;
  // The list is never grown here: with 5 slots, index 4 is set and index 5 is only logged.
  if (index < 0 || static_cast<size_t>(index) >= states->size()) {
    eng::Log::Errorf("{} skin index {} is outside the unlock list ({} slots)", kind, index, states->size());
    return;
  }
  (*states)[static_cast<size_t>(index)] = 1;
}

}  // namespace

int32_t ArchiveDataHelper::ThemeIndex() { return SkinRead().ThemeIndex; }
void ArchiveDataHelper::SetThemeIndex(int32_t index) {
  if (SkinData* d = SkinWrite()) d->ThemeIndex = index;
}
int32_t ArchiveDataHelper::TubeSkinIndex() { return SkinRead().TubeSkinIndex; }
void ArchiveDataHelper::SetTubeSkinIndex(int32_t index) {
  if (SkinData* d = SkinWrite()) d->TubeSkinIndex = index;
}
int32_t ArchiveDataHelper::BallSkinIndex() { return SkinRead().BallSkinIndex; }
void ArchiveDataHelper::SetBallSkinIndex(int32_t index) {
  if (SkinData* d = SkinWrite()) d->BallSkinIndex = index;
}

void ArchiveDataHelper::SetThemeUnlock(int32_t index) {
  SkinData* d = SkinWrite();
  Unlock(d ? &d->ThemeUnlockState : nullptr, index, "Wallpaper");
}
void ArchiveDataHelper::SetTubeSkinUnlock(int32_t index) {
  SkinData* d = SkinWrite();
  Unlock(d ? &d->TubeSkinUnlockState : nullptr, index, "Tube");
}
void ArchiveDataHelper::SetBallSkinUnlock(int32_t index) {
  SkinData* d = SkinWrite();
  Unlock(d ? &d->BallSkinUnlockState : nullptr, index, "Ball");
}

bool ArchiveDataHelper::GetThemeUnlock(int32_t index) { return IsUnlocked(SkinRead().ThemeUnlockState, index); }
bool ArchiveDataHelper::GetTubeSkinUnlock(int32_t index) { return IsUnlocked(SkinRead().TubeSkinUnlockState, index); }
bool ArchiveDataHelper::GetBallSkinUnlock(int32_t index) { return IsUnlocked(SkinRead().BallSkinUnlockState, index); }

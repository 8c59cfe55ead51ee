/*
 * Tracks the one field being edited; Start hands ownership over without a Stop for the previous
 * owner.
 */
#include "engine/input/TextEntry.h"

namespace eng {

void TextEntry::Start(const void* owner, Kind kind, const std::string& text) {
  owner_ = owner;
  endedByPlatform_ = false;
  PlatformStart(kind, text);
}

void TextEntry::Stop(const void* owner) {
  if (!owner_ || owner != owner_) return;
  owner_ = nullptr;
  endedByPlatform_ = false;
  PlatformStop();
}

void TextEntry::SetFieldFinder(FieldFinder finder) {
  finder_ = std::move(finder);
  if (finder_) PlatformInstall();
}

// Clears the owner too, so a later Stop by this field returns early without calling PlatformStop.
bool TextEntry::TakeEndedByPlatform(const void* owner) {
  if (!endedByPlatform_ || owner != owner_) return false;
  endedByPlatform_ = false;
  owner_ = nullptr;
  return true;
}

}  // namespace eng

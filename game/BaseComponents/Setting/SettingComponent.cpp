#include "BaseComponents/Setting/SettingComponent.h"

#include "BaseComponents/Archive/ArchiveHelper.h"
#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/Setting/Motion.h"
#include "Constants/Constant.Setting.h"
#include "engine/storage/KeyValueStore.h"

#include <optional>
#include <string>

namespace {
// "Reduce motion" is asked for by every animation (several times a pour), so it is read from the
// store once and then kept here, together with the file it came from: a store opened on another
// data folder is read afresh.
struct CachedSwitch {
  std::string storePath;
  std::optional<bool> value;
};
CachedSwitch& ReduceMotionCache() {
  static CachedSwitch cache;
  return cache;
}
}  // namespace

bool SettingComponent::IsMusicMute() { return ArchiveHelper::GetBool(Constant::Setting::MusicMuted, false); }

void SettingComponent::MuteMusic(bool mute) {
  ArchiveHelper::SetBool(Constant::Setting::MusicMuted, mute);
  AudioComponent::UpdateMusicState();
}

bool SettingComponent::IsSoundMute() { return ArchiveHelper::GetBool(Constant::Setting::SoundMuted, false); }

void SettingComponent::MuteSound(bool mute) {
  ArchiveHelper::SetBool(Constant::Setting::SoundMuted, mute);
  AudioComponent::UpdateSoundState();
}

bool SettingComponent::IsVibrateOn() { return ArchiveHelper::GetBool(Constant::Setting::Vibrate, true); }

void SettingComponent::OpenVibrate(bool open) { ArchiveHelper::SetBool(Constant::Setting::Vibrate, open); }

bool SettingComponent::IsStuckNoticeOn() { return ArchiveHelper::GetBool(Constant::Setting::StuckNotice, true); }

void SettingComponent::OpenStuckNotice(bool open) { ArchiveHelper::SetBool(Constant::Setting::StuckNotice, open); }

bool SettingComponent::IsReduceMotion() {
  eng::KeyValueStore* store = eng::KeyValueStore::Shared();
  if (!store) return false;
  CachedSwitch& cache = ReduceMotionCache();
  if (!cache.value || cache.storePath != store->path()) {
    cache.storePath = store->path();
    cache.value = ArchiveHelper::GetBool(Constant::Setting::ReduceMotion, false);
  }
  return *cache.value;
}

void SettingComponent::SetReduceMotion(bool reduce) {
  ArchiveHelper::SetBool(Constant::Setting::ReduceMotion, reduce);
  ReduceMotionCache() = {};  // read back once: a write the store refused leaves the stored value
  Motion::Apply();
}

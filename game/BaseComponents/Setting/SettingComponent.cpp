#include "BaseComponents/Setting/SettingComponent.h"

#include "BaseComponents/Archive/ArchiveHelper.h"
#include "BaseComponents/Setting/Motion.h"
#include "Constants/Constant.Setting.h"
#include "engine/storage/KeyValueStore.h"

#include <optional>
#include <string>

namespace {
// "Reduce motion" is asked for by every animation (several times a pour) and the stuck notice's
// switch by the notice every frame it shows, so these are read from the store once and then kept
// here, together with the file they came from: a store opened on another data folder is read afresh.
struct CachedSwitch {
  std::string_view key;
  bool defaultValue;
  std::string storePath;
  std::optional<bool> value;
};
CachedSwitch gReduceMotion{Constant::Setting::ReduceMotion, false, {}, {}};
CachedSwitch gStuckNotice{Constant::Setting::StuckNotice, true, {}, {}};

bool Read(CachedSwitch& cache) {
  eng::KeyValueStore* store = eng::KeyValueStore::Shared();
  if (!store) return cache.defaultValue;
  if (!cache.value || cache.storePath != store->path()) {
    cache.storePath = store->path();
    cache.value = ArchiveHelper::GetBool(cache.key, cache.defaultValue);
  }
  return *cache.value;
}

void Write(CachedSwitch& cache, bool value) {
  ArchiveHelper::SetBool(cache.key, value);
  cache.value.reset();  // read back once: a write the store refused leaves the stored value
}
}  // namespace

bool SettingComponent::IsMusicMute() { return ArchiveHelper::GetBool(Constant::Setting::MusicMuted, false); }

void SettingComponent::MuteMusic(bool mute) {
  ArchiveHelper::SetBool(Constant::Setting::MusicMuted, mute);
  if (ApplyMusicState) ApplyMusicState();
}

bool SettingComponent::IsSoundMute() { return ArchiveHelper::GetBool(Constant::Setting::SoundMuted, false); }

void SettingComponent::MuteSound(bool mute) {
  ArchiveHelper::SetBool(Constant::Setting::SoundMuted, mute);
  if (ApplySoundState) ApplySoundState();
}

bool SettingComponent::IsVibrateOn() { return ArchiveHelper::GetBool(Constant::Setting::Vibrate, true); }

void SettingComponent::OpenVibrate(bool open) { ArchiveHelper::SetBool(Constant::Setting::Vibrate, open); }

bool SettingComponent::IsStuckNoticeOn() { return Read(gStuckNotice); }

void SettingComponent::OpenStuckNotice(bool open) { Write(gStuckNotice, open); }

bool SettingComponent::IsReduceMotion() { return Read(gReduceMotion); }

void SettingComponent::SetReduceMotion(bool reduce) {
  Write(gReduceMotion, reduce);
  Motion::Apply();
}

#include "BaseComponents/Setting/SettingComponent.h"

#include "BaseComponents/Archive/ArchiveHelper.h"
#include "BaseComponents/Audio/AudioComponent.h"
#include "BaseComponents/Setting/Motion.h"
#include "Constants/Constant.Setting.h"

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

bool SettingComponent::IsReduceMotion() { return ArchiveHelper::GetBool(Constant::Setting::ReduceMotion, false); }

void SettingComponent::SetReduceMotion(bool reduce) {
  ArchiveHelper::SetBool(Constant::Setting::ReduceMotion, reduce);
  Motion::Apply();
}

/*
 * Plays one clip on a mixer channel, or by the clock alone on the silent device. Play takes a new
 * voice id and writes it against its channel; volume, pause and stop touch the channel only while
 * that id still stands there, because the mixer reuses finished channels. Start time and pause
 * time give the position on both devices.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {

void AudioSource::setClip(std::shared_ptr<AudioClip> c) {
  if (c != clip_) Stop();
  clip_ = std::move(c);
}

void AudioSource::setLoop(bool on) { loop_ = on; }

void AudioSource::setMute(bool on) {
  mute_ = on;
  ApplyVolume();
}

void AudioSource::setVolume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  ApplyVolume();
}

bool AudioSource::OwnsChannel() const {
  return channel_ >= 0 && Audio::device() == Audio::Device::Mixer && Audio::ChannelOwner(channel_) == voice_;
}

void AudioSource::ApplyVolume() {
  if (OwnsChannel()) Mix_Volume(channel_, mute_ ? 0 : static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
}

void AudioSource::Play() {
  // Gives up the old channel first, or it would play on with no source to stop it.
  Stop();
  if (!clip_) return;
  started_ = true;
  paused_ = false;
  startTime_ = Time::unscaledTime();
  voice_ = Audio::NextVoiceId();
  if (Audio::device() == Audio::Device::Mixer) {
    Mix_Chunk* chunk = clip_->Chunk();
    if (!chunk) return;
    channel_ = Mix_PlayChannel(-1, chunk, loop_ ? -1 : 0);
    if (channel_ < 0) {
      Log::Warningf("No free channel for sound \"{}\"", clip_->name());
      started_ = false;
      return;
    }
    Audio::SetChannelOwner(channel_, voice_);
    // A channel keeps the volume of its last sound, so it is set anew.
    ApplyVolume();
  }
}

void AudioSource::Pause() {
  if (!started_ || paused_) return;
  paused_ = true;
  pausedAt_ = Time::unscaledTime();
  if (OwnsChannel()) Mix_Pause(channel_);
}

void AudioSource::UnPause() {
  if (!started_ || !paused_) return;
  paused_ = false;
  // Moves the start by the pause: started at 10, paused at 12, resumed at 15 gives 13, so 2 s have
  // elapsed.
  startTime_ += Time::unscaledTime() - pausedAt_;
  if (OwnsChannel()) Mix_Resume(channel_);
}

void AudioSource::Stop() {
  if (OwnsChannel()) {
    Mix_HaltChannel(channel_);
    Audio::SetChannelOwner(channel_, 0);
  }
  channel_ = -1;
  started_ = false;
  paused_ = false;
}

double AudioSource::Elapsed() const {
  double now = paused_ ? pausedAt_ : Time::unscaledTime();
  return std::max(0.0, now - startTime_);
}

bool AudioSource::isPlaying() const {
  // Mix_Playing counts paused channels as playing, so the pause flag is tested here.
  if (!started_ || paused_ || !clip_) return false;
  if (Audio::device() == Audio::Device::Mixer)
    return OwnsChannel() && Mix_Playing(channel_) && Mix_GetChunk(channel_) == clip_->Chunk();
  return loop_ || Elapsed() < clip_->length();
}

float AudioSource::time() const {
  if (!started_ || !clip_) return 0;
  double e = Elapsed();
  float len = clip_->length();
  if (len <= 0) return 0;
  // After 5 s of a 2 s clip this is 1 when looping, else 2.
  return static_cast<float>(loop_ ? std::fmod(e, len) : std::min<double>(e, len));
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip || mute_ || Audio::device() != Audio::Device::Mixer) return;
  Mix_Chunk* chunk = clip->Chunk();
  if (!chunk) return;
  int ch = Mix_PlayChannel(-1, chunk, 0);
  if (ch < 0) return;
  // A fresh id keeps the channel's former source from claiming it; this source does not store it,
  // so Stop leaves the sound running.
  Audio::SetChannelOwner(ch, Audio::NextVoiceId());
  Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume_ * volumeScale, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

// Played at the first frame, so the flag can be set after the component is added.
void AudioSource::Start() {
  if (playOnAwake_ && !started_) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace eng

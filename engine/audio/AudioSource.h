#pragma once
// An audio player on a node: a clip, looping, mute and volume, and play, pause, resume and stop.
// Disabling or destroying the node stops it. On the silent device the player keeps real time:
// it reports playing until the clip's length has passed (forever when looping).
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSource : public Behaviour {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<AudioClip> c);
  bool loop() const { return loop_; }
  void setLoop(bool on);
  bool mute() const { return mute_; }
  void setMute(bool on);
  float volume() const { return volume_; }
  void setVolume(float v);
  bool playOnAwake() const { return playOnAwake_; }
  void setPlayOnAwake(bool on) { playOnAwake_ = on; }

  // Starts the clip from its beginning (restarting it when playing).
  void Play();
  void Pause();
  void UnPause();
  void Stop();
  // Playing and not paused.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip (within the current loop).
  float time() const;
  // A fire-and-forget play of another clip at volume x volumeScale; it does not stop this one.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);

  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  double Elapsed() const;  // real seconds played since Play, pauses excluded
  void ApplyVolume();
  bool OwnsChannel() const;

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1;
  bool playOnAwake_ = false;

  bool started_ = false;  // Play ran and Stop did not
  bool paused_ = false;
  double startTime_ = 0;
  double pausedAt_ = 0;
  int channel_ = -1;
  uint64_t voice_ = 0;
};

}  // namespace eng

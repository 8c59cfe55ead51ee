#pragma once
// The game's sound: the looping background music and one-shot effects named by AudioClipName.
// Players are attached to the service's own object and reused: a sound takes the first player that
// holds its clip and is idle, else a new one, so each sound keeps as many players as it ever had
// playing at once. Mute states follow the player's settings (SettingComponent).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BaseComponents/Audio/AudioClipName.h"
#include "Configs/AudioClipConfig.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/task/Task.h"
#include "engine/tween/Ease.h"

class AudioComponent : public eng::Behaviour {
 public:
  static inline AudioComponent* instance = nullptr;

  // Loads the sound asset at a clip table location; by default from the asset package. A loader set
  // here also serves the music, at once.
  using ClipLoader = std::function<std::shared_ptr<eng::AudioClip>(const std::string& location)>;
  static void SetClipLoader(ClipLoader loader);

  // Starts the looping music. From the package its clip is read over the frames after (the bundle
  // opened in one, inflated in the next) rather than in the frame that asks; it starts once read,
  // paused if the music was paused meanwhile.
  static void PlayBGM();
  static void PauseBgm(bool pause);
  static void UpdateMusicState();
  static void UpdateSoundState();
  static eng::AudioSource* PlayAudio(AudioClipName name, float volume = 1);
  static eng::AudioSource* PlayAudio(const std::shared_ptr<eng::AudioClip>& clip, float volume = 1);
  static eng::AudioSource* PlayLoopAudio(AudioClipName name, float volume = 1);
  // PlayAudio after delay seconds of real time.
  static void DelayPlayAudio(float delay, AudioClipName name, float volume = 1);
  // PlayAudio at startVolume, then the volume moves to endVolume over duration along ease.
  static eng::AudioSource* PlaySound(AudioClipName name, float startVolume, float endVolume, float duration,
                                     eng::Ease ease);
  static void StopAudio(AudioClipName name);
  static void StopAudio(eng::AudioSource* player);
  static std::shared_ptr<eng::AudioClip> GetAudioClipByName(AudioClipName name);
  static eng::AudioSource* AddNewAudioSource();
  // Empties the clip cache and the player list.
  static void Init();

  static const std::vector<eng::Ref<eng::AudioSource>>& AllAudioPlayers() { return allAudioPlayer; }
  static eng::AudioSource* BgmPlayer() { return BGM.get(); }
  static eng::AudioSource* DefaultPlayer() { return defaultPlayer.get(); }

  void Awake() override;
  void OnDestroy() override;

 private:
  static eng::AudioSource* ChoosePlayer(const std::shared_ptr<eng::AudioClip>& clip);
  static eng::AudioSource* StartPlayer(const std::shared_ptr<eng::AudioClip>& clip, float volume, bool loop);
  static bool IsBgmClip(const std::shared_ptr<eng::AudioClip>& clip);
  // The clip configured for the name; null (logged) when there is none.
  static const AudioClipData* ClipDataOf(AudioClipName name);
  static eng::Task<void> LoadAndPlayBgm();
  static void StartBgm(const std::shared_ptr<eng::AudioClip>& clip);
  static inline bool bgmLoading = false;
  static inline bool bgmPausedWhileLoading = false;

  static inline eng::Ref<eng::Node> mAudioRoot;
  static inline std::map<AudioClipName, std::shared_ptr<eng::AudioClip>> Name_AudioClip;
  static inline std::vector<AudioClipData> audioClipDatas;
  static inline std::vector<eng::Ref<eng::AudioSource>> allAudioPlayer;
  static inline eng::Ref<eng::AudioSource> defaultPlayer;
  static inline eng::Ref<eng::AudioSource> BGM;
};

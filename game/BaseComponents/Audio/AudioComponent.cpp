/*
 * Plays sound effects and the background music through AudioSource components on a single node. An
 * effect's name leads to a configuration entry, then to a clip cached by name, then to an idle
 * player already holding that clip or a new one. The music is read from the package by a task
 * unless it is cached or another loader is set, and its player is remembered in BGM. The state is
 * static, but Awake must run before anything can play: it supplies the node and registers the mute
 * callbacks with SettingComponent.
 */
#include "BaseComponents/Audio/AudioComponent.h"

#include "BaseComponents/Config/ConfigComponent.h"
#include "BaseComponents/Resource/ResourceComponent.h"
#include "BaseComponents/Setting/SettingComponent.h"
#include "engine/assets/BinaryAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Tween.h"

namespace {

// A missing package, an empty location and a failed load all give null; GetAudioClipByName logs
// the missing clip.
std::shared_ptr<eng::AudioClip> LoadFromPackage(const std::string& location) {
  auto pkg = ResourceComponent::GetPackage();
  if (!pkg || location.empty()) return nullptr;
  std::string error;
  auto asset = pkg->LoadAssetNow<eng::BinaryAsset>(location, error);
  if (!asset) return nullptr;
  return eng::AudioClip::FromBytes(location, asset->bytes());
}

// A local static is built on first use, so the loader exists even if it is set during static
// initialization elsewhere.
AudioComponent::ClipLoader& Loader() {
  static AudioComponent::ClipLoader loader = LoadFromPackage;
  return loader;
}

// Whether clips come from the package (no other loader was set).
bool LoadsFromPackage() {
  // target gives a pointer only when the stored callable has exactly this function pointer type. A
  // lambda gives null, and another plain function fails the address comparison.
  auto* f = Loader().target<std::shared_ptr<eng::AudioClip> (*)(const std::string&)>();
  return f && *f == &LoadFromPackage;
}

}  // namespace

// An empty loader restores the package loader. Clips already cached stay in use until Init clears
// them.
void AudioComponent::SetClipLoader(ClipLoader loader) { Loader() = loader ? std::move(loader) : LoadFromPackage; }

void AudioComponent::Awake() {
  instance = this;
  mAudioRoot = node();
  // This player is not entered in allAudioPlayer, so ChoosePlayer never picks it and
  // UpdateSoundState mutes it separately.
  defaultPlayer = node()->AddComponent<eng::AudioSource>();
  SettingComponent::ApplyMusicState = &AudioComponent::UpdateMusicState;
  SettingComponent::ApplySoundState = &AudioComponent::UpdateSoundState;
}

void AudioComponent::OnDestroy() {
  // If a later component has already taken over in Awake, destroying the older one must not clear
  // the newer one's node and callbacks.
  if (instance != this) return;
  instance = nullptr;
  mAudioRoot.reset();
  SettingComponent::ApplyMusicState = nullptr;
  SettingComponent::ApplySoundState = nullptr;
}

// Forgets the players without stopping or removing them. Clearing audioClipDatas makes the next
// lookup copy the configuration again.
void AudioComponent::Init() {
  Name_AudioClip.clear();
  audioClipDatas.clear();
  allAudioPlayer.clear();
  BGM.reset();
  bgmLoading = false;
  bgmPausedWhileLoading = false;
}

const AudioClipData* AudioComponent::ClipDataOf(AudioClipName name) {
  // The table is copied on first need. While it is empty each call tries again, so a lookup made
  // before the configuration exists does not spoil later ones. The returned pointer refers into
  // this copy and is valid only until Init clears it.
  if (audioClipDatas.empty() && ConfigComponent::audioConfig) audioClipDatas = ConfigComponent::audioConfig->audioClipDatas;
  for (const auto& data : audioClipDatas)
    if (data.audioClipName == name) return &data;
  eng::Log::Error("不存在" + std::string(ToString(name)) + "的Audio配置，请在Data/audioClipConfig中进行配置！");
  return nullptr;
}

std::shared_ptr<eng::AudioClip> AudioComponent::GetAudioClipByName(AudioClipName name) {
  // Failed loads are cached as null too: a later request logs the error again but does not repeat
  // the load. A name without a configuration entry is not cached.
  if (auto it = Name_AudioClip.find(name); it != Name_AudioClip.end()) {
    if (!it->second)
      eng::Log::Error("AudioClipName：" + std::string(ToString(name)) +
                      "的配置中AudioClip为空，请检查在Data/audioClipConfig的配置");
    return it->second;
  }
  const AudioClipData* data = ClipDataOf(name);
  if (!data) return nullptr;
  auto clip = data->audioClip.empty() ? nullptr : Loader()(data->audioClip);
  Name_AudioClip[name] = clip;
  if (!clip)
    eng::Log::Error("AudioClipName：" + std::string(ToString(name)) +
                    "的配置中AudioClip为空，请检查在Data/audioClipConfig的配置");
  return clip;
}

eng::AudioSource* AudioComponent::AddNewAudioSource() {
  eng::Node* root = mAudioRoot.get();
  if (!root) {
    eng::Log::Error("There is no AudioComponent: add it to the loading scene before playing sounds.");
    return nullptr;
  }
  auto* player = root->AddComponent<eng::AudioSource>();
  allAudioPlayer.emplace_back(player);
  return player;
}

// With three overlapping plays of one clip, three players are created; once they are idle, the
// next play takes the first of them.
eng::AudioSource* AudioComponent::ChoosePlayer(const std::shared_ptr<eng::AudioClip>& clip) {
  for (const auto& ref : allAudioPlayer) {
    eng::AudioSource* player = ref.get();
    if (player && player->clip() == clip && !player->isPlaying()) return player;
  }
  return AddNewAudioSource();
}

eng::AudioSource* AudioComponent::StartPlayer(const std::shared_ptr<eng::AudioClip>& clip, float volume, bool loop) {
  if (!clip) return nullptr;
  eng::AudioSource* player = ChoosePlayer(clip);
  if (!player) return nullptr;
  // Everything is set again on each start, before Play, because a reused player may still carry
  // the loop flag or the faded volume of its last use.
  player->setClip(clip);
  player->setLoop(loop);
  player->setMute(SettingComponent::IsSoundMute());
  player->setVolume(volume);
  player->Play();
  return player;
}

eng::AudioSource* AudioComponent::PlayAudio(AudioClipName name, float volume) {
  return StartPlayer(GetAudioClipByName(name), volume, false);
}

eng::AudioSource* AudioComponent::PlayAudio(const std::shared_ptr<eng::AudioClip>& clip, float volume) {
  return StartPlayer(clip, volume, false);
}

eng::AudioSource* AudioComponent::PlayLoopAudio(AudioClipName name, float volume) {
  return StartPlayer(GetAudioClipByName(name), volume, true);
}

void AudioComponent::DelayPlayAudio(float delay, AudioClipName name, float volume) {
  // Only the name and volume are captured, so the clip and the mute setting are looked up when the
  // delay ends.
  eng::Tasks::DelayCall(delay, [name, volume] { PlayAudio(name, volume); }, instance, true);
}

eng::AudioSource* AudioComponent::PlaySound(AudioClipName name, float startVolume, float endVolume, float duration,
                                            eng::Ease ease) {
  eng::AudioSource* player = PlayAudio(name, startVolume);
  if (!player) return nullptr;
  // The fade starts from the startVolume that PlayAudio has just set. Mute is a separate setting,
  // so a muted player stays silent while its volume moves.
  eng::Tween::To([player] { return player->volume(); }, [player](float v) { player->setVolume(v); }, endVolume,
                 duration)
      .SetEase(ease)
      .SetTarget(player);
  return player;
}

void AudioComponent::StopAudio(AudioClipName name) {
  // Searches the cache without loading: a sound that was never requested has nothing to stop. One
  // call stops one player, the first found playing the clip.
  auto it = Name_AudioClip.find(name);
  if (it == Name_AudioClip.end() || !it->second) return;
  for (const auto& ref : allAudioPlayer) {
    eng::AudioSource* player = ref.get();
    if (player && player->clip() == it->second && player->isPlaying()) {
      player->Stop();
      return;
    }
  }
}

void AudioComponent::StopAudio(eng::AudioSource* player) {
  if (player) player->Stop();
}

void AudioComponent::PlayBGM() {
  if (bgmLoading) return;  // the music being read starts when it is read
  // With the clip cached, or with a loader of its own, the music starts within this call; only an
  // uncached clip from the package goes through the task.
  if (Name_AudioClip.count(AudioClipName::BGM) || !LoadsFromPackage()) {
    StartBgm(GetAudioClipByName(AudioClipName::BGM));
    return;
  }
  if (!instance) {
    eng::Log::Error("There is no AudioComponent: add it to the loading scene before playing sounds.");
    return;
  }
  eng::Tasks::Start(LoadAndPlayBgm(), instance, "AudioComponent.LoadBgm");
}

eng::Task<void> AudioComponent::LoadAndPlayBgm() {
  const AudioClipData* data = ClipDataOf(AudioClipName::BGM);
  // Copied before the co_await, since data points into audioClipDatas, which Init may clear while
  // the task is suspended.
  const std::string location = data ? data->audioClip : std::string();
  std::shared_ptr<eng::AudioClip> clip;
  if (!location.empty()) {
    // Raised before suspending, so that PlayBGM ignores further requests and PauseBgm records its
    // wish instead of losing it.
    bgmLoading = true;
    bgmPausedWhileLoading = false;
    auto asset = co_await ResourceComponent::LoadAssetAsync<eng::BinaryAsset>(location);
    bgmLoading = false;
    if (asset) clip = eng::AudioClip::FromBytes(location, asset->bytes());
  }
  // An entry made during the wait is kept. A failed load is stored as null, so the next PlayBGM
  // takes the direct path and only logs.
  if (!Name_AudioClip.count(AudioClipName::BGM)) Name_AudioClip[AudioClipName::BGM] = clip;
  if (!clip)
    eng::Log::Error("AudioClipName：" + std::string(ToString(AudioClipName::BGM)) +
                    "的配置中AudioClip为空，请检查在Data/audioClipConfig的配置");
  StartBgm(clip);
  // Must follow StartBgm, which sets the player that PauseBgm acts on. Starting and then pausing
  // leaves a paused player for a later PauseBgm(false) to resume.
  if (bgmPausedWhileLoading) PauseBgm(true);
  bgmPausedWhileLoading = false;
}

// Does not use StartPlayer because the music follows the music mute setting, not the sound one.
// BGM refers to the player started last.
void AudioComponent::StartBgm(const std::shared_ptr<eng::AudioClip>& clip) {
  if (!clip) return;
  eng::AudioSource* player = AddNewAudioSource();
  if (!player) return;
  player->setClip(clip);
  player->setLoop(true);
  player->setMute(SettingComponent::IsMusicMute());
  player->Play();
  BGM = player;
}

void AudioComponent::PauseBgm(bool pause) {
  eng::AudioSource* player = BGM.get();
  if (!player) {
    // The last call before the clip arrives wins: pausing and then resuming during the load lets
    // the music start normally.
    if (bgmLoading) bgmPausedWhileLoading = pause;
    return;
  }
  if (pause)
    player->Pause();
  else if (player->isPaused())
    player->UnPause();
  else
    player->Play();
}

void AudioComponent::UpdateMusicState() {
  if (eng::AudioSource* player = BGM.get()) player->setMute(SettingComponent::IsMusicMute());
}

// Music players are in allAudioPlayer as well and are told apart by their clip. The null test
// keeps a failed music load from matching players that have no clip.
bool AudioComponent::IsBgmClip(const std::shared_ptr<eng::AudioClip>& clip) {
  auto it = Name_AudioClip.find(AudioClipName::BGM);
  return it != Name_AudioClip.end() && it->second && it->second == clip;
}

void AudioComponent::UpdateSoundState() {
  bool mute = SettingComponent::IsSoundMute();
  for (const auto& ref : allAudioPlayer) {
    eng::AudioSource* player = ref.get();
    // Skipping the music clip keeps the sound switch from overriding the mute state that
    // UpdateMusicState sets.
    if (player && !IsBgmClip(player->clip())) player->setMute(mute);
  }
  if (eng::AudioSource* player = defaultPlayer.get()) player->setMute(mute);
}

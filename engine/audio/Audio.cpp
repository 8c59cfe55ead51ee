/*
 * Switches the process between SDL_mixer and silence and records which voice holds each mixer
 * channel. Opening sizes the owner table and moves the generation on; closing empties the table,
 * so lookups then find no owner.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {
std::vector<uint64_t>& Owners() {
  static std::vector<uint64_t> owners;
  return owners;
}
}  // namespace

bool Audio::OpenMixer(int frequency, int channels) {
  if (s_device == Device::Mixer) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warningf("Audio could not start ({}); playing silently.", SDL_GetError());
    return false;
  }
  if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warningf("SDL_mixer could not open the audio device ({}); playing silently.", Mix_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  // The mixer's answer, not the request, sizes the owner table.
  s_channels = Mix_AllocateChannels(channels);
  Owners().assign(s_channels, 0);
  s_device = Device::Mixer;
  ++s_generation;
  return true;
}

void Audio::UseSilent() { Close(); }

void Audio::Close() {
  if (s_device == Device::Mixer) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    ++s_generation;  // chunks of the closed mixer are stale
  }
  s_device = Device::Silent;
  s_channels = 0;
  Owners().clear();
}

// Owner 0 means none: voice ids count up from 1, and channels outside the table, such as -1, read
// as unowned.
uint64_t Audio::ChannelOwner(int channel) {
  return channel >= 0 && channel < static_cast<int>(Owners().size()) ? Owners()[channel] : 0;
}

void Audio::SetChannelOwner(int channel, uint64_t voice) {
  if (channel >= 0 && channel < static_cast<int>(Owners().size())) Owners()[channel] = voice;
}

}  // namespace eng

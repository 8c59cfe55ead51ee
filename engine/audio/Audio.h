#pragma once
// The audio device: SDL_mixer on the system's audio (or SDL's dummy driver), or the silent device
// of headless runs and tests, which plays nothing but keeps time: a sound reports playing until
// its length has passed in real time (advanced by the frame loop), loops forever when looping.
#include <cstdint>

namespace eng {

class Audio {
 public:
  enum class Device { Silent, Mixer };
  // Opens SDL_mixer; false (logged) leaves the silent device in place.
  static bool OpenMixer(int frequency = 44100, int channels = 32);
  static void UseSilent();
  static void Close();
  static Device device() { return s_device; }
  static bool isSilent() { return s_device == Device::Silent; }
  // Bumped whenever the mixer opens, so sounds decoded for an earlier one are redone.
  static uint64_t mixerGeneration() { return s_generation; }

  // Mixer channels: which voice owns a channel (a channel a sound finished on may be reused).
  static int ChannelCount() { return s_channels; }
  static uint64_t ChannelOwner(int channel);
  static void SetChannelOwner(int channel, uint64_t voice);
  static uint64_t NextVoiceId() { return ++s_lastVoice; }

 private:
  static inline Device s_device = Device::Silent;
  static inline uint64_t s_generation = 0;
  static inline int s_channels = 0;
  static inline uint64_t s_lastVoice = 0;
};

}  // namespace eng

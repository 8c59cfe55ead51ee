#pragma once
// A sound: its encoded bytes (WAV or OGG as SDL_mixer reads them), decoded for the mixer on first
// play, and its length (read from the WAV header or the Ogg pages, or from the decoded sound).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace eng {

class AudioClip {
 public:
  // Null (logged) when the bytes are empty.
  static std::shared_ptr<AudioClip> FromBytes(std::string name, std::vector<uint8_t> bytes);
  static std::shared_ptr<AudioClip> FromFile(const std::string& path);
  // A clip with no sound of a given length (tests of the silent device).
  static std::shared_ptr<AudioClip> Silent(std::string name, float seconds);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  // The decoded sound for SDL_mixer (null when it cannot be decoded or the mixer is closed).
  Mix_Chunk* Chunk();

  // Length of a RIFF/WAVE sound in seconds; negative when the bytes are no WAV.
  static float WavLength(const std::vector<uint8_t>& bytes);
  // Length of an Ogg Vorbis sound in seconds (the last page's sample position over the rate of the
  // identification header); negative when the bytes are no Ogg Vorbis.
  static float OggLength(const std::vector<uint8_t>& bytes);

 private:
  AudioClip() = default;
  std::string name_;
  std::vector<uint8_t> bytes_;
  float length_ = 0;
  Mix_Chunk* chunk_ = nullptr;
  uint64_t chunkMixer_ = 0;  // which opening of the mixer decoded it
  bool failed_ = false;
};

}  // namespace eng

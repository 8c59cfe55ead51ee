/*
 * Holds a sound's encoded bytes, works out its length and decodes it for the mixer. FromBytes
 * tries the WAV header, then the Ogg pages, and decodes through Chunk only if neither gives a
 * length and the mixer is open. The encoded bytes stay with the clip because Chunk must decode
 * again whenever the mixer has been reopened, which it detects by comparing generations.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
// The top byte is widened to unsigned first, since a value of 128 or more shifted by 24 does not
// fit an int.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint64_t Le64(const uint8_t* p) { return Le32(p) | (static_cast<uint64_t>(Le32(p + 4)) << 32); }
constexpr size_t kOggPageHeader = 27;  // up to the segment table
}  // namespace

float AudioClip::WavLength(const std::vector<uint8_t>& b) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return -1;
  uint32_t rate = 0, blockAlign = 0;
  size_t i = 12;
  while (i + 8 <= b.size()) {
    uint32_t size = Le32(&b[i + 4]);
    const uint8_t* body = &b[i + 8];
    if (std::memcmp(&b[i], "fmt ", 4) == 0 && size >= 16 && i + 8 + 16 <= b.size()) {
      rate = Le32(body + 4);
      blockAlign = Le16(body + 12);
    } else if (std::memcmp(&b[i], "data", 4) == 0) {
      // The length needs the rate and block size, so a data chunk met before a usable fmt chunk
      // gives no answer.
      if (rate == 0 || blockAlign == 0) return -1;
      size_t avail = b.size() - (i + 8);
      size_t bytes = std::min<size_t>(size, avail);  // a truncated file plays what it has
      // Whole sample frames over the rate: 176400 bytes in blocks of 4 are 44100 frames, which at
      // 44100 Hz last 1 second.
      return static_cast<float>(bytes / blockAlign) / rate;
    }
    i += 8 + size + (size & 1);
  }
  return -1;
}

float AudioClip::OggLength(const std::vector<uint8_t>& b) {
  if (b.size() < kOggPageHeader || std::memcmp(b.data(), "OggS", 4) != 0) return -1;
  // The first packet, on the first page, is the identification header: "\x01vorbis", the version
  // (4 bytes), the channels (1) and the sample rate (4).
  const size_t body = kOggPageHeader + b[26];
  if (body + 16 > b.size() || std::memcmp(&b[body], "\x01vorbis", 7) != 0) return -1;
  const uint32_t rate = Le32(&b[body + 12]);
  if (rate == 0) return -1;
  // The last page that ends a packet holds the position of the sound's last sample; a page
  // ending none holds all ones.
  for (size_t i = b.size() - kOggPageHeader + 1; i-- > 0;) {
    // The scan runs backwards from the last offset where a full page header fits, so the reads
    // below stay inside the buffer. The zero version byte helps tell a page from sound data that
    // happens to contain the same four letters.
    if (std::memcmp(&b[i], "OggS", 4) != 0 || b[i + 4] != 0) continue;
    const uint64_t granule = Le64(&b[i + 6]);
    if (granule != ~uint64_t{0}) return static_cast<float>(static_cast<double>(granule) / rate);
  }
  return -1;
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::vector<uint8_t> bytes) {
  if (bytes.empty()) {
    Log::Errorf("Sound \"{}\" has no data", name);
    return nullptr;
  }
  std::shared_ptr<AudioClip> c(new AudioClip());
  c->name_ = std::move(name);
  c->bytes_ = std::move(bytes);
  float len = WavLength(c->bytes_);
  if (len < 0) len = OggLength(c->bytes_);
  c->length_ = len > 0 ? len : 0;
  // Neither header gave a length, so it is taken from the decoded sound. On the silent device, or
  // if decoding fails, the clip is still returned with length 0.
  if (len < 0 && Audio::device() == Audio::Device::Mixer) {
    if (Mix_Chunk* ch = c->Chunk()) {
      int freq = 0, channels = 0;
      Uint16 fmt = 0;
      Mix_QuerySpec(&freq, &fmt, &channels);
      // The decoded chunk is in the mixer's output format, not the file's, so the frame size comes
      // from the mixer: 16-bit stereo takes 4 bytes.
      int bytesPerFrame = channels * (SDL_AUDIO_BITSIZE(fmt) / 8);
      if (freq > 0 && bytesPerFrame > 0) c->length_ = static_cast<float>(ch->alen / bytesPerFrame) / freq;
    }
  }
  return c;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Errorf("Sound file {} could not be opened", path);
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromBytes(path, std::move(bytes));
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds) {
  std::shared_ptr<AudioClip> c(new AudioClip());
  c->name_ = std::move(name);
  c->length_ = seconds > 0 ? seconds : 0;
  return c;
}

AudioClip::~AudioClip() {
  if (chunk_) Mix_FreeChunk(chunk_);  // safe after the mixer closed, too
}

Mix_Chunk* AudioClip::Chunk() {
  if (Audio::device() != Audio::Device::Mixer || bytes_.empty()) return nullptr;
  // The clip owns the returned chunk; a call after the mixer reopens frees it, so callers should
  // ask again instead of keeping the pointer.
  if (chunk_ && chunkMixer_ == Audio::mixerGeneration()) return chunk_;
  if (chunk_) Mix_FreeChunk(chunk_);  // decoded for a mixer opened with other settings
  chunk_ = nullptr;
  // A failed decode is remembered, so later plays neither retry it nor log it again.
  if (failed_) return nullptr;
  chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())), 1);
  if (!chunk_) {
    failed_ = true;
    Log::Errorf("Sound \"{}\" could not be decoded: {}", name_, Mix_GetError());
    return nullptr;
  }
  chunkMixer_ = Audio::mixerGeneration();
  return chunk_;
}

}  // namespace eng

#pragma once
// Sounds for packages that must be small (the browser's first download): each WAV the art library
// makes is encoded as Ogg Vorbis by the host's oggenc (vorbis-tools), which the game's mixer plays
// as it plays WAV.
#include <cstdint>
#include <string>
#include <vector>

namespace bake {

// The WAV as Ogg Vorbis at the quality given (oggenc's -q, -1 to 10); false with the reason when
// oggenc cannot be run or fails.
bool EncodeOggVorbis(const std::vector<uint8_t>& wav, int quality, std::vector<uint8_t>& ogg,
                     std::string& error);

}  // namespace bake

// Fuzzes the decoding of the package's scene descriptors: any bytes give a scene with a builder
// name, or no scene with a reason; what decodes writes back to a descriptor that decodes the same.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/assets/SceneAsset.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string error;
  auto scene = eng::AssetTraits<eng::SceneAsset>::Decode("Game", std::span<const uint8_t>(bytes, size), error);
  if (!scene) {
    fuzz::Check(!error.empty());
    return 0;
  }
  fuzz::Check(error.empty() && !scene->builder().empty() && scene->name() == "Game");
  std::string again = eng::SceneAsset::ToJson(scene->builder());
  auto reread = eng::AssetTraits<eng::SceneAsset>::Decode(
      "Game", std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(again.data()), again.size()), error);
  fuzz::Check(reread && reread->builder() == scene->builder());
  return 0;
}

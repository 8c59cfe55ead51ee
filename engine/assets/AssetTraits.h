#pragma once
// How a package turns an asset's stored bytes into an object of type T. Each loadable type
// specialises AssetTraits with its type name (as written in the manifest) and a decoder; another
// subsystem can make its own type loadable (an audio clip, say) by specialising it too.
//
//   template <> struct AssetTraits<MyType> {
//     static constexpr std::string_view kType = "MyType";   // "" accepts any stored type
//     static std::shared_ptr<MyType> Decode(std::string_view location, std::span<const uint8_t> bytes,
//                                           std::string& error);
//     static constexpr bool kSlowDecode = true;   // optional: see SlowToDecode
//   };
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace eng {

template <class T>
struct AssetTraits;

template <class T>
concept LoadableAsset = requires(std::string_view loc, std::span<const uint8_t> bytes, std::string& err) {
  { AssetTraits<T>::kType } -> std::convertible_to<std::string_view>;
  { AssetTraits<T>::Decode(loc, bytes, err) } -> std::same_as<std::shared_ptr<T>>;
};

// Whether decoding one asset of type T takes a good part of a frame (an image page): the package
// manager starts one such load a frame, so that a scene asking for all its atlases at once spends
// no frame a player can feel on them.
template <class T>
constexpr bool SlowToDecode() {
  if constexpr (requires { AssetTraits<T>::kSlowDecode; })
    return AssetTraits<T>::kSlowDecode;
  else
    return false;
}

}  // namespace eng

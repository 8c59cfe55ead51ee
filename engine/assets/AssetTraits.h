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
//     class Decoder;   // optional: decodes in steps, see SteppedDecode
//   };
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// Whether T decodes in steps that each take a bounded part of a frame (an image page a band of rows
// at a time): AssetTraits<T>::Decoder then has
//   bool Begin(std::string_view location, std::vector<uint8_t> bytes, std::string& error);
//   bool Step(std::string& error);   // false on failure; Done() once the last step ran
//   bool Done() const;
//   std::shared_ptr<T> Finish(std::string& error);   // null on failure
template <class T>
concept SteppedDecode = requires(typename AssetTraits<T>::Decoder d, std::string_view loc, std::vector<uint8_t> b,
                                 std::string& err) {
  { d.Begin(loc, std::move(b), err) } -> std::same_as<bool>;
  { d.Step(err) } -> std::same_as<bool>;
  { d.Done() } -> std::same_as<bool>;
  { d.Finish(err) } -> std::same_as<std::shared_ptr<T>>;
};

// AssetTraits<T>::Decoder where T has one; an empty stand-in elsewhere.
template <class T>
struct StepDecoderOf {
  struct type {};
};
template <SteppedDecode T>
struct StepDecoderOf<T> {
  using type = typename AssetTraits<T>::Decoder;
};

}  // namespace eng

#pragma once
// The stored text of the save archive: compact JSON, each record an object whose keys are its
// field names in field order, every field written (`null` for a record that holds none),
// enumerations as their numbers, the prop counts keyed by prop name and the one date as ISO 8601
// text. Reading builds each record with its constructor values and fills in the keys present: a
// missing key keeps the constructor value, an unknown key is ignored, `null` leaves a record field
// without a record (and a list field empty).
//
// A field whose value does not fit is read field by field: that field keeps its constructor value,
// the rest of the archive is read, and the field is named among the read's problems. Two cases are
// stricter: one of the six records of the root that is not an object (null included: the game has
// no use for an archive without its coins) takes the constructor record, and a field that does not
// fit inside a level's layout or saved board drops that whole record (the level starts afresh
// rather than from half a board). Only a text that is not JSON, or whose root is not an object
// (or null), is no archive at all.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BaseComponents/Archive/GameArchiveData.h"

// How the access token is protected in the stored text.
struct TokenCodec {
  // The stored form of a non-empty token; none when it cannot be protected (the token is then
  // stored empty, never in the clear).
  std::function<std::optional<std::string>(std::string_view token)> protect;
  // The token from its stored form; none when the stored value is not protected (a text written
  // before the protection), which is then taken as the token itself.
  std::function<std::optional<std::string>(std::string_view stored)> reveal;

  // AES-GCM under the key (an empty key protects nothing: the token is stored empty).
  static TokenCodec Secure(std::string key);
  // The token as it is, both ways: for comparing archives, never for the store.
  static TokenCodec Plain();
};

class ArchiveJson {
 public:
  // The text of the archive; "null" for none.
  static std::string ToText(const GameArchiveData* data, const TokenCodec& codec);

  struct ReadResult {
    bool ok = false;
    std::shared_ptr<GameArchiveData> data;  // none for the text "null"
    std::string error;                      // why the text is no archive, when !ok
    // The fields that did not fit and took their constructor values, each "path: why".
    std::vector<std::string> problems;
  };
  static ReadResult FromText(std::string_view text, const TokenCodec& codec);
};

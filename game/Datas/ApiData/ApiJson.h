#pragma once
// Reads members of the server's decoded JSON objects. A member that is absent reads as the given
// default; one of the wrong kind throws std::runtime_error, which ends the operation that reads
// it. Numbers are range-checked, so no reply can cause an undefined conversion.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class ApiJson {
 public:
  using Json = nlohmann::ordered_json;

  // The value must be a JSON object.
  static const Json& Object(const Json& value, std::string_view what);
  static bool Has(const Json& obj, std::string_view name);
  // Whole numbers saturate at the type's range; a fractional number is truncated towards zero.
  static int32_t Int32(const Json& obj, std::string_view name, int32_t def = 0);
  static int64_t Int64(const Json& obj, std::string_view name, int64_t def = 0);
  static double Double(const Json& obj, std::string_view name, double def = 0);
  static bool Bool(const Json& obj, std::string_view name, bool def = false);
  static std::string String(const Json& obj, std::string_view name, std::string def = "");
  // As String, but the member must be there.
  static std::string RequiredString(const Json& obj, std::string_view name);
};

/*
 * Parses JSON text and reads typed fields from one record at a time. Readers return false on
 * failure, and the record keeps the message for its caller instead of throwing.
 */
#include "Configs/ConfigJsonReader.h"

std::optional<ConfigJson> ConfigJsonReader::Parse(std::string_view text, std::string& error) {
  try {
    return ConfigJson::parse(text.begin(), text.end());
  } catch (const ConfigJson::exception& e) {
    // The parser's own text says where the JSON broke, which is what the data's author needs.
    error = e.what();
    return std::nullopt;
  }
}

ConfigJsonReader::Record::Record(const ConfigJson& value, std::string where)
    : value_(value), where_(std::move(where)) {
  // A value that is no object fails at once, so Field stops at its ok() check and never searches
  // it.
  if (!value_.is_object()) error_ = where_ + ": expected a record";
}

const ConfigJson* ConfigJsonReader::Record::Field(const char* key) {
  if (!ok()) return nullptr;
  auto it = value_.find(key);
  if (it == value_.end()) {
    Fail(key, "missing");
    return nullptr;
  }
  return &*it;
}

bool ConfigJsonReader::Record::Fail(const char* key, std::string_view what) {
  // Only the first failure is kept, as place, key and reason, for example "where.key: missing".
  if (ok()) error_ = where_ + "." + key + ": " + std::string(what);
  return false;
}

bool ConfigJsonReader::Record::Text(const char* key, std::string& out) {
  const ConfigJson* field = Field(key);
  if (!field) return false;
  if (!field->is_string()) return Fail(key, "expected a text");
  out = field->get<std::string>();
  return true;
}

// Writes out only on success. A value such as 3.0 is refused, because the parser stores it as a
// floating-point number.
bool ConfigJsonReader::Record::Int32(const char* key, int32_t& out) {
  const ConfigJson* field = Field(key);
  if (!field) return false;
  if (!field->is_number_integer()) return Fail(key, "expected a whole number");
  // Unsigned values above INT64_MAX would wrap in get<int64_t>, so they are refused first.
  if (field->is_number_unsigned() && field->get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
    return Fail(key, "out of range");
  int64_t number = field->get<int64_t>();
  // The lower bound matters for negatives, which skip the unsigned check above: -3000000000 fits
  // in 64 bits but is refused here.
  if (number < INT32_MIN || number > INT32_MAX) return Fail(key, "out of range");
  out = static_cast<int32_t>(number);
  return true;
}

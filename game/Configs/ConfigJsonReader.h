#pragma once
// Reading configuration text: JSON parsing without exceptions leaking out, and strict field readers
// for the records of the configuration tables. Every reader reports the first problem it meets as a
// readable error ("PropConfig[2].coinPrice: expected a whole number") and leaves the output alone, so
// a table with one bad record is refused as a whole instead of half loaded.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using ConfigJson = nlohmann::ordered_json;

class ConfigJsonReader {
 public:
  // The JSON value of text; none (with the parser's reason in error) when it is not JSON.
  static std::optional<ConfigJson> Parse(std::string_view text, std::string& error);

  // One record of a table: reads its fields, keeping the first error.
  class Record {
   public:
    Record(const ConfigJson& value, std::string where);
    bool Text(const char* key, std::string& out);
    bool Int32(const char* key, int32_t& out);
    // An enumeration given by its member name ("Replay") or by its member value (1).
    template <class E>
    bool Enum(const char* key, E& out, std::optional<E> (*fromName)(std::string_view));
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

   private:
    const ConfigJson* Field(const char* key);
    bool Fail(const char* key, std::string_view what);

    const ConfigJson& value_;
    std::string where_;
    std::string error_;
  };

  // Reads every element of list with read(Record&, R&); none when list is no array or any element
  // is refused.
  template <class R, class ReadFn>
  static std::optional<std::vector<R>> List(const ConfigJson& list, std::string_view where, ReadFn read,
                                            std::string& error);
};

template <class E>
bool ConfigJsonReader::Record::Enum(const char* key, E& out, std::optional<E> (*fromName)(std::string_view)) {
  const ConfigJson* field = Field(key);
  if (!field) return false;
  if (field->is_string()) {
    if (auto v = fromName(field->get_ref<const std::string&>())) {
      out = *v;
      return true;
    }
    return Fail(key, "no such member");
  }
  if (field->is_number_integer()) {
    int64_t number = field->get<int64_t>();
    // Only values that name a member are taken; ToString yields "" for any other value.
    if (number >= INT32_MIN && number <= INT32_MAX && !ToString(static_cast<E>(number)).empty()) {
      out = static_cast<E>(number);
      return true;
    }
    return Fail(key, "no such member");
  }
  return Fail(key, "expected a member name");
}

template <class R, class ReadFn>
std::optional<std::vector<R>> ConfigJsonReader::List(const ConfigJson& list, std::string_view where, ReadFn read,
                                                     std::string& error) {
  if (!list.is_array()) {
    error = std::string(where) + ": expected a list";
    return std::nullopt;
  }
  std::vector<R> out;
  out.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    Record record(list[i], std::string(where) + "[" + std::to_string(i) + "]");
    R item{};
    if (!read(record, item) || !record.ok()) {
      error = record.ok() ? std::string(where) + "[" + std::to_string(i) + "]: refused" : record.error();
      return std::nullopt;
    }
    out.push_back(std::move(item));
  }
  return out;
}

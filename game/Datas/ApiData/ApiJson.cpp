/*
 * Gives typed access to the members of a JSON object. The getters look the member up with Find,
 * return the default when it is absent and throw through WrongKind when its kind does not fit.
 * Int32 and Int64 share ToInt64, which does the range handling for every JSON number kind.
 */
#include "Datas/ApiData/ApiJson.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using Json = ApiJson::Json;

// A member holding JSON null is still found, so the typed getters treat it as the wrong kind and
// not as absent.
const Json* Find(const Json& obj, std::string_view name) {
  auto it = obj.find(std::string(name));
  return it == obj.end() ? nullptr : &*it;
}

[[noreturn]] void WrongKind(std::string_view name, std::string_view want) {
  throw std::runtime_error("member \"" + std::string(name) + "\" is not " + std::string(want));
}

// The number as int64, saturating; throws when it is no number.
int64_t ToInt64(const Json& v, std::string_view name) {
  // This test has to come first: is_number_integer is also true for unsigned values, and reading
  // one above the int64 maximum as int64 would turn it negative.
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    return u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                          : static_cast<int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<int64_t>();
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // NaN compares false with both limits below and would otherwise reach the cast, which is
    // undefined for it.
    if (std::isnan(d)) return 0;
    // 2^63 is exactly representable; anything at or above it saturates.
    if (d >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    // In range by now, so the cast is defined; it drops the fraction, making -2.7 into -2.
    return static_cast<int64_t>(d);
  }
  WrongKind(name, "a number");
}

}  // namespace

// Returns the same reference it was given, so the result lives only as long as value does.
const Json& ApiJson::Object(const Json& value, std::string_view what) {
  if (!value.is_object()) throw std::runtime_error(std::string(what) + " is not a JSON object");
  return value;
}

bool ApiJson::Has(const Json& obj, std::string_view name) { return obj.is_object() && Find(obj, name); }

int32_t ApiJson::Int32(const Json& obj, std::string_view name, int32_t def) {
  const Json* v = Find(obj, name);
  if (!v) return def;
  // Going through int64 first lets the limits be compared without overflow: 3000000000 comes out
  // as 2147483647.
  const int64_t n = ToInt64(*v, name);
  if (n > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (n < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(n);
}

int64_t ApiJson::Int64(const Json& obj, std::string_view name, int64_t def) {
  const Json* v = Find(obj, name);
  return v ? ToInt64(*v, name) : def;
}

double ApiJson::Double(const Json& obj, std::string_view name, double def) {
  const Json* v = Find(obj, name);
  if (!v) return def;
  // Whole numbers are accepted as well and converted to double.
  if (!v->is_number()) WrongKind(name, "a number");
  return v->get<double>();
}

bool ApiJson::Bool(const Json& obj, std::string_view name, bool def) {
  const Json* v = Find(obj, name);
  if (!v) return def;
  if (!v->is_boolean()) WrongKind(name, "true or false");
  return v->get<bool>();
}

std::string ApiJson::String(const Json& obj, std::string_view name, std::string def) {
  const Json* v = Find(obj, name);
  if (!v) return def;
  if (!v->is_string()) WrongKind(name, "a string");
  return v->get<std::string>();
}

std::string ApiJson::RequiredString(const Json& obj, std::string_view name) {
  // Only presence is checked here; an empty string passes, and String rejects a wrong kind.
  if (!Find(obj, name)) throw std::runtime_error("member \"" + std::string(name) + "\" is missing");
  return String(obj, name);
}

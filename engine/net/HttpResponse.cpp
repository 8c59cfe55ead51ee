/*
 * Finds a reply header by name, ignoring case; the first match wins.
 */
#include "engine/net/HttpResponse.h"

#include <cctype>

namespace eng {

std::string HttpResponse::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (key.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < key.size() && same; ++i) {
      // The casts matter: tolower is undefined for negative char values.
      same = std::tolower(static_cast<unsigned char>(key[i])) == std::tolower(static_cast<unsigned char>(name[i]));
    }
    if (same) return value;
  }
  return {};
}

}  // namespace eng

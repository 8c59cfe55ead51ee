// Fuzzes the reading of the attribution service's own files, the ids file and the ad-revenue
// ledger: any text must be read or set aside, never crash or throw.
//   first byte: which reader; the rest: the text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/sdk/LocalAttribution.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  if (bytes[0] % 2 == 0) {
    std::string device = "kept", advertising = "kept";
    if (eng::LocalAttribution::ParseIds(text, device, advertising)) {
      fuzz::Check(!device.empty() && !advertising.empty());
    } else {
      fuzz::Check(device == "kept" && advertising == "kept");  // a refused file leaves the ids alone
    }
  } else {
    // The ledger is read line by line.
    size_t pos = 0;
    while (pos <= text.size()) {
      size_t end = text.find('\n', pos);
      std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
      (void)eng::LocalAttribution::ParseLedgerLine(line);
      if (end == std::string_view::npos) break;
      pos = end + 1;
    }
  }
  return 0;
}

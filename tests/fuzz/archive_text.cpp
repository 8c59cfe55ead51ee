// Fuzzes the reading of a stored archive text: any text must either load or end the load with an
// error, never crash or hang; what loads must write back to a text that loads to the same archive.
// The same bytes are also read as the archive's date text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "BaseComponents/Archive/ArchiveJson.h"
#include "Datas/ArchiveData/ArchiveDate.h"
#include "engine/core/Log.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

const TokenCodec& Codec() {
  // A fixed key: stored tokens that open are revealed, the rest are taken as they are.
  static const TokenCodec codec = TokenCodec::Secure(std::string(32, 'k'));
  return codec;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Log::SetConsole(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(bytes), size);

  ArchiveJson::ReadResult read = ArchiveJson::FromText(text, Codec());
  if (read.ok) {
    Check(read.error.empty());
    const std::string written = ArchiveJson::ToText(read.data.get(), TokenCodec::Plain());
    ArchiveJson::ReadResult again = ArchiveJson::FromText(written, TokenCodec::Plain());
    Check(again.ok);
    Check(ArchiveJson::ToText(again.data.get(), TokenCodec::Plain()) == written);
    // The stored form with the token protected reads back to the same archive.
    ArchiveJson::ReadResult sealed = ArchiveJson::FromText(ArchiveJson::ToText(read.data.get(), Codec()), Codec());
    Check(sealed.ok && ArchiveJson::ToText(sealed.data.get(), TokenCodec::Plain()) == written);
  } else {
    Check(!read.error.empty() && read.data == nullptr);
  }

  if (auto ticks = ArchiveDate::FromIsoText(text)) {
    Check(*ticks >= ArchiveDate::kMinTicks && *ticks <= ArchiveDate::kMaxTicks);
    Check(ArchiveDate::FromIsoText(ArchiveDate::ToIsoText(*ticks)) == ticks);
  }
  return 0;
}

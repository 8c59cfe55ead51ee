// Fuzzes the reading of a stored archive text: any text must either load or end the load with an
// error, never crash or hang; what loads must write back to a text that loads to the same archive.
// The same bytes are also read as the archive's date text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "BaseComponents/Archive/ArchiveJson.h"
#include "Datas/ArchiveData/ArchiveDate.h"
#include "FuzzTarget.h"

namespace {

const TokenCodec& Codec() {
  // A fixed key: stored tokens that open are revealed, the rest are taken as they are.
  static const TokenCodec codec = TokenCodec::Secure(std::string(32, 'k'));
  return codec;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(bytes), size);

  ArchiveJson::ReadResult read = ArchiveJson::FromText(text, Codec());
  if (read.ok) {
    fuzz::Check(read.error.empty());
    const std::string written = ArchiveJson::ToText(read.data.get(), TokenCodec::Plain());
    ArchiveJson::ReadResult again = ArchiveJson::FromText(written, TokenCodec::Plain());
    fuzz::Check(again.ok);
    fuzz::Check(ArchiveJson::ToText(again.data.get(), TokenCodec::Plain()) == written);
    // The stored form with the token protected reads back to the same archive.
    ArchiveJson::ReadResult sealed = ArchiveJson::FromText(ArchiveJson::ToText(read.data.get(), Codec()), Codec());
    fuzz::Check(sealed.ok && ArchiveJson::ToText(sealed.data.get(), TokenCodec::Plain()) == written);
  } else {
    fuzz::Check(!read.error.empty() && read.data == nullptr);
  }

  if (auto ticks = ArchiveDate::FromIsoText(text)) {
    fuzz::Check(*ticks >= ArchiveDate::kMinTicks && *ticks <= ArchiveDate::kMaxTicks);
    fuzz::Check(ArchiveDate::FromIsoText(ArchiveDate::ToIsoText(*ticks)) == ticks);
  }
  return 0;
}

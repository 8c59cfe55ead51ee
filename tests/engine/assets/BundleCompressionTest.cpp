// Compressed bundle entries: what the writer compresses reads back exactly, what it cannot shrink
// stays stored, and a damaged stream or a forged size is refused (an error and a failed load, never
// more memory than the recorded size, never a crash).
#include <gtest/gtest.h>

#include <random>

#include "PackageFixture.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BinaryAsset.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/Crc32.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/ZlibCodec.h"
#include "engine/core/Log.h"

namespace {

using namespace testpkg;
using eng::BundleCompression;

// Text-like bytes that deflate shrinks well, with enough variety to use dynamic Huffman blocks.
std::vector<uint8_t> Compressible(size_t n) {
  std::vector<uint8_t> b(n);
  for (size_t i = 0; i < n; ++i) b[i] = uint8_t("tube ball colour level "[i % 23] + (i / 997) % 3);
  return b;
}

// Bytes deflate cannot shrink (like a PNG page or a compressed sound).
std::vector<uint8_t> Noise(size_t n) {
  std::mt19937 rng(7);
  std::vector<uint8_t> b(n);
  for (auto& x : b) x = uint8_t(rng());
  return b;
}

// The first entry of a bundle is named "Font" of type "Font"; where its index fields lie.
constexpr size_t kFirstStoredSize = 12 + (2 + 4) + (2 + 4) + 4;
constexpr size_t kFirstMethod = kFirstStoredSize + 4;
constexpr size_t kFirstPlainSize = kFirstMethod + 1;

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

std::vector<uint8_t> CompressedBundle(const std::vector<uint8_t>& font) {
  eng::BundleWriter w;
  EXPECT_TRUE(w.Add("Font", "Font", font, BundleCompression::Zlib));
  EXPECT_TRUE(w.Add("Page", "SpriteAtlas", Bytes("png page"), BundleCompression::Stored));
  return w.Finish();
}

TEST(BundleCompressionTest, CompressedEntriesReadBackExactly) {
  const auto font = Compressible(64 * 1024), noise = Noise(4096);
  eng::BundleWriter w;
  ASSERT_TRUE(w.Add("Font", "Font", font, BundleCompression::Zlib));
  ASSERT_TRUE(w.Add("Clip", "AudioClip", noise, BundleCompression::Zlib));
  ASSERT_TRUE(w.Add("Empty", "TextAsset", {}, BundleCompression::Zlib));
  ASSERT_TRUE(w.Add("Page", "SpriteAtlas", Bytes("png page"), BundleCompression::Stored));
  const auto bytes = w.Finish();
  EXPECT_LT(bytes.size(), font.size() / 4);

  std::string error;
  auto file = eng::BundleFile::Parse(bytes, error);
  ASSERT_TRUE(file) << error;
  struct Case {
    const char* location;
    std::vector<uint8_t> plain;
    BundleCompression stored;
  };
  // Compression that gains nothing is dropped: the noise and the empty entry stay stored.
  const std::vector<Case> cases = {{"Font", font, BundleCompression::Zlib},
                                   {"Clip", noise, BundleCompression::Stored},
                                   {"Empty", {}, BundleCompression::Stored},
                                   {"Page", Bytes("png page"), BundleCompression::Stored}};
  for (const auto& c : cases) {
    const auto* e = file->Find(c.location);
    ASSERT_NE(e, nullptr) << c.location;
    EXPECT_EQ(e->compression, c.stored) << c.location;
    EXPECT_EQ(e->plainSize, c.plain.size()) << c.location;
    auto read = file->Read(*e, error);
    ASSERT_TRUE(read) << c.location << ": " << error;
    EXPECT_EQ(*read, c.plain) << c.location;
  }
  EXPECT_LT(file->Find("Font")->size, font.size() / 10);
}

TEST(BundleCompressionTest, DamageToACompressedEntryIsCaughtByTheCrcBeforeInflating) {
  const auto plain = CompressedBundle(Compressible(8192));
  const uint32_t crc = eng::Crc32::Of(plain);
  std::string error;
  auto file = eng::BundleFile::Parse(plain, error);
  ASSERT_TRUE(file) << error;
  const auto* font = file->Find("Font");
  const size_t start = plain.size() - file->StoredBytes(*file->Find("Page")).size() - font->size;
  // The zlib header, a byte of the deflate data, the Adler-32 trailer.
  for (size_t at : {start, start + font->size / 2, start + font->size - 1}) {
    auto damaged = plain;
    damaged[at] ^= 0x20;
    // As the package opens it: the manifest's CRC refuses the bundle before any entry is read.
    EXPECT_FALSE(eng::AssetBundle::LoadFromMemory(damaged, crc, error)) << at;
    EXPECT_NE(error.find("CRC mismatch"), std::string::npos) << error;
    // With the CRC forged to match, the stream itself still refuses to inflate.
    auto bundle = eng::AssetBundle::LoadFromMemory(damaged, eng::Crc32::Of(damaged), error);
    ASSERT_TRUE(bundle) << error;
    error.clear();
    EXPECT_FALSE(bundle->File().Read(*bundle->File().Find("Font"), error)) << at;
    EXPECT_NE(error.find("'Font'"), std::string::npos) << error;
    // The stored entry next to it is unaffected.
    EXPECT_TRUE(bundle->File().Read(*bundle->File().Find("Page"), error)) << error;
  }
}

TEST(BundleCompressionTest, WrongRecordedSizesAreRefused) {
  const auto fontBytes = Compressible(8192);
  const auto good = CompressedBundle(fontBytes);
  uint32_t stored = 0;
  for (int i = 0; i < 4; ++i) stored |= uint32_t{good[kFirstStoredSize + i]} << (8 * i);
  ASSERT_EQ(good[kFirstMethod], uint8_t(BundleCompression::Zlib));
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> edit;
    bool parses;  // false: the index is refused; true: the index passes but the read fails
    const char* errorPart;
  };
  const uint32_t n = static_cast<uint32_t>(fontBytes.size());
  const std::vector<Case> cases = {
      {"one byte more", [&](auto& b) { Put32(b, kFirstPlainSize, n + 1); }, true, "inflates to 8192 bytes"},
      {"one byte less", [&](auto& b) { Put32(b, kFirstPlainSize, n - 1); }, true, "the index records 8191"},
      {"zero", [&](auto& b) { Put32(b, kFirstPlainSize, 0); }, true, "more than the 0"},
      {"beyond what deflate can expand to",
       [&](auto& b) { Put32(b, kFirstPlainSize, uint32_t(stored * eng::BundleFile::kMaxDeflateRatio + 1)); }, false,
       "impossible size"},
      {"beyond the limit", [&](auto& b) { Put32(b, kFirstPlainSize, eng::BundleFile::kMaxPlainSize + 1); }, false,
       "impossible size"},
      {"stored but sized apart", [&](auto& b) { b[kFirstMethod] = 0; }, false, "plain bytes for"},
      {"unknown compression", [&](auto& b) { b[kFirstMethod] = 9; }, false, "unknown compression"},
  };
  for (const auto& c : cases) {
    auto bytes = good;
    c.edit(bytes);
    std::string error;
    auto file = eng::BundleFile::Parse(bytes, error);
    ASSERT_EQ(file.has_value(), c.parses) << c.name << ": " << error;
    if (file) {
      EXPECT_FALSE(file->Read(*file->Find("Font"), error)) << c.name;
    }
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.name << ": " << error;
  }
}

TEST(BundleCompressionTest, InflateRefusesTrailingAndTruncatedStreams) {
  const auto plain = Compressible(5000);
  const auto stream = eng::ZlibCodec::Compress(plain);
  ASSERT_FALSE(stream.empty());
  std::string error;
  auto back = eng::ZlibCodec::Inflate(stream, plain.size(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, plain);

  auto longer = stream;
  longer.push_back(0);
  EXPECT_FALSE(eng::ZlibCodec::Inflate(longer, plain.size(), error));
  EXPECT_NE(error.find("follow the end"), std::string::npos) << error;
  const std::vector<uint8_t> cut(stream.begin(), stream.end() - 5);
  EXPECT_FALSE(eng::ZlibCodec::Inflate(cut, plain.size(), error));
  EXPECT_NE(error.find("truncated"), std::string::npos) << error;
  EXPECT_FALSE(eng::ZlibCodec::Inflate({}, 0, error));
}

// Through the package: compressed entries load like stored ones; a forged one fails and is logged.
class CompressedPackageTest : public PackageTest {
 protected:
  void SetUp() override {
    tp.Write({{"configs",
               {{"GlobalConfig", "TextAsset", "configs", json, BundleCompression::Zlib},
                {"Font", "Font", "fonts", font, BundleCompression::Zlib}},
               nullptr}});
  }
  const std::vector<uint8_t> json = Bytes(std::string(200, ' ') + "{\"feedback_email\":\"a@b.c\"}");
  const std::vector<uint8_t> font = Compressible(20000);
  TempPackage tp;
};

TEST_F(CompressedPackageTest, CompressedEntriesLoadThroughThePackage) {
  EXPECT_LT(ReadAll(tp.BundlePath("configs")).size(), font.size() / 4);
  auto pkg = Open(tp);
  auto text = pkg->LoadAssetAsync<eng::TextAsset>("GlobalConfig");
  auto bin = pkg->LoadAssetAsync<eng::BinaryAsset>("Font");
  Finish(text);
  Finish(bin);
  ASSERT_TRUE(text->Succeeded()) << text->Error();
  ASSERT_TRUE(bin->Succeeded()) << bin->Error();
  EXPECT_EQ(text->AssetObject()->text(), std::string(json.begin(), json.end()));
  EXPECT_EQ(bin->AssetObject()->bytes(), font);
}

TEST_F(CompressedPackageTest, ForgedSizeFailsTheLoadAndIsLogged) {
  tp.Forge("configs", [](std::vector<uint8_t>& b) {
    // The first entry, "GlobalConfig" (12) of type "TextAsset" (9): one byte more than it holds.
    const size_t plainSizeAt = 12 + 14 + 11 + 8 + 1;
    ++b[plainSizeAt];
  });
  auto pkg = Open(tp);
  eng::LogCapture log;
  auto text = pkg->LoadAssetAsync<eng::TextAsset>("GlobalConfig");
  Finish(text);
  EXPECT_FALSE(text->Succeeded());
  EXPECT_EQ(text->AssetObject(), nullptr);
  EXPECT_NE(text->Error().find("bundle configs: bundle entry 'GlobalConfig'"), std::string::npos) << text->Error();
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "the index records"));
  // The rest of the bundle still loads.
  auto bin = pkg->LoadAssetAsync<eng::BinaryAsset>("Font");
  Finish(bin);
  EXPECT_TRUE(bin->Succeeded()) << bin->Error();
}

}  // namespace

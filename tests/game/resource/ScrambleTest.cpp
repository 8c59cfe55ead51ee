// The scrambling hooks: XOR scrambling at build time undone by BundleStream at read time, the
// offset scheme, and both schemes opened through the package like the game opens its bundles.
#include <gtest/gtest.h>

#include <filesystem>

#include "BaseComponents/Resource/Decryption/BundleStream.h"
#include "BaseComponents/Resource/Decryption/FileOffsetDecryption.h"
#include "BaseComponents/Resource/Decryption/FileStreamDecryption.h"
#include "BaseComponents/Resource/Encryption/FileOffsetEncryption.h"
#include "BaseComponents/Resource/Encryption/FileStreamEncryption.h"
#include "engine/assets/PackageFixture.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"

namespace {

using namespace testpkg;

// Checks that each bundle scrambling scheme and its matching reader cancel out, first on raw files
// and then through the package loader. The encryption side takes a bundle name and a file path and
// returns new bytes only when the name carries a marker; the decryption side opens the stored file
// and hands back a bundle. Both sides must agree on the XOR key or on the 32-byte prefix. The CRC
// is taken over the plain bytes, so a load verifies the result of unscrambling and not the file as
// stored.
std::vector<uint8_t> AllBytes() {
  std::vector<uint8_t> b(300);
  // The cast keeps the low eight bits: i = 37 gives 259, stored as 3. As 7 is odd, the first 256
  // entries hit each byte value once, so 300 bytes cover them all.
  for (size_t i = 0; i < b.size(); ++i) b[i] = uint8_t(i * 7);
  return b;
}

class ScrambleTest : public PackageTest {
 protected:
  TempPackage tp;
  std::string Path(const char* name) const { return (tp.Root() / name).string(); }
};

TEST_F(ScrambleTest, ScrambledFileReadsBackThroughBundleStream) {
  WriteAll(Path("plain"), AllBytes());
  FileStreamEncryption enc;
  eng::LogCapture log;
  auto r = enc.Encrypt({"configs_velmorandquistle", Path("plain")});
  ASSERT_TRUE(r.encrypted);
  EXPECT_TRUE(log.Has(eng::LogLevel::Log, "加密文件：configs_velmorandquistle"));
  ASSERT_EQ(r.encryptedData.size(), 300u);
  EXPECT_NE(r.encryptedData, AllBytes());
  // Byte 1 of the plain data is 1 * 7 = 7, so its stored form can be worked out by hand.
  EXPECT_EQ(r.encryptedData[1], uint8_t(7 ^ BundleStream::KEY));
  WriteAll(Path("stored"), r.encryptedData);

  BundleStream stream(Path("stored"), eng::FileMode::Open, eng::FileAccess::Read, eng::FileShare::Read);
  ASSERT_TRUE(stream.IsOpen());
  // The 300 bytes land at index 4, which leaves four 0xEE guard bytes on either side to show stray
  // writes.
  std::vector<uint8_t> out(300 + 8, 0xEE);
  // Reads land at an offset; the last read is short and only its delivered bytes are unscrambled.
  int a = stream.Read(out.data(), 4, 256);
  // The first read delivered 256 bytes, so this one starts at index 260. Only 300 - 256 = 44 bytes
  // remain, and they end at index 303.
  int b = stream.Read(out.data(), 4 + a, 100);
  EXPECT_EQ(a, 256);
  EXPECT_EQ(b, 44);
  EXPECT_EQ(std::vector<uint8_t>(out.begin() + 4, out.begin() + 304), AllBytes());
  EXPECT_EQ(out[3], 0xEE);
  // This is the first byte past the data. It would change if the second read unscrambled the 100
  // bytes asked for instead of the 44 delivered.
  EXPECT_EQ(out[304], 0xEE);
  // At the end of the file a read returns 0 rather than an error.
  EXPECT_EQ(stream.Read(out.data(), 0, 10), 0);
}

TEST_F(ScrambleTest, BundlesWithoutTheMarkerAreLeftAsTheyAre) {
  WriteAll(Path("plain"), AllBytes());
  eng::LogCapture log;
  EXPECT_FALSE(FileStreamEncryption().Encrypt({"atlas_ball", Path("plain")}).encrypted);
  EXPECT_FALSE(FileOffsetEncryption().Encrypt({"atlas_ball", Path("plain")}).encrypted);
  // A skipped bundle leaves no log line either; the message is tied to real scrambling.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ScrambleTest, OffsetSchemePrefixesThirtyTwoZeroBytes) {
  WriteAll(Path("plain"), AllBytes());
  eng::LogCapture log;
  // The marker has a character before and after it here, so a check for a prefix or suffix of the
  // name would not find it.
  auto r = FileOffsetEncryption().Encrypt({"xvelmorandquistlex", Path("plain")});
  ASSERT_TRUE(r.encrypted);
  EXPECT_TRUE(log.Has(eng::LogLevel::Log, "加密资源包：xvelmorandquistlex"));
  // 32 prefix bytes plus the 300 plain ones.
  ASSERT_EQ(r.encryptedData.size(), 332u);
  EXPECT_EQ(std::vector<uint8_t>(r.encryptedData.begin(), r.encryptedData.begin() + 32), std::vector<uint8_t>(32, 0));
  EXPECT_EQ(std::vector<uint8_t>(r.encryptedData.begin() + 32, r.encryptedData.end()), AllBytes());
}

// The bundle a scheme stores, opened through the package with that scheme's decryption service.
struct SchemeCase {
  const char* name;
  // Factories rather than instances, so a service is created only when its round runs.
  std::function<std::shared_ptr<eng::IEncryptionServices>()> encryption;
  std::function<std::shared_ptr<eng::IDecryptionServices>()> decryption;
};

TEST_F(ScrambleTest, EachSchemeRoundTripsThroughThePackage) {
  const std::vector<SchemeCase> cases = {
      {"xor", [] { return std::make_shared<FileStreamEncryption>(); },
       [] { return std::make_shared<FileStreamDecryption>(); }},
      {"offset", [] { return std::make_shared<FileOffsetEncryption>(); },
       [] { return std::make_shared<FileOffsetDecryption>(); }},
  };
  std::string valueConfig = "{";
  for (int i = 0; i < 200; ++i) valueConfig += "\"level_" + std::to_string(i) + "\":" + std::to_string(i * 3) + ",";
  // The loop leaves a trailing comma; overwriting it with the closing brace makes the text valid
  // JSON.
  valueConfig.back() = '}';
  for (const auto& c : cases) {
    // Each round uses the same bundle name, so the manager is rebuilt to keep the second scheme
    // from meeting anything the first one opened.
    eng::PackageManager::Destroy();
    eng::PackageManager::Initialize();
    TempPackage pkgDir;
    auto enc = c.encryption();
    const std::string name = "configs_velmorandquistle";
    // A compressed entry too: compressed first, then scrambled; unscrambled, then inflated.
    pkgDir.Write({{name,
                   {{"GlobalConfig", "TextAsset", "configs", Bytes("{\"k\":\"v\"}")},
                    {"ValueConfig", "TextAsset", "configs", Bytes(valueConfig), eng::BundleCompression::Zlib}},
                   [&](std::vector<uint8_t> plain) {
                     // Encrypt reads its input from a path, so the finished bundle bytes are
                     // written to a scratch file first.
                     WriteAll(pkgDir.Root() / "tmp", plain);
                     return enc->Encrypt({name, (pkgDir.Root() / "tmp").string()}).encryptedData;
                   }}});
    auto pkg = Open(pkgDir, c.decryption());
    auto h = pkg->LoadAssetAsync<eng::TextAsset>("GlobalConfig");
    Finish(h);
    ASSERT_TRUE(h->Succeeded()) << c.name << ": " << h->Error();
    EXPECT_EQ(h->AssetObject()->text(), "{\"k\":\"v\"}") << c.name;
    auto packed = pkg->LoadAssetAsync<eng::TextAsset>("ValueConfig");
    Finish(packed);
    ASSERT_TRUE(packed->Succeeded()) << c.name << ": " << packed->Error();
    EXPECT_EQ(packed->AssetObject()->text(), valueConfig) << c.name;
    // The stored file holds both entries, and the 32-byte prefix in the offset case, yet is
    // smaller than the ValueConfig text alone. That is only possible if the entry was really
    // compressed.
    EXPECT_LT(ReadAll(pkgDir.BundlePath(name)).size(), valueConfig.size()) << c.name;
  }
}

TEST_F(ScrambleTest, FlippedByteOfAScrambledBundleFailsTheCrcCheck) {
  const std::string name = "configs_velmorandquistle";
  tp.Write({{name, {{"GlobalConfig", "TextAsset", "configs", Bytes("{}")}}, [](std::vector<uint8_t> b) {
               for (auto& x : b) x ^= BundleStream::KEY;
               return b;
             }}});
  auto stored = ReadAll(tp.BundlePath(name));
  // XOR keeps each byte in place, so flipping one bit of stored byte 5 flips the same bit of the
  // unscrambled byte, enough to change the CRC.
  stored[5] ^= 0x10;
  WriteAll(tp.BundlePath(name), stored);
  auto pkg = Open(tp, std::make_shared<FileStreamDecryption>());
  // Capture starts after the package has opened, so the CRC error must come from loading the
  // bundle.
  eng::LogCapture log;
  auto h = pkg->LoadAssetAsync<eng::TextAsset>("GlobalConfig");
  Finish(h);
  EXPECT_FALSE(h->Succeeded());
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "CRC mismatch"));
}

TEST_F(ScrambleTest, DecryptionServicesOpenAsynchronouslyAndRefuseRawReads) {
  eng::BundleWriter w;
  w.Add("A", "TextAsset", Bytes("a"));
  auto plain = w.Finish();
  auto scrambled = plain;
  for (auto& x : scrambled) x ^= BundleStream::KEY;
  WriteAll(Path("x.bundle"), scrambled);
  // Builds by hand the layout that FileOffsetEncryption writes: 32 zero bytes, then the bundle
  // unchanged.
  std::vector<uint8_t> offset(32, 0);
  offset.insert(offset.end(), plain.begin(), plain.end());
  WriteAll(Path("o.bundle"), offset);

  FileStreamDecryption xorDec;
  // The file is scrambled but the CRC passed is that of the plain bytes, because the check runs on
  // what the stream delivers.
  auto r = xorDec.LoadAssetBundleAsync({"x", Path("x.bundle"), eng::Crc32::Of(plain)});
  ASSERT_TRUE(r.createRequest);
  EXPECT_TRUE(r.managedStream);
  // The request must still be pending when the call returns; Finish then drives it to its end.
  EXPECT_FALSE(r.createRequest->IsDone());
  Finish(r.createRequest);
  ASSERT_TRUE(r.createRequest->Bundle());
  EXPECT_NE(r.createRequest->Bundle()->File().Find("A"), nullptr);

  FileOffsetDecryption offDec;
  auto o = offDec.LoadAssetBundleAsync({"o", Path("o.bundle"), eng::Crc32::Of(plain)});
  Finish(o.createRequest);
  EXPECT_TRUE(o.createRequest->Succeeded()) << o.createRequest->Error();

  // A file that cannot be opened is reported through an empty result and an error text.
  auto missing = xorDec.LoadAssetBundle({"m", Path("missing.bundle"), 0});
  EXPECT_FALSE(missing.result);
  EXPECT_FALSE(missing.error.empty());

  for (eng::IDecryptionServices* d : std::initializer_list<eng::IDecryptionServices*>{&xorDec, &offDec}) {
    std::string error;
    // The file exists, so the refusal comes from the service itself and not from a failed open.
    EXPECT_FALSE(d->ReadFileData({"x", Path("x.bundle"), 0}, error));
    EXPECT_EQ(error, "not implemented");
    EXPECT_FALSE(d->ReadFileText({"x", Path("x.bundle"), 0}, error));
  }
  EXPECT_EQ(FileStreamDecryption::GetManagedReadBufferSize(), 1024u);
}

}  // namespace

#pragma once
// Writes small packages into a temporary folder, in the layout the package reads (version file,
// manifest, bundle files), so the readers can be tested on good and on damaged data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/BundleFile.h"
#include "engine/assets/Crc32.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/PackageManager.h"
#include "engine/assets/PackageManifest.h"
#include "engine/assets/SpriteSheet.h"

namespace testpkg {

namespace fs = std::filesystem;

inline std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

inline std::vector<uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteAll(const fs::path& p, const std::vector<uint8_t>& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A w x h page whose pixel (x, y) is (x, y, 7, 255), as a sprite sheet with the given frames.
inline std::vector<uint8_t> SheetPayload(int w, int h, const std::vector<eng::SpriteFrame>& frames) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = 7, p[3] = 255;
    }
  return eng::SpriteSheet::Encode(frames, eng::ImageCodec::EncodePng(w, h, rgba));
}

struct AssetDef {
  std::string location, type, group;
  std::vector<uint8_t> payload;
  eng::BundleCompression compression = eng::BundleCompression::Stored;
};

struct BundleDef {
  std::string name;
  std::vector<AssetDef> assets;
  // Turns the plain bundle into its stored form (scrambling); null keeps it plain.
  std::function<std::vector<uint8_t>(std::vector<uint8_t>)> store;
};

class TempPackage {
 public:
  // The package is written into <temporary folder>/<subfolder>.
  explicit TempPackage(const std::string& subfolder = "") {
    std::string tmpl = (fs::temp_directory_path() / "tulvanor-pkg-XXXXXX").string();
    base_ = mkdtemp(tmpl.data());
    root_ = subfolder.empty() ? base_ : base_ / subfolder;
    fs::create_directories(root_);
  }
  ~TempPackage() {
    std::error_code ec;
    fs::remove_all(base_, ec);
  }
  const fs::path& Base() const { return base_; }
  const fs::path& Root() const { return root_; }
  const std::string& Version() const { return version_; }
  fs::path BundlePath(const std::string& name) const { return root_ / (name + ".bundle"); }
  fs::path ManifestPath() const {
    return root_ / eng::PackageManifest::ManifestFileName(package_, version_);
  }

  // Writes bundles, manifest and version file. Each bundle's "encrypted" flag is set when it has a
  // store function.
  void Write(const std::vector<BundleDef>& bundles, const std::string& package = "DefaultPackage",
             const std::string& version = "v1") {
    package_ = package;
    version_ = version;
    eng::PackageManifest m;
    m.package = package;
    m.version = version;
    for (const auto& b : bundles) {
      eng::BundleWriter w;
      eng::ManifestBundle mb{b.name, b.name + ".bundle", 0, 0, b.store != nullptr, {}};
      for (const auto& a : b.assets) {
        EXPECT_TRUE(w.Add(a.location, a.type, a.payload, a.compression));
        mb.assets.push_back({a.location, a.type, a.group});
      }
      auto plain = w.Finish();
      mb.crc = eng::Crc32::Of(plain);
      auto stored = b.store ? b.store(plain) : plain;
      mb.size = stored.size();
      WriteAll(BundlePath(b.name), stored);
      m.bundles.push_back(mb);
    }
    WriteAll(ManifestPath(), Bytes(m.ToJson()));
    WriteAll(root_ / eng::PackageManifest::VersionFileName(package), Bytes(version + "\n"));
  }

  // Changes a plain (unscrambled) bundle file and records its new size and CRC in the manifest,
  // as a forged package would: the damage then gets past the CRC check to the readers behind it.
  void Forge(const std::string& bundle, const std::function<void(std::vector<uint8_t>&)>& edit) {
    auto bytes = ReadAll(BundlePath(bundle));
    edit(bytes);
    WriteAll(BundlePath(bundle), bytes);
    const auto text = ReadAll(ManifestPath());
    std::string error;
    auto m = eng::PackageManifest::Parse(std::string(text.begin(), text.end()), error);
    ASSERT_TRUE(m) << error;
    for (auto& b : m->bundles)
      if (b.name == bundle) b.crc = eng::Crc32::Of(bytes), b.size = bytes.size();
    WriteAll(ManifestPath(), Bytes(m->ToJson()));
  }

 private:
  fs::path base_;
  fs::path root_;
  std::string package_ = "DefaultPackage";
  std::string version_ = "v1";
};

// Fresh package manager state for every test.
class PackageTest : public ::testing::Test {
 protected:
  PackageTest() {
    eng::PackageManager::Destroy();
    eng::PackageManager::Initialize();
  }
  ~PackageTest() override { eng::PackageManager::Destroy(); }

  // Steps the package manager until the operation is done (at most a few frames).
  template <class Op>
  void Finish(const std::shared_ptr<Op>& op, int maxFrames = 10) {
    for (int i = 0; i < maxFrames && !op->IsDone(); ++i) eng::PackageManager::Update();
    ASSERT_TRUE(op->IsDone());
  }

  // A package opened in offline mode: initialised, version read, manifest loaded.
  std::shared_ptr<eng::ResourcePackage> Open(const TempPackage& tp,
                                             std::shared_ptr<eng::IDecryptionServices> decryption = nullptr,
                                             eng::PackagePlayMode mode = eng::PackagePlayMode::Offline) {
    auto pkg = eng::PackageManager::CreatePackage("DefaultPackage");
    auto init = pkg->InitializeAsync({mode, tp.Root().string(), std::move(decryption)});
    Finish(init);
    EXPECT_TRUE(init->Succeeded()) << init->Error();
    auto version = pkg->RequestPackageVersionAsync();
    Finish(version);
    EXPECT_TRUE(version->Succeeded()) << version->Error();
    auto manifest = pkg->UpdatePackageManifestAsync(version->PackageVersion());
    Finish(manifest);
    EXPECT_TRUE(manifest->Succeeded()) << manifest->Error();
    return pkg;
  }
};

}  // namespace testpkg

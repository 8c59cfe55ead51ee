// The package: its three opening steps, loads that finish on a later frame, and the failures a
// damaged or incomplete package gives (a logged error and a failed load, never a crash).
#include <gtest/gtest.h>

#include <functional>

#include "PackageFixture.h"
#include "engine/assets/BinaryAsset.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"

namespace {

using namespace testpkg;

// Writes small packages into a temporary folder, opens them and loads assets from them, sometimes
// after damaging a file or the manifest. A load returns a handle at once, and the work happens in
// the frames that eng::PackageManager::Update runs. Some tests call Update themselves to check
// what one frame may do, while others run a handle to its end with Finish. The manager is global
// and accepts a package name once, so tests that open several packages destroy and initialise it
// in between. The sample has two bundles, so damage to one can be checked against the other, and
// "AudioConfig" shares a bundle with the "configs" group without belonging to it.
std::vector<BundleDef> SamplePackage() {
  return {
      {"configs",
       {{"GlobalConfig", "TextAsset", "configs", Bytes("{\"feedback_email\":\"a@b.c\"}")},
        {"ValueConfig", "TextAsset", "configs", Bytes("{\"x\":1}")},
        {"Notes", "Binary", "configs", Bytes("raw")},
        {"AudioConfig", "TextAsset", "tables", Bytes("[]")}},
       nullptr},
      {"atlas_ball",
       {{"Ball",
         "SpriteAtlas",
         "atlases",
         SheetPayload(20, 10, {{"Ball_0_0", eng::Rect(0, 0, 10, 10)}, {"Ball_0_1", eng::Rect(10, 0, 10, 10)}})}},
       nullptr},
  };
}

// The folder is a member of the fixture, so a test starts with its own and may damage the files
// freely.
class ResourcePackageTest : public PackageTest {
 protected:
  TempPackage tp;
};

TEST_F(ResourcePackageTest, OpeningStepsReadVersionAndManifest) {
  tp.Write(SamplePackage());
  auto pkg = Open(tp);
  EXPECT_TRUE(pkg->IsInitialized());
  EXPECT_EQ(pkg->GetPackageVersion(), "v1");
  EXPECT_TRUE(pkg->CheckLocationValid("Ball"));
  EXPECT_FALSE(pkg->CheckLocationValid("Wallpaper_9"));
}

// A load is never done when it is returned, even for a tiny text: callers may rely on at least one
// Update passing first.
TEST_F(ResourcePackageTest, LoadsFinishOnALaterUpdateAndAreKept) {
  tp.Write(SamplePackage());
  auto pkg = Open(tp);
  auto h = pkg->LoadAssetAsync<eng::TextAsset>("GlobalConfig");
  EXPECT_FALSE(h->IsDone());
  eng::PackageManager::Update();
  ASSERT_TRUE(h->Succeeded()) << h->Error();
  EXPECT_EQ(h->AssetObject()->text(), "{\"feedback_email\":\"a@b.c\"}");
  EXPECT_EQ(h->AssetObject()->name(), "GlobalConfig");

  // Pointer equality shows that the second load hands out the kept object, not an equal copy. The
  // count of 1 shows that "configs" was not opened twice and that "atlas_ball", which nothing
  // asked for, was left closed.
  auto again = pkg->LoadAssetAsync<eng::TextAsset>("GlobalConfig");
  Finish(again);
  EXPECT_EQ(again->AssetObject(), h->AssetObject());
  EXPECT_EQ(pkg->OpenBundleCount(), 1u);
}

// A scene asking for every atlas at once: one page is decoded a frame, in the order asked, while
// quick loads and pages already kept are not held back behind them.
TEST_F(ResourcePackageTest, AtlasPagesAreDecodedOneAFrame) {
  auto defs = SamplePackage();
  // Both pages are far below the pixels one step may decode (20 x 10 and 8 x 8), so what makes the
  // second wait is the limit of one page a frame, not its size.
  defs.push_back({"atlas_tube",
                  {{"Tube", "SpriteAtlas", "atlases", SheetPayload(8, 8, {{"Tube_0", eng::Rect(0, 0, 8, 8)}})}},
                  nullptr});
  tp.Write(defs);
  auto pkg = Open(tp);
  auto ball = pkg->LoadAssetAsync<eng::SpriteAtlas>("Ball");
  auto tube = pkg->LoadAssetAsync<eng::SpriteAtlas>("Tube");
  auto text = pkg->LoadAssetAsync<eng::TextAsset>("GlobalConfig");
  // Ball was asked for first and takes this frame's decode. Tube waits, but the text, asked for
  // last, still finishes.
  eng::PackageManager::Update();
  EXPECT_TRUE(ball->Succeeded()) << ball->Error();
  EXPECT_FALSE(tube->IsDone());
  EXPECT_TRUE(text->Succeeded()) << text->Error();

  // Kept since the last frame: no decode, so it does not wait behind the page still due.
  auto ballAgain = pkg->LoadAssetAsync<eng::SpriteAtlas>("Ball");
  // This frame serves two atlas loads, which is allowed because only Tube needs decoding. Nothing
  // may be left in the queue afterwards.
  eng::PackageManager::Update();
  EXPECT_TRUE(tube->Succeeded()) << tube->Error();
  ASSERT_TRUE(ballAgain->Succeeded());
  EXPECT_EQ(ballAgain->AssetObject(), ball->AssetObject());
  EXPECT_EQ(eng::PackageManager::PendingOperationCount(), 0u);
}

// Bytes that do not compress (so that a bundle holding them is large on disk) or that do (a large
// entry inflated from a small one).
std::vector<uint8_t> Noise(size_t n, uint32_t seed) {
  // The same seed gives the same bytes, so a failure can be repeated. The unsigned multiplication
  // wraps at 32 bits by definition, and the top byte is taken because the low bits of such a
  // generator repeat after short periods.
  std::vector<uint8_t> b(n);
  for (auto& x : b) x = static_cast<uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
  return b;
}
std::vector<uint8_t> Ramp(size_t n) {
  // Runs of 1000 equal bytes deflate to very little: bytes 2000 to 2999 are all 2. The value wraps
  // to 0 at byte 256000.
  std::vector<uint8_t> b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i / 1000);
  return b;
}

// A page larger than one step decodes a band of its rows a frame, to the same pixels as a page
// decoded at once; a quick load asked for meanwhile is not held back behind it, and a second page
// waits until the first is done.
TEST_F(ResourcePackageTest, ALargePageIsDecodedABandAFrame) {
  constexpr int kW = 1024, kH = 700;  // 700 rows of 1024: two steps of at most 512 rows
  // Ties the frame counts below to the real limit. If kPixelsPerStep changes, this stops the build
  // instead of leaving the expectations to fail for no visible reason.
  static_assert(int64_t{kW} * 512 == eng::SpriteSheet::kPixelsPerStep);
  const std::vector<uint8_t> page = SheetPayload(kW, kH, {{"Sky", eng::Rect(0, 0, kW, kH)}});
  auto defs = SamplePackage();
  defs.push_back({"atlas_sky", {{"Sky", "SpriteAtlas", "atlases", page}}, nullptr});
  tp.Write(defs);
  auto pkg = Open(tp);
  auto sky = pkg->LoadAssetAsync<eng::SpriteAtlas>("Sky");
  auto ball = pkg->LoadAssetAsync<eng::SpriteAtlas>("Ball");
  auto text = pkg->LoadAssetAsync<eng::TextAsset>("GlobalConfig");
  // Frame one decodes rows 0 to 511 of Sky. The text needs no decode and finishes beside it.
  eng::PackageManager::Update();
  EXPECT_FALSE(sky->IsDone()) << "the first band only";
  EXPECT_FALSE(ball->IsDone()) << "one page's band a frame";
  EXPECT_TRUE(text->Succeeded()) << text->Error();
  // Frame two decodes the remaining 188 rows. That is well under a full step, yet Ball does not
  // share the frame: the limit is one page's band, not a pixel budget split between pages.
  eng::PackageManager::Update();
  ASSERT_TRUE(sky->Succeeded()) << sky->Error();
  EXPECT_FALSE(ball->IsDone());
  eng::PackageManager::Update();
  EXPECT_TRUE(ball->Succeeded()) << ball->Error();

  std::string error;
  // The same payload decoded in one call is the reference. A band written to the wrong row, or a
  // missing one, would show in the comparison of whole pixel buffers below.
  auto atOnce = eng::SpriteSheet::Decode("Sky", page, error);
  ASSERT_TRUE(atOnce) << error;
  const auto& banded = sky->AssetObject()->GetSprite("Sky")->texture;
  EXPECT_EQ(banded->Width(), kW);
  EXPECT_EQ(banded->Height(), kH);
  EXPECT_EQ(banded->Pixels(), atOnce->front()->texture->Pixels());
}

// Opening a large bundle (its CRC over every byte) and inflating a large entry each take a frame
// of their own, and no frame takes two such pieces: a page asked for at the same time waits.
TEST_F(ResourcePackageTest, ALargeBundleAndALargeEntryTakeAFrameEach) {
  // Just over the limit for an inflation that gets a frame of its own. As a ramp it is small on
  // disk, so it cannot make the bundle large by itself.
  const auto big = Ramp(eng::ResourcePackage::kSlowInflateBytes + 1000);
  auto defs = SamplePackage();
  // "Fallback" is never loaded. It is noise, which does not shrink, and is there to bring the
  // bundle up to the size whose opening counts as slow.
  defs.push_back({"fonts",
                  {{"Regular", "Font", "fonts", big, eng::BundleCompression::Zlib},
                   {"Fallback", "Font", "fonts", Noise(eng::ResourcePackage::kSlowBundleBytes, 7)}},
                  nullptr});
  tp.Write(defs);
  auto pkg = Open(tp);
  auto font = pkg->LoadAssetAsync<eng::BinaryAsset>("Regular");
  auto ball = pkg->LoadAssetAsync<eng::SpriteAtlas>("Ball");
  // Frame one only opens the bundle. The inflated size can be asked for from then on, before the
  // font's load is done.
  eng::PackageManager::Update();
  EXPECT_EQ(pkg->OpenBundleCount(), 1u) << "the fonts' bundle, opened alone";
  EXPECT_FALSE(font->IsDone());
  EXPECT_FALSE(ball->IsDone());
  EXPECT_EQ(pkg->InflatedSizeOf("Regular"), big.size());
  // Frame two inflates the entry and finishes the font. Ball, waiting since the start, gets its
  // decode in frame three.
  eng::PackageManager::Update();
  ASSERT_TRUE(font->Succeeded()) << font->Error();
  EXPECT_EQ(font->AssetObject()->bytes(), big);
  EXPECT_FALSE(ball->IsDone());
  eng::PackageManager::Update();
  EXPECT_TRUE(ball->Succeeded()) << ball->Error();

  // The same asset again: kept, no step at all.
  auto again = pkg->LoadAssetAsync<eng::BinaryAsset>("Regular");
  eng::PackageManager::Update();
  ASSERT_TRUE(again->Succeeded());
  EXPECT_EQ(again->AssetObject(), font->AssetObject());
}

// A load in steps fails as a load at once does: the same error, logged, whichever step meets it.
TEST_F(ResourcePackageTest, ALoadInStepsFailsWithTheErrorOfALoadAtOnce) {
  auto defs = SamplePackage();
  // The bundle itself is sound here. Its payload is 600 bytes of noise instead of a sprite sheet,
  // so the failure comes only when the page is read.
  defs.push_back({"atlas_bad", {{"Bad", "SpriteAtlas", "atlases", Noise(600, 3)}}, nullptr});
  defs.push_back({"fonts", {{"Regular", "Font", "fonts", Noise(eng::ResourcePackage::kSlowBundleBytes, 5)}}, nullptr});
  tp.Write(defs);
  tp.Forge("fonts", [](std::vector<uint8_t>& b) { b.resize(b.size() - 100); });  // an entry past the end
  // The three cases fail at different points: in the payload, in the bundle's entries, and at the
  // lookup of the location. The flag picks the asset type, which is a template argument and so
  // cannot be stored in the table.
  struct Case {
    const char* location;
    bool atlas;
  } cases[] = {{"Bad", true}, {"Regular", false}, {"Nowhere", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location);
    // A fresh manager for each case: a second package of the same name would be refused, and
    // nothing opened by the case before may remain.
    eng::PackageManager::Destroy();
    eng::PackageManager::Initialize();
    auto pkg = Open(tp);
    // The error of the immediate load is the reference that the load in steps must match word for
    // word.
    std::string atOnce;
    if (c.atlas) EXPECT_FALSE(pkg->LoadAssetNow<eng::SpriteAtlas>(c.location, atOnce));
    else EXPECT_FALSE(pkg->LoadAssetNow<eng::BinaryAsset>(c.location, atOnce));
    // Closes what the immediate load may have opened, so the load in steps has to go through
    // opening the bundle as well. The log capture starts only after this, so an error logged by
    // the immediate load cannot satisfy the check below.
    pkg->ReleaseBundleOf(c.location);
    eng::LogCapture log;
    // The common base holds either kind of load, so finishing and checking are written once.
    std::shared_ptr<eng::AsyncOperation> op;
    if (c.atlas) op = pkg->LoadAssetAsync<eng::SpriteAtlas>(c.location);
    else op = pkg->LoadAssetAsync<eng::BinaryAsset>(c.location);
    Finish(op);
    EXPECT_FALSE(op->Succeeded());
    EXPECT_EQ(op->Error(), atOnce);
    EXPECT_TRUE(log.Has(eng::LogLevel::Error, c.location));
  }
}

TEST_F(ResourcePackageTest, AtlasSpritesCarryTheirRectanglesAndPixels) {
  tp.Write(SamplePackage());
  auto pkg = Open(tp);
  auto h = pkg->LoadAssetAsync<eng::SpriteAtlas>("Ball");
  Finish(h);
  ASSERT_TRUE(h->Succeeded()) << h->Error();
  auto atlas = h->AssetObject();
  EXPECT_EQ(atlas->spriteCount(), 2);
  // The second sprite starts at x = 10, but its texture is the whole 20 pixel wide page: the
  // rectangle selects the part, and nothing is cropped out.
  auto s = atlas->GetSprite("Ball_0_1");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->rect, eng::Rect(10, 0, 10, 10));
  EXPECT_EQ(s->texture->Width(), 20);
  // Pixel (12, 3) of the page was written as (12, 3, 7, 255).
  const uint8_t* px = &s->texture->Pixels()[(3 * 20 + 12) * 4];
  // Rows are tightly packed, four bytes a pixel, so (12, 3) lies at byte (3 * 20 + 12) * 4 = 288.
  EXPECT_EQ(px[0], 12);
  EXPECT_EQ(px[1], 3);
  EXPECT_EQ(px[3], 255);
  // Asking again gives the same sprite object, so callers may compare sprites by pointer. An
  // unknown name gives null.
  EXPECT_EQ(atlas->GetSprite("Ball_0_1"), s);
  EXPECT_EQ(atlas->GetSprite("Ball_9_9"), nullptr);
}

TEST_F(ResourcePackageTest, GroupLoadYieldsTheGroupsAssetsOfThatTypeInOrder) {
  tp.Write(SamplePackage());
  auto pkg = Open(tp);
  // The location only points at the group: any member stands for all of it. The result follows the
  // order in which the bundle was defined.
  auto h = pkg->LoadAllAssetsAsync<eng::TextAsset>("GlobalConfig");
  Finish(h);
  ASSERT_TRUE(h->Succeeded()) << h->Error();
  std::vector<std::string> names;
  for (auto& a : h->AllAssetObjects()) names.push_back(a->name());
  // "Notes" is no text asset and "AudioConfig" is in another group.
  EXPECT_EQ(names, (std::vector<std::string>{"GlobalConfig", "ValueConfig"}));
}

TEST_F(ResourcePackageTest, FailedLoadsYieldNothingAndLogWhy) {
  tp.Write(SamplePackage());
  auto pkg = Open(tp);
  // The load is stored as a function, not as a handle, so that it starts inside the loop, after
  // the log capture for its case is in place.
  struct Case {
    std::function<std::shared_ptr<eng::AsyncOperation>()> start;
    const char* errorPart;
  };
  const std::vector<Case> cases = {
      {[&] { return pkg->LoadAssetAsync<eng::TextAsset>("Missing"); }, "no asset at location 'Missing'"},
      {[&] { return pkg->LoadAssetAsync<eng::TextAsset>("Ball"); }, "is a SpriteAtlas, not a TextAsset"},
      {[&] { return pkg->LoadAssetAsync<eng::SpriteAtlas>("GlobalConfig"); }, "not a SpriteAtlas"},
      {[&] { return pkg->LoadAllAssetsAsync<eng::TextAsset>("Missing"); }, "no asset"},
  };
  for (const auto& c : cases) {
    eng::LogCapture log;
    auto op = c.start();
    Finish(op);
    EXPECT_FALSE(op->Succeeded());
    EXPECT_NE(op->Error().find(c.errorPart), std::string::npos) << op->Error();
    EXPECT_TRUE(log.Has(eng::LogLevel::Error, c.errorPart));
  }
  // Any stored type reads as bytes.
  auto raw = pkg->LoadAssetAsync<eng::BinaryAsset>("Notes");
  // "Notes" is stored as "Binary", and the font tests above read type "Font" the same way, so
  // BinaryAsset skips the type check that refused "Ball" as a text.
  Finish(raw);
  EXPECT_EQ(raw->AssetObject()->bytes(), Bytes("raw"));
}

TEST_F(ResourcePackageTest, OneFlippedByteFailsTheCrcCheck) {
  tp.Write(SamplePackage());
  auto bytes = ReadAll(tp.BundlePath("configs"));
  // One bit changes and the length stays the same, so the size check passes and only the CRC can
  // notice. The manifest still holds the CRC of the bytes as first written.
  bytes[bytes.size() - 3] ^= 0x01;
  WriteAll(tp.BundlePath("configs"), bytes);
  // Opening the package succeeds despite the damage, because a bundle's bytes are not checked
  // until something is loaded from it.
  auto pkg = Open(tp);
  eng::LogCapture log;
  auto h = pkg->LoadAssetAsync<eng::TextAsset>("GlobalConfig");
  Finish(h);
  EXPECT_FALSE(h->Succeeded());
  EXPECT_EQ(h->AssetObject(), nullptr);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "CRC mismatch"));
  // The other bundle is unaffected.
  auto atlas = pkg->LoadAssetAsync<eng::SpriteAtlas>("Ball");
  Finish(atlas);
  EXPECT_TRUE(atlas->Succeeded());
}

TEST_F(ResourcePackageTest, MissingOrResizedBundleFileFails) {
  tp.Write(SamplePackage());
  auto pkg = Open(tp);
  // The files are changed after the package is open: the manifest is already read, so the damage
  // is met by the loads.
  std::filesystem::remove(tp.BundlePath("configs"));
  auto bytes = ReadAll(tp.BundlePath("atlas_ball"));
  // One byte less is reported as a size that differs from the manifest's, not as a CRC mismatch.
  bytes.pop_back();
  WriteAll(tp.BundlePath("atlas_ball"), bytes);
  eng::LogCapture log;
  auto cfg = pkg->LoadAssetAsync<eng::TextAsset>("GlobalConfig");
  auto atlas = pkg->LoadAssetAsync<eng::SpriteAtlas>("Ball");
  Finish(cfg);
  Finish(atlas);
  EXPECT_FALSE(cfg->Succeeded());
  EXPECT_FALSE(atlas->Succeeded());
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "is missing"));
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "the manifest says"));
}

// A bundle is checked whole before any of its assets is needed: every damage a load would meet is
// found, and a sound bundle stays open for the loads after it.
TEST_F(ResourcePackageTest, CheckingABundleOpensItWholeOrSaysWhyNot) {
  // Each damage is paired with the part of the message that tells it from the others: a flipped
  // byte keeps the length and gives the CRC error, while a shortened file gives the size error.
  struct Case {
    const char* name;
    std::function<void(TempPackage&)> damage;
    const char* error;  // empty: the check passes
  };
  const Case cases[] = {
      {"Whole", [](TempPackage&) {}, ""},
      {"FlippedByte",
       [](TempPackage& t) {
         auto bytes = ReadAll(t.BundlePath("configs"));
         bytes[bytes.size() / 2] ^= 0x20;
         WriteAll(t.BundlePath("configs"), bytes);
       },
       "CRC mismatch"},
      {"Shortened",
       [](TempPackage& t) {
         auto bytes = ReadAll(t.BundlePath("configs"));
         bytes.pop_back();
         WriteAll(t.BundlePath("configs"), bytes);
       },
       "the manifest says"},
      {"Missing", [](TempPackage& t) { std::filesystem::remove(t.BundlePath("configs")); }, "is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder of its own for each case, so that one case's damage does not reach the next.
    TempPackage fresh;
    fresh.Write(SamplePackage());
    c.damage(fresh);
    auto pkg = Open(fresh);
    std::string error;
    // The bundle is named through an asset in it: "ValueConfig" leads to "configs".
    const bool whole = pkg->CheckBundleOf("ValueConfig", error);
    EXPECT_EQ(whole, std::string(c.error).empty());
    if (whole) {
      EXPECT_EQ(pkg->OpenBundleCount(), 1u) << "the checked bundle stays open";
      std::string loadError;
      // Loads a different asset of the same bundle, and the count stays 1: the load uses the
      // bundle that the check left open.
      EXPECT_TRUE(pkg->LoadAssetNow<eng::TextAsset>("GlobalConfig", loadError)) << loadError;
      EXPECT_EQ(pkg->OpenBundleCount(), 1u);
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      EXPECT_NE(error.find("configs"), std::string::npos) << "names the bundle: " << error;
    }
    // Clears the name for the next case's package and for the one opened after the loop.
    eng::PackageManager::Destroy();
    eng::PackageManager::Initialize();
  }
  std::string error;
  tp.Write(SamplePackage());
  // A location that is in no bundle fails the check with an error too, though the package itself
  // is whole.
  EXPECT_FALSE(Open(tp)->CheckBundleOf("Wallpaper_9", error));
  EXPECT_NE(error.find("no asset at location"), std::string::npos) << error;
}

TEST_F(ResourcePackageTest, TruncatedManifestFailsTheManifestStep) {
  tp.Write(SamplePackage());
  auto text = ReadAll(tp.ManifestPath());
  // Half of the JSON text ends before its closing brace, so it cannot parse as an object.
  text.resize(text.size() / 2);
  WriteAll(tp.ManifestPath(), text);
  auto pkg = eng::PackageManager::CreatePackage("DefaultPackage");
  Finish(pkg->InitializeAsync({eng::PackagePlayMode::Offline, tp.Root().string(), nullptr}));
  // The version lives in a file of its own and can still be read. The fault shows one step later,
  // at the manifest.
  auto version = pkg->RequestPackageVersionAsync();
  Finish(version);
  auto manifest = pkg->UpdatePackageManifestAsync(version->PackageVersion());
  Finish(manifest);
  EXPECT_FALSE(manifest->Succeeded());
  EXPECT_NE(manifest->Error().find("not a JSON object"), std::string::npos) << manifest->Error();
  // After the failed step the package answers loads with an error about the manifest, not with "no
  // asset at location".
  auto h = pkg->LoadAssetAsync<eng::TextAsset>("GlobalConfig");
  Finish(h);
  EXPECT_FALSE(h->Succeeded());
  EXPECT_NE(h->Error().find("no manifest"), std::string::npos);
}

TEST_F(ResourcePackageTest, OpeningStepsFailOnAMissingFolderOrVersion) {
  auto pkg = eng::PackageManager::CreatePackage("DefaultPackage");
  auto init = pkg->InitializeAsync({eng::PackagePlayMode::Offline, (tp.Root() / "nope").string(), nullptr});
  Finish(init);
  EXPECT_FALSE(init->Succeeded());
  EXPECT_FALSE(pkg->IsInitialized());
  // The steps have to run in order: asking for the version before a successful initialisation
  // fails with its own error.
  auto early = pkg->RequestPackageVersionAsync();
  Finish(early);
  EXPECT_NE(early->Error().find("not initialised"), std::string::npos);

  // A failed initialisation is not final. The same package object accepts a second try with a
  // folder that exists.
  auto init2 = pkg->InitializeAsync({eng::PackagePlayMode::Offline, tp.Root().string(), nullptr});
  Finish(init2);
  auto version = pkg->RequestPackageVersionAsync();  // no version file was written
  Finish(version);
  EXPECT_FALSE(version->Succeeded());
  // A version holding a path separator. The test asks only that the step fails, not for a
  // particular error.
  auto wrong = pkg->UpdatePackageManifestAsync("../escape");
  Finish(wrong);
  EXPECT_FALSE(wrong->Succeeded());
}

TEST_F(ResourcePackageTest, ManifestOfAnotherVersionIsRefused) {
  tp.Write(SamplePackage(), "DefaultPackage", "v1");
  // Ask for "v1" but have the file claim "v2".
  auto text = ReadAll(tp.ManifestPath());
  std::string s(text.begin(), text.end());
  // Replaces the first quoted "v1", quotes included, so that no longer text containing v1 is
  // touched. If it were absent, replace would throw and the test would fail.
  s.replace(s.find("\"v1\""), 4, "\"v2\"");
  WriteAll(tp.ManifestPath(), Bytes(s));
  auto pkg = eng::PackageManager::CreatePackage("DefaultPackage");
  Finish(pkg->InitializeAsync({eng::PackagePlayMode::Offline, tp.Root().string(), nullptr}));
  // Skips the version request and names "v1" directly. The file is found under that name, so the
  // failure must come from comparing its content with what was asked for.
  auto manifest = pkg->UpdatePackageManifestAsync("v1");
  Finish(manifest);
  EXPECT_FALSE(manifest->Succeeded());
}

TEST_F(ResourcePackageTest, EncryptedBundleWithoutDecryptionServiceFails) {
  auto bundles = SamplePackage();
  // The bytes on disk are perfectly readable, so the load fails on the mark alone, before anything
  // could go wrong in reading them.
  bundles[0].store = [](std::vector<uint8_t> b) { return b; };  // marked encrypted, stored plain
  tp.Write(bundles);
  auto pkg = Open(tp);
  eng::LogCapture log;
  auto h = pkg->LoadAssetAsync<eng::TextAsset>("GlobalConfig");
  Finish(h);
  EXPECT_FALSE(h->Succeeded());
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "no decryption service"));
}

TEST_F(ResourcePackageTest, UnloadUnusedAssetsDropsOnlyUnheldAssets) {
  tp.Write(SamplePackage());
  auto pkg = Open(tp);
  auto held = pkg->LoadAssetAsync<eng::TextAsset>("GlobalConfig");
  auto dropped = pkg->LoadAssetAsync<eng::TextAsset>("ValueConfig");
  Finish(held);
  Finish(dropped);
  const eng::TextAsset* droppedPtr = dropped->AssetObject().get();
  // A weak pointer, because a shared one would itself hold the asset and keep it from being
  // dropped.
  std::weak_ptr<eng::TextAsset> watch = dropped->AssetObject();
  // The handle owns a reference to its asset. With the handle gone, only the package still keeps
  // "ValueConfig", while "GlobalConfig" stays held through its own handle.
  dropped.reset();
  pkg->UnloadUnusedAssets();
  EXPECT_TRUE(watch.expired());
  auto again = pkg->LoadAssetAsync<eng::TextAsset>("GlobalConfig");
  Finish(again);
  // The same pointer proves that the held asset was neither dropped nor loaded a second time.
  EXPECT_EQ(again->AssetObject(), held->AssetObject());
  (void)droppedPtr;
}

TEST_F(ResourcePackageTest, SimulateModeReadsTheUnbundledFolder) {
  // Unbundled layout: manifest and version file, one folder per bundle, one file per asset.
  eng::PackageManifest m;
  m.package = "DefaultPackage";
  m.version = "sim";
  m.bundles.push_back({"configs", "configs", 0, 0, false, {{"GlobalConfig", "TextAsset", "configs"}}});
  std::filesystem::create_directories(tp.Root() / "configs");
  // The asset's file is named by its location alone, without an extension, inside the folder of
  // its bundle.
  WriteAll(tp.Root() / "configs" / "GlobalConfig", Bytes("{}"));
  WriteAll(tp.Root() / "DefaultPackage_sim.json", Bytes(m.ToJson()));
  WriteAll(tp.Root() / "DefaultPackage.version", Bytes("sim"));
  auto pkg = Open(tp, nullptr, eng::PackagePlayMode::Simulate);
  auto h = pkg->LoadAssetAsync<eng::TextAsset>("GlobalConfig");
  Finish(h);
  ASSERT_TRUE(h->Succeeded()) << h->Error();
  EXPECT_EQ(h->AssetObject()->text(), "{}");
}

TEST_F(ResourcePackageTest, PackagesAreNamedAndCreatedOnce) {
  EXPECT_EQ(eng::PackageManager::GetPackage("DefaultPackage"), nullptr);
  auto a = eng::PackageManager::CreatePackage("DefaultPackage");
  ASSERT_TRUE(a);
  eng::LogCapture log;
  // A second creation yields null and an error, not the existing package. The first one stays
  // registered, as the lookup after it shows.
  EXPECT_EQ(eng::PackageManager::CreatePackage("DefaultPackage"), nullptr);
  EXPECT_TRUE(log.Has(eng::LogLevel::Error, "already exists"));
  EXPECT_EQ(eng::PackageManager::GetPackage("DefaultPackage"), a);
  eng::PackageManager::SetDefaultPackage(a);
  EXPECT_EQ(eng::PackageManager::GetDefaultPackage(), a);
}

}  // namespace

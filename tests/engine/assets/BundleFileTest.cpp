// The bundle and manifest formats: what the baker writes reads back, and damaged input of any
// kind is refused with an error instead of being read past its end.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/BundleFile.h"
#include "engine/assets/ByteReader.h"
#include "engine/assets/Crc32.h"
#include "engine/assets/PackageManifest.h"
#include "PackageFixture.h"

namespace {

using testpkg::Bytes;

// Checks the bundle and manifest formats in memory by building small good samples and then
// breaking them. SampleBundle and SampleManifest hand every caller a fresh, valid value, so a
// refusal can be put down to the one change a test made. The parsers take bytes or text plus an
// error string; success shows in the returned object, refusal in an empty result, usually with a
// message to match. Nothing here reads or writes a file.
std::vector<uint8_t> SampleBundle() {
  eng::BundleWriter w;
  EXPECT_TRUE(w.Add("GlobalConfig", "TextAsset", Bytes("{\"a\":1}")));
  EXPECT_TRUE(w.Add("Empty", "Binary", {}));
  // A payload with bytes in it goes last, so cutting even one byte off the end damages an entry;
  // the truncation test counts on this.
  EXPECT_TRUE(w.Add("Ball", "SpriteAtlas", Bytes("page")));
  return w.Finish();
}

TEST(Crc32Test, MatchesTheStandardCheckValue) {
  EXPECT_EQ(eng::Crc32::Of(Bytes("123456789")), 0xCBF43926u);
  // With no input the start value and the final inversion cancel out, which gives 0.
  EXPECT_EQ(eng::Crc32::Of({}), 0u);
  eng::Crc32 pieces;
  // The same nine bytes in two parts must give the same sum, so the state has to carry over from
  // one Add to the next.
  pieces.Add(Bytes("1234")).Add(Bytes("56789"));
  EXPECT_EQ(pieces.Value(), 0xCBF43926u);
}

TEST(BundleFileTest, WrittenBundleReadsBackEveryEntry) {
  std::string error;
  auto file = eng::BundleFile::Parse(SampleBundle(), error);
  ASSERT_TRUE(file) << error;
  ASSERT_EQ(file->Entries().size(), 3u);
  const auto* cfg = file->Find("GlobalConfig");
  ASSERT_NE(cfg, nullptr);
  EXPECT_EQ(cfg->type, "TextAsset");
  auto payload = file->StoredBytes(*cfg);
  EXPECT_EQ(std::string(payload.begin(), payload.end()), "{\"a\":1}");
  EXPECT_EQ(file->StoredBytes(*file->Find("Empty")).size(), 0u);
  EXPECT_EQ(file->Find("Missing"), nullptr);
}

TEST(BundleFileTest, WriterRefusesDuplicateAndEmptyLocations) {
  eng::BundleWriter w;
  EXPECT_TRUE(w.Add("A", "TextAsset", {}));
  // A different type does not help: the location alone is the key.
  EXPECT_FALSE(w.Add("A", "Binary", {}));
  EXPECT_FALSE(w.Add("", "Binary", {}));
  EXPECT_EQ(w.Count(), 1u);
}

TEST(BundleFileTest, EveryTruncationIsRefusedOrReadsOnlyWholeEntries) {
  const auto full = SampleBundle();
  // The loop stops one short of the full length, the only prefix that is valid.
  for (size_t n = 0; n < full.size(); ++n) {
    std::string error;
    auto file = eng::BundleFile::Parse({full.begin(), full.begin() + static_cast<long>(n)}, error);
    // The last payload ends the file, so any cut lands inside the header, the index or a payload.
    EXPECT_FALSE(file) << "prefix of " << n << " bytes was accepted";
    EXPECT_FALSE(error.empty());
  }
}

struct DamageCase {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> damage;
  // Text the error must contain. An empty string is found in any text, so such a case accepts
  // every reason.
  const char* errorPart;
};

TEST(BundleFileTest, DamagedHeadersAreRefused) {
  // Overwrites four bytes in place, lowest byte first: 1000 (0x3E8) becomes E8 03 00 00.
  auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
  };
  // Index layout of the sample: 12-byte header, then "GlobalConfig" (2+12) "TextAsset" (2+9) offset size.
  const size_t firstOffset = 12 + 14 + 11, firstSize = firstOffset + 4;
  // The sums above put the first offset field at byte 37 and its size at 41. A size of 1000
  // replaces the real 7. The offset 0xFFFFFFF0 is 16 below 2^32, so adding 16 or more in 32 bits
  // would wrap to a small, plausible number. Zeroing bytes 12 and 13 makes the location length 0,
  // which also shifts where the rest of the index is read.
  const std::vector<DamageCase> cases = {
      {"bad magic", [](auto& b) { b[0] = 'X'; }, "magic"},
      {"future version", [&](auto& b) { put32(b, 4, 3); }, "version"},
      {"version zero", [&](auto& b) { put32(b, 4, 0); }, "version"},
      {"huge count", [&](auto& b) { put32(b, 8, 0xFFFFFFFFu); }, "count"},
      {"payload past the end", [&](auto& b) { put32(b, firstSize, 1000); }, "outside"},
      {"offset overflow", [&](auto& b) { put32(b, firstOffset, 0xFFFFFFF0u); }, "outside"},
      {"empty location", [&](auto& b) { b[12] = 0; b[13] = 0; }, ""},
  };
  for (const auto& c : cases) {
    auto bytes = SampleBundle();
    c.damage(bytes);
    std::string error;
    EXPECT_FALSE(eng::BundleFile::Parse(bytes, error)) << c.name;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.name << ": " << error;
  }
}

TEST(BundleFileTest, DuplicateLocationInAnIndexIsRefused) {
  // Written by hand in the first version of the format (still read): the writer never does this.
  eng::ByteWriter out;
  out.Raw({reinterpret_cast<const uint8_t*>("TVBN"), 4});
  out.U32(1);
  out.U32(2);
  // Both entries point at the one payload byte (offset 0, size 1), so the repeated name is what
  // must be refused, not a bad range.
  for (int i = 0; i < 2; ++i) {
    out.String16("Same");
    out.String16("TextAsset");
    out.U32(0);
    out.U32(1);
  }
  out.Raw(Bytes("x"));
  std::string error;
  EXPECT_FALSE(eng::BundleFile::Parse(out.Take(), error));
  EXPECT_NE(error.find("twice"), std::string::npos) << error;
}

eng::PackageManifest SampleManifest() {
  eng::PackageManifest m;
  m.package = "DefaultPackage";
  m.version = "abc123";
  // A CRC with its top bit set shows whether the value survives JSON as an unsigned number.
  m.bundles.push_back({"configs_velmorandquistle", "configs_velmorandquistle.bundle", 100, 0xDEADBEEF, true,
                       {{"GlobalConfig", "TextAsset", "configs"}, {"ValueConfig", "TextAsset", "configs"}}});
  m.bundles.push_back({"scenes", "scenes.bundle", 20, 7, false, {{"Game", "Scene", "scenes"}}});
  m.Index();
  return m;
}

TEST(PackageManifestTest, RoundTripKeepsEveryField) {
  std::string error;
  auto m = eng::PackageManifest::Parse(SampleManifest().ToJson(), error);
  ASSERT_TRUE(m) << error;
  EXPECT_EQ(m->package, "DefaultPackage");
  EXPECT_EQ(m->version, "abc123");
  ASSERT_EQ(m->bundles.size(), 2u);
  EXPECT_EQ(m->bundles[0].crc, 0xDEADBEEFu);
  EXPECT_TRUE(m->bundles[0].encrypted);
  EXPECT_FALSE(m->bundles[1].encrypted);
  EXPECT_EQ(m->bundles[0].size, 100u);
  // The result is a position in bundles, so 0 is a real answer and only -1 means unknown.
  EXPECT_EQ(m->BundleOf("ValueConfig"), 0);
  EXPECT_EQ(m->BundleOf("Game"), 1);
  EXPECT_EQ(m->BundleOf("Nope"), -1);
  ASSERT_NE(m->Find("Game"), nullptr);
  EXPECT_EQ(m->Find("Game")->group, "scenes");
}

TEST(PackageManifestTest, EveryTruncationIsRefused) {
  const std::string text = SampleManifest().ToJson();
  // The longest prefix tried is two bytes short of nothing missing but one: n ends at size - 2.
  for (size_t n = 0; n + 1 < text.size(); ++n) {
    std::string error;
    EXPECT_FALSE(eng::PackageManifest::Parse(text.substr(0, n), error)) << n;
    EXPECT_FALSE(error.empty());
  }
}

TEST(PackageManifestTest, BadFieldsAreRefused) {
  struct Case {
    const char* name;
    // Edits work on the JSON, because the typed fields of a PackageManifest could not express a
    // missing key or a text in place of a flag.
    std::function<void(nlohmann::ordered_json&)> edit;
  };
  // The file must be a bare name, without any folder part. 1 << 33 does not fit a 32-bit CRC.
  // "GlobalConfig" already belongs to bundle 0, so locations must be unique across the whole
  // manifest, not just within a bundle.
  const std::vector<Case> cases = {
      {"format", [](auto& j) { j["format"] = 2; }},
      {"no package", [](auto& j) { j.erase("package"); }},
      {"version number", [](auto& j) { j["version"] = 5; }},
      {"bundles object", [](auto& j) { j["bundles"] = nlohmann::ordered_json::object(); }},
      {"file climbs out", [](auto& j) { j["bundles"][0]["file"] = "../../etc/passwd"; }},
      {"file in a folder", [](auto& j) { j["bundles"][0]["file"] = "sub/x.bundle"; }},
      {"negative size", [](auto& j) { j["bundles"][0]["size"] = -1; }},
      {"crc too large", [](auto& j) { j["bundles"][0]["crc"] = 1ull << 33; }},
      {"encrypted text", [](auto& j) { j["bundles"][0]["encrypted"] = "yes"; }},
      {"asset without type", [](auto& j) { j["bundles"][0]["assets"][0].erase("type"); }},
      {"location twice", [](auto& j) { j["bundles"][1]["assets"][0]["location"] = "GlobalConfig"; }},
      {"not an object", [](auto& j) { j = nlohmann::ordered_json::array(); }},
  };
  for (const auto& c : cases) {
    auto j = nlohmann::ordered_json::parse(SampleManifest().ToJson());
    c.edit(j);
    std::string error;
    EXPECT_FALSE(eng::PackageManifest::Parse(j.dump(), error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

}  // namespace

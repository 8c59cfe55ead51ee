// The request and reply envelope: key K, the "cipherData" body, the reading of "data" and of the
// reply's members, checked against fixed vectors and against the reference server's own cipher.
#include <gtest/gtest.h>

#include "Network/AppNetwork.h"
#include "NetworkFixture.h"
#include "engine/crypto/UriEscape.h"
#include "tools/devserver/DevCipher.h"

namespace {

using Json = AppNetwork::Json;

// Fixed vectors made with the openssl command-line tool: K of "test-api-key" and the sealed
// quota payload.
constexpr const char* kQuotaPayloadSealed =
    "MwbkRRH4MMXLgC+OoVHtYf7R6ABKLn0sph1KV4DBPzlX4KsTXaqDp+axodE3VNhIroilu3DuQeuJeV2DBE+zYg==";
// The sealed text above after URI escaping, with + as %2B and = as %3D, wrapped in its JSON
// member. The last %3D is split over the two literals, which join into one string.
constexpr const char* kQuotaBody =
    "{\"cipherData\":\"MwbkRRH4MMXLgC%2BOoVHtYf7R6ABKLn0sph1KV4DBPzlX4KsTXaqDp%2BaxodE3VNhIroilu3DuQeuJeV2DBE%2BzYg%3D%"
    "3D\"}";
constexpr const char* kPlusDataSealed = "5lk8zca0L0VFomwwl+fdpA==";  // {"reward":120}

// An MD5 digest has 32 hex digits, so the key is the first 16 characters of that text, not 16 raw
// bytes.
TEST(KeyK, IsTheFirstHalfOfTheLowerCaseMd5Hex) {
  EXPECT_EQ(AppNetwork::KeyK("test-api-key"), "638df1dbbecc4cf8");
  EXPECT_EQ(AppNetwork::Md5("test-api-key").substr(0, 16), "638df1dbbecc4cf8");
  // Empty, hex-like and non-ASCII inputs have no expected key here; only the length and the
  // lower-case hex alphabet are checked.
  for (const char* text : {"", "162e9566c29587a81e09ef1be91d7fdd", "ключ"}) {
    const std::string k = AppNetwork::KeyK(text);
    ASSERT_EQ(k.size(), 16u) << text;
    EXPECT_EQ(k.find_first_not_of("0123456789abcdef"), std::string::npos) << text;
  }
}

// The payload is sealed as text, so the order in which the members are added matters: swapping
// these two lines would give a different sealed value.
TEST(Envelope, RequestBodyMatchesTheFixedVector) {
  Json payload;
  payload["packageName"] = "com.tulvanor.ballsort";
  payload["platform"] = "android";
  // The sealing and the finished body are compared separately, so a failure shows whether the
  // cipher or the escaping and wrapping changed.
  EXPECT_EQ(AppNetwork::EncryptMd5_(payload.dump(), nettest::kKey), kQuotaPayloadSealed);
  EXPECT_EQ(AppNetwork::EncryptData(payload, nettest::kKey), kQuotaBody);
}

TEST(Envelope, MembersKeepTheirOrderAndTheServerOpensTheBody) {
  Json payload;
  // Added first on purpose for the check: a JSON type that sorts its members would put packageName
  // ahead of reward and fail the comparison at the end.
  payload["reward"] = 7;
  payload["packageName"] = "p";
  payload["platform"] = "android";
  const std::string body = AppNetwork::EncryptData(payload, nettest::kKey);
  devserver::DevCipher server(nettest::kKey);
  const Json envelope = Json::parse(body);
  const std::string escaped = envelope.at("cipherData").get<std::string>();
  // Undoes the client's steps in reverse: parse the body, unescape the member, then open the
  // sealed text. Opening the text while it is still escaped would hand the cipher characters that
  // are not Base64.
  const std::optional<std::string> sealed = eng::UriEscape::Unescape(escaped);
  ASSERT_TRUE(sealed);
  const eng::CryptoResult plain = server.Open(*sealed);
  ASSERT_TRUE(plain) << plain.error;
  // Compared as raw text and not as parsed JSON, so that the order of the members counts.
  EXPECT_EQ(plain.value, R"({"reward":7,"packageName":"p","platform":"android"})");
}

TEST(Envelope, CipherDataNeverCarriesPlusSlashOrEquals) {
  // Enough different payloads that the Base64 text holds every one of them somewhere.
  bool sawEscapes = false;
  for (int i = 0; i < 64; ++i) {
    Json payload;
    payload["account"] = "player" + std::to_string(i) + "@example.com";
    const std::string value = Json::parse(AppNetwork::EncryptData(payload, nettest::kKey)).at("cipherData");
    EXPECT_EQ(value.find_first_of("+/="), std::string::npos) << value;
    // Keeps the loop from passing for nothing: if no sealed text ever held a plus or a slash, the
    // check above would prove nothing about escaping them. Padding is left out, as %3D says
    // nothing about the other two.
    sawEscapes = sawEscapes || value.find("%2B") != std::string::npos || value.find("%2F") != std::string::npos;
  }
  EXPECT_TRUE(sawEscapes);
}

TEST(Envelope, DataDecodesFromTheFixedVectorAndFromTheServer) {
  // Opens a value sealed outside this program, so an error made equally in sealing and opening
  // cannot cancel itself out.
  EXPECT_EQ(AppNetwork::DecodeData(kPlusDataSealed, nettest::kKey), Json::parse(R"({"reward":120})"));
  devserver::DevCipher server(nettest::kKey);
  // The endTime value does not fit in 32 bits, so the round trip also shows that large whole
  // numbers survive.
  const Json quota = Json::parse(R"({"target":500000,"account":"a@b.co","endTime":1798772400000})");
  EXPECT_EQ(AppNetwork::DecodeData(server.Seal(quota.dump()), nettest::kKey), quota);
}

TEST(Envelope, UndecodableDataRaisesTheDecryptionError) {
  // These two are well-formed sealed texts that fail later: one was sealed under another key, the
  // other opens correctly but does not hold JSON.
  const std::string wrongKey = AppNetwork::EncryptMd5_(R"({"reward":1})", "another-key");
  const std::string notJson = AppNetwork::EncryptMd5_("not json", nettest::kKey);
  // The short samples fail earlier: asterisks are not Base64, "abc" has an incomplete length, and
  // "AAAA" decodes to only 3 bytes, less than one cipher block. All of them must raise the same
  // kind of error.
  for (const std::string& data : {std::string("***"), std::string("abc"), std::string("AAAA"), wrongKey, notJson}) {
    try {
      (void)AppNetwork::DecodeData(data, nettest::kKey);
      // Reached only when DecodeData returns normally; without it a value that decoded by mistake
      // would pass silently.
      ADD_FAILURE() << "decoded: " << data;
    } catch (const std::runtime_error& e) {
      // Searching backwards from position 0 can match only at the very start, so this is a prefix
      // test: 0 when the message begins with the text, npos otherwise.
      EXPECT_EQ(std::string(e.what()).rfind("解密失败: ", 0), 0u) << e.what();
    }
  }
}

TEST(ReplyEnvelope, ReadsCodeMessageAndData) {
  const AppNetwork::Reply r = AppNetwork::ReadReply(R"({"code":200,"message":"success","data":"QUJD"})");
  EXPECT_EQ(r.code, 200);
  EXPECT_EQ(r.message, "success");
  // The data member comes back as it was sent; decoding it is a separate step.
  EXPECT_EQ(r.data, "QUJD");
  // Only the code is required. Absent members stay unset, which a caller can tell apart from an
  // empty text.
  const AppNetwork::Reply bare = AppNetwork::ReadReply(R"({"code":401})");
  EXPECT_EQ(bare.code, 401);
  EXPECT_FALSE(bare.message);
  EXPECT_FALSE(bare.data);
}

TEST(ReplyEnvelope, RefusesBodiesWithoutAWholeNumberCode) {
  // Covers text that is not JSON, JSON that is not an object, and objects whose code is missing, a
  // string or a fraction. Each has to end in a runtime_error, so callers need to handle only one
  // type.
  for (const char* body : {"", "<html>502</html>", "[1,2]", "{}", R"({"code":"200"})", R"({"code":200.5})",
                           R"({"message":"x"})", "null"}) {
    EXPECT_THROW((void)AppNetwork::ReadReply(body), std::runtime_error) << body;
  }
}

TEST(StatusNames, FollowTheServerCodes) {
  // The codes 0, 9 and -1 lie just outside the known range of 1 to 8 and must fall back to
  // "Unknown".
  const std::pair<int, const char*> table[] = {{1, "Submitted"}, {2, "Reviewing"}, {3, "Approved"},
                                               {4, "Rejected"},  {5, "Cancelled"}, {6, "Paying"},
                                               {7, "Failed"},    {8, "Paid"},      {0, "Unknown"},
                                               {9, "Unknown"},   {-1, "Unknown"}};
  for (const auto& [status, name] : table) EXPECT_EQ(AppNetwork::GetCashoutRecordStatus(status), name) << status;
}

// These tests only set up the client and build addresses; they send no request.
class AddressTest : public nettest::NetworkFixture {};

TEST_F(AddressTest, InitSetsTheDefaultHeadersAndKeepsAnEmptyBase) {
  // Gives the client a base address first, so that the second Init has something to keep when it
  // passes an empty one.
  WebRequestHelper::Init("http://127.0.0.1:9/", 15, std::nullopt, true);
  EXPECT_EQ(http_->defaultHeaders,
            (WebRequestHelper::Headers{{"Accept", "application/json"}, {"Content-Type", "application/json"}}));
  WebRequestHelper::Init("", 7, WebRequestHelper::Headers{{"Content-Type", "text/plain"}, {"x-auth-token", "t"}}, false);
  EXPECT_EQ(http_->baseURL, "http://127.0.0.1:9/");
  EXPECT_EQ(http_->timeout, 7);
  // The given headers are merged over the defaults: Content-Type is replaced, x-auth-token is
  // added, and Accept stays although the caller did not name it.
  EXPECT_EQ(http_->defaultHeaders, (WebRequestHelper::Headers{{"Accept", "application/json"},
                                                              {"Content-Type", "text/plain"},
                                                              {"x-auth-token", "t"}}));
}

TEST_F(AddressTest, QueryParametersAreEscapedWithoutATrailingSeparator) {
  http_->baseURL = "http://127.0.0.1:9/";
  EXPECT_EQ(http_->BuildUrlWithParameters("record", std::nullopt), "http://127.0.0.1:9/record");
  // An empty parameter list must act like no list at all and leave no dangling question mark.
  EXPECT_EQ(http_->BuildUrlWithParameters("record", WebRequestHelper::Parameters{}), "http://127.0.0.1:9/record");
  EXPECT_EQ(http_->BuildUrlWithParameters("record", WebRequestHelper::Parameters{{"page", "1"}, {"size", "999999"}}),
            "http://127.0.0.1:9/record?page=1&size=999999");
  // A space becomes %20 and a plus becomes %2B, in names as well as values. A bare plus could be
  // read as a space by the receiver.
  EXPECT_EQ(http_->BuildUrlWithParameters("q", WebRequestHelper::Parameters{{"a b", "c d+e"}}),
            "http://127.0.0.1:9/q?a%20b=c%20d%2Be");
}

}  // namespace

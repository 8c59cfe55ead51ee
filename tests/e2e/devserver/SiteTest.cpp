// The web site served beside the API: the right file with the right type for each address, nothing
// from outside the site's folder whatever the address says, and the API's answers unchanged.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "DevServerFixture.h"

namespace devtest {
namespace {
namespace fs = std::filesystem;

// Runs a live server over a small folder and reads its replies from a bare TCP socket, so that
// targets, headers and bodies are compared as sent. Configure builds the folder tree and names it
// in the settings, RawGet makes one connection per request, and Header picks fields out of the
// reply. Two tests rewrite a file while the server runs, to check that tags and compressed bodies
// follow the content. The text in kSecret is written just outside the served folder, so finding it
// in a body means a leak. The last test needs no fixture and opens a server on a folder that does
// not exist.
constexpr const char* kSecret = "secret outside the site";

// A status of 0 means that no reply starting with "HTTP/1.1 " was read, whether the socket, the
// connect, the send or the read came to nothing. Tests expecting 200, 304 or at least 400
// therefore fail on a dead connection.
struct RawReply {
  int status = 0;
  std::string head;  // status line and headers
  std::string body;
};

// Sends the request target exactly as written (a client library may tidy it first) and reads the
// whole reply; the server closes the connection after it.
RawReply RawGet(int port, const std::string& target, const std::string& extraHeaders = "") {
  RawReply out;
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return out;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
  // Bounds each recv to 30 seconds. On a timeout recv returns -1, the read loop ends, and what had
  // arrived so far is still parsed.
  timeval limit{30, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    // extraHeaders goes in just before the closing blank line, so each header in it must bring its
    // own "\r\n". "Connection: close" matters as well: the read loop below ends at end of stream
    // and does not look at Content-Length.
    const std::string request =
        "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + extraHeaders + "\r\n";
    if (send(fd, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
      std::string all;
      char buf[65536];
      for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) all.append(buf, static_cast<size_t>(n));
      const size_t split = all.find("\r\n\r\n");
      // Without a blank line split is npos, so all the text becomes the head and the body stays
      // empty. The body is otherwise the raw bytes after the separator; no transfer coding is
      // undone here.
      out.head = all.substr(0, split);
      out.body = split == std::string::npos ? "" : all.substr(split + 4);
      // "HTTP/1.1 " is 9 characters long, so atoi starts at the code: "HTTP/1.1 304 Not Modified"
      // gives 304.
      if (all.rfind("HTTP/1.1 ", 0) == 0) out.status = std::atoi(all.c_str() + 9);
    }
  }
  close(fd);
  return out;
}

// Matches names without regard to case but returns the value with its case kept: lowering does not
// change lengths, so a position in the lowered copy fits the original. The leading "\r\n" ties the
// name to the start of a line, so "Type" cannot match inside "Content-Type". An absent header
// gives an empty string, which the gzip test uses to see that no Content-Encoding was sent.
std::string Header(const RawReply& r, const std::string& name) {
  std::string lower = r.head;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string key = "\r\n" + name + ": ";
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const size_t at = lower.find(key);
  if (at == std::string::npos) return {};
  const size_t from = at + key.size();
  // The last header has no "\r\n" after it, because the head was cut there. The find then gives
  // npos, and substr stops at the end of the text.
  return r.head.substr(from, r.head.find("\r\n", from) - from);
}

void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  // The temporary stream is closed at the end of this statement, so the new content is in the file
  // before a test sends its next request. An existing file is replaced.
  std::ofstream(p, std::ios::binary) << text;
}

// A site folder like the one the web build makes, with a secret beside it and links pointing out.
class SiteTest : public DevServerTest {
 protected:
  void Configure(devserver::DevSettings& s) override {
    // The process id and test name keep test processes running side by side out of each other's
    // folders. Leftovers are cleared first because create_symlink throws if the link already
    // exists.
    base_ = fs::path(::testing::TempDir()) / ("devserver_site_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base_);
    const fs::path site = base_ / "site";
    Write(site / "index.html", "<!doctype html><title>Tulvanor</title>");
    Write(site / "tulvanor.js", "var Module = {};");
    // The length is given because the text starts with a NUL; built from the bare literal, the
    // string would be empty.
    Write(site / "tulvanor.wasm", std::string("\0asm\1\0\0\0", 8));
    Write(site / "tulvanor.data", "package bytes");
    Write(site / "manifest.webmanifest", R"({"name": "Tulvanor"})");
    Write(site / "sw.js", "self.addEventListener('fetch', () => {});");
    Write(site / "icons" / "icon-192.png", "\x89PNG icon");
    Write(site / "help" / "index.html", "<p>help</p>");
    // Files named like the API's endpoints must not change what the endpoints answer.
    Write(site / "record", "a file called record");
    Write(site / "setup", "a file called setup");
    Write(base_ / "secret.txt", kSecret);
    fs::create_directories(base_ / "outside");
    Write(base_ / "outside" / "secret.txt", kSecret);
    fs::create_symlink(base_ / "secret.txt", site / "out.txt");
    fs::create_symlink(base_ / "outside", site / "outdir");
    fs::create_symlink("tulvanor.js", site / "alias.js");  // a link that stays inside is fine
    s.siteDir = site.string();
  }
  void TearDown() override {
    DevServerTest::TearDown();
    // remove_all deletes symbolic links themselves and does not follow them.
    fs::remove_all(base_);
  }
  RawReply Get(const std::string& target, const std::string& headers = "") {
    return RawGet(server_->Port(), target, headers);
  }

  fs::path base_;
};

struct ServedCase {
  const char* name;
  const char* target;
  const char* contentType;
  const char* cacheControl;
  const char* body;
};

TEST_F(SiteTest, EachFileIsServedWithItsTypeAndCacheRule) {
  const ServedCase cases[] = {
      {"root is the index", "/", "text/html; charset=utf-8", "no-cache", "<!doctype html><title>Tulvanor</title>"},
      {"the index by name", "/index.html", "text/html; charset=utf-8", "no-cache",
       "<!doctype html><title>Tulvanor</title>"},
      {"page query ignored", "/?autoplay=3&seed=7", "text/html; charset=utf-8", "no-cache",
       "<!doctype html><title>Tulvanor</title>"},
      {"script", "/tulvanor.js", "text/javascript; charset=utf-8", "no-cache", "var Module = {};"},
      {"wasm", "/tulvanor.wasm", "application/wasm", "no-cache", nullptr},
      {"package", "/tulvanor.data", "application/octet-stream", "no-cache", "package bytes"},
      {"manifest", "/manifest.webmanifest", "application/manifest+json", "no-cache", R"({"name": "Tulvanor"})"},
      {"service worker never kept", "/sw.js", "text/javascript; charset=utf-8", "no-store",
       "self.addEventListener('fetch', () => {});"},
      {"icon in a folder", "/icons/icon-192.png", "image/png", "no-cache", "\x89PNG icon"},
      {"a folder is its index", "/help/", "text/html; charset=utf-8", "no-cache", "<p>help</p>"},
      {"a folder without slash", "/help", "text/html; charset=utf-8", "no-cache", "<p>help</p>"},
      {"escaped name", "/tulvanor%2Ejs", "text/javascript; charset=utf-8", "no-cache", "var Module = {};"},
      {"link inside the site", "/alias.js", "text/javascript; charset=utf-8", "no-cache", "var Module = {};"},
  };
  for (const auto& c : cases) {
    const RawReply r = Get(c.target);
    EXPECT_EQ(r.status, 200) << c.name << "\n" << r.head;
    EXPECT_EQ(Header(r, "Content-Type"), c.contentType) << c.name;
    EXPECT_EQ(Header(r, "Cache-Control"), c.cacheControl) << c.name;
    // A null body skips the comparison. The wasm case needs this, since a C string would end at
    // its first byte; its content is compared after the loop with an explicit length.
    if (c.body) {
      EXPECT_EQ(r.body, c.body) << c.name;
    }
  }
  EXPECT_EQ(Get("/tulvanor.wasm").body, std::string("\0asm\1\0\0\0", 8)) << "binary files arrive byte for byte";
}

TEST_F(SiteTest, NoAddressReachesOutsideTheSite) {
  const struct {
    const char* name;
    const char* target;
  } cases[] = {
      {"parent segment", "/../secret.txt"},
      {"parent after a folder", "/icons/../../secret.txt"},
      {"escaped dots", "/%2e%2e/secret.txt"},
      {"escaped slash", "/..%2fsecret.txt"},
      {"escaped both", "/%2e%2e%2fsecret.txt"},
      {"backslash", "/..\\secret.txt"},
      {"escaped backslash", "/..%5csecret.txt"},
      {"absolute path", "//etc/passwd"},
      {"absolute path escaped", "/%2fetc%2fpasswd"},
      {"absolute path through a parent", "//tmp/../etc/passwd"},
      {"link to a file outside", "/out.txt"},
      {"through a linked folder", "/outdir/secret.txt"},
      {"linked folder itself", "/outdir/"},
      {"NUL byte", "/index.html%00.txt"},
      {"dot segment", "/./index.html"},
      {"empty segment", "/icons//icon-192.png"},
      {"missing file", "/nothing.here"},
      {"not an origin-form target", "secret.txt"},
  };
  for (const auto& c : cases) {
    const RawReply r = Get(c.target);
    EXPECT_NE(r.status, 200) << c.name << " (" << c.target << ")";
    // This also rejects redirects and the 0 of a missing reply, which the check against 200 alone
    // would let through.
    EXPECT_GE(r.status, 400) << c.name << " (" << c.target << ")";
    EXPECT_EQ(r.body.find(kSecret), std::string::npos) << c.name;
    EXPECT_EQ(r.body.find("root:"), std::string::npos) << c.name;
  }
}

TEST_F(SiteTest, TheApiAnswersAsWithoutASite) {
  ApiClient c = NewClient();
  const ApiResult unregistered = c.Get("/record?page=1&size=5");
  EXPECT_EQ(unregistered.httpStatus, 200);
  EXPECT_EQ(unregistered.code, 401) << "the endpoint, not the file called record";
  const ApiResult setup = c.Setup();
  ASSERT_EQ(setup.code, 200) << setup.message;
  const ApiResult records = c.Get("/record?page=1&size=5");
  EXPECT_EQ(records.code, 200);
  EXPECT_EQ(records.data["total"], 0);
  EXPECT_EQ(c.PostRaw("quota", "not an envelope").httpStatus, 400) << "envelope errors are unchanged";
  EXPECT_EQ(Get("/record").body.find("a file called record"), std::string::npos);
}

TEST_F(SiteTest, AnUnchangedFileIsNotSentAgain) {
  const RawReply first = Get("/tulvanor.data");
  const std::string etag = Header(first, "ETag");
  ASSERT_FALSE(etag.empty());
  // The tag goes back exactly as received, with any quotes it carries.
  const RawReply again = Get("/tulvanor.data", "If-None-Match: " + etag + "\r\n");
  EXPECT_EQ(again.status, 304);
  EXPECT_TRUE(again.body.empty());

  // A rebuilt file (other size) gets a new tag, and the old one no longer matches.
  Write(base_ / "site" / "tulvanor.data", "a newer and longer package");
  const RawReply changed = Get("/tulvanor.data", "If-None-Match: " + etag + "\r\n");
  EXPECT_EQ(changed.status, 200);
  EXPECT_EQ(changed.body, "a newer and longer package");
  EXPECT_NE(Header(changed, "ETag"), etag);
}

// Adding 16 to the window bits makes zlib accept a gzip wrapper and nothing else. Output is
// gathered in pieces of up to 64 KiB until inflate stops returning Z_OK. Cut-off or empty input
// ends the loop with Z_BUF_ERROR, and the bracketed text returned then fails the caller's
// comparison.
std::string Gunzip(const std::string& packed) {
  z_stream z{};
  if (inflateInit2(&z, 15 + 16) != Z_OK) return "(not gzip)";
  std::string out;
  char buf[65536];
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(buf, sizeof buf - z.avail_out);
  }
  inflateEnd(&z);
  return rc == Z_STREAM_END ? out : "(damaged gzip)";
}

TEST_F(SiteTest, TheBulkOfAVisitTravelsGzippedToBrowsersThatTakeIt) {
  // Big and repetitive, like a package: gzip must shrink it, and give back the same bytes.
  std::string package;
  // Each piece is 20 characters plus one or two digits, 437930 bytes in all, so unpacking takes
  // several rounds of Gunzip's buffer. The size check below then requires fewer than 109482
  // compressed bytes. The NUL put in next shows that the content is not treated as a C string.
  for (int i = 0; i < 20000; ++i) package += "ball tube cork chip " + std::to_string(i % 97);
  package[5] = '\0';
  Write(base_ / "site" / "tulvanor.data", package);
  const struct {
    const char* target;
    const char* acceptEncoding;
    bool gzipped;
  } cases[] = {
      {"/tulvanor.data", "gzip, deflate, br", true},
      {"/tulvanor.wasm", "gzip", true},
      {"/manifest.webmanifest", "gzip", true},
      {"/tulvanor.data", nullptr, false},
      {"/tulvanor.data", "identity", false},
  };
  for (const auto& c : cases) {
    // A null entry sends no Accept-Encoding header at all, which is a different case from
    // "identity".
    const std::string header = c.acceptEncoding ? std::string("Accept-Encoding: ") + c.acceptEncoding + "\r\n" : "";
    const RawReply r = Get(c.target, header);
    ASSERT_EQ(r.status, 200) << c.target;
    // Expected on the plain replies too: a shared cache must know that the answer depends on the
    // header, whichever form it stored first.
    EXPECT_EQ(Header(r, "Vary"), "Accept-Encoding") << c.target;
    // The + 1 drops the leading slash; joining an absolute path with / would discard the base
    // folder.
    std::ifstream in(base_ / "site" / (c.target + 1), std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (c.gzipped) {
      EXPECT_EQ(Header(r, "Content-Encoding"), "gzip") << c.target;
      EXPECT_EQ(Gunzip(r.body), file) << c.target;
    } else {
      EXPECT_EQ(Header(r, "Content-Encoding"), "") << c.target;
      EXPECT_EQ(r.body, file) << c.target;
    }
  }
  EXPECT_LT(Get("/tulvanor.data", "Accept-Encoding: gzip\r\n").body.size(), package.size() / 4);

  // A rebuilt package is compressed anew, never served from the old one.
  Write(base_ / "site" / "tulvanor.data", package + " and a new level");
  EXPECT_EQ(Gunzip(Get("/tulvanor.data", "Accept-Encoding: gzip\r\n").body), package + " and a new level");
}

TEST(DevServerSiteSettings, AFolderThatIsNotThereStopsTheOpen) {
  devserver::DevSettings s;
  s.dbPath = ::testing::TempDir() + "/devserver_nosite_" + std::to_string(::getpid()) + ".sqlite";
  s.siteDir = ::testing::TempDir() + "/no such site folder";
  devserver::DevServer server(s, std::make_shared<devserver::DevClock>(devserver::DevClock::Manual(kPeriodStartMs)));
  // Open reports failure through the text it returns, so the test looks for the words that name
  // the cause. Port 0 avoids a clash with a fixed port.
  EXPECT_NE(server.Open(0).find("site folder"), std::string::npos);
  std::remove(s.dbPath.c_str());
}

}  // namespace
}  // namespace devtest

/*
 * Turns a request path into a file on disk together with the headers to serve it with. Resolve
 * first refuses suspicious path text, then asks the file system for the real path and compares
 * that with the root, since only the real path shows where symbolic links lead. Open makes the
 * root canonical, which this comparison depends on. Gzip and GzipHere stand apart: Resolve does
 * not call them.
 */
#include "tools/devserver/SiteFiles.h"

#include <fmt/format.h>
#include <zlib.h>

#include <array>
#include <string_view>
#include <system_error>

namespace devserver {
namespace fs = std::filesystem;
namespace {

struct TypeByExtension {
  std::string_view extension;
  std::string_view type;
};

constexpr std::array kTypes{
    TypeByExtension{".html", "text/html; charset=utf-8"},
    TypeByExtension{".js", "text/javascript; charset=utf-8"},
    TypeByExtension{".mjs", "text/javascript; charset=utf-8"},
    TypeByExtension{".wasm", "application/wasm"},
    TypeByExtension{".data", "application/octet-stream"},
    TypeByExtension{".webmanifest", "application/manifest+json"},
    TypeByExtension{".json", "application/json"},
    TypeByExtension{".css", "text/css; charset=utf-8"},
    TypeByExtension{".png", "image/png"},
    TypeByExtension{".svg", "image/svg+xml"},
    TypeByExtension{".ico", "image/x-icon"},
    TypeByExtension{".txt", "text/plain; charset=utf-8"},
};

// Every segment of the path must be an ordinary name: no "..", no ".", no empty name inside, no
// backslash (never a separator here, but one on other systems) and no NUL.
bool PlainRelativePath(std::string_view rel) {
  if (rel.find('\0') != std::string_view::npos || rel.find('\\') != std::string_view::npos) return false;
  size_t start = 0;
  // The "<=" gives a trailing slash its last, empty segment: "icons/" yields "icons" and then ""
  // at the end, which is accepted. An empty path passes the same way.
  while (start <= rel.size()) {
    size_t end = rel.find('/', start);
    if (end == std::string_view::npos) end = rel.size();
    std::string_view segment = rel.substr(start, end - start);
    if (segment == ".." || segment == ".") return false;
    if (segment.empty() && end != rel.size()) return false;  // "a//b"
    start = end + 1;
  }
  return true;
}

// Compares whole path components, not text, so /srv/site does not contain /srv/site2. Both paths
// must already be canonical.
bool Inside(const fs::path& root, const fs::path& candidate) {
  auto r = root.begin(), c = candidate.begin();
  for (; r != root.end(); ++r, ++c) {
    if (c == candidate.end() || *r != *c) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<SiteFiles> SiteFiles::Open(const std::string& dir, std::string& error) {
  std::error_code ec;
  // canonical fails on a path that does not exist, so a missing folder ends in the same error.
  fs::path root = fs::canonical(dir, ec);
  if (ec || !fs::is_directory(root, ec)) {
    error = "the site folder " + dir + " is not a readable folder";
    return nullptr;
  }
  // The constructor is private, out of reach of make_unique.
  return std::unique_ptr<SiteFiles>(new SiteFiles(std::move(root)));
}

std::optional<SiteFiles::File> SiteFiles::Resolve(const std::string& requestPath) const {
  if (requestPath.empty() || requestPath[0] != '/') return std::nullopt;
  std::string rel = requestPath.substr(1);
  // "//etc/passwd" would make an absolute path of the join below.
  if (!rel.empty() && rel[0] == '/') return std::nullopt;
  if (!PlainRelativePath(rel)) return std::nullopt;
  // "/" becomes "index.html" and "/icons/" becomes "icons/index.html". "/icons" is left for the
  // directory check below.
  if (rel.empty() || rel.back() == '/') rel += "index.html";

  std::error_code ec;
  fs::path real = fs::canonical(root_ / rel, ec);
  if (ec || !Inside(root_, real)) return std::nullopt;
  if (fs::is_directory(real, ec)) {
    // The index file may itself be a link leading elsewhere, so the fence is checked again.
    real = fs::canonical(real / "index.html", ec);
    if (ec || !Inside(root_, real)) return std::nullopt;
  }
  // Refuses whatever else a name can stand for, such as a pipe or a folder called index.html.
  if (!fs::is_regular_file(real, ec)) return std::nullopt;
  const auto size = fs::file_size(real, ec);
  if (ec) return std::nullopt;
  const auto time = fs::last_write_time(real, ec);
  if (ec) return std::nullopt;

  File f;
  // Uses the name of the resolved file, so a link takes the type and cache rule of its target.
  f.contentType = ContentTypeOf(real.filename().string());
  f.cacheControl = CacheControlOf(real.filename().string());
  // Size and time in hexadecimal, inside the quotes that an ETag requires: size 255 and time count
  // 4096 give "ff-1000".
  f.etag = fmt::format("\"{:x}-{:x}\"", size, static_cast<std::uint64_t>(time.time_since_epoch().count()));
  f.path = std::move(real);
  return f;
}

std::string SiteFiles::ContentTypeOf(const std::string& name) {
  // Only the last extension counts, so "app.min.js" gives ".js". The match is case-sensitive:
  // ".PNG" is unknown.
  const std::string ext = fs::path(name).extension().string();
  for (const auto& t : kTypes) {
    if (t.extension == ext) return std::string(t.type);
  }
  return "application/octet-stream";
}

std::string SiteFiles::CacheControlOf(const std::string& name) {
  if (name == "sw.js") return "no-store";
  return "no-cache";
}

bool SiteFiles::GzipHere(const std::string& contentType) {
  // Compares with the exact strings in kTypes, so a type changed there must be changed here as
  // well.
  return contentType == "application/wasm" || contentType == "application/octet-stream" ||
         contentType == "application/manifest+json";
}

// Compresses in a single call. An empty result means failure, which is unambiguous because even
// empty input produces a gzip header and trailer.
std::string SiteFiles::Gzip(const std::string& bytes) {
  z_stream z{};
  // 15 + 16: the gzip wrapper rather than zlib's own.
  if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  // deflateBound gives the worst-case size, so one deflate with Z_FINISH has room to complete; the
  // resize below trims the rest.
  std::string out(deflateBound(&z, bytes.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return rc == Z_STREAM_END ? out : std::string();
}

}  // namespace devserver

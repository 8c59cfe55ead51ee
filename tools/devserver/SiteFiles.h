#pragma once
// The game's web site served beside the API: maps a request path to a file inside one folder.
// Nothing outside that folder is ever named: ".." segments, absolute paths and symbolic links that
// lead out are refused, and the folder's own real path is the fence.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace devserver {

class SiteFiles {
 public:
  struct File {
    std::filesystem::path path;  // real path, inside the site
    std::string contentType;
    std::string cacheControl;
    std::string etag;  // changes whenever the file's size or time changes
  };

  // The site in `dir`; null with `error` set when it is not a readable folder.
  static std::unique_ptr<SiteFiles> Open(const std::string& dir, std::string& error);

  // The file a decoded request path ("/", "/tulvanor.wasm", "/icons/") names, or nothing when it
  // names no regular file inside the site. A folder stands for its index.html.
  std::optional<File> Resolve(const std::string& requestPath) const;

  // Content type of a file name by its extension; application/octet-stream when unknown.
  static std::string ContentTypeOf(const std::string& name);
  // How long a browser may keep a file. Every file is revalidated (the names carry no version);
  // the service worker never comes from the HTTP cache, so a new one is always seen.
  static std::string CacheControlOf(const std::string& name);

  // Whether the server gzips a file of this type itself: the HTTP library compresses text, script
  // and JSON on its own, but not the WebAssembly, the package or the manifest, the bulk of a visit.
  static bool GzipHere(const std::string& contentType);
  // The gzip form of bytes (level 9: each file is compressed once and kept).
  static std::string Gzip(const std::string& bytes);

  const std::filesystem::path& Root() const { return root_; }

 private:
  explicit SiteFiles(std::filesystem::path root) : root_(std::move(root)) {}
  std::filesystem::path root_;
};

}  // namespace devserver

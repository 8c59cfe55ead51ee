#pragma once
// One HTTP request as handed to HttpClient: method, full address, headers in order, raw body.
#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct HttpRequest {
  std::string method = "GET";  // "GET", "POST", or any other verb
  std::string url;             // http:// or https:// only; other schemes are refused
  std::vector<std::pair<std::string, std::string>> headers;  // sent in this order
  std::string body;            // raw bytes, sent for any method but GET when not empty
  // Whole-exchange limit (connect, send, receive); zero means no limit.
  std::chrono::milliseconds timeout{0};
  // PEM file of extra trusted certificates (a private server's own authority); empty means the
  // system's store. Certificate and host-name checks are always on.
  std::string caFile;
  std::size_t maxBodyBytes = 16u << 20;  // a longer reply fails instead of filling memory

  static HttpRequest Get(std::string url) {
    HttpRequest r;
    r.url = std::move(url);
    return r;
  }
  static HttpRequest Post(std::string url, std::string body) {
    HttpRequest r;
    r.method = "POST";
    r.url = std::move(url);
    r.body = std::move(body);
    return r;
  }
};

}  // namespace eng

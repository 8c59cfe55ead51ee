#pragma once
// A cpp-httplib server on a free loopback port, listening on its own thread for one test.
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace nettest {

template <class ServerT>
class Loopback {
 public:
  explicit Loopback(std::unique_ptr<ServerT> server) : server_(std::move(server)) {}
  ~Loopback() { Stop(); }

  ServerT& Server() { return *server_; }

  // Binds 127.0.0.1 on a port the system picks and starts listening.
  void Start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return;  // the test's ASSERT on Port() reports it
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() is ignored before the accept loop runs, so wait until it does.
    while (!server_->is_running()) std::this_thread::yield();
  }
  void Stop() {
    if (thread_.joinable()) {
      server_->stop();
      thread_.join();
    }
  }
  int Port() const { return port_; }
  std::string Url(const std::string& scheme, const std::string& path) const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  std::unique_ptr<ServerT> server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace nettest

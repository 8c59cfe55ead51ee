#pragma once
// The reference server's HTTP side: opens the envelope of each request, hands it to DevApi and
// seals the reply. Listens on 127.0.0.1 only.
#include <memory>
#include <string>
#include <thread>

#include "tools/devserver/DevApi.h"
#include "tools/devserver/DevCipher.h"
#include "tools/devserver/DevClock.h"
#include "tools/devserver/DevFaults.h"
#include "tools/devserver/DevSettings.h"
#include "tools/devserver/DevStore.h"

namespace httplib {
class Server;
struct Response;
}

namespace devserver {

class DevServer {
 public:
  DevServer(DevSettings settings, std::shared_ptr<DevClock> clock);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Opens the database and binds 127.0.0.1:port (0 picks a free port). Empty on success.
  std::string Open(int port);
  int Port() const { return port_; }
  // Serves on the calling thread until Stop.
  void Run();
  // Serves on a thread of its own; returns once requests are being accepted.
  void Start();
  void Stop();

  DevApi& Api() { return *api_; }
  DevClock& Clock() { return *clock_; }

 private:
  void Route();
  // Answers the request with its endpoint's fault; false when it has none (or a slow one, now
  // waited out) and the request is to be served.
  bool AnswerWithFault(const std::string& endpoint, httplib::Response& res);

  DevSettings settings_;
  std::shared_ptr<DevClock> clock_;
  DevCipher cipher_;
  DevFaults faults_;
  std::unique_ptr<DevStore> store_;
  std::unique_ptr<DevApi> api_;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace devserver

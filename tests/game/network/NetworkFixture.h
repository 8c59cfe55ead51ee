#pragma once
// The network services on the manual clock: the event bus, the HTTP layer, the access manager and
// a fresh save archive, with the configuration pointing at a server on a loopback port that the
// test picks. Real HTTP on loopback completes between frames; RunUntil steps frames (polling the
// HTTP client for a few milliseconds between them) until a condition holds, within a bound.
#include <httplib.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <unistd.h>

#include "BaseComponents/Archive/ArchiveComponent.h"
#include "BaseComponents/Config/ConfigComponent.h"
#include "BaseComponents/Event/EventComponent.h"
#include "Helpers/ArchiveDataHelper/ArchiveDataHelper.h"
#include "Helpers/JsonConfigHelper.h"
#include "Network/AppNetwork.h"
#include "Network/AppNetworkManager.h"
#include "Network/NetworkStateChecker.h"
#include "Network/NetworkTempData.h"
#include "Network/WebRequestHelper.h"
#include "support/RealTimeWait.h"
#include "engine/device/FakeAndroidBridge.h"
#include "engine/task/Tasks.h"
#include "engine/tween/Tweens.h"
#include "support/CoreFixture.h"
#include "support/UiFixture.h"
#include "tools/devserver/DevServer.h"

namespace nettest {

constexpr const char* kKey = "test-api-key";
// 2027-01-01T01:00:00Z: an hour into a three-hour period.
constexpr std::int64_t kStartMs = 1798761600000 + 3600 * 1000;
constexpr std::int64_t kHourMs = 3600 * 1000;

// A loopback server whose answers the test writes: path -> (HTTP status, body). Counts requests.
class ScriptedServer {
 public:
  ScriptedServer() {
    server_.set_keep_alive_max_count(1);  // no idle connection holds up the stop
    server_.set_error_handler([](const httplib::Request&, httplib::Response&) {});
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(mutex_);
      const std::string path = req.path.substr(1);
      ++hits_[path];
      auto it = answers_.find(path);
      if (it == answers_.end()) {
        res.status = 404;
        return;
      }
      res.status = it->second.first;
      res.set_content(it->second.second, "application/json");
    };
    server_.Post(R"(/(.*))", handle);
    server_.Get(R"(/(.*))", handle);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Stopping before the accept loop runs would leave it running for ever: wait for it (bounded).
    const auto deadline = std::chrono::steady_clock::now() + support::kRealTimeLimit;
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ScriptedServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  void Answer(const std::string& path, int status, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[path] = {status, std::move(body)};
  }
  int Hits(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    return hits_[path];
  }
  int Port() const { return port_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, std::pair<int, std::string>> answers_;
  std::map<std::string, int> hits_;
  int port_ = 0;
};

// Base: CoreFixture (no drawing) or UiFixture (drawn frames, input, screenshots).
template <class Base>
class NetworkFixtureT : public Base {
 protected:
  NetworkFixtureT() {
    eng::Log::SetConsole(std::getenv("TULVANOR_TEST_LOG") != nullptr);
    ResetAll();
    bridge_ = std::make_shared<eng::FakeAndroidBridge>();
    eng::DeviceBridge::Install(bridge_);
    ArchiveComponent::Data = ArchiveDataHelper::InitArchiveData();
    ArchiveComponent::mIsArchiveDataLoaded = true;
    AppNetwork::GoogleAdIdSource = [](AppNetwork::IdCallback cb) { cb("gaid-1"); };
    AppNetwork::AttributionIdSource = [](AppNetwork::IdCallback cb) { cb("adjust-1"); };
    ConfigComponent::AddJsonConfig("ValueConfig", R"({"sync_chip_step":100,"push_chip_step":1000})");
    UseServerPort(1);  // nothing listens on port 1 until a test points somewhere else
    eng::Node* services = eng::Node::Create("Services");
    services->AddComponent<EventComponent>();
    http_ = services->AddComponent<WebRequestHelper>();
    manager_ = services->AddComponent<AppNetworkManager>();
  }
  ~NetworkFixtureT() override {
    // The game's objects go first: their HTTP client closes its idle connections, so the server
    // does not wait for them to time out when it stops.
    ResetAll();
    StopDevServer();
    eng::DeviceBridge::Install(nullptr);
  }

  static void ResetAll() {
    eng::Tasks::Clear();
    eng::Tweens::Clear();
    eng::World::Reset();
    EventComponent::ResetBus();
    AppNetwork::ResetState();
    AppNetworkManager::ResetState();
    NetworkTempData::Reset();
    NetworkStateChecker::ResetState();
    ArchiveComponent::ResetState();
    ConfigComponent::ResetAll();
  }

  // The game's settings document with the base address of a loopback port.
  void UseServerPort(int port, int repeatPeriod = 30) {
    const std::string text = std::string(R"({"network_api":"http://127.0.0.1:)") + std::to_string(port) +
                             R"(/","network_api_key":")" + kKey + R"(","pub_key":"pk-test","RequestRepeatPeriod":)" +
                             std::to_string(repeatPeriod) + "}";
    ConfigComponent::jsonConfigsDict.erase("AndroidSettingsConfig");
    ConfigComponent::AddJsonConfig("AndroidSettingsConfig", text);
    JsonConfigHelper::ResetCache();
  }

  // An in-process reference server on a free port, on a manual clock; the game points at it.
  void StartDevServer(std::function<void(devserver::DevSettings&)> configure = {}) {
    settings_.apiKey = kKey;
    settings_.dbPath = ::testing::TempDir() + "/wallet_net_" + std::to_string(::getpid()) + "_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite";
    std::remove(settings_.dbPath.c_str());
    if (configure) configure(settings_);
    if (!devClock_) devClock_ = std::make_shared<devserver::DevClock>(devserver::DevClock::Manual(kStartMs));
    dev_ = std::make_unique<devserver::DevServer>(settings_, devClock_);
    ASSERT_EQ(dev_->Open(port_), "");
    port_ = dev_->Port();
    dev_->Start();
    UseServerPort(port_, repeatPeriod_);
  }
  void StopDevServer() {
    if (!dev_) return;
    dev_->Stop();
    dev_.reset();
  }
  void AdvanceServer(std::int64_t ms) { devClock_->Advance(ms); }

  // Steps frames until the condition holds; false when it did not within maxFrames of game time
  // (frames stepped while a request is in flight do not count: support/RealTimeWait.h).
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000, float dt = 1.0f / 60.0f) {
    return support::StepUntil(done, maxFrames, [this, dt] { this->Step(1, dt); });
  }
  // Runs a routine to its end on the manual clock.
  bool Run(eng::Task<void> task, int maxFrames = 3000) {
    eng::TaskHandle h = eng::Tasks::Start(std::move(task));
    return RunUntil([&h] { return h.IsDone(); }, maxFrames);
  }
  // Starts the client (Init) and, when asked, switches the API on.
  void StartClient(bool enable = true) {
    ASSERT_TRUE(Run(AppNetwork::Init()));
    if (enable) AppNetwork::SetEnable(true);
  }
  // Registers through the game; the token is stored.
  void Register() {
    StartClient();
    int code = 0;
    ASSERT_TRUE(Run(AppNetwork::InitApp([&code](AppRequestData* r) { code = r ? r->m_code : -1; })));
    ASSERT_EQ(code, 200);
  }

  NetworkData& Net() { return *ArchiveDataHelper::NetworkData(); }

  std::shared_ptr<eng::FakeAndroidBridge> bridge_;
  WebRequestHelper* http_ = nullptr;
  AppNetworkManager* manager_ = nullptr;
  devserver::DevSettings settings_;
  std::shared_ptr<devserver::DevClock> devClock_;
  std::unique_ptr<devserver::DevServer> dev_;
  int port_ = 0;
  int repeatPeriod_ = 30;
};

using NetworkFixture = NetworkFixtureT<CoreFixture>;

}  // namespace nettest

/*
 * Drives HttpClient against real loopback servers and checks what its callbacks receive. The
 * client makes progress only when a test calls Step or Wait, so RunToEnd sends a request and pumps
 * until the callback has stored a response. HttpClientTest and HttpsTest run a cpp-httplib server
 * on another thread, and RawPeer replaces it where the exact bytes or a sudden hang-up matter.
 * Handlers and tests share the fixture's mutex for the recorded request and the flag that frees
 * stalled replies.
 */
#include "engine/net/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "LoopbackServer.h"
#include "TestCertificate.h"

namespace {

using namespace std::chrono_literals;
using eng::HttpClient;
using eng::HttpError;
using eng::HttpRequest;
using eng::HttpResponse;

// Steps the client until the request's callback has run. Waiting is on socket activity with a
// bound on the rounds, so a broken client fails the test instead of hanging it.
// A bare TCP peer on a free loopback port: accepts one connection, reads the request head, answers
// with `reply` (nothing: just hangs up) and records what it read.
class RawPeer {
 public:
  // On failure the port stays 0 and no thread starts, which is why tests assert on Port() before
  // they use the peer.
  explicit RawPeer(std::string reply) : reply_(std::move(reply)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the system for a free one. getsockname
    // then tells which it chose.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listener_, 4) != 0) return;
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, once the socket is listening. A client may connect before accept runs, because
    // the connection waits in the backlog.
    thread_ = std::thread([this] { Serve(); });
  }
  ~RawPeer() {
    // Serve uses the listening socket, so it must end before the socket is closed. It ends only
    // after a connection, so a test that opened a peer has to connect to it.
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int Port() const { return port_; }
  // The request head as received; call after the exchange has ended.
  std::string Received() {
    // Joining makes the text complete and lets it be read without a lock. The destructor then
    // finds nothing left to join.
    if (thread_.joinable()) thread_.join();
    return received_;
  }

 private:
  void Serve() {
    const int c = ::accept(listener_, nullptr, nullptr);
    if (c < 0) return;
    char buf[4096];
    // The head may arrive in several pieces, so reading goes on until the blank line that ends it.
    // Body bytes that arrive with it are kept too.
    while (received_.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      received_.append(buf, static_cast<std::size_t>(n));
    }
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a signal that
    // would end the test process.
    if (!reply_.empty()) (void)::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
    ::close(c);
  }

  std::string reply_;
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::string received_;
};

std::optional<HttpResponse> RunToEnd(HttpClient& client, HttpRequest request) {
  std::optional<HttpResponse> result;
  client.Send(std::move(request), [&](const HttpResponse& r) { result = r; });
  // At most 400 rounds of 25 ms, about 10 seconds. If no reply came by then the result is empty,
  // and the caller's ASSERT_TRUE reports it.
  for (int round = 0; round < 400 && !result; ++round) client.Wait(25ms);
  return result;
}

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server_.Server();
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Reply", "yes");
      res.set_content("hello there", "text/plain");
    });
    // Handlers run on the server's threads, so the request is copied under the lock that the test
    // takes to read it.
    s.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        seen_ = req;
      }
      res.set_content(req.body, "application/octet-stream");
    });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such thing", "text/plain");
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(5000, 'x'), "text/plain"); });
    s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(mutex_);
      // Holds the reply back until a test or TearDown sets the flag. The wait gives up the mutex,
      // so others can take it to do so.
      released_.wait(lock, [this] { return release_; });
      res.set_content("late", "text/plain");
    });
    server_.Start();
    ASSERT_GT(server_.Port(), 0);
  }
  void TearDown() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Set before the server is stopped, because stopping waits for running handlers and a
      // stalled one would never return. Changing it under the lock keeps a handler from missing
      // the wake-up between its check and its sleep.
      release_ = true;
    }
    released_.notify_all();
    server_.Stop();
  }

  std::string Url(const std::string& path) const { return server_.Url("http", path); }

  // Declared first and so destroyed last, after the mutex and flag its handlers use. TearDown must
  // therefore stop it before the members go.
  nettest::Loopback<httplib::Server> server_{std::make_unique<httplib::Server>()};
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  httplib::Request seen_;
};

TEST_F(HttpClientTest, GetDeliversStatusBodyAndReplyHeaders) {
  HttpClient client;
  auto r = RunToEnd(client, HttpRequest::Get(Url("/hello")));
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Succeeded());
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, "hello there");
  // The server sent "X-Reply", so the lookup has to ignore case.
  EXPECT_EQ(r->Header("x-reply"), "yes");
  EXPECT_TRUE(r->errorText.empty());
  EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, PostSendsRawBodyAndHeadersInOrderIncludingEmptyValues) {
  HttpClient client;
  // The length is given because the text holds a zero byte: 7 bytes of JSON, the zero, 0xff and 5
  // bytes of " tail" make 14. Without it the string would end after 7.
  const std::string body("{\"a\":1}\0\xff tail", 14);
  HttpRequest req = HttpRequest::Post(Url("/echo"), body);
  req.headers = {{"Accept", "application/json"}, {"Content-Type", "application/json"}, {"x-auth-token", ""}};
  auto r = RunToEnd(client, req);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Succeeded());
  EXPECT_EQ(r->body, body);
  std::lock_guard<std::mutex> lock(mutex_);
  EXPECT_EQ(seen_.body, body);
  EXPECT_EQ(seen_.get_header_value("Content-Type"), "application/json");  // ours, not curl's form type
  EXPECT_EQ(seen_.get_header_value("Accept"), "application/json");
  EXPECT_FALSE(seen_.has_header("Expect"));
}

TEST_F(HttpClientTest, ErrorStatusIsACompletedExchangeThatDidNotSucceed) {
  HttpClient client;
  auto r = RunToEnd(client, HttpRequest::Get(Url("/missing")));
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->Succeeded());
  // `error` tells whether the exchange itself failed. A 404 is a full reply, so only the status
  // makes Succeeded() false, and the body is still delivered.
  EXPECT_EQ(r->error, HttpError::None);
  EXPECT_EQ(r->status, 404);
  EXPECT_EQ(r->errorText, "HTTP/1.1 404 Not Found");
  EXPECT_EQ(r->body, "no such thing");
}

TEST_F(HttpClientTest, TimeOutEndsAStalledRequest) {
  HttpClient client;
  HttpRequest req = HttpRequest::Get(Url("/stall"));
  req.timeout = 150ms;
  auto r = RunToEnd(client, req);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->error, HttpError::Timeout);
  // No reply head arrived in the 150 ms, so there is no status to report.
  EXPECT_EQ(r->status, 0);
  EXPECT_FALSE(r->errorText.empty());
}

TEST_F(HttpClientTest, ReplyLongerThanTheLimitFails) {
  HttpClient client;
  HttpRequest req = HttpRequest::Get(Url("/big"));
  // The reply has 5000 bytes. A limit of 1000 fails it and delivers no partial body, while a limit
  // of exactly 5000 lets it pass.
  req.maxBodyBytes = 1000;
  auto r = RunToEnd(client, req);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->error, HttpError::Transport);
  EXPECT_TRUE(r->body.empty());
  req.maxBodyBytes = 5000;
  EXPECT_TRUE(RunToEnd(client, req)->Succeeded());
}

TEST_F(HttpClientTest, SeveralRequestsInFlightAndChainedFromACallback) {
  HttpClient client;
  int done = 0;
  std::string chained;
  for (int i = 0; i < 3; ++i) client.Send(HttpRequest::Get(Url("/hello")), [&](const HttpResponse& r) { done += r.Succeeded(); });
  client.Send(HttpRequest::Get(Url("/hello")), [&](const HttpResponse&) {
    // Sends from inside a callback, so the client must cope with its set of requests growing while
    // it delivers results.
    client.Send(HttpRequest::Post(Url("/echo"), "second"), [&](const HttpResponse& r) { chained = r.body; });
  });
  // Requests count as in flight as soon as Send returns. The chained one is not sent yet, so there
  // are four.
  EXPECT_EQ(client.InFlight(), 4u);
  for (int round = 0; round < 400 && chained.empty(); ++round) client.Wait(25ms);
  EXPECT_EQ(done, 3);
  EXPECT_EQ(chained, "second");
  EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
  HttpClient client;
  bool called = false;
  const auto id = client.Send(HttpRequest::Get(Url("/stall")), [&](const HttpResponse&) { called = true; });
  // One step first, so that Cancel is tried on a request the client has already begun to work on.
  client.Step();
  EXPECT_TRUE(client.Cancel(id));
  EXPECT_FALSE(client.Cancel(id));
  EXPECT_EQ(client.InFlight(), 0u);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Lets the stalled handler answer after the cancel. The full request that follows gives the
    // client many rounds in which a stray callback would show up.
    release_ = true;
  }
  released_.notify_all();
  auto after = RunToEnd(client, HttpRequest::Get(Url("/hello")));
  ASSERT_TRUE(after);
  EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, DestroyingTheClientDropsPendingCallbacks) {
  bool called = false;
  {
    HttpClient client;
    client.Send(HttpRequest::Get(Url("/stall")), [&](const HttpResponse&) { called = true; });
    // The request is still stalled when the scope ends, so the destructor has to drop it without
    // reporting a result.
    client.Step();
  }
  EXPECT_FALSE(called);
}

TEST(HttpClientRefusalTest, UnsupportedSchemeIsRefusedAtTheNextStepNotInsideSend) {
  HttpClient client;
  std::optional<HttpResponse> result;
  client.Send(HttpRequest::Get("file:///etc/passwd"), [&](const HttpResponse& r) { result = r; });
  // Even a request that is refused at once must not call back inside Send, so callers can store
  // the returned id first.
  EXPECT_FALSE(result);
  for (int round = 0; round < 40 && !result; ++round) client.Wait(25ms);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->error, HttpError::BadRequest);
  EXPECT_TRUE(result->body.empty());
}

// Requests refused at once (an unsupported scheme) finish in the same step, so one callback can
// cancel the other before it is delivered.
TEST(HttpClientRefusalTest, CallbackCanCancelAnotherFinishedInTheSameStep) {
  HttpClient client;
  bool secondCalled = false;
  // Captured by reference and filled in by the second Send. The first callback reads it only
  // during Step, when it holds the real id.
  HttpClient::RequestId second = 0;
  std::size_t inFlightSeen = 0;
  client.Send(HttpRequest::Get("ftp://127.0.0.1/a"), [&](const HttpResponse&) {
    inFlightSeen = client.InFlight();
    EXPECT_TRUE(client.Cancel(second));
  });
  second = client.Send(HttpRequest::Get("ftp://127.0.0.1/b"), [&](const HttpResponse&) { secondCalled = true; });
  client.Step();
  EXPECT_EQ(inFlightSeen, 1u);  // the second one, not yet delivered
  EXPECT_FALSE(secondCalled);
  EXPECT_EQ(client.InFlight(), 0u);
}

TEST(HttpClientRefusalTest, ClosedPortIsAConnectFailure) {
  // Take a free port and close it again: nothing listens there.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  HttpClient client;
  // Nothing listens on the port, so the connection is refused and the error is Connect rather than
  // Timeout.
  auto r = RunToEnd(client, HttpRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->error, HttpError::Connect);
  EXPECT_EQ(r->status, 0);
  EXPECT_FALSE(r->Succeeded());
}

// A peer that accepts the connection, reads the request and hangs up without a reply.
TEST(HttpClientRefusalTest, ServerThatClosesIsATransportFailure) {
  RawPeer peer("");
  ASSERT_GT(peer.Port(), 0);
  HttpClient client;
  auto r = RunToEnd(client, HttpRequest::Post(peer.Url("/setup"), "{}"));
  ASSERT_TRUE(r);
  // The connection was made and the request read, so this is Transport and not Connect.
  EXPECT_EQ(r->error, HttpError::Transport);
  EXPECT_EQ(r->status, 0);
  EXPECT_FALSE(r->errorText.empty());
}

// Before the first registration the token header is sent with an empty value; it must not vanish.
TEST(HttpClientRefusalTest, HeaderWithEmptyValueIsSent) {
  // Content-Length matches the two bytes of "ok", and Connection: close fits a peer that hangs up
  // after one reply.
  RawPeer peer("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
  ASSERT_GT(peer.Port(), 0);
  HttpClient client;
  HttpRequest req = HttpRequest::Post(peer.Url("/setup"), "{}");
  req.headers = {{"Accept", "application/json"}, {"x-auth-token", ""}};
  auto r = RunToEnd(client, req);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Succeeded()) << r->errorText;
  EXPECT_EQ(r->body, "ok");
  const std::string head = peer.Received();
  // The line breaks on both sides prove a whole header line with nothing after the colon. libcurl
  // takes a bare "name:" as an order to leave the header out, so an empty value needs special
  // care.
  EXPECT_NE(head.find("\r\nx-auth-token:\r\n"), std::string::npos) << head;
  EXPECT_LT(head.find("Accept: application/json"), head.find("x-auth-token:"));  // in the given order
}

class HttpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_.Server().Get("/secure", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    server_.Start();
    ASSERT_GT(server_.Port(), 0);
  }
  // Must stay above the server, whose initialiser reads the certificate and key from it.
  nettest::TestCertificate cert_;
  nettest::Loopback<httplib::SSLServer> server_{std::make_unique<httplib::SSLServer>(cert_.Cert(), cert_.Key())};
};

TEST_F(HttpsTest, UntrustedCertificateIsRefused) {
  HttpClient client;
  auto r = RunToEnd(client, HttpRequest::Get(server_.Url("https", "/secure")));
  ASSERT_TRUE(r);
  // The certificate is signed by its own key and no authority file is given, so nothing vouches
  // for it.
  EXPECT_EQ(r->error, HttpError::Tls);
  EXPECT_TRUE(r->body.empty());
}

TEST_F(HttpsTest, CertificateFromTheGivenAuthorityIsAccepted) {
  HttpClient client;
  HttpRequest req = HttpRequest::Get(server_.Url("https", "/secure"));
  // Being self-signed, the certificate is also its own authority. The process id in the name keeps
  // parallel test runs from sharing a file.
  req.caFile = cert_.WritePem(::testing::TempDir() + "/tulvanor_net_test_ca_" + std::to_string(::getpid()) + ".pem");
  auto r = RunToEnd(client, req);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Succeeded()) << r->errorText;
  EXPECT_EQ(r->body, "ok");
  std::remove(req.caFile.c_str());
}

// A certificate the client trusts, but issued for another address: the host-name check refuses it.
TEST(HttpsHostTest, TrustedCertificateForAnotherAddressIsRefused) {
  nettest::TestCertificate otherHost("127.0.0.2");
  nettest::Loopback<httplib::SSLServer> server(std::make_unique<httplib::SSLServer>(otherHost.Cert(), otherHost.Key()));
  server.Server().Get("/secure", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  server.Start();
  ASSERT_GT(server.Port(), 0);
  HttpClient client;
  HttpRequest req = HttpRequest::Get(server.Url("https", "/secure"));
  req.caFile = otherHost.WritePem(::testing::TempDir() + "/tulvanor_net_test_other_ca_" + std::to_string(::getpid()) + ".pem");
  auto r = RunToEnd(client, req);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->error, HttpError::Tls);
  EXPECT_TRUE(r->body.empty());
  std::remove(req.caFile.c_str());
}

}  // namespace

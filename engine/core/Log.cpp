#include "engine/core/Log.h"

#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/Paths.h"

namespace eng {
namespace {

struct LogState {
  // The reference server of the tests and any worker thread may write lines while the frame
  // thread does: the console, the file and the list of sinks are changed under this lock.
  std::mutex mutex;
  FILE* file = nullptr;
  bool console = true;
  int nextSink = 1;
  std::map<int, Log::Sink> sinks;
};

// A function-local static is built on first use, so logging also works from static initialisers in
// other files.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelTag(LogLevel level) {
  switch (level) {
    case LogLevel::Log: return "I";
    case LogLevel::Warning: return "W";
    case LogLevel::Error: return "E";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::unique_lock lock(s.mutex);
  if (s.console) {
    std::fprintf(stderr, "[%s] %.*s\n", LevelTag(level), static_cast<int>(message.size()), message.data());
  }
  if (s.file) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
    std::fprintf(s.file, "%s [%s] %.*s\n", stamp, LevelTag(level), static_cast<int>(message.size()), message.data());
    std::fflush(s.file);
  }
  if (!s.sinks.empty()) {
    // A sink may add or remove sinks, or write a line itself: call a copy, outside the lock.
    auto sinks = s.sinks;
    lock.unlock();
    for (auto& [id, sink] : sinks) sink(level, message);
  }
}

bool Log::OpenFile(const std::string& path) {
  LogState& s = State();
  // The old file is closed before the new path is tried, so a failed open leaves the log with no
  // file.
  if (s.file) {
    std::fclose(s.file);
    s.file = nullptr;
  }
  if (path.empty()) return true;
  // The log holds device and advertising ids: a private file (made so, or made so again).
  s.file = Paths::OpenPrivateFile(path, true);
  return s.file != nullptr;
}

void Log::SetConsole(bool on) { State().console = on; }

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextSink++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

LogCapture::LogCapture() {
  id_ = Log::AddSink([this](LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& l : lines_)
    if (l.level == level && l.text.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& l : lines_)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace eng

#pragma once
// The debug log: three levels, written to stderr and to a log file in the data folder, and read by
// tests through a sink. Messages are UTF-8 (many of the game's lines are Chinese).
#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Log = 0, Warning = 1, Error = 2 };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Write(LogLevel level, std::string_view message);
  static void Info(std::string_view message) { Write(LogLevel::Log, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }

  template <class... A>
  static void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

  // Opens (appends to) the log file; an empty path closes it.
  static bool OpenFile(const std::string& path);
  // Whether lines also go to stderr (on by default).
  static void SetConsole(bool on);
  // Sinks receive every line; the returned id removes the sink again.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Collects log lines while it lives; tests use it to read the exact lines a piece of code wrote.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    LogLevel level;
    std::string text;
  };
  // The lines so far, as a copy: other threads (a server in the same process) may add lines meanwhile.
  std::vector<Line> Lines() const;
  bool Contains(std::string_view text) const;                 // some line contains text
  bool Has(LogLevel level, std::string_view text) const;      // some line of that level contains text
  int Count(std::string_view text) const;                     // lines containing text
  void Clear();

 private:
  int id_ = 0;
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace eng

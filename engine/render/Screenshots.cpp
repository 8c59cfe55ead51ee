#include "engine/render/Screenshots.h"

#include <filesystem>

#include "engine/core/FrameTimes.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace eng {

void Screenshots::SetDirectory(std::string dir) {
  s_dir = std::move(dir);
  if (s_dir.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(s_dir, ec);
  if (ec) {
    Log::Errorf("Screenshot folder {} could not be made: {}; screenshots are off.", s_dir, ec.message());
    // An empty folder makes enabled() false, so later requests are ignored.
    s_dir.clear();
  }
}

void Screenshots::Request(const std::string& name) {
  if (!enabled()) return;
  // A name is a file name: anything that would leave the folder is replaced.
  std::string safe;
  // So "a/b" becomes "a_b".
  for (char c : name) safe += (c == '/' || c == '\\' || c == '\0') ? '_' : c;
  if (safe.empty() || safe == "." || safe == "..") safe = "frame";
  s_pending.push_back(std::move(safe));
}

void Screenshots::WritePending() {
  if (s_pending.empty()) return;
  // The capture and the files are the watcher's work: the frame's figure leaves them out.
  const double start = FrameTimes::ThreadCpuSeconds();
  struct LeaveOutOnReturn {
    double start;
    ~LeaveOutOnReturn() { FrameTimes::LeaveOut(FrameTimes::ThreadCpuSeconds() - start); }
  } leaveOut{start};
  std::vector<std::string> names;
  names.swap(s_pending);
  Pixels p = Renderer::CapturePixels();
  for (auto& n : names) {
    std::string path = (std::filesystem::path(s_dir) / (n + ".png")).string();
    if (Renderer::SavePng(p, path)) {
      ++s_written;
      Log::Infof("Screenshot {}", path);
    }
  }
}

}  // namespace eng

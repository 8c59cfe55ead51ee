#pragma once
// Screenshots at the moments the game chooses: with a folder set (--screenshot-dir), Request(name)
// writes "<folder>/<name>.png" from the next rendered frame, before it is presented.
#include <string>
#include <vector>

namespace eng {

class Screenshots {
 public:
  static void SetDirectory(std::string dir);  // created when missing; empty turns them off
  static const std::string& directory() { return s_dir; }
  static bool enabled() { return !s_dir.empty(); }
  // Ignored without a folder. Names are file names without folders ("level_1_win").
  static void Request(const std::string& name);
  // Called by the render pass after drawing; writes and forgets the pending requests.
  static void WritePending();
  static int writtenCount() { return s_written; }

 private:
  static inline std::string s_dir;
  static inline std::vector<std::string> s_pending;
  static inline int s_written = 0;
};

}  // namespace eng

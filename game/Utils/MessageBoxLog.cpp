/*
 * Writes a message box's title and text to the info log as a single line.
 */
#include "Utils/MessageBoxLog.h"

#include "engine/core/Log.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

std::string MessageBoxLog::OneLine(std::string_view text) {
  std::string out;
  bool atBreak = false;
  for (char c : text) {
    if (c == '\n' || c == '\r') {
      atBreak = true;
      continue;
    }
    // A break is settled only at the next character that is neither break nor blank, so "Hi \n\n
    // you" becomes "Hi you", and leading breaks add no space.
    if (atBreak) {
      if (IsBlank(c)) continue;  // the indent of the next line
      while (!out.empty() && IsBlank(out.back())) out.pop_back();
      if (!out.empty()) out += ' ';
      atBreak = false;
    }
    out += c;
  }
  if (atBreak)
    while (!out.empty() && IsBlank(out.back())) out.pop_back();
  return out;
}

void MessageBoxLog::Write(std::string_view title, std::string_view text) {
  eng::Log::Info("Message box: " + std::string(title) + ": " + OneLine(text));
}

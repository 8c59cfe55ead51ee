#pragma once
// Every message box the game shows is also one line of the log, so that what a player was told can
// be read back from it: "Message box: <title>: <text>", the text's line breaks made spaces.
#include <string>
#include <string_view>

class MessageBoxLog {
 public:
  static void Write(std::string_view title, std::string_view text);
  // The text on one line: each run of line breaks (and the spaces around them) becomes one space.
  static std::string OneLine(std::string_view text);
};

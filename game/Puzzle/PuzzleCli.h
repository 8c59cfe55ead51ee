#pragma once
// Command-line entries that check levels from outside the game. Both print only their answer on
// standard output (log lines go to the log) and return the process exit code.
#include <string>

// K layouts that GenerateDifferentLevel makes for level N, one a line in the layout text form.
int RunPrintLevel(int level, int count);
// A move list that finishes the board ("from>to" board indexes, space separated), "unsolvable" or
// "gave up"; 0. A malformed layout prints a one-line error and returns 2.
int RunSolve(const std::string& layout);

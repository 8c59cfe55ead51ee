#pragma once
// Open parameter of the message box (DataErrorPanel): the kind of message and its text.
#include <cstdint>
#include <string>
#include <utility>

enum class MsgType : int32_t { Normal = 0, Error = 1 };

struct MsgParams {
  MsgType msgType = MsgType::Normal;
  std::string msgContent;

  MsgParams(MsgType type, std::string content) : msgType(type), msgContent(std::move(content)) {}
};

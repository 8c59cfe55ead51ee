#pragma once
// The open parameter of the confirm dialog: its texts (empty button texts show "Confirm" and
// "Cancel") and what each button does after the dialog closed. Built with DialogParamsHelper.
#include <functional>
#include <memory>
#include <string>

struct DialogParams {
  std::string titleStr = "";
  std::string msgStr = "";
  std::string confirmStr = "";
  std::string cancelStr = "";
  std::function<void()> confirmCallback;
  std::function<void()> cancelCallback;
};

using DialogParamsPtr = std::shared_ptr<DialogParams>;

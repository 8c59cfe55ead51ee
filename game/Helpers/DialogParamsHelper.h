#pragma once
// Builds the confirm dialog's open parameter: each setter stores its values and returns the same
// record, so calls chain: ShowPanel(DialogPanel, Msg(Title(Create(), "Quit?"), "...")).
#include <functional>
#include <string>

#include "Datas/PanelParams/DialogParams.h"

class DialogParamsHelper {
 public:
  static DialogParamsPtr Create();
  static DialogParamsPtr Title(DialogParamsPtr params, std::string titleStr);
  static DialogParamsPtr Msg(DialogParamsPtr params, std::string msgStr);
  static DialogParamsPtr ButtonsStr(DialogParamsPtr params, std::string confirmStr, std::string cancelStr);
  static DialogParamsPtr ConfirmAction(DialogParamsPtr params, std::function<void()> callback);
  static DialogParamsPtr CancelAction(DialogParamsPtr params, std::function<void()> callback);
};

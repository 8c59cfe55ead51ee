/*
 * Fills a dialog record piece by piece. The setters write into the caller's own record and return
 * the same pointer, so a later call replaces an earlier value, and a null record passes through
 * untouched.
 */
#include "Helpers/DialogParamsHelper.h"

#include <utility>

DialogParamsPtr DialogParamsHelper::Create() { return std::make_shared<DialogParams>(); }

DialogParamsPtr DialogParamsHelper::Title(DialogParamsPtr params, std::string titleStr) {
  if (params) params->titleStr = std::move(titleStr);
  return params;
}

DialogParamsPtr DialogParamsHelper::Msg(DialogParamsPtr params, std::string msgStr) {
  if (params) params->msgStr = std::move(msgStr);
  return params;
}

// Both labels are replaced together, so an empty argument overwrites a label set before.
DialogParamsPtr DialogParamsHelper::ButtonsStr(DialogParamsPtr params, std::string confirmStr,
                                               std::string cancelStr) {
  if (params) {
    params->confirmStr = std::move(confirmStr);
    params->cancelStr = std::move(cancelStr);
  }
  return params;
}

DialogParamsPtr DialogParamsHelper::ConfirmAction(DialogParamsPtr params, std::function<void()> callback) {
  if (params) params->confirmCallback = std::move(callback);
  return params;
}

DialogParamsPtr DialogParamsHelper::CancelAction(DialogParamsPtr params, std::function<void()> callback) {
  if (params) params->cancelCallback = std::move(callback);
  return params;
}

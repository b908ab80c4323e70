// The report of a failed save of the user's settings: the files whose writing failed, each with
// the reason, told to the user once in one message box. A failed write leaves the previous file.
#pragma once

#include <string>
#include <vector>

#include "platform/win/types.h"

class SettingsSaveReport {
 public:
  // Notes a file (its file-system path) that could not be written and the system error of it; a
  // file noted already keeps its first error.
  void Add(const std::string& fsPath, DWORD error);
  // Shows the box when a file was noted: "設定を保存できませんでした。", then each file with the
  // text of its error; nothing otherwise.
  void Show() const;
  bool empty() const { return failures_.empty(); }

 private:
  std::vector<std::pair<std::string, DWORD>> failures_;
};

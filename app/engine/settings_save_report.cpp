/*
 * Keeps the failures in the order they were noted, dropping a path already held, and joins them
 * into one text in code page 932, so Show converts the UTF-8 paths before appending them.
 */
#include "app/engine/settings_save_report.h"

#include "platform/win/text.h"
#include "platform/win/user.h"
#include "settings/profile_settings.h"
#include "widgets/engine/system_error_text.h"

void SettingsSaveReport::Add(const std::string& fsPath, DWORD error) {
  for (const auto& noted : failures_) {
    if (noted.first == fsPath) return;
  }
  failures_.emplace_back(fsPath, error);
}

void SettingsSaveReport::Show() const {
  if (failures_.empty()) return;
  std::string text = "設定を保存できませんでした。前回の設定が残っています。\n";
  for (const auto& [path, error] : failures_) {
    text += "\n" + Utf8ToCp932(path) + "\n" + SystemErrorText(error) + "\n";
  }
  MessageBox(0, text.c_str(), kProfileAppName, MB_OK | MB_ICONEXCLAMATION);
}

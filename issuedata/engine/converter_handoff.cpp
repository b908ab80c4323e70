/*
 * Passes work to a separate program through the registry, while the command line carries just one
 * option. The record is written first and the process started after it, so the folders and the
 * window are in place when the program looks. Both functions take their folders from theIssueTable
 * at the moment they run.
 */
#include "issuedata/engine/converter_handoff.h"

#include <cstring>

#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/running_data_job.h"
#include "platform/win/message_queue.h"
#include "platform/win/process.h"
#include "platform/win/registry_values.h"
#include "platform/win/user.h"
#include "settings/issue_table_settings.h"

DWORD WriteConverterHandoff(HWND window, DWORD convertFlag, BOOL quiet) {
  const CIssueTable& table = theIssueTable;
  HKEY key = 0;
  bool written = RegCreateKeyEx(HKEY_CURRENT_USER, kConverterHandoffKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_ALL_ACCESS, nullptr, &key, nullptr) == ERROR_SUCCESS;
  if (written) {
    // The chain stops at the first value that fails, and the values written before it stay in the
    // key.
    written = WriteRegistryText(key, "DayDtPath", std::string(table.PriceFolder) + "DayDt/") == ERROR_SUCCESS &&
              WriteRegistryText(key, "CnvDtPath", table.ConvertFolder) == ERROR_SUCCESS &&
              WriteRegistryText(key, "DicPath", table.SystemFolder) == ERROR_SUCCESS &&
              WriteRegistryNumber(key, "WndHandle", window) == ERROR_SUCCESS &&
              WriteRegistryNumber(key, "ConvertFlag", convertFlag) == ERROR_SUCCESS;
    RegCloseKey(key);
  }
  if (!written && !quiet) {
    MessageBox(0, "変換アプリケーションを起動できません。レジストリエラーです。", kDataJobAppTitle,
               MB_OK | MB_ICONEXCLAMATION);
  }
  return written ? 1 : 0;
}

// The record is written quietly because the message box at the end reports either failure, so the
// user sees one message at most.
void StartConverterProgram(HWND window, DWORD convertFlag, const std::string& option, ChildProcess* converter) {
  const std::string folder = theIssueTable.OwnFolder;
  // Without its record the converter could not report back either: both count as a failed start.
  bool started = WriteConverterHandoff(window, convertFlag, TRUE) != 0;
  if (started) {
    ChildProcess unwatched;
    ChildProcess& process = converter != nullptr ? *converter : unwatched;
    started = process.Start(folder + kConverterProgramName, {"/" + option}, folder, SW_SHOWNORMAL) != FALSE;
  }
  if (started) return;
  // Posted ahead of the message box, which holds this function until the user answers it.
  PostMessage(window, WM_CONVERTER_DONE, 0, 0);
  if (!SysEnv::Receive::AutoReceive) {
    MessageBox(0, "変換アプリケーションの起動に失敗しました。", kDataJobAppTitle, MB_OK | MB_ICONEXCLAMATION);
  }
}

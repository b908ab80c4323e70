/*
 * Turns a Win32 error code into message text through a temporary wrapper, leaving g_PosixFile's
 * last error untouched.
 */
#include "widgets/engine/system_error_text.h"

#include "platform/win/error.h"
#include "widgets/engine/posix_file.h"

std::string SystemErrorText(DWORD win32Error) {
  if (win32Error == ERROR_SUCCESS) return {};
  if (win32Error == ERROR_WRITE_PROTECT) return "読み出し専用のファイルシステムです。(EROFS, 30)";
  CPosixFile reason;
  reason.SetSystemError(win32Error);
  return reason.ErrorText();
}

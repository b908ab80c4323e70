#include "widgets/folder_picker.h"

#include <cstring>

#include "platform/afx/folder_dialog.h"
#include "platform/win/message_queue.h"

namespace {

// OK is enabled only while a folder item is selected; every other notice (the first included)
// disables it, so OK waits for the user's choice.
int BrowseNotice(HWND window, UINT message, LPARAM lParam, LPARAM) {
  const bool folder = message == BFFM_SELCHANGED && lParam != 0;
  ::SendMessage(window, BFFM_ENABLEOK, 0, folder ? 1 : 0);
  return 0;
}

}  // namespace

void CFolderPicker::SetOwner(CWnd* owner) {
  if (owner != nullptr) m_hOwner = owner->GetSafeHwnd();
}

BOOL CFolderPicker::Browse(const char* title, char* displayName, char* path, LPARAM data) {
  BROWSEINFO info;
  info.hwndOwner = m_hOwner;
  info.pidlRoot = nullptr;
  info.pszDisplayName = displayName;
  info.lpszTitle = title;
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  info.lpfn = BrowseNotice;
  if (data != 0) info.lParam = data;
  LPITEMIDLIST item = SHBrowseForFolder(&info);
  if (item == nullptr) return FALSE;
  // One byte more than the shell's longest path, for the separator.
  char chosen[MAX_PATH + 1] = "";
  const BOOL ok = SHGetPathFromIDList(item, chosen);
  CoTaskMemFree(item);
  if (!ok || chosen[0] == '\0') return FALSE;
  std::size_t length = std::strlen(chosen);
  if (chosen[length - 1] != '/') {
    chosen[length++] = '/';
    chosen[length] = '\0';
  }
  std::memcpy(path, chosen, length + 1);
  return TRUE;
}

// The folder chooser of the settings pages and the first-run dialog: the shell's folder browser
// owned by a window, whose OK stays disabled until a folder is selected; the chosen path comes back
// ending in '/'.
#pragma once

#include "platform/afx/wnd.h"

class CFolderPicker {
 public:
  // Stores the owner's window; a null pointer leaves it unchanged.
  void SetOwner(CWnd* owner);
  // Shows the browser with title (CP932) over the whole file system. Returns 1 with the chosen
  // folder in path (at least MAX_PATH + 1 bytes) ending in '/', and its name in displayName
  // (MAX_PATH bytes); 0 on cancel, path untouched. data goes to the browser when it is not 0.
  BOOL Browse(const char* title, char* displayName, char* path, LPARAM data);

  HWND m_hOwner = 0;
};

// The shell's folder browser: SHBrowseForFolder over BROWSEINFO, with its callback notices, and
// the path of the chosen item. Paths are CP932 with '/' separators; no root means the whole file
// system. The browser's caption is "フォルダの参照"; lpszTitle is the instruction shown in it.
//
// The callback gets BFFM_INITIALIZED when the browser is shown and BFFM_SELCHANGED (lParam the new
// item) whenever the selection changes; it may send BFFM_ENABLEOK (lParam 0 disables OK) and
// BFFM_SETSELECTION (wParam TRUE, lParam a path) to the browser's window.
//
// Test script fields: edt1 the folder selected (a path); OK while disabled fails the test.
#pragma once

#include "platform/afx/common_dialog.h"
#include "platform/win/messages.h"

// An item of the browser: a folder of the file system.
struct ITEMIDLIST;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;

using BFFCALLBACK = int (*)(HWND window, UINT message, LPARAM lParam, LPARAM data);

struct BROWSEINFO {
  HWND hwndOwner = 0;
  LPCITEMIDLIST pidlRoot = nullptr;
  char* pszDisplayName = nullptr;  // out: the chosen folder's name (MAX_PATH bytes)
  const char* lpszTitle = nullptr;
  UINT ulFlags = 0;
  BFFCALLBACK lpfn = nullptr;
  LPARAM lParam = 0;  // passed to the callback
  int iImage = 0;
};

constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
constexpr UINT BIF_DONTGOBELOWDOMAIN = 0x0002;
constexpr UINT BIF_EDITBOX = 0x0010;
constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;

constexpr UINT BFFM_INITIALIZED = 1;
constexpr UINT BFFM_SELCHANGED = 2;
constexpr UINT BFFM_ENABLEOK = WM_USER + 101;
constexpr UINT BFFM_SETSELECTION = WM_USER + 102;

// Runs the browser; the chosen item (free it with CoTaskMemFree), nullptr when cancelled.
LPITEMIDLIST SHBrowseForFolder(BROWSEINFO* info);
// The item's path (at most MAX_PATH bytes with its NUL, no trailing '/' but for the root); FALSE
// for a null item or a path that does not fit.
BOOL SHGetPathFromIDList(LPCITEMIDLIST item, char* path);
// Frees what the shell returned.
void CoTaskMemFree(void* memory);
// For test callbacks: the request of a folder browser shown as window, nullptr for any other.
const BROWSEINFO* AfxShownFolderDialog(HWND window);

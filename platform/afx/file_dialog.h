// The file open and save dialogs: GetOpenFileName/GetSaveFileName over OPENFILENAME, and the
// framework's CFileDialog around them. Paths are CP932 with '/' separators at the API and are
// converted at the file system.
//
// Filters: CFileDialog takes Win32's "name|pattern|name|pattern||" form ("WAVEﾌｧｲﾙ(*.wav)|*.wav||";
// several patterns separated by ';'); OPENFILENAME holds the same with NUL bytes for the bars.
// A chosen name without an extension takes the default extension. A save with
// OFN_OVERWRITEPROMPT asks before an existing file is chosen ("... は既に存在します。"); No goes
// back to the dialog. Several chosen files (OFN_ALLOWMULTISELECT) are written into lpstrFile as
// the folder, then each name, each ending in a NUL, the list in a second NUL; a buffer too small
// for the choice fails with FNERR_BUFFERTOOSMALL and its first two bytes hold the size needed.
//
// A panel beside the file list (OFN_ENABLETEMPLATE): a child dialog made from the dialog template
// lpTemplateName, shown with the dialog. lpfnHook then hears CDN_INITDONE once the panel is made and
// CDN_SELCHANGE with the path each time the user selects a file or folder in the list, so the
// panel can show something of the selection.
//
// Test script fields: edt1 the file name box (a name or a path; several as "a.txt" "b.txt",
// relative to the dialog's folder), cmb1 the file type by its filter name. Without edt1 OK takes
// the initial name. A callback selects a file as the user would with AfxFileDialogSelect.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/common_dialog.h"
#include "platform/afx/cstring.h"

constexpr DWORD OFN_READONLY = 0x1;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
constexpr DWORD OFN_HIDEREADONLY = 0x4;
constexpr DWORD OFN_NOCHANGEDIR = 0x8;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
constexpr DWORD OFN_ENABLETEMPLATE = 0x40;
constexpr DWORD OFN_EXPLORER = 0x80000;
constexpr DWORD OFN_ENABLESIZING = 0x800000;

// The notices of a file dialog's panel.
constexpr UINT CDN_INITDONE = 0u - 601u;
constexpr UINT CDN_SELCHANGE = 0u - 602u;
// A panel's hook: panel is its window; path is the selected path (CP932) with CDN_SELCHANGE,
// nullptr with CDN_INITDONE; data is lCustData.
using LPOFNHOOKPROC = void (*)(HWND panel, UINT notice, const char* path, LPARAM data);

struct OPENFILENAME {
  HWND hwndOwner = 0;
  const char* lpstrFilter = nullptr;  // name NUL pattern NUL ... NUL
  DWORD nFilterIndex = 0;             // the file type chosen, from 1; 0 is the first
  char* lpstrFile = nullptr;          // in: the initial name (may be empty); out: the choice
  DWORD nMaxFile = 0;                 // lpstrFile's size in bytes
  char* lpstrFileTitle = nullptr;     // out, when given: the chosen name without its folder
  DWORD nMaxFileTitle = 0;
  const char* lpstrInitialDir = nullptr;
  const char* lpstrTitle = nullptr;  // nullptr: "開く" or "名前を付けて保存"
  DWORD Flags = 0;
  WORD nFileOffset = 0;     // out: where the name starts in lpstrFile
  WORD nFileExtension = 0;  // out: where its extension starts (after the '.'), or its end
  const char* lpstrDefExt = nullptr;  // without the '.'
  UINT lpTemplateName = 0;            // with OFN_ENABLETEMPLATE: the panel's dialog template
  LPOFNHOOKPROC lpfnHook = nullptr;   // the panel's notices
  LPARAM lCustData = 0;
};

// Run the dialog; TRUE when the user chose (lpstrFile holds the choice), FALSE when cancelled or
// failed (CommDlgExtendedError).
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);
// For test callbacks: the request of a file dialog shown as window, nullptr for any other.
const OPENFILENAME* AfxShownFileDialog(HWND window);
// For test callbacks: the user selects path (CP932) in the list of the file dialog shown as window,
// which tells its panel's hook. FALSE when window is no file dialog with a panel.
BOOL AfxFileDialogSelect(HWND window, const char* path);

// An opaque place in a list, as the framework iterates.
struct PositionTag;
using POSITION = PositionTag*;

class CFileDialog : public CCommonDialog {
 public:
  CFileDialog(BOOL openFileDialog, const char* defExt = nullptr, const char* fileName = nullptr,
              DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
              CWnd* parent = nullptr);

  INT_PTR DoModal() override;

  // With a panel (m_ofn.Flags OFN_ENABLETEMPLATE and m_ofn.lpTemplateName): called once the panel
  // is made, and each time the selection in the list changes, while GetPathName gives the
  // selected path. GetPanel is the panel while the dialog runs, nullptr otherwise.
  virtual void OnInitDone() {}
  virtual void OnFileNameChange() {}
  CWnd* GetPanel() const { return panel_; }

  // The chosen file's full path (while the dialog runs: the selected one), name, extension
  // (without '.') and name without extension; the folder it lies in (without a trailing '/').
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;
  // The chosen files one by one: GetStartPosition gives nullptr when nothing was chosen; each
  // GetNextPathName returns a full path and moves pos on (nullptr after the last).
  POSITION GetStartPosition() const;
  CString GetNextPathName(POSITION& pos) const;

  OPENFILENAME m_ofn;

 private:
  static void PanelNotice(HWND panel, UINT notice, const char* path, LPARAM data);

  bool open_;
  CWnd* panel_ = nullptr;
  bool running_ = false;
  std::string selected_;
  std::string filter_;
  std::string defExt_;
  std::vector<char> file_;
};

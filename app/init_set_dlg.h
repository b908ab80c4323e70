// The first-run dialog 3950 "初期設定": the user chooses the price and margin data folders; OK
// creates both trees, moves the system files that came with the program into the price folder's
// system folder and writes the first settings, "InitializeFlag" 0 among them. Each folder's
// "参照" button puts the folder chosen in the folder browser, ending in '/', into its edit.
#pragma once

#include <string>

#include "platform/afx/dialog.h"
#include "platform/win/known_folders.h"

class CInitSetDlg : public CDialog {
 public:
  // programFolder is where the shipped system files lie (ending in '/'): the running program's.
  explicit CInitSetDlg(CWnd* parent = nullptr, std::string programFolder = GetProgramFolder());

  // The shipped files that move into a new price folder, "*.sqi" aside.
  static const char* const kMovedFiles[8];

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnBrowsePrice();
  void OnBrowseMargin();

 private:
  // Lets the user choose a folder (title CP932); a chosen one replaces the edit's text.
  void BrowseInto(int editId, const char* title);
  // The edit's folder with its final '/'; empty after telling the user it is not a path.
  std::string ReadFolder(int editId, const char* what);
  // Asks whether to use or create the folder; true for OK.
  bool ConfirmFolder(const std::string& folder, const char* format);
  // Moves one file of the program folder into the system folder, asking before an overwrite.
  void MoveSystemFile(const std::string& name, const std::string& systemFolder);

  std::string programFolder_;
};

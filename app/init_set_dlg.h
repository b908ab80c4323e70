// The first-run dialog 3950 "初期設定": the user chooses the price and margin data folders; OK
// creates both trees, writes the first settings ("InitializeFlag" 0 among them) and copies the
// system files that came with the program into the price folder's system folder, where the
// program folder keeps them too. Each folder's "参照" button puts the folder chosen in the folder
// browser, ending in '/', into its edit.
#pragma once

#include <string>

#include "platform/afx/dialog.h"
#include "platform/win/known_folders.h"

class CInitSetDlg : public CDialog {
 public:
  // programFolder is where the shipped system files lie (ending in '/'): the running program's.
  explicit CInitSetDlg(CWnd* parent = nullptr, std::string programFolder = GetProgramFolder());

  // The shipped files that a new price folder gets, "*.sqi" aside.
  static const char* const kShippedFiles[8];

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
  // Copies one file of the program folder into the system folder, asking before an overwrite.
  void CopyShippedFile(const std::string& name, const std::string& systemFolder);

  std::string programFolder_;
};

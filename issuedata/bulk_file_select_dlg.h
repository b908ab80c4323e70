// The daily bulk file dialog 3200 "株価日々ﾃﾞｰﾀ選択" and its margin twin 3800 "信用残週データ選択":
// the files of the day-file folder, and one action of the dialog's mode on the chosen ones (show
// one, convert, delete, save). Show, convert and save close the list first and then run the viewer
// or the job; delete keeps the list open and fills it again.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"

// What tells the two families apart: the folder, the templates and the texts.
struct BulkFileFamily;

class CBulkFileSelectDlg : public CDialog {
 public:
  // Lists, runs the mode's action and, once closed, the viewer or job it chose.
  INT_PTR DoModal() override;

 protected:
  CBulkFileSelectDlg(const BulkFileFamily& family, SHORT mode, CWnd* parent);
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnDblclkList();

  // Converts the named files (full paths) with the family's job; dates are the files' dates in
  // list order. The end message unless quiet. True when the conversion job ended as done.
  bool ConvertFiles(const std::vector<std::string>& paths, long first, long last, bool quiet);

  const BulkFileFamily& m_family;
  SHORT m_mode;

 private:
  enum class Action { Show, Convert, Delete, Save };
  Action ModeAction() const;
  // Fills the list; with firstSelection the mode's first selection is made.
  void FillList(bool firstSelection);
  std::vector<std::string> SelectedNames() const;
  void DeleteFiles(const std::vector<std::string>& names);
  // Asks for the folder of a save: false when cancelled.
  bool ChooseSaveFolder();
  void RunChosen();

  CFont m_listFont;
  Action m_after = Action::Delete;  // Delete: nothing waits for the close
  std::vector<std::string> m_chosen;
  std::string m_saveFolder;
};

class CDailyFileSelectDlg : public CBulkFileSelectDlg {
 public:
  // Modes: 0 show, 2 convert into price files, 3 delete, 4 save.
  CDailyFileSelectDlg(SHORT mode, CWnd* parent);
  // After a download of dates: converts the daily bulk files of the non-zero dates of the fetch
  // state, as the convert action does. Called on an object built with mode 2 and never shown.
  // True when they were converted (or there were none).
  bool ConvertDownloadedDailyFiles();
};

class CMarginWeeklyFileSelectDlg : public CBulkFileSelectDlg {
 public:
  // Modes: 1 show, 2 convert into margin files, 3 delete, 5 save.
  CMarginWeeklyFileSelectDlg(SHORT mode, CWnd* parent);
  // After a download of weeks: converts the margin weekly files of the non-zero dates, without
  // an end message. True when they were converted (or there were none).
  bool ConvertDownloadedMarginFiles();
};

// The number of files one delete takes.
constexpr int kMaxBulkFilesDeleted = 100;

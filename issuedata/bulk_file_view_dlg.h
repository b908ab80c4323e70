// The viewers of one bulk file: 3210 "株価日々データ表示" (daily) and 3810 "信用残週データ表示"
// (margin weekly). They show the date, the counts and every issue line, find an issue by its code
// (the search button, or Enter in the code field; Enter elsewhere closes), and the daily viewer
// jumps to the first line of a market.
#pragma once

#include <string>

#include "issuedata/engine/bulk_file_view.h"
#include "platform/afx/dialog.h"
#include "platform/afx/gdi.h"

struct BulkViewFamily;

class CBulkFileViewDlg : public CDialog {
 public:
  // The file's name in the day-file folder (at most 11 characters are kept).
  void SetFileName(const char* name) { m_fileName = std::string(name).substr(0, 11); }
  const BulkFileView& View() const { return m_view; }

 protected:
  CBulkFileViewDlg(const BulkViewFamily& family, CWnd* parent);
  DECLARE_MESSAGE_MAP()

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnSearch();
  void OnMarket(UINT id);

  const BulkViewFamily& m_family;
  std::string m_fileName;
  BulkFileView m_view;
  int m_lastMatch = 0;  // the daily search goes on after the line it found last
  CFont m_listFont;
};

class CDailyFileViewDlg : public CBulkFileViewDlg {
 public:
  explicit CDailyFileViewDlg(CWnd* parent);
};

class CMarginWeeklyFileViewDlg : public CBulkFileViewDlg {
 public:
  explicit CMarginWeeklyFileViewDlg(CWnd* parent);
};

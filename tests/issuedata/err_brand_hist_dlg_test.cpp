// The error history window: its records and dates, deleting the history, printing it page by page,
// and closing through its owner.
#include "issuedata/err_brand_hist_dlg.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/afx/list_controls.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/print_dialog.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/test_hooks.h"
#include "resources/err_brand_resources.h"
#include "settings/sys_env.h"
#include "tests/issuedata/err_brand_test_files.h"
#include "tests/support/pdf_tools.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"

namespace {

// The maintenance dialog's part: it destroys the window when told that it closed.
class HistoryOwner : public CWnd {
 public:
  CErrBrandHistDlg* history = nullptr;
  int closings = 0;

 protected:
  DECLARE_MESSAGE_MAP()
  LRESULT OnHistoryClosed(WPARAM, LPARAM) {
    // The count lets a test tell one closing notice from none or several. CloseErrBrandHistory
    // also clears the pointer, which is how a test sees that the window is gone.
    ++closings;
    CloseErrBrandHistory(history);
    return 0;
  }
};

BEGIN_MESSAGE_MAP(HistoryOwner, CWnd)
ON_MESSAGE(WM_ERR_HISTORY_CLOSED, OnHistoryClosed)
END_MESSAGE_MAP()

class ErrBrandHistTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner_.CreateEx(0, kAfxWndClass, "owner", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0));
  }
  void TearDown() override {
    // Closes a history that the test left open, before the owner it belongs to is destroyed. The
    // pointer may be null already, as after a test that closed the window itself. Pending messages
    // are pumped before the hooks are reset, so none of them runs into the next test.
    CloseErrBrandHistory(owner_.history);
    owner_.DestroyWindow();
    PumpPendingMessages();
    testhooks::Reset();
  }
  // Both the first opening and a repeated one go through here; the window is made only while
  // owner_.history is null, so a second call returns the same pointer.
  CErrBrandHistDlg* Open() {
    ShowErrBrandHistory(owner_.history, &owner_);
    return owner_.history;
  }
  std::string Dates() {
    CString text;
    owner_.history->GetDlgItemText(IDC_HIST_DATES, text);
    return text.GetString();
  }
  int Lines() { return static_cast<CListBox*>(owner_.history->GetDlgItem(IDC_HIST_LIST))->GetCount(); }

  ErrBrandFolder folder_;
  HistoryOwner owner_;
};

TEST_F(ErrBrandHistTest, ListsTheRecordsCountsTheDatesAndClosesThroughItsOwner) {
  // Two dates with three issues each make six records. The extra line has the code "13x1", which
  // is not a number, so it adds neither a line nor a date.
  folder_.Put(ErrBrandRecords({20040105, 20040106}, 3) + " 20040106, 東１, 13x1, 壊れた行    \r\n");
  CErrBrandHistDlg* history = Open();
  ASSERT_NE(history, nullptr);
  EXPECT_TRUE(history->IsWindowVisible());
  EXPECT_EQ(Lines(), 6);
  EXPECT_EQ(Dates(), "2");
  CString first;
  static_cast<CListBox*>(history->GetDlgItem(IDC_HIST_LIST))->GetText(0, first);
  EXPECT_EQ(std::string(first.GetString()), " 20040105, 東１, 1301, 見本商事    ");
  EXPECT_EQ(UnshownInSavedPicture(history, PictureFolder() + "error-history.png"), "");

  // A second opening brings the same window forward.
  EXPECT_EQ(Open(), history);
  history->SendMessage(WM_COMMAND, IDCANCEL, 0);
  // Delivers whatever the closing has posted before the owner's count and pointer are checked.
  PumpPendingMessages();
  EXPECT_EQ(owner_.closings, 1);
  EXPECT_EQ(owner_.history, nullptr);
}

TEST_F(ErrBrandHistTest, DeletingTheHistoryAsksFirst) {
  folder_.Put(ErrBrandRecords({20040106}, 2));
  CErrBrandHistDlg* history = Open();
  const std::string path = folder_ + "ErrBrand.dat";
  // The refusal has to come first: it must leave the file and its two records in place for the
  // second round, which then empties the list and sets the date count to 0.
  for (int answer : {IDCANCEL, IDOK}) {
    testhooks::QueueAnswer({.kind = testhooks::Kind::MessageBox, .caption = "「Tesvane」Brenlowバージョン", .button = answer});
    history->SendMessage(WM_COMMAND, IDC_HIST_DELETE, 0);
    EXPECT_EQ(std::filesystem::exists(path), answer == IDCANCEL);
    EXPECT_EQ(Lines(), answer == IDCANCEL ? 2 : 0);
    EXPECT_EQ(Dates(), answer == IDCANCEL ? "1" : "0");
  }
  EXPECT_EQ(testhooks::ShownSoFar().back().text, "エラー銘柄の履歴を削除します。");
}

TEST_F(ErrBrandHistTest, PrintsAHeaderLineOnEveryPageAndEveryRecordOnce) {
  using namespace SysEnv::Common;
  // Fixed margins keep the page breaks independent of whatever the settings held before.
  PrintMargineLeft = PrintMargineTop = PrintMargineRight = PrintMargineBottom = 20;
  // 2 dates times 120 issues make 240 records, with the codes 1301 to 1420 on each date.
  folder_.Put(ErrBrandRecords({20040105, 20040106}, 120));
  CErrBrandHistDlg* history = Open();
  const std::string pdf = folder_ + "history.pdf";
  // Queued before the command, because SendMessage returns only after the print dialog has closed.
  // The fields send the output to a PDF file that can be read back.
  testhooks::QueueAnswer({.kind = testhooks::Kind::Dialog, .button = IDOK, .fields = {{kPrintToPdf, "1"}, {kPrintPdfFile, pdf}}});
  history->SendMessage(WM_COMMAND, IDC_HIST_PRINT, 0);
  const std::vector<std::string> pages = PdfPages(pdftools::Text(pdf));
  // Three pages are the least that give a middle page to compare with the first one.
  ASSERT_GE(pages.size(), 3u);
  const std::string header = Cp932ToUtf8("日付 , 市場,コード, 銘柄名");  // the text reads two blanks as one
  // This piece stands once in each record and not in the header line, so counting it counts the
  // printed records.
  const std::string record = Cp932ToUtf8(", 東１, ");
  int records = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    EXPECT_EQ(Occurrences(pages[p], header), 1) << p;
    EXPECT_EQ(Occurrences(pages[p], Cp932ToUtf8("エラー銘柄履歴")), 1) << p;
    const int lines = Occurrences(pages[p], record);
    // Every page but the last is full.
    if (p > 0 && p + 1 < pages.size()) {
      EXPECT_EQ(lines, Occurrences(pages[0], record)) << p;
    }
    records += lines;
  }
  // The sum over the pages shows that no record was lost or printed twice at a page break.
  EXPECT_EQ(records, 240);
  EXPECT_NE(pages[0].find(Cp932ToUtf8("20040105, 東１, 1301")), std::string::npos) << pages[0].substr(0, 800);
  // 1420 is the code of the last record, 1301 + 119, and so belongs on the last page.
  EXPECT_NE(pages.back().find("1420"), std::string::npos);
}

}  // namespace

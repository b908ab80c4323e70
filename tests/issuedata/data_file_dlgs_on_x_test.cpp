// The bulk-file dialogs, the viewers, the picker and the download progress dialog as a person meets
// them: real keys and clicks through the X server.
#include <gtest/gtest.h>

#include <cstdlib>

#include "issuedata/bulk_file_select_dlg.h"
#include "issuedata/bulk_file_view_dlg.h"
#include "issuedata/day_data_select_dlg.h"
#include "issuedata/engine/past_data_fetch_state.h"
#include "issuedata/engine/running_data_job.h"
#include "platform/afx/list_controls.h"
#include "platform/win/message_queue.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "resources/data_file_resources.h"
#include "tests/issuedata/engine/bulk_job_fixture.h"
#include "tests/support/x_input.h"

namespace {

// Asked from the driver's thread: the screen rectangle of a control (wParam its id).
constexpr UINT WM_TEST_CONTROL_RECT = WM_APP + 77;

// A dialog that tells the driver where its controls are.
template <class Base>
class PlacedFileDialog : public Base {
 public:
  using Base::Base;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TEST_CONTROL_RECT) {
      RECT rect{};
      if (CWnd* control = this->GetDlgItem(static_cast<int>(wParam))) control->GetWindowRect(&rect);
      *reinterpret_cast<RECT*>(lParam) = rect;
      return 1;
    }
    return Base::WindowProc(message, wParam, lParam);
  }
};

// A daily viewer that records, after each Enter, the list's selection and whether it stays open.
class RecordingViewer : public PlacedFileDialog<CDailyFileViewDlg> {
 public:
  using PlacedFileDialog::PlacedFileDialog;
  std::vector<int> selections;
  std::vector<bool> stayedOpen;

 protected:
  void OnOK() override {
    CDailyFileViewDlg::OnOK();
    selections.push_back(static_cast<CListBox*>(GetDlgItem(IDC_DAILY_VIEW_LIST))->GetCurSel());
    stayedOpen.push_back(IsWindowVisible() != FALSE);
  }
};

// Clicks the middle of a control of the dialog (or its top line, for a list).
void ClickControl(XInput& x, HWND dialog, int id, bool topLine = false) {
  RECT rect{};
  ::SendMessage(dialog, WM_TEST_CONTROL_RECT, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&rect));
  x.Click((rect.left + rect.right) / 2, topLine ? rect.top + 6 : (rect.top + rect.bottom) / 2);
}

std::string PaddedOnX(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' ') + "\r\n"; }

class DataFileDlgsOnX : public BulkJobTest {
 protected:
  void SetUp() override {
    if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
    BulkJobTest::SetUp();
    testhooks::Reset();
    std::string daily = PaddedOnX("20040105", 62) + PaddedOnX("3,0", 62);
    for (const char* line : {"7203,0,トヨタ自動車", "7267,0,本田技研", "6758,0,ソニー"}) daily += PaddedOnX(line, 62);
    Write(std::string(Prices()) + "DAYDT/DS200401.05", daily);
    std::string margin = PaddedOnX("20040109", 48) + PaddedOnX("2,0", 48);
    for (const char* line : {"7203,0,トヨタ自動車,   1000,   2000", "8001,1,伊藤忠,    300,    400"}) margin += PaddedOnX(line, 48);
    Write(std::string(theIssueTable.MarginFolder) + "DAYDT/Ys200401.09", margin);
  }
};

TEST_F(DataFileDlgsOnX, EnterOpensTheFileAndInTheCodeFieldSearchesElsewhereCloses) {
  WithoutScript real;
  XDriver list([](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("株価日々ﾃﾞｰﾀ選択")));
    x.Key("Return");  // 表示 with the one file selected
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("株価日々データ表示")));
    x.Key("Escape");
  });
  CDailyFileSelectDlg(0, nullptr).DoModal();
  list.Join();

  RecordingViewer viewer(nullptr);
  viewer.SetFileName("DS200401.05");
  XDriver driver([&viewer](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("株価日々データ表示")));
    ClickControl(x, viewer.m_hWnd, IDC_DAILY_VIEW_CODE);
    for (const char* key : {"6", "7", "5", "8"}) x.Key(key);
    x.Key("Return");  // in the code field: searches, the list takes the focus
    x.Key("Return");  // in the list: closes
  });
  viewer.DoModal();
  driver.Join();
  EXPECT_EQ(viewer.selections, (std::vector<int>{2, 2}));
  EXPECT_EQ(viewer.stayedOpen, (std::vector<bool>{true, false}));
}

TEST_F(DataFileDlgsOnX, TheMarginListAndViewerTakeClicks) {
  PlacedFileDialog<CMarginWeeklyFileSelectDlg> dialog(1, nullptr);
  WithoutScript real;
  XDriver driver([&dialog](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("信用残週データ選択")));
    ClickControl(x, dialog.m_hWnd, IDOK);
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("信用残週データ表示")));
    x.Key("alt+slash");  // the search with an empty code field: refused
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("ｴﾗｰ")));
    x.Key("Return");
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("信用残週データ表示")));
    x.Key("Escape");
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  driver.Join();
}

TEST_F(DataFileDlgsOnX, ADayClickedAndOkStartTheDownloadWhoseStopAsks) {
  g_pastDataFetch = PastDataFetchState{};
  g_pastDataFetch.kind = PAST_DATA_MARGIN_DATES;
  DWORD requested = 0;
  g_requestBulkPastData = [&requested](DWORD first, DWORD) { requested = first; };
  PlacedFileDialog<CVtr_DayDataSelect> picker(nullptr);
  WithoutScript real;
  XDriver driver([&picker](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("欠落データ補充")));
    ClickControl(x, picker.m_hWnd, IDC_DAY_SELECT_LIST, true);
    ClickControl(x, picker.m_hWnd, IDC_DAY_SELECT_OK);
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("補充用信用残データ取得")));
    x.Key("alt+s");  // 中止
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8(kDataJobAppTitle)));
    x.Key("Return");  // OK: stop
    ASSERT_TRUE(x.WaitWindowGone(Cp932ToUtf8("補充用信用残データ取得")));
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8(kDataJobAppTitle)));
    x.Key("Return");  // the report
  });
  picker.DoModal();
  driver.Join();
  g_requestBulkPastData = nullptr;
  EXPECT_EQ(g_pastDataFetch.dateCount, 1);
  EXPECT_NE(requested, 0u);
  EXPECT_EQ(requested, g_pastDataFetch.dates[0]);
  EXPECT_EQ(g_pastDataFetch.running, 0);
}

}  // namespace

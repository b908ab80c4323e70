// On X, as a person uses them: the price and margin editors with their record dialogs, the scope
// and delete dialogs, the period deletes and the issue selection, by real keys and clicks through
// the X server.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "issuedata/data_menu_editors.h"
#include "issuedata/engine/running_data_job.h"
#include "issuedata/issue_select_dlg.h"
#include "issuedata/period_delete_dlgs.h"
#include "libs/daywheel/daywheel.h"
#include "libs/marginfile/marginfile.h"
#include "platform/afx/common_controls.h"
#include "platform/win/message_queue.h"
#include "platform/win/clock.h"
#include "platform/win/messages.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "platform/win/user.h"
#include "resources/data_editor_resources.h"
#include "tests/issuedata/data_editor_fixture.h"
#include "tests/support/picture_folder.h"
#include "tests/support/x_input.h"

namespace {

constexpr UINT kWhere = WM_APP + 0x1e0;  // wParam control id, lParam list row or -1: its screen centre

// A dialog that tells the driver, on its own thread, where its controls and list rows are.
template <class Dlg>
class Placed : public Dlg {
 public:
  using Dlg::Dlg;
  std::atomic<HWND> window{0};

  // The screen centre of a control (row -1) or of a row of a list view, asked from another thread.
  static POINT Where(HWND dialog, int id, int row = -1) {
    const LRESULT packed = ::SendMessage(dialog, kWhere, static_cast<WPARAM>(id), row);
    return POINT{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
  }

 protected:
  BOOL OnInitDialog() override {
    const BOOL result = Dlg::OnInitDialog();
    window = this->m_hWnd;
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != kWhere) return Dlg::WindowProc(message, wParam, lParam);
    CWnd* control = this->GetDlgItem(static_cast<int>(wParam));
    CRect r;
    if (static_cast<int>(lParam) < 0) {
      control->GetWindowRect(&r);
    } else {
      static_cast<CListCtrl*>(control)->GetItemRect(static_cast<int>(lParam), &r, LVIR_BOUNDS);
      control->ClientToScreen(&r);
    }
    return MAKELONG(r.CenterPoint().x, r.CenterPoint().y);
  }
};

class DataEditorOnX : public DataEditorTest {
 protected:
  void SetUp() override {
    if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
    DataEditorTest::SetUp();
  }
};

// Enter inside 修正's volume field is OK with the typed volume; the rights-off dialog's split gives
// the factor; 追加 by Enter adds the next day; CSV says it is not offered; Enter saves.
TEST_F(DataEditorOnX, PriceEditorByKeys) {
  WriteDays({{20040105, 500}, {20040106, 510}});
  WithoutScript real;
  XDriver driver([](XInput& x) {
    const std::string editor = Cp932ToUtf8("株価データ編集"), modify = Cp932ToUtf8("修正");
    ASSERT_TRUE(x.WaitForFocus(editor));
    x.Key("alt+c");
    ASSERT_TRUE(x.WaitForFocus(modify));
    for (int i = 0; i < 4; ++i) x.Key("Tab");  // open, high, low, close, then the volume
    x.Key("ctrl+a");
    for (const char* k : {"4", "3", "2", "1"}) x.Key(k);
    x.Key("Return");
    ASSERT_TRUE(x.WaitWindowGone(modify));
    ASSERT_TRUE(x.WaitForFocus(editor));
    x.Key("alt+c");
    ASSERT_TRUE(x.WaitForFocus(modify));
    x.Key("alt+k");
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("権利落ち")));
    for (int i = 0; i < 3; ++i) x.Key("Tab");  // free, paid, payment, then the split
    x.Key("ctrl+a");
    x.Key("1");
    x.Key("Tab");
    x.Key("ctrl+a");
    x.Key("2");
    x.Key("Return");
    ASSERT_TRUE(x.WaitWindowGone(Cp932ToUtf8("権利落ち")));
    ASSERT_TRUE(x.WaitForFocus(modify));
    x.Key("Return");
    ASSERT_TRUE(x.WaitWindowGone(modify));
    ASSERT_TRUE(x.WaitForFocus(editor));
    x.Key("alt+a");
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("追加")));
    x.Key("Return");
    ASSERT_TRUE(x.WaitWindowGone(Cp932ToUtf8("追加")));
    ASSERT_TRUE(x.WaitForFocus(editor));
    x.Key("alt+v");
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8(kDataJobAppTitle)));
    x.Key("Return");
    ASSERT_TRUE(x.WaitForFocus(editor));
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, PictureFolder() + "x-price-editor.png");
    x.Key("Return");
  });
  OpenPriceDataEditor(1301, 0, 0, nullptr);
  driver.Join();
  const PriceBlock days = DaysOnDisk();
  ASSERT_EQ(days.count, 3);
  EXPECT_EQ(days.records[1].volume, 4321.0f);
  EXPECT_FLOAT_EQ(days.records[1].factor, 0.5f);
  EXPECT_EQ(days.records[2].date, 20040107);
  EXPECT_EQ(days.records[2].factor, 1.0f);  // the added day does not repeat the rights-off before it
}

// 追加 by Enter adds the next week; 修正 by Enter keeps it; 削除 asks and Yes deletes the older one.
TEST_F(DataEditorOnX, MarginEditorByKeys) {
  MarginFileBuffer b{};
  b.capacity = kMarginCapacity;
  b.records[b.count++] = MarginRecord{20040109, 700.0f, 1500.0f, 0};
  ASSERT_EQ(MGQ_OpenAndWriteData(MarginRoot().c_str(), kIssue, &b), MGQ_OK);
  WithoutScript real;
  XDriver driver([](XInput& x) {
    const std::string editor = Cp932ToUtf8("信用残データ編集");
    ASSERT_TRUE(x.WaitForFocus(editor));
    x.Key("alt+a");
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("追加")));
    x.Key("Tab");
    x.Key("Tab");
    x.Key("alt+minus");  // the day back by one: 15 January
    x.Key("Return");
    ASSERT_TRUE(x.WaitWindowGone(Cp932ToUtf8("追加")));
    ASSERT_TRUE(x.WaitForFocus(editor));
    x.Key("alt+c");
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("修正")));
    x.Key("ctrl+a");
    for (const char* k : {"9", "0", "0"}) x.Key(k);
    x.Key("Return");
    ASSERT_TRUE(x.WaitWindowGone(Cp932ToUtf8("修正")));
    ASSERT_TRUE(x.WaitForFocus(editor));
    x.Key("Up");
    x.Key("alt+d");
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8(kDataJobAppTitle)));
    x.Key("Return");
    ASSERT_TRUE(x.WaitForFocus(editor));
    x.Key("Return");
  });
  OpenMarginDataEditor(1301, 0, nullptr);
  driver.Join();
  MarginFileBuffer saved{};
  ASSERT_EQ(MGQ_OpenAndReadData(MarginRoot().c_str(), kIssue, &saved), MGQ_OK);
  ASSERT_EQ(saved.count, 1);
  EXPECT_EQ(saved.records[0].date, 20040115);
  EXPECT_EQ(saved.source, 29);
}

// 全銘柄 of the delete scope opens the delete dialog, which Escape leaves without a job.
TEST_F(DataEditorOnX, DeleteScopeAllIssuesThenEscape) {
  WriteDays({{20040105, 500}});
  WithoutScript real;
  XDriver driver([](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("株価ﾃﾞｰﾀ")));
    x.Key("alt+a");
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("株価データ")));
    x.Key("Escape");
  });
  OpenDeleteScopeDialog(0, nullptr);
  driver.Join();
  EXPECT_EQ(DaysOnDisk().count, 1);
}

// The margin period delete: the start day stepped back by its button, OK runs the job over the
// issue, whose week of yesterday goes; its end box is answered. The price period delete is left
// with Escape.
TEST_F(DataEditorOnX, PeriodDeletesByKeys) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  int year = now.wYear, month = now.wMonth, day = now.wDay;
  date_GetAddAndSubtractDate(DATE_STEP_DAY_DOWN, &year, &month, &day);
  const LONG yesterday = date_ConvDate1(year, month, day);
  MarginFileBuffer b{};
  b.capacity = kMarginCapacity;
  b.records[b.count++] = MarginRecord{20040109, 1.0f, 2.0f, 0};
  b.records[b.count++] = MarginRecord{yesterday, 3.0f, 4.0f, 0};
  ASSERT_EQ(MGQ_OpenAndWriteData(MarginRoot().c_str(), kIssue, &b), MGQ_OK);
  WithoutScript real;
  const std::string root = MarginRoot();
  auto written = [&root] {
    MarginFileBuffer now{};
    return MGQ_OpenAndReadData(root.c_str(), kIssue, &now) == MGQ_OK && now.count == 1;
  };
  XDriver driver([&written](XInput& x) {
    const std::string title = Cp932ToUtf8("信用残データ期間指定削除");
    ASSERT_TRUE(x.WaitForFocus(title));
    x.Key("Tab");
    x.Key("Tab");  // the start day
    x.Key("alt+slash");
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, PictureFolder() + "x-margin-period-delete.png");
    const unsigned long dialog = x.FocusWindow();
    x.Key("Return");
    // The job's progress dialog and its end box both carry the dialog's title, and a quick job
    // shows them before the dialog's window is seen gone: the dialog has closed once the focus has
    // left it. The answer waits until the job has written the file and the keys have left its
    // dialog for the box.
    ASSERT_TRUE(x.WaitUntil([&] { return x.FocusWindow() != dialog; }));
    ASSERT_NE(x.FocusWindow(), dialog);
    ASSERT_TRUE(x.WaitUntil(written));
    const unsigned long progress = x.FocusWindow();
    ASSERT_TRUE(x.WaitUntil([&] { return x.FocusWindow() != progress; }));
    ASSERT_TRUE(x.WaitForFocus(title));
    x.Key("Return");
  });
  CMarginPeriodDeleteDlg dlg(nullptr);
  dlg.issues = {0};
  dlg.DoModal();
  driver.Join();
  MarginFileBuffer after{};
  ASSERT_EQ(MGQ_OpenAndReadData(MarginRoot().c_str(), kIssue, &after), MGQ_OK);
  ASSERT_EQ(after.count, 1);
  EXPECT_EQ(after.records[0].date, 20040109);

  XDriver second([](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("株価データ期間指定削除")));
    x.Key("space");  // 日足 off
    x.Key("Escape");
  });
  CPeriodDeleteDlg price(nullptr);
  EXPECT_EQ(price.DoModal(), IDCANCEL);
  second.Join();
}

// Rows dragged onto the middle of the chosen list go before the row under the pointer; 選択終了
// opens the delete dialog, left with Escape.
TEST_F(DataEditorOnX, SelectionTakesRowsDraggedOntoTheMiddleOfTheChosenList) {
  Placed<CIssueSelectDlg> dlg(SCOPE_DELETE, nullptr);
  WithoutScript real;
  XDriver driver([&dlg](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("銘柄選択")));
    const HWND d = dlg.window;
    using P = Placed<CIssueSelectDlg>;
    POINT row = P::Where(d, IDC_IS_LEFT, 0);
    x.Click(row.x, row.y);
    x.Key("alt+s");
    row = P::Where(d, IDC_IS_LEFT, 1);
    x.Click(row.x, row.y);
    x.Key("alt+s");
    // The press of the drag selects the row (a click before it would make a double click).
    const POINT from = P::Where(d, IDC_IS_LEFT, 2);
    const POINT onto = P::Where(d, IDC_IS_RIGHT, 1);
    x.Drag(from.x, from.y, onto.x, onto.y, 20);
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, PictureFolder() + "x-issue-select.png");
    const POINT finish = P::Where(d, IDOK);
    x.Click(finish.x, finish.y);
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("株価データ")));
    x.Key("Escape");
  });
  dlg.DoModal();
  driver.Join();
  EXPECT_EQ(dlg.selection.Issues(), (std::vector<WORD>{0, 2, 1}));
}

}  // namespace

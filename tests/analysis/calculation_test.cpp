// The calculation command (F6) on price files of a scratch folder: the dialog's dates, the run
// under the job dialog, a confirmed stop, and the runs that are refused or fail to write.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/bda_calc_dlg.h"
#include "analysis/engine/bda_mgr.h"
#include "issuedata/data_job_dlg.h"
#include "libs/pricebase/issue_file_path.h"
#include "platform/afx/control_styles.h"
#include "platform/afx/controls.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/test_hooks.h"
#include "resources/analysis_view_resources.h"
#include "resources/data_job_resources.h"
#include "settings/calc_period.h"
#include "settings/sys_env.h"
#include "tests/analysis/engine/issue_fixture.h"
#include "tests/analysis/engine/price_ring.h"
#include "tests/analysis/recording_owner.h"
#include "tests/issuedata/job_dialog_run.h"
#include "tests/support/read_only_folder.h"
#include "tests/support/scratch_folder.h"

namespace {

// A ring of count bars whose dates step by step from first (closes 100, 103, ...).
PriceBlock Bars(int count, LONG first, LONG step) {
  // The block starts zeroed, so records past count stay empty.
  PriceBlock bars{};
  for (int k = 0; k < count; ++k) {
    // The tenth bar closes at 100 + 3 * 9 = 127, the value the result files are checked for.
    const LONG close = 100 + 3 * k;
    // The date is plain integer arithmetic and knows no calendar, so a step must not run past a
    // month's end: 20261107 + 7 * 3 gives 20261128, and a step of 100 moves on one month.
    bars.records[k] = {first + step * k, close - 1, close + 2, close - 3, close, 10.0f + k, 1.0f};
  }
  bars.count = static_cast<SHORT>(count);
  return bars;
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the entries.
std::vector<std::string> Items(CComboBox* list) {
  std::vector<std::string> items;
  for (int i = 0; i < list->GetCount(); ++i) {
    CString text;
    list->GetLBText(i, text);
    items.emplace_back(text.GetString());
  }
  return items;
}

// A file that cannot be opened reads as an empty string, so a missing result file shows up in the
// size checks.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Skips the 30-byte header and whole records of 376 bytes, then reads the close at offset 16:
// record 1 is read at 30 + 376 + 16 = 422. The offset is not checked against the size, so callers
// assert the file's size first.
LONG CloseOfRecord(const std::string& file, int record) {
  LONG close = 0;
  std::memcpy(&close, file.data() + 30 + 376 * record + 16, sizeof close);
  return close;
}

// Each test queues the answers to the dialogs and boxes in the order they will appear, then runs
// the command, which returns only when all of them are closed. Afterwards it checks what was
// shown, what was written and what the owner was sent.
class CalculationTest : public testing::Test {
 protected:
  CalculationTest() : root_(folder_.path() + "/"), issues_({{1001, 0, "日経平均"}, {1301, 0, "日本水産"}, {1332, 0, "極洋"}}, root_.c_str()) {}

  void SetUp() override {
    testhooks::Reset();
    mkdir((root_ + "Sysdt").c_str(), 0755);
    // The three rings go into the one price file of issue 1001, at positions 1, 191 and 381 for
    // days, weeks and months. Their last dates are 20261210, 20261128 and 20261130.
    WriteRing(root_, {1001, 0, 0}, Bars(10, 20261201, 1), 1);
    WriteRing(root_, {1001, 0, 0}, Bars(4, 20261107, 7), 191);
    WriteRing(root_, {1001, 0, 0}, Bars(3, 20260930, 100), 381);
    WriteRing(root_, {1301, 0, 0}, Bars(10, 20261201, 1), 1);  // 1332 has no price file
    for (int kind = 0; kind < 3; ++kind) {
      CCalcPeriodSet{}.SetDefaults(GlobalPeriods(kind), static_cast<WORD>(kind));
    }
    // Set after the loop, so that the defaults do not replace it.
    g_calcPeriodDay.RSI = 5;
    // A global that outlives a test: the dialog test sets it to 1, and the others count on
    // starting with the daily kind.
    SysEnv::Common::ActiveDat = 0;
    owner_.Create(kAfxWndClass, nullptr, WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
  }
  // An answer left over means that an expected dialog or box never opened, which fails the test
  // even where its body does not look for it.
  void TearDown() override { EXPECT_EQ(testhooks::PendingAnswers(), 0u); }

  // Kinds other than 0 and 1 give the monthly periods.
  static CalcPeriodRec* GlobalPeriods(int kind) {
    return kind == 0 ? &g_calcPeriodDay : kind == 1 ? &g_calcPeriodWeek : &g_calcPeriodMonth;
  }
  std::string DataFile() const { return root_ + "Sysdt/AnaDataD.dat"; }
  // The calculation dialog's answer: OK with what it opened on.
  static void QueueDialogOk() { testhooks::QueueAnswer({.kind = testhooks::Kind::Dialog, .button = IDOK}); }
  // Leaves out the dialogs but keeps the order of appearance, so an index picks a certain box of
  // the run.
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const testhooks::Shown& s : testhooks::ShownSoFar()) {
      if (s.kind == testhooks::Kind::MessageBox) texts.push_back(s.text);
    }
    return texts;
  }

  VirtualClock clock_;
  // Members are initialised in this order: root_ is built from folder_, and issues_ from root_.
  ScratchFolder folder_;
  std::string root_;
  IssueFixture issues_;
  RecordingOwner owner_;
};

TEST_F(CalculationTest, TheDialogListsTheReferenceDatesOfTheChosenKindNewestFirst) {
  SysEnv::Common::ActiveDat = 1;
  CBDACalcDlg dialog(&owner_);
  // Queued before DoModal, which does not return until the dialog ends; the checks on its controls
  // therefore run in here, and the returned button closes it.
  testhooks::QueueCallback([](const testhooks::Shown& shown) {
    auto* d = static_cast<CDialog*>(CWnd::FromHandle(shown.window));
    auto* kinds = static_cast<CComboBox*>(d->GetDlgItem(IDC_BDA_CALC_KIND));
    auto* dates = static_cast<CComboBox*>(d->GetDlgItem(IDC_BDA_CALC_DATE));
    auto* markets = static_cast<CComboBox*>(d->GetDlgItem(IDC_BDA_CALC_MARKET));
    EXPECT_EQ(kinds->GetCurSel(), 1);
    EXPECT_EQ(Items(dates), (std::vector<std::string>{"20261128", "20261121", "20261114", "20261107"}));
    EXPECT_EQ(dates->GetCurSel(), 0);
    EXPECT_EQ(markets->GetCurSel(), 6);
    kinds->SetCurSel(2);
    // SetCurSel sends no notification, so the test sends the one a user's choice would cause;
    // without it the dates would still be the weekly ones.
    d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BDA_CALC_KIND, CBN_SELCHANGE), static_cast<LPARAM>(kinds->GetSafeHwnd()));
    EXPECT_EQ(Items(dates), (std::vector<std::string>{"20261130", "20261030", "20260930"}));
    EXPECT_EQ(dates->GetCurSel(), 0);
    return IDCANCEL;
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Cancel still leaves the results; the caller does not use them.
  EXPECT_EQ(dialog.m_date, 20261130u);
  EXPECT_EQ(dialog.m_kind, 2);
  EXPECT_EQ(dialog.m_market, 6);
}

TEST_F(CalculationTest, AFullRunIsWrittenAndReportedDone) {
  CBDAMgr mgr(owner_.GetSafeHwnd(), theIssueTable.CodedIssueCount, 0);
  QueueDialogOk();
  CString status;
  int pos = -1;
  // The status and the bar's position are copied out while the dialog is open, because it is gone
  // once OnCalculate returns.
  QueueJobRun(clock_, nullptr, [&](CDialog& d) {
    d.GetDlgItemText(IDC_JOB_STATUS, status);
    pos = static_cast<CProgressCtrl*>(d.GetDlgItem(IDC_JOB_PROGRESS))->GetPos();
  });
  testhooks::QueueButton(IDOK);
  mgr.OnCalculate();

  // The job's dialog ends on the last issue computed, its bar full.
  EXPECT_NE(std::string(status.GetString()).find("1332"), std::string::npos) << status.GetString();
  // One step for each of the three issues, 1332 without prices included.
  EXPECT_EQ(pos, 3);

  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"計算が終了しました。"});
  const std::string file = ReadFile(DataFile());
  // Every issue has a record, with prices or without. The reads below rely on this size.
  ASSERT_EQ(file.size(), 30u + 3 * 376u);
  DWORD date = 0;
  // The date fills the last four bytes of the header, 26 to 29.
  std::memcpy(&date, file.data() + 26, sizeof date);
  EXPECT_EQ(date, 20261210u);
  EXPECT_EQ(CloseOfRecord(file, 0), 127);
  EXPECT_EQ(CloseOfRecord(file, 1), 127);
  EXPECT_EQ(CloseOfRecord(file, 2), -1);
  EXPECT_EQ(mgr.query->barKind, 0);
  // The view is on the kind computed: no switch is asked of the frame.
  PumpPendingMessages();
  EXPECT_TRUE(owner_.commands.empty());
}

TEST_F(CalculationTest, ARunOfAnotherKindSwitchesTheViewToIt) {
  CBDAMgr mgr(owner_.GetSafeHwnd(), theIssueTable.CodedIssueCount, 0);
  testhooks::QueueCallback([](const testhooks::Shown& shown) {
    auto* d = static_cast<CDialog*>(CWnd::FromHandle(shown.window));
    auto* kinds = static_cast<CComboBox*>(d->GetDlgItem(IDC_BDA_CALC_KIND));
    kinds->SetCurSel(1);
    d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BDA_CALC_KIND, CBN_SELCHANGE), static_cast<LPARAM>(kinds->GetSafeHwnd()));
    return IDOK;
  });
  QueueJobRun(clock_);
  testhooks::QueueButton(IDOK);
  mgr.OnCalculate();

  EXPECT_EQ(mgr.data->barKind, 1);
  // The newest weekly bar, 20261107 + 3 * 7, chosen by the dialog when the kind changed.
  EXPECT_EQ(mgr.data->analysisDate, 20261128u);
  EXPECT_EQ(mgr.query->barKind, 1);
  PumpPendingMessages();
  // Compared after the pump, so a command still in the queue has reached the owner; exactly one is
  // expected.
  EXPECT_EQ(owner_.commands, std::vector<WPARAM>{1127});
  EXPECT_EQ(ReadFile(root_ + "Sysdt/AnaDataW.dat").size(), 30u + 3 * 376u);
}

TEST_F(CalculationTest, AConfirmedStopKeepsWhatWasComputedWithoutTheCompletionBox) {
  CBDAMgr mgr(owner_.GetSafeHwnd(), theIssueTable.CodedIssueCount, 0);
  // Filled in by the first callback and used by the second; both run inside OnCalculate, while the
  // job dialog exists.
  CDataJobDlg* job = nullptr;
  QueueDialogOk();
  QueueJobRun(clock_, [&job](CDialog& d) {
    job = dynamic_cast<CDataJobDlg*>(&d);
    job->RequestCancel();
  });
  // Before the first issue: go on, but stop again; before the second: stop.
  testhooks::QueueCallback([&job](const testhooks::Shown&) {
    job->RequestCancel();
    return IDNO;
  });
  testhooks::QueueButton(IDYES);
  testhooks::QueueButton(IDOK);  // "... まで計算しました。"
  mgr.OnCalculate();

  const std::vector<std::string> texts = BoxTexts();
  // Two questions and the closing message, which names 1001 as the last issue computed: the No let
  // that issue through before the second question.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_NE(texts[2].find("1001"), std::string::npos);
  const std::string file = ReadFile(DataFile());
  ASSERT_EQ(file.size(), 30u + 3 * 376u);
  EXPECT_EQ(CloseOfRecord(file, 0), 127);
  EXPECT_EQ(CloseOfRecord(file, 1), -1);  // not reached
}

TEST_F(CalculationTest, ARunWithoutAReferenceDateIsRefusedBeforeTheJob) {
  CBDAMgr mgr(owner_.GetSafeHwnd(), theIssueTable.CodedIssueCount, 0);
  {
    // The inner block closes the stream, so the text is in the file before the command runs.
    std::ofstream keep(DataFile(), std::ios::binary);
    keep << "the last results";
  }
  // The reference dates come from issue 1001, so removing its prices leaves none, although 1301
  // still has bars. The assertion also proves that the file was there.
  ASSERT_EQ(std::remove(IssueFilePath(root_.c_str(), IssueFileKind::Prices, {1001, 0, 0}).c_str()), 0);
  QueueDialogOk();
  testhooks::QueueButton(IDOK);
  mgr.OnCalculate();

  const std::vector<testhooks::Shown> shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 2u);  // the dialog and the refusal: no job
  EXPECT_EQ(shown[1].caption, "分析データの計算");
  EXPECT_EQ(shown[1].icon, static_cast<UINT>(MB_ICONEXCLAMATION));
  // The refusal comes before anything is written, so the earlier results survive.
  EXPECT_EQ(ReadFile(DataFile()), "the last results");
}

TEST_F(CalculationTest, AFailedWriteShowsItsNumberInsteadOfTheCompletionBox) {
  CBDAMgr mgr(owner_.GetSafeHwnd(), theIssueTable.CodedIssueCount, 0);
  // Locked only after SetUp has created the folder. The run itself goes through, and saving its
  // results is what fails.
  ReadOnlyFolder locked(root_ + "Sysdt");
  QueueDialogOk();
  QueueJobRun(clock_);
  testhooks::QueueButton(IDOK);
  mgr.OnCalculate();

  const std::vector<std::string> texts = BoxTexts();
  // The error box takes the place of the completion box; a second box would mean both were shown.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("< ｴﾗｰNo. 1 >"), std::string::npos) << texts[0];
}

}  // namespace

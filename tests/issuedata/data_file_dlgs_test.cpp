// The bulk-file dialogs and viewers, the missing-data picker, the download progress dialog and the
// data menu's job rows, driven through their controls on scratch folders.
#include <gtest/gtest.h>

#include <filesystem>

#include "issuedata/bulk_file_select_dlg.h"
#include "issuedata/bulk_file_view_dlg.h"
#include "issuedata/data_menu_jobs.h"
#include "issuedata/day_data_select_dlg.h"
#include "issuedata/engine/past_data_fetch_state.h"
#include "issuedata/engine/running_data_job.h"
#include "issuedata/past_data_progress_dlg.h"
#include "platform/afx/common_controls.h"
#include "platform/afx/common_dialog.h"
#include "platform/afx/controls.h"
#include "platform/afx/list_controls.h"
#include "platform/win/clock.h"
#include "platform/win/test_hooks.h"
#include "resources/data_file_resources.h"
#include "resources/data_job_resources.h"
#include "tests/issuedata/engine/bulk_job_fixture.h"
#include "tests/issuedata/job_dialog_run.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"

namespace {

namespace fs = std::filesystem;

// The cast is unchecked, so pass only a Shown that stands for a dialog. The pointer is good only
// while that dialog's window exists, which is why the tests use it inside the callback.
CDialog* DialogOf(const testhooks::Shown& shown) { return static_cast<CDialog*>(CWnd::FromHandle(shown.window)); }
CListBox* ListOf(CDialog* d, int id) { return static_cast<CListBox*>(d->GetDlgItem(id)); }

std::string TextOf(CDialog* d, int id) {
  CString text;
  d->GetDlgItemText(id, text);
  return text.GetString();
}

// SendMessage returns only after the handler has run, including every box or dialog the handler
// opens. Answers for those must therefore be queued before the click, not after it.
void ClickIn(CDialog* d, int id) { d->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), d->GetDlgItem(id)->m_hWnd); }

// Makes one fixed-width record of width bytes plus CR LF. The text must not be longer than width:
// the subtraction is unsigned and would wrap to a huge count. Width counts bytes, so a two-byte
// character takes two of them.
std::string Padded(const std::string& text, std::size_t width) { return text + std::string(width - text.size(), ' ') + "\r\n"; }

// A daily bulk file of the issues given as "code,market,name".
std::string DailyFile(long date, const std::vector<std::string>& issues) {
  // Two header records come first, the date and then the issue count, followed by one record per
  // issue. The price tail takes 43 of the 62 bytes, which leaves 19 for the issue text: "7203,0,"
  // with six two-byte characters fills the record exactly, and a longer name would not fit.
  std::string file = Padded(std::to_string(date), 62) + Padded(std::to_string(issues.size()) + ",0", 62);
  for (const std::string& issue : issues) file += Padded(issue + ",    100,    110,     90,    105,      1000", 62);
  return file;
}

class DataFileDlgsTest : public BulkJobTest {
 protected:
  // The download state is a global, so it is set back here; otherwise the dates and position left
  // by one test would be seen by the next.
  void SetUp() override {
    BulkJobTest::SetUp();
    testhooks::Reset();
    g_pastDataFetch = PastDataFetchState{};
  }
  void TearDown() override {
    // A queued answer that is still pending means that an expected box or dialog did not come up.
    // This has to be checked before Reset clears the hooks.
    EXPECT_EQ(testhooks::PendingAnswers(), 0u);
    testhooks::Reset();
    // The tests install lambdas that hold references to their own locals. Dropping them here keeps
    // a later call from reaching variables that are gone.
    g_requestBulkPastData = nullptr;
    g_requestIssuePastData = nullptr;
    BulkJobTest::TearDown();
  }
  // The folder from Prices() is joined without a separator, so it must already end in one. The
  // date goes into the file's first record and need not agree with the name.
  void PutDaily(const std::string& name, long date, const std::vector<std::string>& issues) {
    Write(std::string(Prices()) + "DAYDT/" + name, DailyFile(date, issues));
  }
  // The next box: its text is kept, answered with button.
  void ExpectBox(std::string& text, int button = IDOK) {
    // Answers are used in the order they were queued, so call this at the place where the box is
    // due. The text is captured by reference and must outlive the box, while the button is copied.
    testhooks::QueueCallback([&text, button](const testhooks::Shown& box) {
      text = box.text;
      return button;
    });
  }

  VirtualClock clock_;
  PictureFolder pictures_;
};

// The dialogs are nested: the viewer opens inside the list's OK. Each callback therefore queues
// the next one before it presses the button, and the values gathered in locals are compared after
// the outermost call returns.
TEST_F(DataFileDlgsTest, TheDailyListShowsOneFileAndTheViewerFindsCodes) {
  PutDaily("DS200401.05", 20040105, {"7203,0,トヨタ自動車", "8001,1,伊藤忠", "8002,1,丸紅"});
  PutDaily("DS200401.06", 20040106, {"8001,1,伊藤忠"});
  std::string count, okText, tooMany, badCode, noMatch, date;
  int selectedAtOpen = 0, found = -1, foundAgain = -1;
  // Both start as the opposite of what is expected, so a viewer that did not open cannot pass by
  // accident.
  BOOL market1 = FALSE, market2 = TRUE;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    CDialog* d = DialogOf(shown);
    EXPECT_EQ(UnshownInSavedPicture(d, pictures_ + "daily-file-select.png"), "");
    count = TextOf(d, IDC_DAILY_SELECT_COUNT);
    okText = TextOf(d, IDOK);
    CListBox* list = ListOf(d, IDC_DAILY_SELECT_LIST);
    selectedAtOpen = list->GetSelCount();
    // Both files are selected at opening, so this OK is refused with a box. The list stays open
    // and is used again below.
    ExpectBox(tooMany);
    d->SendMessage(WM_COMMAND, IDOK, 0);
    list->SetSel(-1, FALSE);
    list->SetSel(0, TRUE);
    testhooks::QueueCallback([&](const testhooks::Shown& viewer) {
      CDialog* v = DialogOf(viewer);
      EXPECT_EQ(UnshownInSavedPicture(v, pictures_ + "daily-file-view.png"), "");
      date = TextOf(v, IDC_DAILY_VIEW_DATE);
      // The ids of the market controls run on from MARKET0 by market number. The file holds issues
      // of markets 0 and 1 and none of market 2, so only the second of these two is disabled.
      market1 = v->GetDlgItem(IDC_DAILY_VIEW_MARKET0 + 1)->IsWindowEnabled();
      market2 = v->GetDlgItem(IDC_DAILY_VIEW_MARKET0 + 2)->IsWindowEnabled();
      v->SetDlgItemText(IDC_DAILY_VIEW_CODE, "7203");  // on the first line
      ClickIn(v, IDC_DAILY_VIEW_SEARCH);
      found = ListOf(v, IDC_DAILY_VIEW_LIST)->GetCurSel();
      // 8002 is the third issue, index 2, which shows that a search moves on from the line found
      // before.
      v->SetDlgItemText(IDC_DAILY_VIEW_CODE, "8002");
      ClickIn(v, IDC_DAILY_VIEW_SEARCH);
      foundAgain = ListOf(v, IDC_DAILY_VIEW_LIST)->GetCurSel();
      // The two refusals differ: "999" has three digits and is rejected as a code, while "1234" is
      // well formed but not in the file.
      ExpectBox(badCode);
      v->SetDlgItemText(IDC_DAILY_VIEW_CODE, "999");
      ClickIn(v, IDC_DAILY_VIEW_SEARCH);
      ExpectBox(noMatch);
      v->SetDlgItemText(IDC_DAILY_VIEW_CODE, "1234");
      ClickIn(v, IDC_DAILY_VIEW_SEARCH);
      return IDCANCEL;
    });
    d->SendMessage(WM_COMMAND, IDOK, 0);
    return 0;
  });
  OpenDailyFileViewer(nullptr);
  EXPECT_EQ(count, "2");
  EXPECT_EQ(okText, "表示");
  EXPECT_EQ(selectedAtOpen, 2);
  EXPECT_EQ(tooMany, "表示できる株価日々データは一つだけです。");
  EXPECT_EQ(date, "2004/01/05");
  EXPECT_TRUE(market1);
  EXPECT_FALSE(market2);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(foundAgain, 2);
  EXPECT_EQ(badCode, "コード番号が不正です。");
  EXPECT_EQ(noMatch, "一致する銘柄がありません。");
}

TEST_F(DataFileDlgsTest, EmptyFoldersDisableOkAndADeleteTakesAtMostAHundredFiles) {
  // Pass 0 opens the daily list and pass 1 the margin list. Neither folder has any files yet, so
  // the daily half must run before the files are written below.
  for (int margin = 0; margin < 2; ++margin) {
    BOOL enabled = TRUE;
    std::string count;
    testhooks::QueueCallback([&](const testhooks::Shown& shown) {
      CDialog* d = DialogOf(shown);
      count = TextOf(d, margin ? IDC_MARGIN_SELECT_COUNT : IDC_DAILY_SELECT_COUNT);
      enabled = d->GetDlgItem(IDOK)->IsWindowEnabled();
      return IDCANCEL;
    });
    if (margin) {
      OpenMarginWeeklyView(nullptr);
    } else {
      OpenDailyFileViewer(nullptr);
    }
    EXPECT_EQ(count, "0") << margin;
    EXPECT_FALSE(enabled) << margin;
  }

  // One file more than the limit of 100. Days are counted in months of 28 so that each name is a
  // real date: day 29 gives DS200402.01 and day 101 gives DS200404.17.
  for (int day = 1; day <= 101; ++day) {
    char name[32];
    std::snprintf(name, sizeof name, "DS2004%02d.%02d", (day - 1) / 28 + 1, (day - 1) % 28 + 1);
    PutDaily(name, 20040101, {"7203,0,トヨタ自動車"});
  }
  std::string refusal;
  int firstSelection = 0, linesAfter = 0;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    CDialog* d = DialogOf(shown);
    CListBox* list = ListOf(d, IDC_DAILY_SELECT_LIST);
    firstSelection = list->GetSelCount();
    // Selects all 101 lines. The refusal must leave both the list and the folder as they were, so
    // the lines and the files on disk are counted separately afterwards.
    list->SetSel(-1, TRUE);
    ExpectBox(refusal);
    d->SendMessage(WM_COMMAND, IDOK, 0);
    linesAfter = list->GetCount();
    return IDCANCEL;
  });
  OpenDailyFileDelete(nullptr);
  EXPECT_EQ(firstSelection, 1);
  EXPECT_EQ(refusal, "一度に削除できるファイル数は100個までです。");
  EXPECT_EQ(linesAfter, 101);
  EXPECT_EQ(std::distance(fs::directory_iterator(std::string(Prices()) + "DAYDT"), fs::directory_iterator()), 101);

  // Two files through the delete dialog: gone, said so, and the list filled again without them.
  std::string done;
  int deleteDialog = 0;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    CDialog* d = DialogOf(shown);
    CListBox* list = ListOf(d, IDC_DAILY_SELECT_LIST);
    list->SetSel(1, TRUE);  // with the first line, selected at opening
    // The delete asks in a dialog of its own before it touches the files, and the message of
    // success follows. The answers are queued in that order, ahead of the OK that sets both off.
    testhooks::QueueCallback([&](const testhooks::Shown& confirm) {
      deleteDialog = confirm.dialogId;
      return IDOK;
    });
    ExpectBox(done);
    d->SendMessage(WM_COMMAND, IDOK, 0);
    // Read after OK has returned, when the list has been filled again: 101 files less the two
    // deleted leaves 99.
    linesAfter = list->GetCount();
    return IDCANCEL;
  });
  OpenDailyFileDelete(nullptr);
  EXPECT_EQ(deleteDialog, 3040);
  EXPECT_EQ(done, "株価日々データ削除が終了しました。");
  EXPECT_EQ(linesAfter, 99);
}

TEST_F(DataFileDlgsTest, ASaveAsksForTheFolderThenCopiesAndAConversionRebuildsTheWeeks) {
  PutDaily("DS200401.05", 20040105, {"7203,0,トヨタ自動車"});
  PutDaily("DS200401.13", 20040113, {"7203,0,トヨタ自動車"});
  // The folder to save into is made beforehand, as its path is only typed into the folder dialog.
  fs::create_directories(scratch_ + "out");
  std::string done;
  testhooks::QueueButton(IDOK);  // the list: all files
  testhooks::QueueAnswer({.button = IDOK, .fields = {{edt1, scratch_ + "out"}}});  // the folder
  // The job dialog works by the virtual clock, so something has to move that clock while the
  // dialog is up. This entry does so, in its turn between the folder dialog and the end message.
  QueueJobRun(clock_);
  ExpectBox(done);
  OpenDailyFileSave(nullptr);
  EXPECT_EQ(done, "株価日々データ保存が終了しました。");
  EXPECT_TRUE(fs::exists(scratch_ + "out/DS200401.13"));

  // A cancelled folder closes the daily list; the margin list stays open.
  bool marginOpen = false;
  // Only two answers are queued, the list's OK and the folder's Cancel. A job or an end message
  // after them would find no answer.
  testhooks::QueueButton(IDOK);
  testhooks::QueueButton(IDCANCEL);
  OpenDailyFileSave(nullptr);
  // A file with its two header records and no issues is enough for the margin list to offer it.
  Write(theIssueTable.MarginFolder + std::string("DAYDT/Ys200401.09"), Padded("20040109", 48) + Padded("0,0", 48));
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    CDialog* d = DialogOf(shown);
    testhooks::QueueButton(IDCANCEL);
    d->SendMessage(WM_COMMAND, IDOK, 0);
    // Looked at after the cancelled folder dialog has returned control, but before this callback's
    // own Cancel closes the list.
    marginOpen = d->IsWindowVisible() != FALSE;
    return IDCANCEL;
  });
  OpenMarginWeeklySave(nullptr);
  EXPECT_TRUE(marginOpen);

  // Two files of two weeks: the weekly bars are rebuilt after the conversion.
  WORD flags = 0;
  std::vector<int> jobs;
  testhooks::QueueButton(IDOK);
  // The running job can be asked for its op and flags only while its dialog is up, so they are
  // copied out here. The 5th and the 13th of January 2004 lie in different weeks of one month,
  // hence only the weeks flag.
  QueueJobRun(clock_, [&](CDialog&) {
    flags = g_pRunningDataJob->reconversionFlags;
    jobs.push_back(g_pRunningDataJob->op);
  });
  // The rebuilding of the weeks is a second job with a dialog of its own, so it needs its own run.
  // The end message comes once, after both.
  QueueJobRun(clock_, [&](CDialog&) { jobs.push_back(g_pRunningDataJob->op); });
  ExpectBox(done);
  OpenDailyFileConvert(nullptr);
  EXPECT_EQ(flags, RECONVERT_WEEKS);
  EXPECT_EQ(jobs, (std::vector<int>{JOB_CONVERT_DAILY_BULK, JOB_REBUILD_WEEKS}));
  EXPECT_EQ(done, "株価日々データ→株価データ変換が終了しました。");
}

TEST_F(DataFileDlgsTest, EachDataMenuRowReachesItsDialogOrJob) {
  // What a menu row is expected to show first. Common dialogs are told apart by kind alone.
  struct Row {
    UINT id;
    testhooks::Kind kind;
    int dialogId;  // 0 for a common dialog
  };
  const Row rows[] = {
      {1105, testhooks::Kind::CommonDialog, 0}, {1106, testhooks::Kind::CommonDialog, 0},
      {1190, testhooks::Kind::Dialog, IDD_DAILY_FILE_SELECT}, {1192, testhooks::Kind::Dialog, IDD_DAILY_FILE_SELECT},
      {1193, testhooks::Kind::Dialog, IDD_DAILY_FILE_SELECT}, {1194, testhooks::Kind::CommonDialog, 0},
      {1195, testhooks::Kind::Dialog, IDD_DAILY_FILE_SELECT}, {1200, testhooks::Kind::Dialog, IDD_DATA_JOB},
      {1201, testhooks::Kind::Dialog, IDD_DATA_JOB},          {1202, testhooks::Kind::Dialog, IDD_DATA_JOB},
      {1203, testhooks::Kind::Dialog, IDD_DATA_JOB},          {1205, testhooks::Kind::CommonDialog, 0},
      {1210, testhooks::Kind::Dialog, IDD_MARGIN_FILE_SELECT}, {1212, testhooks::Kind::Dialog, IDD_MARGIN_FILE_SELECT},
      {1213, testhooks::Kind::Dialog, IDD_MARGIN_FILE_SELECT}, {1214, testhooks::Kind::CommonDialog, 0},
      {1215, testhooks::Kind::Dialog, IDD_MARGIN_FILE_SELECT}, {1218, testhooks::Kind::CommonDialog, 0},
  };
  for (const Row& row : rows) {
    // Also empties the record of what was shown, so that shown[0] below is the first thing this
    // row opened and not one from an earlier row.
    testhooks::Reset();
    std::vector<int> ops;
    // The rows that lead straight to a job have nothing to cancel beforehand, so the job is run to
    // its end and its message answered. The other rows are cancelled at their first dialog.
    if (row.dialogId == IDD_DATA_JOB) {
      QueueJobRun(clock_, [&](CDialog&) { ops.push_back(g_pRunningDataJob->op); });
      testhooks::QueueButton(IDOK);  // the end message
    } else {
      testhooks::QueueButton(IDCANCEL);
    }
    EXPECT_TRUE(RunDataJobMenuCommand(nullptr, row.id)) << row.id;
    const auto shown = testhooks::ShownSoFar();
    // An ASSERT rather than an EXPECT, because the next lines read element 0.
    ASSERT_FALSE(shown.empty()) << row.id;
    EXPECT_EQ(shown[0].kind, row.kind) << row.id;
    if (row.dialogId != 0) {
      EXPECT_EQ(shown[0].dialogId, row.dialogId) << row.id;
    }
    if (row.dialogId == IDD_DATA_JOB) {
      EXPECT_EQ(ops.size(), 1u) << row.id;
    }
  }
  EXPECT_FALSE(RunDataJobMenuCommand(nullptr, 1197));  // the editors' rows are not these
}

TEST_F(DataFileDlgsTest, MarginDataComeBackFromTheYddatbakFolderUnderTheChosenOne) {
  fs::create_directories(scratch_ + "disk/YDDATBAK");
  // Lies in the YDDATBAK subfolder, while the answer below names only its parent. The restore has
  // to add the subfolder itself and then sort the file into Yd70 under the margin folder.
  Write(scratch_ + "disk/YDDATBAK/Yd07203", std::string(3072, '\0'));
  std::string question, done;
  // The answers follow the order of the restore: folder, confirmation, job, the question about a
  // further disk, end message. The second argument of 1 selects margin data.
  testhooks::QueueAnswer({.button = IDOK, .fields = {{edt1, scratch_ + "disk"}}});
  ExpectBox(question);
  QueueJobRun(clock_);
  testhooks::QueueButton(IDOK);  // no further disk
  ExpectBox(done);
  RestorePriceOrMarginData(nullptr, 1);
  EXPECT_EQ(question, scratch_ + "disk/YDDATBAK/から復帰します。");
  EXPECT_EQ(done, "信用残データ復帰が終了しました。");
  EXPECT_TRUE(fs::exists(theIssueTable.MarginFolder + std::string("Yd70/Yd07203")));

  // More files than a job holds are refused, not cut.
  std::string names;
  // 1001 names, Ys200000.01 to Ys201000.01, one over the limit. Each is quoted and followed by a
  // space, the form in which a file dialog's edit field takes several files at once.
  for (int i = 0; i < 1001; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Ys%06d.01", 200000 + i);
    Write(theIssueTable.MarginFolder + std::string(name), "x");  // where the file dialog starts
    names += std::string("\"") + name + "\" ";
  }
  std::string refusal;
  testhooks::QueueAnswer({.button = IDOK, .fields = {{edt1, names}}});
  ExpectBox(refusal);
  RestoreMarginWeeklyFiles(nullptr);
  EXPECT_EQ(refusal, "復帰できる最大ファイル数は1度に1000個までです。");
}

TEST_F(DataFileDlgsTest, ThePickerListsTheDaysBeforeTodayAndStartsTheDownloadOfTheChosenOnes) {
  // Fixes today, on which the length of the list depends. From 2003/10/09 to the day before,
  // 2004/01/09, there are 23 + 30 + 31 + 9 = 93 days, weekends included.
  clock_.SetLocal(2004, 1, 10, 9, 0);
  g_pastDataFetch.kind = PAST_DATA_DAILY_DATES;
  std::vector<std::pair<DWORD, DWORD>> requests;
  // Stands in for the download and only records the range asked for. No result ever comes, so the
  // download stays at its first day until it is stopped.
  g_requestBulkPastData = [&](DWORD first, DWORD last) { requests.emplace_back(first, last); };
  int lines = 0;
  std::string first, hint, caption, status, verb, report;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    CDialog* d = DialogOf(shown);
    EXPECT_EQ(UnshownInSavedPicture(d, pictures_ + "missing-day-picker.png"), "");
    CListBox* list = ListOf(d, IDC_DAY_SELECT_LIST);
    lines = list->GetCount();
    CString text;
    list->GetText(0, text);
    first = text.GetString();
    hint = TextOf(d, IDC_DAY_SELECT_HINT);
    list->SetSel(0, TRUE);
    list->SetSel(1, TRUE);
    // The progress dialog opens inside the picker's OK click, so its callback is queued first.
    // Inside it, the question and then the report are queued before the stop button is pressed.
    testhooks::QueueCallback([&](const testhooks::Shown& progress) {
      CDialog* p = DialogOf(progress);
      EXPECT_EQ(UnshownInSavedPicture(p, pictures_ + "past-data-progress.png"), "");
      caption = progress.caption;
      status = TextOf(p, IDC_FETCH_STATUS);
      verb = TextOf(p, IDC_FETCH_VERB);
      testhooks::QueueButton(IDOK);  // stop
      ExpectBox(report);
      ClickIn(p, IDC_FETCH_STOP);
      return 0;
    });
    ClickIn(d, IDC_DAY_SELECT_OK);
    return 0;
  });
  CVtr_DayDataSelect(nullptr).DoModal();
  EXPECT_EQ(lines, 93);
  EXPECT_EQ(first, "2003/10/09 (木) ×");
  EXPECT_EQ(hint, "補充日を選択してください。\n複数選択は\"Ctrl\"ｷｰ＋ｸﾘｯｸ。");
  // Two days were chosen, yet only the first is asked for, as a range of one day. The second would
  // have to wait for a result.
  EXPECT_EQ(requests, (std::vector<std::pair<DWORD, DWORD>>{{20031009, 20031009}}));
  EXPECT_EQ(g_pastDataFetch.dateCount, 2);
  EXPECT_EQ(caption, "補充用株価日々データ取得");
  EXPECT_EQ(status, "1/2 20031009 ");
  EXPECT_EQ(verb, "取得中");
  // Stopped at the first entry, there is no earlier one to name, so nothing follows the count.
  EXPECT_EQ(report, "下記まで実行しました。\n\n1/2 ");
  EXPECT_EQ(g_pastDataFetch.running, 0);

  // Nothing chosen: no request, no progress dialog.
  testhooks::Reset();
  // Without this, the request of the first half would still be there and the check for none would
  // fail.
  requests.clear();
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    ClickIn(DialogOf(shown), IDC_DAY_SELECT_OK);
    return 0;
  });
  CVtr_DayDataSelect(nullptr).DoModal();
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(testhooks::ShownSoFar().size(), 1u);
}

TEST_F(DataFileDlgsTest, StoppingResumesOnlyAnOpenUnfinishedDownloadAndNamesTheLastIssueFetched) {
  AddIssues({{1001, 0, "平均株価"}, {7203, 0, "トヨタ自動車"}, {8001, 1, "伊藤忠"}});
  int requests = 0;
  g_requestIssuePastData = [&] { ++requests; };
  PastDataFetchState& fetch = g_pastDataFetch;
  // Puts the download in the middle: the entries are indexes into the issue table, so position 1
  // makes 7203 the current issue and 1001 the one before it. Each case starts from here because a
  // stop changes the state.
  const auto start = [&fetch] {
    fetch.kind = PAST_DATA_PRICES;
    fetch.issueCount = 3;
    fetch.issues[0] = 0;
    fetch.issues[1] = 1;
    fetch.issues[2] = 2;
    fetch.position = 1;
    fetch.running = 1;
  };
  // The last result arrives while the question is up: it ends the download, Cancel resumes nothing.
  start();
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    // Runs while the question is open and plays the arrival of the last result: the position
    // reaches the count, running is cleared and the dialog is finished. The Cancel that follows
    // must see the cleared state and request nothing.
    testhooks::QueueCallback([&](const testhooks::Shown&) {
      fetch.position = 3;
      fetch.running = 0;
      PastDataProgressDlg().Finish();
      return IDCANCEL;
    });
    ClickIn(DialogOf(shown), IDC_FETCH_STOP);
    return 0;
  });
  PastDataProgressDlg().Run(nullptr);
  EXPECT_EQ(requests, 0);
  EXPECT_EQ(fetch.running, 0);
  EXPECT_EQ(testhooks::ShownSoFar().size(), 2u);  // the dialog and the question, no report

  // OK ends it and names the issue of the entry before the current one.
  testhooks::Reset();
  start();
  std::string report;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    testhooks::QueueButton(IDOK);
    ExpectBox(report);
    ClickIn(DialogOf(shown), IDC_FETCH_STOP);
    return 0;
  });
  PastDataProgressDlg().Run(nullptr);
  // Position 1 is counted from zero and gives 2/3, but the name is that of entry 0, the last one
  // fetched in full.
  EXPECT_EQ(report, "下記の銘柄まで実行しました。\n\n2/3 東１ 1001 平均株価");

  // Cancel while it runs: the current issue is asked for again.
  testhooks::Reset();
  start();
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    testhooks::QueueButton(IDCANCEL);
    ClickIn(DialogOf(shown), IDC_FETCH_STOP);
    EXPECT_EQ(fetch.running, 1);
    // After the Cancel the download goes on and no result will come in this test, so the dialog is
    // ended by hand; otherwise Run would not return.
    PastDataProgressDlg().Finish();
    return 0;
  });
  PastDataProgressDlg().Run(nullptr);
  // The counter is not reset between the cases, so 1 also proves that the stop confirmed with OK
  // requested nothing.
  EXPECT_EQ(requests, 1);
}

// Results that come faster than a person reads are shown at most every 50 ms, the first at once and
// the last once the 50 ms are up; whatever the dialog does next (the stop's question, its end)
// shows the progress as it last stood first.
TEST_F(DataFileDlgsTest, ProgressComesAtThePaceOfTimeAndAsItLastStoodBeforeTheQuestionAndTheEnd) {
  AddIssues({{1001, 0, "平均株価"}, {7203, 0, "トヨタ自動車"}, {8001, 1, "伊藤忠"}});
  // Cancel at the stop question asks for the current issue again, so a request function has to be
  // there. It does nothing, which leaves the steps entirely to the test.
  g_requestIssuePastData = [] {};
  PastDataFetchState& fetch = g_pastDataFetch;
  fetch.kind = PAST_DATA_PRICES;
  fetch.issueCount = 3;
  for (int i = 0; i < 3; ++i) fetch.issues[i] = i;
  fetch.running = 1;
  // Plays one result. The position is stored first because the status text names the issue at that
  // position, while the bar takes the value passed to SetStep.
  const auto step = [&fetch](LONG position) {
    fetch.position = position;
    PastDataProgressDlg().SetRange(3);
    PastDataProgressDlg().SetStep(position);
  };
  // Joins the text and the bar's position in one string, so that one of them running ahead of the
  // other shows up in the comparison.
  const auto shown = [](CDialog* d) {
    auto* bar = static_cast<CProgressCtrl*>(d->GetDlgItem(IDC_FETCH_PROGRESS));
    return TextOf(d, IDC_FETCH_STATUS) + " @" + std::to_string(bar->GetPos());
  };
  std::vector<std::string> seen;
  std::string atQuestion, atEnd;
  for (const bool stop : {false, true}) {
    testhooks::Reset();
    fetch.position = 0;
    testhooks::QueueCallback([&](const testhooks::Shown& dialog) {
      CDialog* d = DialogOf(dialog);
      // More than 50 ms since the dialog opened, so step 1 is shown at once. Step 2 comes with no
      // time passed and must leave the screen as it is.
      clock_.Advance(100);
      step(1);
      seen.push_back(shown(d));
      step(2);
      seen.push_back(shown(d));
      if (stop) {
        // Step 2 is still held back when stop is pressed. The question's callback reads the dialog
        // behind it, which must already show 3/3 and not 2/3.
        testhooks::QueueCallback([&](const testhooks::Shown&) {
          atQuestion = shown(d);
          return IDCANCEL;
        });
        ClickIn(d, IDC_FETCH_STOP);
        PastDataProgressDlg().Finish();
      } else {
        // Completes the 50 ms, and the held step 2 appears without another call to step.
        clock_.Advance(50);
        seen.push_back(shown(d));
        // Goes back to 1 so that the last state differs from the 3/3 on the screen. If Finish did
        // not show what was held back, atEnd would still read 3/3.
        step(1);
        PastDataProgressDlg().Finish();
        atEnd = shown(d);
      }
      return 0;
    });
    PastDataProgressDlg().Run(nullptr);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"2/3 東１ 7203 トヨタ自動車 @1", "2/3 東１ 7203 トヨタ自動車 @1",
                                            "3/3 東２ 8001 伊藤忠 @2", "2/3 東１ 7203 トヨタ自動車 @1",
                                            "2/3 東１ 7203 トヨタ自動車 @1"}));
  EXPECT_EQ(atEnd, "2/3 東１ 7203 トヨタ自動車 @1");
  EXPECT_EQ(atQuestion, "3/3 東２ 8001 伊藤忠 @2");
}

TEST_F(DataFileDlgsTest, TheMarginViewerCountsTheErrorLinesAndSearchesFromTheTop) {
  // The second record gives two issues and one error line, matching the three lines that follow.
  // The margin file's records are 48 bytes wide, against 62 in the daily file.
  std::string file = Padded("20040109", 48) + Padded("2,1", 48);
  for (const char* line : {"7203,0,トヨタ自動車,   1000,   2000", "8001,4,伊藤忠,    300,    400", "????,5,新規上場"}) {
    file += Padded(line, 48);
  }
  Write(theIssueTable.MarginFolder + std::string("DAYDT/Ys200401.09"), file);
  std::string errors, second;
  int lines = 0, found = -1;
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    CDialog* d = DialogOf(shown);
    EXPECT_EQ(UnshownInSavedPicture(d, pictures_ + "margin-file-select.png"), "");
    testhooks::QueueCallback([&](const testhooks::Shown& viewer) {
      CDialog* v = DialogOf(viewer);
      EXPECT_EQ(UnshownInSavedPicture(v, pictures_ + "margin-file-view.png"), "");
      errors = TextOf(v, IDC_MARGIN_VIEW_ERRORS);
      CListBox* list = ListOf(v, IDC_MARGIN_VIEW_LIST);
      lines = list->GetCount();
      CString text;
      list->GetText(1, text);
      second = text.GetString();
      v->SetDlgItemText(IDC_MARGIN_VIEW_CODE, "8001");
      ClickIn(v, IDC_MARGIN_VIEW_SEARCH);
      // A search that went on from the line found would get past the only 8001 and miss it. Index
      // 1 after two clicks shows that each click starts over.
      ClickIn(v, IDC_MARGIN_VIEW_SEARCH);  // from the top again
      found = list->GetCurSel();
      return IDCANCEL;
    });
    d->SendMessage(WM_COMMAND, IDOK, 0);
    return 0;
  });
  OpenMarginWeeklyView(nullptr);
  EXPECT_EQ(errors, "1");
  EXPECT_EQ(lines, 3);  // issues and errors
  // The first 16 bytes are the market, code and name: 4 + 1 + 4 + 1 + 6 with two-byte characters.
  // Market 4 of the file is shown as ＨＣ.
  EXPECT_EQ(second.substr(0, 16), "ＨＣ,8001,伊藤忠");
  EXPECT_EQ(found, 1);
}

TEST_F(DataFileDlgsTest, DownloadedDatesAreConvertedWithoutTheFailedOnes) {
  PutDaily("DS200401.05", 20040105, {"7203,0,トヨタ自動車"});
  PutDaily("DS200401.06", 20040106, {"7203,0,トヨタ自動車"});
  g_pastDataFetch.dateCount = 3;
  g_pastDataFetch.dates[0] = 20040105;
  // The failed entry sits between two good ones, so the test tells skipping it from stopping at
  // it.
  g_pastDataFetch.dates[1] = 0;  // its download failed
  g_pastDataFetch.dates[2] = 20040106;
  std::vector<std::string> files;
  // Starts with all bits set, so that the 0 expected below can only have come from the job.
  WORD flags = 0xFFFF;
  std::string done;
  QueueJobRun(clock_, [&](CDialog&) {
    for (int i = 0; i < g_pRunningDataJob->FileCount(); ++i) files.push_back(g_pRunningDataJob->FileName(i));
    flags = g_pRunningDataJob->reconversionFlags;
  });
  ExpectBox(done);
  // Called without showing the selection dialog, so only the job and its end message are queued.
  // The file names are made from the dates, hence Ds in the expected paths where the files were
  // written with DS.
  CDailyFileSelectDlg(2, nullptr).ConvertDownloadedDailyFiles();
  EXPECT_EQ(files, (std::vector<std::string>{std::string(Prices()) + "DAYDT/Ds200401.05",
                                             std::string(Prices()) + "DAYDT/Ds200401.06"}));
  EXPECT_EQ(flags, 0);  // one week, one month, no reference bars
  EXPECT_EQ(done, "株価日々データ→株価データ変換が終了しました。");
}

}  // namespace

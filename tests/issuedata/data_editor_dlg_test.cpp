// The price and margin editors, their record dialogs, the scope, delete and period delete
// dialogs and the issue selection, driven through their controls with scripted answers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "issuedata/data_menu_editors.h"
#include "issuedata/data_scope_dlg.h"
#include "issuedata/engine/data_job_worker.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/issue_select_dlg.h"
#include "issuedata/margin_data_edit_dlg.h"
#include "issuedata/period_delete_dlgs.h"
#include "issuedata/price_data_edit_dlg.h"
#include "issuedata/price_record_dlgs.h"
#include "libs/marginfile/marginfile.h"
#include "platform/afx/common_controls.h"
#include "platform/afx/controls.h"
#include "platform/afx/list_controls.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/test_hooks.h"
#include "resources/data_editor_resources.h"
#include "tests/issuedata/data_editor_fixture.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/read_only_folder.h"

namespace {

using testhooks::Answer;
using testhooks::Kind;
using testhooks::Shown;

// Sends the notice a pressed button sends to its dialog. Any dialog or box opened by the click
// runs to its end before this returns, so its answer must be queued before the call.
void Click(CDialog& d, int id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0); }

std::string Text(const CDialog& d, int id) {
  CString text;
  d.GetDlgItemText(id, text);
  return text.GetString();
}

std::vector<std::string> Lines(CDialog& d, int id) {
  auto* list = static_cast<CListBox*>(d.GetDlgItem(id));
  std::vector<std::string> lines;
  for (int i = 0; i < list->GetCount(); ++i) {
    CString text;
    list->GetText(i, text);
    lines.push_back(text.GetString());
  }
  return lines;
}

// Texts come in the order the boxes were shown. A test that checks two phases separately calls
// testhooks::Reset between them, or the first phase's boxes would be counted again.
std::vector<std::string> BoxTexts() {
  std::vector<std::string> texts;
  for (const Shown& s : testhooks::ShownSoFar()) {
    if (s.kind == Kind::MessageBox) texts.push_back(s.text);
  }
  return texts;
}

// Adds the comparison as 0 or 1. Zero is used to show that a dialog never opened.
int DialogsShown(int templateId) {
  int n = 0;
  for (const Shown& s : testhooks::ShownSoFar()) n += s.kind == Kind::Dialog && s.dialogId == templateId;
  return n;
}

// Builds an answer that fills the given controls and then presses the button; fields not named
// keep what the dialog put there, which several tests rely on.
Answer Fields(std::map<int, std::string> fields, int button = IDOK) {
  Answer a;
  a.kind = Kind::Dialog;
  a.fields = std::move(fields);
  a.button = button;
  return a;
}

class DataEditorDlgTest : public DataEditorTest {};

// Edits stay in the open editor until OK: one bar is modified, one added and one deleted, so three
// bars remain, and only then are the disk file and the chart's message checked.
TEST_F(DataEditorDlgTest, PriceEditorModifiesAddsAndDeletesThenSavesAndTellsTheChart) {
  WriteDays({{20040105, 500}, {20040106, 510}, {20040107, 520}});
  CWnd chart;
  ASSERT_TRUE(chart.Create(kAfxWndClass, "chart", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
  SetChartNotifyWindow(chart.m_hWnd);
  std::vector<std::string> shown, afterEdits;
  // This callback runs inside OpenPriceDataEditor, while the editor is open. The answers for the
  // dialogs it opens are queued one at a time, each just before the click that needs it.
  testhooks::QueueCallback([&](const Shown& s) {
    auto& d = *static_cast<CDialog*>(CWnd::FromHandle(s.window));
    shown = Lines(d, IDC_PE_LIST);
    EXPECT_EQ(Text(d, IDC_PE_CODE), "1301");
    EXPECT_EQ(Text(d, IDC_PE_NAME), "極洋");
    EXPECT_EQ(UnshownInSavedPicture(&d, PictureFolder() + "price-editor.png"), "");
    // The newest bar is selected: its volume changes; the edit keeps exact values of fields left alone.
    testhooks::QueueAnswer(Fields({{IDC_PM_VOLUME, "1234"}}));
    Click(d, IDC_PE_MODIFY);
    // No date or volume is given, so the dialog's proposals are kept: the day after the newest
    // bar, 2004/01/08, and the newest bar's volume, which is already the edited 1234.
    testhooks::QueueAnswer(Fields({{IDC_PA_OPEN, "530"}, {IDC_PA_OPEN + 1, "540"}, {IDC_PA_OPEN + 2, "525"}, {IDC_PA_OPEN + 3, "535"}}));
    Click(d, IDC_PE_ADD);
    // Row 0 is the oldest bar, 2004/01/05. The selection has to be moved because the delete works
    // on the selected row, and the queued OK answers its question.
    static_cast<CListBox*>(d.GetDlgItem(IDC_PE_LIST))->SetCurSel(0);
    testhooks::QueueButton(IDOK);
    Click(d, IDC_PE_DELETE);
    afterEdits = Lines(d, IDC_PE_LIST);
    return IDOK;
  });
  OpenPriceDataEditor(1301, 0, 0, nullptr);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2], "2004/01/07     520     530     510     520    100      1.000");
  ASSERT_EQ(afterEdits.size(), 3u);
  EXPECT_EQ(afterEdits[1], "2004/01/07     520     530     510     520   1234      1.000");
  EXPECT_EQ(afterEdits[2], "2004/01/08     530     540     525     535   1234      1.000");
  // The delete question is the only box, so the save on OK went through without a message.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"2004年1月5日のデータを削除します。よろしいですか？"});
  const PriceBlock days = DaysOnDisk();
  ASSERT_EQ(days.count, 3);
  EXPECT_EQ(days.records[0].date, 20040106);
  EXPECT_EQ(days.records[2].close, 535);
  // The chart is told by a posted message, which is still waiting in the queue here. PM_REMOVE
  // takes it out so that it does not outlive the window.
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, chart.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
  EXPECT_EQ(msg.wParam, ID_RELOAD_CHARTS);
  // Cleared before the window is destroyed, so that no later save posts to a dead handle.
  SetChartNotifyWindow(0);
  ChartNotifyWindow = 0;
  chart.DestroyWindow();
}

TEST_F(DataEditorDlgTest, AFailedSaveKeepsTheEditorAndItsEditsAndTheFileWhole) {
  WriteDays({{20040105, 500}, {20040106, 510}});
  // The raw bytes are kept, so the final comparison would notice even a partly written file.
  const std::string before = folder.Get("Dd10/Dd01301");
  bool stillOpen = false;
  testhooks::QueueCallback([&](const Shown& s) {
    auto& d = *static_cast<CDialog*>(CWnd::FromHandle(s.window));
    testhooks::QueueButton(IDOK);
    Click(d, IDC_PE_DELETE);
    {
      // The lock covers only this block. The OK inside it must fail, and its queued button closes
      // the error box.
      ReadOnlyFolder locked(folder + "Dd10");
      testhooks::QueueButton(IDOK);
      Click(d, IDOK);
    }
    stillOpen = d.IsWindowVisible() != FALSE;
    // Two bars minus the deleted one: the edit survives the failed save and could be saved again.
    EXPECT_EQ(Lines(d, IDC_PE_LIST).size(), 1u);
    testhooks::QueueButton(IDOK);  // leave without saving
    return IDCANCEL;
  });
  OpenPriceDataEditor(1301, 0, 0, nullptr);
  EXPECT_TRUE(stillOpen);
  const std::vector<std::string> boxes = BoxTexts();
  // The three boxes are the delete question, the write error and the question about leaving
  // without saving, in that order.
  ASSERT_EQ(boxes.size(), 3u);
  // rfind with position 0 is a prefix test: the text and the minus sign are fixed, while the error
  // number after them is left open.
  EXPECT_EQ(boxes[1].rfind("株価データの書き込みに失敗しました。\n\n< ｴﾗｰNo. -", 0), 0u) << boxes[1];
  EXPECT_EQ(boxes[2], "変更を保存しないで終了します。よろしいですか ?");
  EXPECT_EQ(folder.Get("Dd10/Dd01301"), before);
}

// Each rejected value gets "データに矛盾があります。" and keeps the dialog; the last one is taken.
TEST_F(DataEditorDlgTest, RecordDialogsRefuseValuesThatAreNoWholeFiniteNumber) {
  // 2004/02/29 exists only because 2004 is a leap year, so the day 30 among the bad values is
  // refused by the calendar and not by a plain limit of 31. The field at IDC_PA_OPEN + 4 may be 0,
  // but the open price may not.
  const std::map<int, std::string> good = {{IDC_PA_YEAR, "2004"}, {IDC_PA_YEAR + 1, "2"},  {IDC_PA_YEAR + 2, "29"},
                                           {IDC_PA_OPEN, "100"},  {IDC_PA_OPEN + 1, "110"}, {IDC_PA_OPEN + 2, "90"},
                                           {IDC_PA_OPEN + 3, "100"}, {IDC_PA_OPEN + 4, "0"}};
  const std::pair<int, const char*> bad[] = {
      {IDC_PA_OPEN + 4, "nan"}, {IDC_PA_OPEN + 4, "inf"}, {IDC_PA_OPEN + 4, "-1"}, {IDC_PA_OPEN, "0"},
      {IDC_PA_OPEN, "10x"},     {IDC_PA_YEAR + 2, "30"},  {IDC_PA_YEAR, ""},       {IDC_PA_YEAR + 1, "13"},
  };
  int refused = 0;
  testhooks::QueueCallback([&](const Shown& s) {
    auto& d = *static_cast<CDialog*>(CWnd::FromHandle(s.window));
    EXPECT_EQ(UnshownInSavedPicture(&d, PictureFolder() + "price-add.png"), "");
    for (const auto& [id, text] : bad) {
      // Every field is put back to a good value first, so each refusal is caused by the one bad
      // field set after it.
      for (const auto& [gid, gtext] : good) d.SetDlgItemText(gid, gtext.c_str());
      d.SetDlgItemText(id, text);
      testhooks::QueueButton(IDOK);
      Click(d, IDOK);
      // A dialog that is still visible after OK has refused the value. If a bad value were taken,
      // the window would be gone and the count would fall short.
      refused += d.IsWindowVisible() ? 1 : 0;
    }
    for (const auto& [gid, gtext] : good) d.SetDlgItemText(gid, gtext.c_str());
    return IDOK;
  });
  CPriceRecordAddDlg add(PriceRecord{}, 0, 0, nullptr);
  ASSERT_EQ(add.DoModal(), IDOK);
  EXPECT_EQ(refused, static_cast<int>(std::size(bad)));
  for (const std::string& text : BoxTexts()) EXPECT_EQ(text, "データに矛盾があります。");
  // 2004 * 10000 + 2 * 100 + 29. The factor was never typed and comes out as 1 even though the
  // record passed in was all zero.
  EXPECT_EQ(add.record.date, 20040229);
  EXPECT_EQ(add.record.factor, 1.0f);

  // Rights-off: a 1 for 2 split at 1000 gives 0.5 whatever the allotments say; -100 % is refused.
  testhooks::Reset();
  testhooks::QueueCallback([&](const Shown& s) {
    auto& d = *static_cast<CDialog*>(CWnd::FromHandle(s.window));
    // Sends EN_CHANGE itself after setting the text, since the factor is worked out again when a
    // field reports a change.
    const auto type = [&](int id, const char* text) {
      d.SetDlgItemText(id, text);
      d.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), EN_CHANGE), 0);
    };
    // -60 and -40 add up to -100 %, which would leave nothing of the price, so OK is refused with
    // a box.
    type(IDC_RO_FREE, "-60");
    type(IDC_RO_FREE + 1, "-40");
    testhooks::QueueButton(IDOK);
    Click(d, IDOK);
    EXPECT_TRUE(d.IsWindowVisible());
    // The allotments of -60 and -40 are still in their fields. Once the split is filled in as 1 to
    // 2, the factor is 1 / 2 = 0.5 and they no longer count.
    type(IDC_RO_FREE + 3, "1");
    type(IDC_RO_TO, "2");
    EXPECT_EQ(Text(d, IDC_RO_FACTOR), "0.500000");
    EXPECT_EQ(UnshownInSavedPicture(&d, PictureFolder() + "rights-off.png"), "");
    return IDOK;
  });
  CRightsOffDlg rights(1000, 1.0f, nullptr);
  ASSERT_EQ(rights.DoModal(), IDOK);
  EXPECT_FLOAT_EQ(rights.factor, 0.5f);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"データに矛盾があります。"});
}

TEST_F(DataEditorDlgTest, ModifyTakesEveryFieldOnOkAndTheRightsOffFactor) {
  testhooks::QueueCallback([&](const Shown& s) {
    auto& d = *static_cast<CDialog*>(CWnd::FromHandle(s.window));
    EXPECT_EQ(Text(d, IDC_PM_FACTOR), "1.000");
    EXPECT_EQ(UnshownInSavedPicture(&d, PictureFolder() + "price-modify.png"), "");
    // Typed before the rights-off dialog is opened, to check further down that coming back from it
    // leaves unsaved fields alone.
    d.SetDlgItemText(IDC_PM_OPEN + 3, "505");
    testhooks::QueueCallback([](const Shown& r) {
      auto& rd = *static_cast<CDialog*>(CWnd::FromHandle(r.window));
      rd.SetDlgItemText(IDC_RO_FREE + 3, "1");
      rd.SetDlgItemText(IDC_RO_TO, "2");
      rd.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RO_TO, EN_CHANGE), 0);
      return IDOK;
    });
    Click(d, IDC_PM_RIGHTS_OFF);
    // The factor returned by the inner dialog is shown here with three decimals, while that dialog
    // shows six.
    EXPECT_EQ(Text(d, IDC_PM_FACTOR), "0.500");
    EXPECT_EQ(Text(d, IDC_PM_OPEN + 3), "505");
    // The fraction has to survive the way through the text. 4321.5 is exact in a float, so it can
    // be compared with EXPECT_EQ, unlike a factor that was calculated.
    d.SetDlgItemText(IDC_PM_VOLUME, "4321.5");
    return IDOK;
  });
  CPriceRecordModifyDlg modify(PriceRecord{20040106, 500, 520, 490, 510, 100.25f, 1.0f}, 1000, nullptr);
  ASSERT_EQ(modify.DoModal(), IDOK);
  EXPECT_TRUE(modify.changed);
  EXPECT_EQ(modify.record.close, 505);
  EXPECT_EQ(modify.record.volume, 4321.5f);
  EXPECT_FLOAT_EQ(modify.record.factor, 0.5f);
  // The open price was never touched and keeps its value from the record passed in, while the
  // close went from 510 to 505.
  EXPECT_EQ(modify.record.open, 500);
}

// Starts with the single record of 2004/01/09, adds one, changes the new one and deletes the old
// one, so exactly one record is left to save.
TEST_F(DataEditorDlgTest, MarginEditorAddsModifiesDeletesAndSavesMarked) {
  MarginFileBuffer b{};
  b.capacity = kMarginCapacity;
  b.unitFlags = MARGIN_UNIT_THOUSANDS;
  b.records[b.count++] = MarginRecord{20040109, 700.0f, 1500.0f, 0};
  ASSERT_EQ(MGQ_OpenAndWriteData(MarginRoot().c_str(), kIssue, &b), MGQ_OK);
  std::vector<std::string> lines;
  std::string addDate, unit;
  testhooks::QueueCallback([&](const Shown& s) {
    auto& d = *static_cast<CDialog*>(CWnd::FromHandle(s.window));
    EXPECT_EQ(Text(d, IDC_ME_MARKET), "東１");
    EXPECT_EQ(Text(d, IDC_ME_UNIT), "1000");
    EXPECT_EQ(UnshownInSavedPicture(&d, PictureFolder() + "margin-editor.png"), "");
    testhooks::QueueCallback([&](const Shown& a) {
      auto& ad = *static_cast<CDialog*>(CWnd::FromHandle(a.window));
      // The proposed date is a week after the newest record: 9 January gives 16 January. The month
      // is padded with a space, hence "2004/ 1/16".
      addDate = Text(ad, IDC_MA_YEAR) + "/" + Text(ad, IDC_MA_YEAR + 1) + "/" + Text(ad, IDC_MA_YEAR + 2);
      unit = Text(ad, IDC_MA_UNIT);
      EXPECT_EQ(UnshownInSavedPicture(&ad, PictureFolder() + "margin-add.png"), "");
      ad.SetDlgItemText(IDC_MA_SELL, "800");
      return IDOK;
    });
    Click(d, IDC_ME_ADD);
    testhooks::QueueCallback([](const Shown& m) {
      auto& md = *static_cast<CDialog*>(CWnd::FromHandle(m.window));
      EXPECT_EQ(Text(md, IDC_MM_DATE), "2004/ 1/ 16");
      EXPECT_EQ(UnshownInSavedPicture(&md, PictureFolder() + "margin-modify.png"), "");
      md.SetDlgItemText(IDC_MM_BUY, "1600.5");
      return IDOK;
    });
    // No row is chosen before this click. The modify dialog shows 16 January, so the record just
    // added is the selected one.
    Click(d, IDC_ME_MODIFY);
    // Row 0 is the older record, 9 January. This question is answered with IDYES, where the price
    // editor's takes IDOK.
    static_cast<CListBox*>(d.GetDlgItem(IDC_ME_LIST))->SetCurSel(0);
    testhooks::QueueButton(IDYES);
    Click(d, IDC_ME_DELETE);
    lines = Lines(d, IDC_ME_LIST);
    return IDOK;
  });
  OpenMarginDataEditor(1301, 0, nullptr);
  EXPECT_EQ(addDate, "2004/ 1/16");
  EXPECT_EQ(unit, "1000");
  EXPECT_EQ(lines, std::vector<std::string>{"20040116,   800    ,  1600.5  "});
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"2004年 1月 9日のデータを削除します。よろしいですか？"});
  MarginFileBuffer saved{};
  ASSERT_EQ(MGQ_OpenAndReadData(MarginRoot().c_str(), kIssue, &saved), MGQ_OK);
  // The record was first written with source at zero, so 29 is the mark expected from the editor's
  // save. countCopy has to agree with the one record left after the add and the delete.
  EXPECT_EQ(saved.source, 29);
  EXPECT_EQ(saved.countCopy, 1);
  EXPECT_EQ(saved.records[0].buy, 1600.5f);
}

TEST_F(DataEditorDlgTest, AnIssueWithoutMarginDataIsSaidSo) {
  testhooks::QueueButton(IDOK);
  // 9999 is not one of the fixture's issues, which are 1301, 1332 and 7203. The one queued button
  // answers the message.
  OpenMarginDataEditor(9999, 0, nullptr);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"信用残データを管理できない銘柄です。"});
}

// The mode is a kind of job, with SCOPE_MARGIN added to it for margin data. The kind decides
// whether the size is shown, and the margin bit decides the caption and which size is worked out.
TEST_F(DataEditorDlgTest, ScopeDialogShowsTheSizeForSavesOnlyAndNamesTheMarginData) {
  struct Case {
    WORD mode;
    const char* caption;
    bool sizeShown;
  };
  const Case cases[] = {{SCOPE_SAVE, "株価ﾃﾞｰﾀ", true}, {SCOPE_SAVE | SCOPE_MARGIN, "信用残ﾃﾞｰﾀ", true},
                        {SCOPE_DELETE, "株価ﾃﾞｰﾀ", false}, {SCOPE_PERIOD_DELETE | SCOPE_MARGIN, "信用残ﾃﾞｰﾀ", false}};
  for (const Case& c : cases) {
    std::string kbytes, disks;
    bool shown = false;
    testhooks::QueueCallback([&](const Shown& s) {
      auto& d = *static_cast<CDialog*>(CWnd::FromHandle(s.window));
      EXPECT_EQ(s.caption, c.caption);
      kbytes = Text(d, IDC_DS_KBYTES);
      disks = Text(d, IDC_DS_DISKS);
      // Has to be read while the dialog is open, because its controls are gone once DoModal
      // returns.
      shown = d.GetDlgItem(IDC_DS_KBYTES)->IsWindowVisible() != FALSE;
      // Compares the whole mode, so the save with the margin bit does not match and scope.png is
      // written just once.
      if (c.mode == SCOPE_SAVE) {
        EXPECT_EQ(UnshownInSavedPicture(&d, PictureFolder() + "scope.png"), "");
      }
      return IDCANCEL;
    });
    CDataScopeDlg dlg(c.mode, nullptr);
    dlg.DoModal();
    EXPECT_EQ(shown, c.sizeShown) << c.mode;
    if (c.sizeShown) {
      // 48 KB of price data or 9 KB of margin data, and either fits on one disk.
      EXPECT_EQ(kbytes, (c.mode & SCOPE_MARGIN) ? "9" : "48");
      EXPECT_EQ(disks, "1");
    }
  }
}

TEST_F(DataEditorDlgTest, DeleteOfAllIssuesListsThemWithTheirMarketsAndRunsNoJobOnCancel) {
  // The market is taken from these flags. 7 names no market, so the list must show "error" in its
  // place and still keep the issue.
  IssueEntryTable[2]->flags = 7;  // a market outside 0-5
  std::vector<std::string> lines;
  std::string caption, text;
  // Answers are used in the order the dialogs appear: this one presses the "all" button of the
  // scope dialog, and the callback after it gets the delete dialog which that opens.
  testhooks::QueueButton(IDC_DS_ALL);
  testhooks::QueueCallback([&](const Shown& s) {
    auto& d = *static_cast<CDialog*>(CWnd::FromHandle(s.window));
    caption = s.caption;
    text = Text(d, IDC_DD_TEXT);
    lines = Lines(d, IDC_DD_LIST);
    EXPECT_EQ(UnshownInSavedPicture(&d, PictureFolder() + "delete.png"), "");
    return IDCANCEL;
  });
  OpenDeleteScopeDialog(1, nullptr);
  EXPECT_EQ(caption, "信用残データ");
  EXPECT_EQ(text, "以下の信用残データを削除します。\nよろしいですか？");
  EXPECT_EQ(lines, (std::vector<std::string>{"東１  1301  極洋", "東２  1332  日水", "error  7203  トヨタ"}));
  EXPECT_EQ(DialogsShown(3700), 0);
}

TEST_F(DataEditorDlgTest, DirectDeletesReportTheFilesThatStay) {
  const std::string daily = folder.path() + "/DayDt";
  ASSERT_EQ(mkdir(daily.c_str(), 0755), 0);
  folder.Put("DayDt/Ds040105", "x");
  folder.Put("DayDt/Ds040106", "x");
  CDataDeleteDlg dlg(38, nullptr);
  dlg.files = {"Ds040105", "Ds040106"};
  {
    ReadOnlyFolder locked(daily);
    // Three buttons for three windows: the delete dialog's own OK, then one message for each of
    // the two files that can't be deleted. Only the last two are message boxes, so BoxTexts has
    // two entries.
    testhooks::QueueButton(IDOK);
    testhooks::QueueButton(IDOK);
    testhooks::QueueButton(IDOK);
    dlg.DoModal();
  }
  EXPECT_EQ(dlg.notDeleted, (std::vector<std::string>{"Ds040105", "Ds040106"}));
  EXPECT_EQ(BoxTexts().size(), 2u);
  // The folder can be written again, so the same delete now succeeds without a message. Ds040106
  // is not in this list and is left alone.
  CDataDeleteDlg again(38, nullptr);
  again.files = {"Ds040105"};
  testhooks::QueueButton(IDOK);
  again.DoModal();
  EXPECT_TRUE(again.notDeleted.empty());
  EXPECT_FALSE(folder.Has("DayDt/Ds040105"));
  EXPECT_EQ(DialogsShown(3700), 0);
}

// Three bad days and one missing year give four refusals, and each must leave the dialog open.
// Since no date is accepted, the dialog 3700 must not have appeared by the end.
TEST_F(DataEditorDlgTest, PeriodDeleteRefusesADateThatDoesNotExist) {
  int refused = 0;
  testhooks::QueueCallback([&](const Shown& s) {
    auto& d = *static_cast<CDialog*>(CWnd::FromHandle(s.window));
    // The dialog opens with the daily data ticked and the kind next to it not.
    EXPECT_EQ(d.IsDlgButtonChecked(IDC_PP_DAILY), 1u);
    EXPECT_EQ(d.IsDlgButtonChecked(IDC_PP_DAILY + 1), 0u);
    EXPECT_EQ(UnshownInSavedPicture(&d, PictureFolder() + "period-delete.png"), "");
    for (const char* day : {"45", "", "x"}) {
      d.SetDlgItemText(IDC_PP_START_YEAR + 2, day);
      testhooks::QueueButton(IDOK);
      Click(d, IDOK);
      refused += d.IsWindowVisible() ? 1 : 0;
    }
    d.SetDlgItemText(IDC_PP_START_YEAR, "");
    testhooks::QueueButton(IDOK);
    Click(d, IDOK);
    refused += d.IsWindowVisible() ? 1 : 0;
    return IDCANCEL;
  });
  CPeriodDeleteDlg dlg(nullptr);
  dlg.DoModal();
  EXPECT_EQ(refused, 4);
  EXPECT_EQ(DialogsShown(3700), 0);
}

// At 08:30 in Japan UTC still has yesterday's date: every dialog that offers a date offers the
// local one.
TEST_F(DataEditorDlgTest, DefaultDatesAreTheLocalDateBeforeNineInTheMorning) {
  VirtualClock clock;
  // 08:30 in Japan is 23:30 UTC of 16 December, so a dialog that took the UTC date would offer
  // 20261216 instead of 20261217.
  ASSERT_TRUE(clock.SetLocal(2026, 12, 17, 8, 30));
  // Relies on the month and day controls having the two ids after the year's, and packs them as
  // 2026 * 10000 + 12 * 100 + 17 = 20261217.
  const auto date = [](const CDialog& d, int yearId) {
    return std::atoi(Text(d, yearId).c_str()) * 10000 + std::atoi(Text(d, yearId + 1).c_str()) * 100 +
           std::atoi(Text(d, yearId + 2).c_str());
  };
  struct Case {
    const char* what;
    std::vector<int> yearIds;
    // Each function builds its dialog when it is called, after the clock has been set, so no date
    // can be taken too early.
    std::function<INT_PTR()> show;
  };
  const Case cases[] = {
      {"price period delete", {IDC_PP_START_YEAR, IDC_PP_END_YEAR}, [] { return CPeriodDeleteDlg(nullptr).DoModal(); }},
      {"margin period delete", {IDC_MP_START_YEAR, IDC_MP_END_YEAR},
       [] { return CMarginPeriodDeleteDlg(nullptr).DoModal(); }},
      {"追加 on an empty block", {IDC_PA_YEAR}, [] { return CPriceRecordAddDlg(PriceRecord{}, 0, 0, nullptr).DoModal(); }},
  };
  for (const Case& c : cases) {
    std::vector<int> offered;
    testhooks::QueueCallback([&](const Shown& s) {
      const auto& d = *static_cast<CDialog*>(CWnd::FromHandle(s.window));
      for (int id : c.yearIds) offered.push_back(date(d, id));
      return IDCANCEL;
    });
    c.show();
    // Expects the date once for each year id: twice for the period dialogs with their start and
    // end, and once for the added record. Comparing whole vectors also fails if the callback never
    // ran.
    EXPECT_EQ(offered, std::vector<int>(c.yearIds.size(), 20261217)) << c.what;
  }
}

TEST_F(DataEditorDlgTest, MarginPeriodStepsTheChosenPartAndHandsADateRangeOn) {
  std::string stepped;
  testhooks::QueueCallback([&](const Shown& s) {
    auto& d = *static_cast<CDialog*>(CWnd::FromHandle(s.window));
    d.SetDlgItemText(IDC_MP_START_YEAR, "2004");
    d.SetDlgItemText(IDC_MP_START_YEAR + 1, "1");
    d.SetDlgItemText(IDC_MP_START_YEAR + 2, "31");
    // The up button steps whichever part last had the focus, so this notice chooses the month.
    // Then 2004/1/31 becomes 2004/2/29, since February has 29 days in that leap year.
    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MP_START_YEAR + 1, EN_SETFOCUS), 0);
    Click(d, IDC_MP_START_UP);  // a month on: the day is cut to February's end
    stepped = Text(d, IDC_MP_START_YEAR) + "/" + Text(d, IDC_MP_START_YEAR + 1) + "/" + Text(d, IDC_MP_START_YEAR + 2);
    EXPECT_EQ(UnshownInSavedPicture(&d, PictureFolder() + "margin-period-delete.png"), "");
    return IDCANCEL;
  });
  CMarginPeriodDeleteDlg dlg(nullptr);
  dlg.DoModal();
  EXPECT_EQ(stepped, "2004/2/29");
}

// Three commands share the price editor and differ only in the kind it opens with: 1197, 1198 and
// 1199 select entries 0, 1 and 2 of the combo box.
TEST_F(DataEditorDlgTest, EachEditorAndScopeCommandReachesItsDialog) {
  CWnd frame;
  ASSERT_TRUE(frame.Create(kAfxWndClass, "frame", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
  struct Case {
    UINT id;
    int dialog;
    const char* caption;
  };
  const Case cases[] = {{1197, 3000, "株価データ編集"}, {1198, 3000, "株価データ編集"}, {1199, 3000, "株価データ編集"},
                        {1216, 3830, "信用残データ編集"}, {1204, 3060, "株価ﾃﾞｰﾀ"}, {1206, 3060, "株価ﾃﾞｰﾀ"},
                        {1207, 3060, "株価ﾃﾞｰﾀ"},         {1217, 3060, "信用残ﾃﾞｰﾀ"}, {1219, 3060, "信用残ﾃﾞｰﾀ"},
                        {1220, 3060, "信用残ﾃﾞｰﾀ"}};
  for (const Case& c : cases) {
    // Clears the windows recorded for the previous command, since the check below expects exactly
    // one.
    testhooks::Reset();
    int kind = -1;
    testhooks::QueueCallback([&](const Shown& s) {
      // The kind box belongs to dialog 3000 alone. In the others GetDlgItem would find nothing to
      // call GetCurSel on.
      if (c.dialog == 3000) kind = static_cast<CComboBox*>(CWnd::FromHandle(s.window)->GetDlgItem(IDC_PE_KIND))->GetCurSel();
      return IDCANCEL;
    });
    // True means the command was recognised, even though its dialog is cancelled at once.
    EXPECT_TRUE(RunEditorMenuCommand(frame, c.id, 0));
    const std::vector<Shown> shown = testhooks::ShownSoFar();
    ASSERT_EQ(shown.size(), 1u) << c.id;
    EXPECT_EQ(shown[0].dialogId, c.dialog) << c.id;
    EXPECT_EQ(shown[0].caption, c.caption) << c.id;
    if (c.dialog == 3000) {
      EXPECT_EQ(kind, static_cast<int>(c.id - 1197));
    }
  }
  // 1205 lies between two scope commands but is not handled here, so the function returns false.
  // No answer is queued because no dialog may open.
  EXPECT_FALSE(RunEditorMenuCommand(frame, 1205, 0));
  frame.DestroyWindow();
}

}  // namespace

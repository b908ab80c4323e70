// The maintenance dialogs over a hand-made dictionary and data tree: a whole run with its data
// files and dictionary files, the edit dialog's refusals, the code input's registrations and, on
// X, the list driven by a person's keys; pictures of each dialog.
#include "issuedata/brand_maint_dlg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "issuedata/brand_edit_dlg.h"
#include "issuedata/brand_maint_window_ui.h"
#include "issuedata/brand_update_dlg.h"
#include "issuedata/code_input_dlg.h"
#include "issuedata/engine/brand_maint.h"
#include "issuedata/engine/issue_group_file.h"
#include "issuedata/engine/issue_group_list.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/running_data_job.h"
#include "libs/linkvault/linkvault.h"
#include "libs/slantbook/slantbook.h"
#include "platform/afx/list_controls.h"
#include "platform/win/clock.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "resources/brand_maint_resources.h"
#include "resources/err_brand_resources.h"
#include "tests/issuedata/engine/maint_tree_fixture.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/x_input.h"
#include "widgets/ime_ctrl.h"

namespace {

using testhooks::Answer;
using testhooks::Kind;

constexpr char kTLine[] = "TLine.dat";

TLineFileRec ListLines(int count) {
  TLineFileRec rec{};
  rec.count = static_cast<WORD>(count);
  for (int i = 0; i < count; ++i) rec.lines[i] = KChartTLine{20240101u, 100 + i, 20240201u, 200 + i};
  return rec;
}

class BrandMaintDlgTest : public MaintTreeTest {
 protected:
  void SetUp() override {
    MaintTreeTest::SetUp();
    PutDictionary(0, {{1001, "平均株価", "", 0x08},
                      {1002, "ＴＯＰＩＸ", "", 0x08},
                      {6758, "ソニー", "ｿﾆｰ", 0x08},
                      {7203, "トヨタ", "ﾄﾖﾀ", 0x08},
                      {9984, "ソフトバンク", "ｿﾌﾄﾊﾞﾝｸ", 0x18}});
    PutDictionary(1, {{1301, "極洋", "ｷｮｸﾖｳ", 0x09}});
    PutDictionary(2, {{8001, "伊藤忠", "ｲﾄｳﾁｭｳ", 0x0A}});
    PutDictionary(3, {});
    PutDictionary(5, {{4751, "サイバー", "ｻｲﾊﾞｰ", 0x0D}});
    LoadTable();
    ASSERT_EQ(LKQ_SetDBFilePath(theIssueTable.SystemFolder), 1u);
    ASSERT_EQ(LKQ_SetUrlText(6758, "https://example.com/6758", 24), 1u);
    ASSERT_EQ(SB_CreateEmptyFile(theIssueTable.SystemFolder, kTLine, 10), SB_OK);
    for (const auto& [code, market] : std::vector<std::pair<WORD, BYTE>>{{7203, 0}, {9984, 0}, {1301, 1}}) {
      const TLineFileRec rec = ListLines(2);
      ASSERT_EQ(SB_OpenAndWriteData(theIssueTable.SystemFolder, kTLine, TLineKey(code, market), 0, &rec), SB_OK);
      PutDataFile(PriceFilePath(code, market), "P" + std::to_string(code));
      PutDataFile(MarginFilePath(code, market), "M" + std::to_string(code));
    }
    for (const WORD code : {8001, 4751}) {
      const BYTE market = code == 8001 ? 2 : 5;
      PutDataFile(PriceFilePath(code, market), "P" + std::to_string(code));
      PutDataFile(MarginFilePath(code, market), "M" + std::to_string(code));
    }
  }

  void TearDown() override {
    delete g_pBrandMaint;
    g_pBrandMaint = nullptr;
    MaintTreeTest::TearDown();
  }

  // Publishes an engine over the table's records, as a run does before its dialog.
  CBrandMaint& StartEngine() {
    g_pBrandMaint = new CBrandMaint(0);
    for (int i = 0; i < theIssueTable.IssueCount; ++i) {
      g_pBrandMaint->NewRecordFromIssue(static_cast<SHORT>(i), i < theIssueTable.CodedIssueCount ? 0 : 1);
    }
    return *g_pBrandMaint;
  }

  static bool HasLines(WORD code, BYTE market) {
    TLineFileRec rec;
    return SB_OpenAndReadData(theIssueTable.SystemFolder, kTLine, TLineKey(code, market), 0, &rec) == SB_OK;
  }

  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const testhooks::Shown& s : testhooks::ShownSoFar()) {
      if (s.kind == Kind::MessageBox) texts.push_back(s.text);
    }
    return texts;
  }
};

CBrandMaintDlg& MaintDialogOf(const testhooks::Shown& shown) {
  return *dynamic_cast<CBrandMaintDlg*>(CWnd::FromHandle(shown.window));
}

// Selects the row of an issue (row i is record i) and presses a button of the dialog.
void Press(CBrandMaintDlg& dlg, int id, WORD code = 0, BYTE market = 0) {
  if (code != 0) static_cast<CListBox*>(dlg.GetDlgItem(IDC_MAINT_LIST))->SetCurSel(g_pBrandMaint->FindRecord(code, market));
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
}

Answer EditAnswer(std::map<int, std::string> fields) {
  Answer a;
  a.kind = Kind::Dialog;
  a.fields = std::move(fields);
  a.button = IDOK;
  return a;
}

Answer BoxAnswer(int button) {
  Answer a;
  a.kind = Kind::MessageBox;
  a.button = button;
  return a;
}

}  // namespace

// The whole run: add, rename, two market moves (one onto existing files), a code change into a
// new bucket, deletions with はい and いいえ; then the data files, the trend lines, the dictionary
// files against their layout, and the current group restored from the temporary one.
TEST_F(BrandMaintDlgTest, MaintenanceRunMovesFilesAndWritesTheDictionary) {
  // Market 1 already holds files of 8001: the move there asks for the price file and reports the
  // margin file.
  PutDataFile(PriceFilePath(8001, 1), "old P8001");
  PutDataFile(MarginFilePath(8001, 1), "old M8001");
  // The current group is a group file of three issues, the current one 6758.
  for (int i = 0; i < theIssueTable.CurrentGroupCount; ++i) CurrentGroupList[i]->marked = 0;
  for (const auto& [code, market] : std::vector<std::pair<WORD, BYTE>>{{7203, 0}, {6758, 0}, {1301, 1}}) {
    CurrentGroupList[IssueOf(code, market)]->marked = 1;
  }
  ASSERT_EQ(WriteGroupFile("mine"), 1u);
  ASSERT_EQ(g_issueGroupList.LoadGroup("mine", 0), 1u);
  theIssueTable.CurrentGroupPos = 1;

  testhooks::QueueCallback([](const testhooks::Shown& shown) {
    CBrandMaintDlg& dlg = MaintDialogOf(shown);
    EXPECT_EQ(shown.dialogId, static_cast<int>(IDD_BRAND_MAINT));
    Press(dlg, IDC_MAINT_ADD);
    Press(dlg, IDC_MAINT_MODIFY, 6758);
    Press(dlg, IDC_MAINT_MODIFY, 1301, 1);
    Press(dlg, IDC_MAINT_MODIFY, 8001, 2);
    Press(dlg, IDC_MAINT_MODIFY, 7203);
    Press(dlg, IDC_MAINT_DELETE, 9984);
    Press(dlg, IDC_MAINT_DELETE, 4751, 5);
    return IDOK;
  });
  testhooks::QueueAnswer(EditAnswer({{IDC_EDIT_CODE, "4321"}, {IDC_EDIT_NAME, "新規"}, {IDC_EDIT_READING, "ｼﾝｷ"},
                                     {IDC_EDIT_VOLUME_UNIT, "1"}}));
  testhooks::QueueAnswer(EditAnswer({{IDC_EDIT_NAME, "ソニーＧ"}, {IDC_EDIT_READING, "ｿﾆｰｸﾞﾙｰﾌﾟ"}}));
  testhooks::QueueAnswer(EditAnswer({{IDC_EDIT_MARKET, "東１"}}));
  testhooks::QueueAnswer(EditAnswer({{IDC_EDIT_MARKET, "東２"}}));
  testhooks::QueueAnswer(BoxAnswer(IDNO));  // keep both price files
  testhooks::QueueAnswer(BoxAnswer(IDOK));  // the margin file is not moved
  testhooks::QueueAnswer(EditAnswer({{IDC_EDIT_CODE, "7503"}}));
  testhooks::QueueAnswer(BoxAnswer(IDYES));  // 9984 with its data files
  testhooks::QueueAnswer(BoxAnswer(IDNO));   // 4751 from the dictionary only
  testhooks::QueueAnswer(BoxAnswer(IDOK));   // the group lost issues

  CBrandMaint maint(0);
  g_pBrandMaint = &maint;
  CBrandMaintWindowUi ui(nullptr);
  maint.Run(ui);
  g_pBrandMaint = nullptr;
  EXPECT_EQ(testhooks::PendingAnswers(), 0u);

  const std::vector<std::string> boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 5u);
  EXPECT_EQ(Cp932Text(boxes[0].substr(0, boxes[0].find('\n'))), Cp932Text("すでに市場変更先の株価データファイルが存在します。"));
  EXPECT_EQ(Cp932Text(boxes[1]), Cp932Text("信用残データファイルの移動に失敗しました。\n\nファイルエラー = 183"));
  EXPECT_EQ(Cp932Text(boxes[2].substr(0, boxes[2].find('\n'))), Cp932Text("9984 東１ ソフトバンク"));
  EXPECT_EQ(Cp932Text(boxes[4]), Cp932Text("辞書に存在しない銘柄が 2 個見つかりました。 グループファイルを更新します。"));

  // Market move: price, margin and trend lines follow.
  EXPECT_EQ(Read(PriceFilePath(1301, 0)), "P1301");
  EXPECT_EQ(Read(MarginFilePath(1301, 0)), "M1301");
  EXPECT_EQ(Read(PriceFilePath(1301, 1)), "(missing)");
  EXPECT_TRUE(HasLines(1301, 0));
  EXPECT_FALSE(HasLines(1301, 1));
  // Onto existing files: nothing replaced.
  EXPECT_EQ(Read(PriceFilePath(8001, 1)), "old P8001");
  EXPECT_EQ(Read(PriceFilePath(8001, 2)), "P8001");
  EXPECT_EQ(Read(MarginFilePath(8001, 1)), "old M8001");
  EXPECT_EQ(Read(MarginFilePath(8001, 2)), "M8001");
  // Code change into bucket Dd75, made for it; the trend lines stay under the old code.
  EXPECT_EQ(Read(PriceFilePath(7503, 0)), "P7203");
  EXPECT_EQ(Read(MarginFilePath(7503, 0)), "M7203");
  EXPECT_EQ(Read(PriceFilePath(7203, 0)), "(missing)");
  EXPECT_TRUE(HasLines(7203, 0));
  EXPECT_FALSE(HasLines(7503, 0));
  // はい deletes the files and lines; いいえ leaves them.
  EXPECT_EQ(Read(PriceFilePath(9984, 0)), "(missing)");
  EXPECT_EQ(Read(MarginFilePath(9984, 0)), "(missing)");
  EXPECT_FALSE(HasLines(9984, 0));
  EXPECT_EQ(Read(PriceFilePath(4751, 5)), "P4751");

  EXPECT_EQ(Dictionary(0), DictFile({{1001, "平均株価", "", 0x08},
                                     {1002, "ＴＯＰＩＸ", "", 0x08},
                                     {1301, "極洋", "ｷｮｸﾖｳ", 0x08},
                                     {4321, "新規", "ｼﾝｷ", 0x18},
                                     {6758, "ソニーＧ", "ｿﾆｰｸﾞﾙｰﾌﾟ", 0x08},
                                     {7503, "トヨタ", "ﾄﾖﾀ", 0x08}}));
  EXPECT_EQ(Dictionary(1), DictFile({{8001, "伊藤忠", "ｲﾄｳﾁｭｳ", 0x09}}));
  EXPECT_EQ(Dictionary(2), DictFile({}));
  EXPECT_EQ(Dictionary(3), DictFile({}));
  EXPECT_EQ(Dictionary(5), DictFile({}));

  // The group keeps 6758, current again; 7203 and 1301 of market 1 left it; the temporary is gone.
  EXPECT_EQ(theIssueTable.CurrentGroupName, "mine");
  ASSERT_EQ(theIssueTable.CurrentGroupCount, 1);
  EXPECT_EQ(IssueEntryTable[CurrentGroupList[0]->issueIndex]->code, 6758);
  EXPECT_EQ(theIssueTable.CurrentGroupPos, 0);
  EXPECT_FALSE(root_.Has("SysDt/Grp@mnt$.mgr"));
  EXPECT_EQ(root_.Get("SysDt/mine.mgr"), std::string("VTR_Group \x00\x00\x66\x1A", 14));
  EXPECT_EQ(theIssueTable.IssueCount, 7);
  EXPECT_EQ(theIssueTable.MarketIssueCount[0], 6);
}

// Each refused field of the edit dialog keeps it open with its message; the record stays as it
// was until a check passes.
TEST_F(BrandMaintDlgTest, EditDialogRefusesEachBadFieldWithItsMessage) {
  CBrandMaint& maint = StartEngine();
  // An issue without a code named "店頭株" in market 0 is absorbed by an issue given that name.
  const int slot = theIssueTable.AddIssueSlot();
  IssueEntry& uncoded = *IssueEntryTable[slot];
  uncoded.code = ISSUE_NO_CODE;
  std::strcpy(uncoded.name, "店頭株");
  uncoded.current = 555;
  const WORD absorbed = maint.NewRecordFromIssue(static_cast<SHORT>(slot), BRAND_ERROR);
  const WORD record = maint.FindRecord(6758, 0);
  struct Case {
    const char* code;
    const char* name;
    const char* reading;
    const char* message;
  } cases[] = {
      {"1001", "ソニー", "", "コード番号 \"1001\"は使用できません。"},
      {"1002", "ソニー", "", "コード番号 \"1002\"は使用できません。"},
      {"999", "ソニー", "", "コード番号が不正です。"},
      {"67a8", "ソニー", "", "コード番号が不正です。"},
      {"6758", "ソニーA", "", "銘柄名が異常です。\n\n銘柄名に半角の文字、空白は使用できません。"},
      {"6758", "ソ　ニー", "", "銘柄名が異常です。\n\n銘柄名に半角の文字、空白は使用できません。"},
      {"6758", "", "", "銘柄名が異常です。\n\n銘柄名に半角の文字、空白は使用できません。"},
      {"6758", "ソニーグループ", "", "銘柄名は全角６文字以内です。"},
      {"6758", "平均株価", "", "銘柄名 \"平均株価\"は使用できません。"},
      {"6758", "ソニー", "ｿﾆｰｸﾞﾙｰﾌﾟｺｰﾎﾟﾚｰｼｮﾝ", "よみがなは半角１５文字以内です。"},
      {"7203", "ソニー", "", "同一の市場に、同じコード番号の銘柄が存在します。"},
      {"6758", "トヨタ", "", "同じ銘柄名が同一の市場に存在します。"},
  };
  for (const Case& c : cases) {
    testhooks::Reset();
    testhooks::QueueCallback([&](const testhooks::Shown& shown) {
      CDialog& dlg = *dynamic_cast<CDialog*>(CWnd::FromHandle(shown.window));
      dlg.SetDlgItemText(IDC_EDIT_CODE, c.code);
      dlg.SetDlgItemText(IDC_EDIT_NAME, c.name);
      dlg.SetDlgItemText(IDC_EDIT_READING, c.reading);
      testhooks::QueueButton(IDOK);
      dlg.SendMessage(WM_COMMAND, IDOK, 0);
      return IDCANCEL;
    });
    CBrandEditDlg edit(record, BRAND_EDIT_CHANGE, nullptr);
    EXPECT_EQ(edit.DoModal(), IDCANCEL) << c.message;
    const std::vector<std::string> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 1u) << c.message;
    EXPECT_EQ(Cp932Text(boxes[0]), Cp932Text(c.message));
  }
  EXPECT_EQ(Cp932Text(maint.records[record]->name), Cp932Text("ソニー"));

  // The name of the issue without a code: that issue is absorbed with its quotes.
  testhooks::Reset();
  testhooks::QueueAnswer(EditAnswer({{IDC_EDIT_NAME, "店頭株"}, {IDC_EDIT_URL, "https://example.com/x"}}));
  CBrandEditDlg edit(record, BRAND_EDIT_CHANGE, nullptr);
  EXPECT_EQ(edit.DoModal(), IDOK);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(maint.records[absorbed]->state, BRAND_DELETED);
  EXPECT_EQ(IssueEntryTable[maint.records[record]->liveIndex]->current, 555);
  EXPECT_EQ(Cp932Text(maint.records[record]->name), Cp932Text("店頭株"));
  char url[256];
  ASSERT_EQ(LKQ_GetUrlText(6758, url, sizeof url), 1u);
  EXPECT_STREQ(url, "https://example.com/x");
}

// The input method opens as the name and reading edits take the focus and closes as the code and
// address edits take it.
TEST_F(BrandMaintDlgTest, InputMethodFollowsTheFocusedEdit) {
  CBrandMaint& maint = StartEngine();
  testhooks::QueueCallback([](const testhooks::Shown& shown) {
    CDialog& dlg = *dynamic_cast<CDialog*>(CWnd::FromHandle(shown.window));
    for (const auto& [id, open] : std::vector<std::pair<int, BOOL>>{
             {IDC_EDIT_NAME, TRUE}, {IDC_EDIT_CODE, FALSE}, {IDC_EDIT_READING, TRUE}, {IDC_EDIT_URL, FALSE}}) {
      // The notice an edit sends when it takes the focus.
      CWnd* edit = dlg.GetDlgItem(id);
      dlg.SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), EN_SETFOCUS), static_cast<LPARAM>(edit->m_hWnd));
      EXPECT_EQ(CImeCtrl::GetOpenStatus(edit->m_hWnd), open) << id;
    }
    return IDCANCEL;
  });
  CBrandEditDlg edit(static_cast<WORD>(maint.FindRecord(6758, 0)), BRAND_EDIT_CHANGE, nullptr);
  EXPECT_EQ(edit.DoModal(), IDCANCEL);
}

// Giving an issue without a code its code: onto an issue of its own market (a rename), as a
// market change of an issue elsewhere (its files follow only when the registration completes),
// or as a new issue.
TEST_F(BrandMaintDlgTest, CodeInputRegistersByRenameMarketChangeOrNewIssue) {
  CBrandMaint& maint = StartEngine();
  const auto uncoded = [&](const char* name, BYTE market) {
    const int slot = theIssueTable.AddIssueSlot();
    IssueEntryTable[slot]->code = ISSUE_NO_CODE;
    IssueEntryTable[slot]->flags = market;
    std::strcpy(IssueEntryTable[slot]->name, name);
    return maint.NewRecordFromIssue(static_cast<SHORT>(slot), BRAND_ERROR);
  };
  const auto codeAnswer = [](const char* code) {
    Answer a;
    a.kind = Kind::Dialog;
    a.fields = {{IDC_INPUT_CODE, code}};
    a.button = IDOK;
    return a;
  };

  // Market change from 8001 of 大証 into 東１; the first edit is cancelled: no file moves.
  const WORD moving = uncoded("伊藤忠", 0);
  for (const int editButton : {IDCANCEL, IDOK}) {
    testhooks::Reset();
    testhooks::QueueAnswer(codeAnswer("8001"));
    testhooks::QueueCallback([](const testhooks::Shown& shown) {
      EXPECT_EQ(shown.dialogId, static_cast<int>(IDD_BRAND_UPDATE));
      CDialog& dlg = *dynamic_cast<CDialog*>(CWnd::FromHandle(shown.window));
      CString text;
      dlg.GetDlgItemText(IDC_UPDATE_MOVE1, text);
      EXPECT_EQ(Cp932Text(text.GetString()), Cp932Text("[大証]から[東１]に市場変更"));
      EXPECT_FALSE(dlg.GetDlgItem(IDC_UPDATE_MOVE2)->IsWindowEnabled());
      dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_UPDATE_MOVE1, BN_CLICKED), 0);
      return 0;
    });
    Answer edit;
    edit.kind = Kind::Dialog;
    edit.button = editButton;
    testhooks::QueueAnswer(edit);
    CCodeInputDlg input(moving, nullptr);
    EXPECT_EQ(input.DoModal(), IDOK);
    EXPECT_EQ(input.changed, editButton == IDOK ? 1u : 0u);
    EXPECT_EQ(Read(PriceFilePath(8001, 2)), editButton == IDOK ? "(missing)" : "P8001");
    EXPECT_EQ(Read(PriceFilePath(8001, 0)), editButton == IDOK ? "P8001" : "(missing)");
  }
  EXPECT_EQ(maint.records[moving]->code, 8001);
  EXPECT_EQ(maint.records[moving]->state, BRAND_CHANGED);
  EXPECT_EQ(maint.records[moving]->oldIndex, IssueOf(8001, 2));

  // The code of an issue of the same market: renamed onto it after the question.
  const WORD renaming = uncoded("新ソニー", 0);
  testhooks::Reset();
  testhooks::QueueAnswer(codeAnswer("6758"));
  testhooks::QueueAnswer(BoxAnswer(IDOK));
  testhooks::QueueAnswer(EditAnswer({}));
  CCodeInputDlg rename(renaming, nullptr);
  EXPECT_EQ(rename.DoModal(), IDOK);
  EXPECT_EQ(rename.changed, 1u);
  const std::vector<std::string> boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(Cp932Text(boxes[0]),
            Cp932Text("[ 6758 ] は [ 東１ ] にすでに存在します。\n\n[ 6758  東１  ソニー ]\n\n"
                      "銘柄名を [ ソニー ] から [ 新ソニー ] に変更しますか？"));
  EXPECT_EQ(maint.records[renaming]->oldIndex, IssueOf(6758, 0));
  EXPECT_EQ(Cp932Text(maint.records[renaming]->reading), Cp932Text("ｿﾆｰ"));

  // A code found nowhere: a new issue; a code that is not a whole number is refused first.
  const WORD fresh = uncoded("新顔", 0);
  testhooks::Reset();
  testhooks::QueueCallback([](const testhooks::Shown& shown) {
    CDialog& dlg = *dynamic_cast<CDialog*>(CWnd::FromHandle(shown.window));
    dlg.SetDlgItemText(IDC_INPUT_CODE, "55x5");
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    dlg.SetDlgItemText(IDC_INPUT_CODE, "5555");
    return IDOK;
  });
  testhooks::QueueAnswer(BoxAnswer(IDOK));  // the refusal
  testhooks::QueueAnswer(BoxAnswer(IDOK));  // the new registration
  testhooks::QueueAnswer(EditAnswer({}));
  CCodeInputDlg add(fresh, nullptr);
  EXPECT_EQ(add.DoModal(), IDOK);
  const std::vector<std::string> texts = BoxTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(Cp932Text(texts[0]), Cp932Text("コード番号が不正です。入力し直してください。"));
  EXPECT_EQ(Cp932Text(texts[1]), Cp932Text("[ 5555 新顔 ] を\n[ 東１ ] に新規登録します。"));
  EXPECT_EQ(maint.records[fresh]->code, 5555);
  EXPECT_EQ(maint.records[fresh]->state, BRAND_CHANGED);
}

// With issues without a code every button waits while the error-issue list is due (500 ms); then
// the list opens by itself.
TEST_F(BrandMaintDlgTest, IssuesWithoutACodeHoldTheButtonsUntilTheErrorListIsDue) {
  VirtualClock clock;
  CBrandMaint& maint = StartEngine();
  const int slot = theIssueTable.AddIssueSlot();
  IssueEntryTable[slot]->code = ISSUE_NO_CODE;
  std::strcpy(IssueEntryTable[slot]->name, "新顔");
  ++theIssueTable.UncodedIssueCount;
  maint.NewRecordFromIssue(static_cast<SHORT>(slot), BRAND_ERROR);
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    CBrandMaintDlg& dlg = MaintDialogOf(shown);
    EXPECT_EQ(dlg.errorListPending, 1u);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_MAINT_ADD)->IsWindowEnabled());
    EXPECT_FALSE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
    CString count;
    dlg.GetDlgItemText(IDC_MAINT_COUNT, count);
    EXPECT_STREQ(count.GetString(), "8");
    clock.Advance(499);
    EXPECT_EQ(dlg.errorListPending, 1u);
    EXPECT_FALSE(dlg.GetDlgItem(IDC_MAINT_HISTORY)->IsWindowEnabled());
    // When it is due the list opens by itself and, once it closes, the buttons are back.
    testhooks::QueueCallback([&](const testhooks::Shown& list) {
      EXPECT_EQ(list.dialogId, IDD_ERR_BRAND_LIST);
      return IDOK;
    });
    clock.Advance(1);
    EXPECT_EQ(dlg.errorListPending, 0u);
    EXPECT_TRUE(dlg.GetDlgItem(IDC_MAINT_ADD)->IsWindowEnabled());
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->IsWindowEnabled());
    return IDCANCEL;
  });
  CBrandMaintDlg dlg(nullptr);
  dlg.DoModal();
  EXPECT_EQ(testhooks::PendingAnswers(), 0u);
}

namespace {

// Waits for the list's dialog and moves to a row with the keys, from the first one down.
void GoToRow(XInput& x, int row) {
  ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("銘柄メンテナンス")));
  x.Key("Home");
  for (int i = 0; i < row; ++i) x.Key("Down");
}

// Enter on a row opens 銘柄修正, which the keys end; then Enter on 終了 closes the list.
void EditRowAndFinish(XInput& x, int row, std::initializer_list<const char*> keys) {
  GoToRow(x, row);
  x.Key("Return");
  ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("銘柄修正")));
  for (const char* key : keys) x.Key(key);
  ASSERT_TRUE(x.WaitWindowGone(Cp932ToUtf8("銘柄修正")));
  ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("銘柄メンテナンス")));
  x.Key("shift+Tab");  // from the list back to 終了, the last stop
  x.Key("Return");
}

}  // namespace

// Pictures of the four dialogs as they open: the list full of issues in its columns, the edit
// dialog, the code input with its same-named issues, the update choice with three markets.
TEST_F(BrandMaintDlgTest, PicturesOfEachDialog) {
  // Enough issues to fill the list.
  for (int i = 0; i < 40; ++i) {
    const int slot = theIssueTable.AddIssueSlot();
    IssueEntry& e = *IssueEntryTable[slot];
    e.code = static_cast<WORD>(2000 + i * 37);
    std::snprintf(e.name, sizeof e.name, "%s", i % 3 == 0 ? "日本化学" : i % 3 == 1 ? "東洋機械工業" : "北");
    std::snprintf(e.reading, sizeof e.reading, "%s", i % 2 == 0 ? "ﾆｯﾎﾟﾝ" : "ﾄｰﾖｰｷｶｲｺｳｷﾞｮｳ");
    e.flags = static_cast<BYTE>((i % 4 == 0 ? 0x10 : 0) | (i % 5 == 0 ? 0x20 : 0) | 0x08);
    theIssueTable.CodedIssueCount++;
  }
  CBrandMaint& maint = StartEngine();
  maint.SortRecords();
  // Three issues of code 8001 elsewhere and one without a code in market 0 named like them.
  for (const BYTE market : {1, 5}) {
    const WORD r = maint.NewRecord();
    *maint.records[r] = *maint.records[maint.FindRecord(8001, 2)];
    maint.records[r]->flags = static_cast<BYTE>(0x08 | market);
  }
  const WORD uncoded = maint.NewRecord();
  maint.records[uncoded]->code = ISSUE_NO_CODE;
  std::strcpy(maint.records[uncoded]->name, "伊藤忠");
  maint.records[uncoded]->state = BRAND_ERROR;

  PictureFolder pictures;
  const auto picture = [&](const char* name) {
    return [&pictures, name](const testhooks::Shown& shown) {
      EXPECT_EQ(UnshownInSavedPicture(CWnd::FromHandle(shown.window), pictures + name), "");
      return IDCANCEL;
    };
  };
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    CBrandMaintDlg& dlg = MaintDialogOf(shown);
    static_cast<CListBox*>(dlg.GetDlgItem(IDC_MAINT_LIST))->SetCurSel(3);
    EXPECT_EQ(UnshownInSavedPicture(&dlg, pictures + "brand-maint-3600.png"), "");
    testhooks::QueueCallback(picture("brand-edit-3650.png"));
    Press(dlg, IDC_MAINT_MODIFY, 6758);
    return IDCANCEL;
  });
  CBrandMaintDlg list(nullptr);
  list.DoModal();

  testhooks::QueueCallback(picture("code-input-3660.png"));
  CCodeInputDlg input(uncoded, nullptr);
  input.DoModal();
  testhooks::QueueCallback(picture("brand-update-3670.png"));
  CBrandUpdateDlg update(uncoded, 8001, nullptr);
  update.DoModal();
  EXPECT_EQ(testhooks::PendingAnswers(), 0u);
}

// On X: Enter on a row opens the edit dialog, whose typed code is taken with Enter; Enter on
// 終了 closes the list and the change is applied.
TEST_F(BrandMaintDlgTest, OnXEnterOnARowEditsItAndEnterOnFinishCommits) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  StartEngine();
  WithoutScript real;
  XDriver driver([](XInput& x) { EditRowAndFinish(x, 3, {"7", "2", "0", "4", "Return"}); });  // 7203
  CBrandMaintDlg dlg(nullptr);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  driver.Join();
  EXPECT_EQ(IssueOf(7203, 0), -1);
  ASSERT_GE(IssueOf(7204, 0), 0);
  EXPECT_EQ(Read(PriceFilePath(7204, 0)), "P7203");
}

// On X: in 銘柄修正 Alt+M goes to 市場 and types nothing into the code edit, which has the keys
// when the dialog opens: Down there takes the next market and Enter is OK, so the issue moves to
// 東2 under its own code and takes its files along.
TEST_F(BrandMaintDlgTest, OnXAltMGoesToTheMarketAndLeavesTheCodeAlone) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  StartEngine();
  WithoutScript real;
  XDriver driver([](XInput& x) { EditRowAndFinish(x, 3, {"alt+m", "Down", "Return"}); });  // 7203
  CBrandMaintDlg dlg(nullptr);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  driver.Join();
  EXPECT_EQ(IssueOf(7203, 0), -1);
  ASSERT_GE(IssueOf(7203, 1), 0);
  EXPECT_EQ(Read(PriceFilePath(7203, 1)), "P7203");
}

// On X: 削除's box opens with いいえ as its default; the arrow key moves to はい and Enter deletes
// the issue with its data files.
TEST_F(BrandMaintDlgTest, OnXDeleteBoxIsAnsweredWithTheArrowKeys) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  StartEngine();
  WithoutScript real;
  XDriver driver([](XInput& x) {
    GoToRow(x, 4);  // 9984
    x.Key("alt+d");
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8(kDataJobAppTitle)));
    x.Key("Left");
    x.Key("Return");
    ASSERT_TRUE(x.WaitWindowGone(Cp932ToUtf8(kDataJobAppTitle)));
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8("銘柄メンテナンス")));
    x.Key("Escape");
  });
  CBrandMaintDlg dlg(nullptr);
  dlg.DoModal();
  driver.Join();
  EXPECT_EQ(IssueOf(9984, 0), -1);
  EXPECT_EQ(Read(PriceFilePath(9984, 0)), "(missing)");
  EXPECT_FALSE(HasLines(9984, 0));
}

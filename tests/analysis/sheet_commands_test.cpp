// The controller's one-page sheets (search, ranking, high and low) and the options sheet on the
// shown view, every sheet and dialog answered by the script.
#include <cstdlib>
#include <cstring>

#include "analysis/bda_q_high_low_pge.h"
#include "analysis/bda_q_search_pge.h"
#include "platform/afx/color_dialog.h"
#include "platform/afx/common_dialog.h"
#include "platform/afx/font_dialog.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/property_sheet.h"
#include "resources/analysis_list_resources.h"
#include "tests/analysis/analysis_view_fixture.h"

namespace {

using testhooks::Kind;

// The active page of the shown sheet as its real class. Page must match that class, since the cast
// result is dereferenced.
template <class Page>
Page& ActivePage(const testhooks::Shown& shown) {
  auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(shown.window));
  EXPECT_NE(sheet, nullptr);
  return *dynamic_cast<Page*>(sheet->GetActivePage());
}

std::string Text(CWnd& page, int id) {
  CString text;
  page.GetDlgItem(id)->GetWindowText(text);
  return text.GetString();
}

// Searches backwards, so sheets and dialogs shown after the box do not hide it.
std::string LastBox() {
  const std::vector<testhooks::Shown> shown = testhooks::ShownSoFar();
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (it->kind == Kind::MessageBox) return it->text;
  return "";
}

// Every test starts with an open view and an unmarked query, so modified afterwards tells whether
// the command marked it.
class SheetCommandsTest : public AnalysisViewTest {
 protected:
  void SetUp() override {
    AnalysisViewTest::SetUp();
    OpenView();
    g_BDAQuery.modified = 0;
  }
};

TEST_F(SheetCommandsTest, ASearchThatMatchesNothingEmptiesTheListAndSaysSo) {
  testhooks::QueueAnswer({.kind = Kind::PropertySheet, .caption = "日足", .callback = [](const testhooks::Shown& s) {
                            // Set in the page's condition directly, without its controls. Both
                            // limits are 99999, so only a close of exactly that value would match.
                            ActivePage<CBDAQSearchPge>(s).m_condition.SetItem(1, 99999, 99999);
                            return IDOK;
                          }});
  testhooks::QueueAnswer({.kind = Kind::MessageBox, .caption = "分析", .button = IDOK});
  EXPECT_EQ(mgr_->OnSearch(), 1u);
  EXPECT_EQ(LastBox(), "検索銘柄数0");
  EXPECT_EQ(theIssueTable.CurrentGroupCount, 0);
  // Only the fixed rows remain in the list.
  EXPECT_EQ(pane_->m_pList->m_rowCount, pane_->m_pList->m_fixedRows);
  EXPECT_EQ(g_BDAQuery.modified, 1u);
  EXPECT_EQ(g_BDAQuery.search[0].enable[1], 1);
  // The command reaches the frame as a posted message, so the host has not received it until the
  // queue is pumped.
  PumpPendingMessages();
  EXPECT_EQ(host_.commands, std::vector<WPARAM>{1053}) << "the frame's group selector learns of it";

  // Cancel: nothing runs.
  testhooks::QueueButton(IDCANCEL);
  // No box answer is queued for this call: after Cancel no search runs and so none reports its
  // hits.
  EXPECT_EQ(mgr_->OnSearch(), 0u);
}

TEST_F(SheetCommandsTest, HighAndLowKeepsItsColoursOnOkOnlyAndWithoutMarkingTheQuery) {
  const COLORREF before = g_BDAQuery.rows[0].highColor;
  testhooks::QueueAnswer({.kind = Kind::PropertySheet, .button = IDCANCEL, .callback = [](const testhooks::Shown& s) {
                            // The page edits its own copy of the rows, which is why Cancel leaves
                            // the query's colour as it was.
                            ActivePage<CBDAQHighLowPge>(s).m_rows[0].highColor = 0x123456;
                            return IDCANCEL;
                          }});
  mgr_->OnHighLow();
  EXPECT_EQ(g_BDAQuery.rows[0].highColor, before);
  EXPECT_FALSE(pane_->highLowColor);

  testhooks::QueueAnswer({.kind = Kind::PropertySheet, .callback = [](const testhooks::Shown& s) {
                            ActivePage<CBDAQHighLowPge>(s).m_rows[0].highColor = 0x123456;
                            return IDOK;
                          }});
  mgr_->OnHighLow();
  EXPECT_EQ(g_BDAQuery.rows[0].highColor, 0x123456u);
  EXPECT_EQ(g_BDAQuery.modified, 0u);
  // OK also turns the colouring on, while the query stays unmarked, unlike after a search or a
  // ranking.
  EXPECT_TRUE(pane_->highLowColor);
  // The list's column of item 1 takes the colour.
  const int column = g_BDAQuery.listItems.ColumnOf(1) + 1;
  // SetItemColors returns the column it coloured. That is one more than the item's place in the
  // table, because the list's columns are counted one further on.
  EXPECT_EQ(pane_->m_pList->SetItemColors(1, 0x123456, g_BDAQuery.rows[0].lowColor), column);
}

TEST_F(SheetCommandsTest, RankingStoresANewOrderAndSortsTheList) {
  testhooks::QueueAnswer({.kind = Kind::PropertySheet, .caption = "ﾗﾝｷﾝｸﾞ", .button = IDOK,
                          .fields = {{2991, "出来高"}, {2979, "1"}}});
  mgr_->OnRanking();
  EXPECT_EQ(g_BDAQuery.rankItem, 2);
  EXPECT_EQ(g_BDAQuery.rankOrder, 1);
  EXPECT_EQ(g_BDAQuery.modified, 1u);
  EXPECT_EQ(mgr_->sortItem, 2u);
  EXPECT_EQ(mgr_->sortOrder, 1);
  // Volumes run down the list.
  char previous[32] = {};
  // Compares neighbouring rows only; if no row is larger than the one before it, the whole list is
  // in descending order. Equal volumes are allowed.
  for (int row = 0; row < theIssueTable.CurrentGroupCount; ++row) {
    char text[CBDAData::kItemTextSize] = {};
    mgr_->data->FormatItem(row, 2, text);
    if (row > 0) {
      EXPECT_GE(std::atof(previous), std::atof(text)) << row;
    }
    // text is a new buffer in each round, so the value has to be copied out for the next
    // comparison.
    std::strcpy(previous, text);
  }
}

// The display page's fields: widths, panes; and the text colour through its colour dialog.
testhooks::Answer OptionsAnswer(int button) {
  // One script serves both runs, so Cancel and OK see the same edits and differ only in the button
  // that closes the sheet. "12a" is there on purpose as a width that is no number.
  return {.kind = Kind::PropertySheet,
          .caption = "分析ｵﾌﾟｼｮﾝ",
          .button = button,
          .fields = {{IDC_BDA_OPT_WIDTH_NORMAL, "120"}, {IDC_BDA_OPT_WIDTH_PAINT, "12a"}, {IDC_BDA_OPT_SHOW_INFO, "1"},
                     {IDC_BDA_OPT_SHOW_COND, "0"}},
          .callback = [button](const testhooks::Shown& s) {
            // The colour dialog opens inside the click below and is answered from the queue, so
            // its answer has to be there first.
            testhooks::QueueAnswer({.kind = Kind::CommonDialog, .button = IDOK, .fields = {{COLOR_RED, "255"}}});
            auto& page = ActivePage<CPropertyPage>(s);
            static_cast<CButton*>(page.GetDlgItem(IDC_BDA_OPT_TEXT_COLOR))->Click();
            return button;
          }};
}

TEST_F(SheetCommandsTest, OptionsCancelledLeaveTheBlockAndOkAppliesItToTheView) {
  const BDAOptions before = g_BDAOptions;
  testhooks::QueueAnswer(OptionsAnswer(IDCANCEL));
  mgr_->OnOptions();
  // The whole block is compared, so a single field written before OK would fail here.
  EXPECT_EQ(std::memcmp(&g_BDAOptions, &before, sizeof before), 0);
  // Without this check, a colour button that opened nothing would pass unnoticed in the cancelled
  // run.
  EXPECT_EQ(testhooks::PendingAnswers(), 0u) << "the colour dialog was shown";

  testhooks::QueueAnswer(OptionsAnswer(IDOK));
  mgr_->OnOptions();
  // A COLORREF keeps red in its lowest byte, so red 255 alone is 0x0000FF.
  EXPECT_EQ(g_BDAOptions.textColor, 0x0000FFu);
  EXPECT_EQ(g_BDAOptions.cellWidthNormal, 120u);
  // The width "12a" is stored as 0, not as the 12 it begins with.
  EXPECT_EQ(g_BDAOptions.cellWidthPaint, 0u) << "no number";
  EXPECT_EQ(g_BDAOptions.showInfo, 1u);
  EXPECT_EQ(g_BDAOptions.showCond, 0u);
  CBDAListWnd& list = *pane_->m_pList;
  EXPECT_EQ(list.m_textColor, 0x0000FFu);
  EXPECT_EQ(list.m_fixedRows, 1);
  EXPECT_TRUE(pane_->m_pInfo->IsWindowVisible()) << "laid out at once";
  // The list starts lower down, since the info pane now takes its place above it.
  EXPECT_GT(pane_->m_rcList.top, 5);
}

TEST_F(SheetCommandsTest, TheFontDialogChangesTheFontOnOkOnly) {
  const BDAOptions before = g_BDAOptions;
  // Builds the answer for one run. dialogButton closes the font dialog, while the sheet itself is
  // closed with OK both times, so a difference between the runs comes from the font dialog alone.
  // The size text is copied to shown while the page still exists; the string it points to must
  // outlive the sheet.
  auto font = [](int dialogButton, std::string* shown) {
    return testhooks::Answer{.kind = Kind::PropertySheet, .callback = [=](const testhooks::Shown& s) {
                               testhooks::QueueAnswer({.kind = Kind::CommonDialog, .button = dialogButton, .fields = {{cmb3, "12"}}});
                               auto& page = ActivePage<CPropertyPage>(s);
                               static_cast<CButton*>(page.GetDlgItem(IDC_BDA_OPT_FONT))->Click();
                               *shown = Text(page, IDC_BDA_OPT_FONT_SIZE);
                               return IDOK;
                             }};
  };
  std::string size;
  testhooks::QueueAnswer(font(IDCANCEL, &size));
  mgr_->OnOptions();
  EXPECT_EQ(size, "9Pt");
  EXPECT_EQ(std::memcmp(&g_BDAOptions.dispFont, &before.dispFont, sizeof before.dispFont), 0);
  EXPECT_EQ(g_BDAOptions.dispFontSize, before.dispFontSize);

  testhooks::QueueAnswer(font(IDOK, &size));
  mgr_->OnOptions();
  EXPECT_EQ(size, "12Pt");
  EXPECT_EQ(g_BDAOptions.dispFontSize, 12);
  // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels; the minus sign makes it the
  // character height, not the cell height.
  EXPECT_EQ(g_BDAOptions.dispFont.lfHeight, -16);
  EXPECT_EQ(g_BDAOptions.printFontSize, before.printFontSize) << "the print font is the other page's";
}

TEST_F(SheetCommandsTest, PicturesOfTheOptionsPages) {
  testhooks::QueueAnswer({.kind = Kind::PropertySheet, .callback = [this](const testhooks::Shown& s) {
                            auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(s.window));
                            EXPECT_EQ(s.pages, (std::vector<std::string>{"表示", "印刷"}));
                            EXPECT_EQ(Text(*sheet->GetActivePage(), IDC_BDA_OPT_WIDTH_NORMAL), "80");
                            EXPECT_EQ(UnshownInSavedPicture(sheet, pictures_ + "analysis-options-display.png"), "");
                            // The font size field has the same number on both pages, so the print
                            // page must be active before its text is read.
                            sheet->SetActivePage(1);
                            EXPECT_EQ(Text(*sheet->GetActivePage(), IDC_BDA_OPT_FONT_SIZE), "9Pt");
                            EXPECT_EQ(UnshownInSavedPicture(sheet, pictures_ + "analysis-options-print.png"), "");
                            return IDCANCEL;
                          }});
  mgr_->OnOptions();
}

}  // namespace

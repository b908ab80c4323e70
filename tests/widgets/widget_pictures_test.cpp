// Pictures of the shared widgets with the content they carry in the program: a scrolled price
// list on the grid, a tool bar with every button look, the step progress dialog. TESVANE_PICTURE_DIR
// names a folder to keep them in for looking at.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/afx/dc.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/resources.h"
#include "platform/afx/scroll_bar.h"
#include "platform/afx/screenshot.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd_class.h"
#include "resources/bar_resources.h"
#include "resources/widget_resources.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/window_pixels.h"
#include "widgets/bitmap_button_bar.h"
#include "widgets/engine/num_text.h"
#include "widgets/grid_wnd.h"
#include "widgets/progress_dlg.h"

namespace {

// Daily bars of one issue under a header row, the date column fixed.
class PriceListGrid : public CKGridWnd {
 public:
  // Supplies one cell's text, alignment and colour from its position alone, so nothing is stored
  // and a repaint gives the same content. Row 0 is the header; data row 1 becomes index 0, with a
  // close of 1180 and a change of -45, shown in blue.
  int GetCellInfo(KGridCell* cell) override {
    static const char* const kHeads[] = {"日付", "始値", "高値", "安値", "終値", "前日比", "出来高", "売買代金"};
    const int row = cell->row - 1;
    // This has to come before the tables are indexed: both have eight entries, and the visible
    // range of a grid can name the row count itself as its last row.
    if (cell->column >= m_colCount || cell->row >= m_rowCount) return 0;
    if (cell->row == 0) {
      std::snprintf(cell->text, sizeof cell->text, "%s", kHeads[cell->column]);
      cell->format = KGRID_CENTER;
      return 0;
    }
    // The remainder keeps the close between 1180 and 1269 and the change between -45 and 44, so
    // both colours turn up. Index 5 gives 185 % 90 = 5, a close of 1185 and a change of -40.
    const long close = 1180 + (row * 37) % 90;
    // The leading 0 fills the place of the date column, so a column number indexes the values
    // directly.
    const long values[] = {0, close - 12, close + 25, close - 30, close, (row * 37) % 90 - 45,
                           125000L + row * 9173L, (125000L + row * 9173L) * close};
    if (cell->column == 0) {
      // Twenty days to a month: index 19 is 2026/11/20, index 20 is 2026/12/01 and the last, 39,
      // is 2026/12/20.
      std::snprintf(cell->text, sizeof cell->text, "2026/%02d/%02d", 11 + row / 20, 1 + row % 20);
    } else {
      g_NumText.FormatLong(values[cell->column], cell->text, 0);
      if (cell->column == 5 && values[5] < 0) cell->textColor = RGB(0, 0, 224);
      if (cell->column == 5 && values[5] > 0) cell->textColor = RGB(224, 0, 0);
    }
    return 0;
  }
};

TEST(WidgetPictures, ScrolledPriceList) {
  PictureFolder pictures;
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, kAfxWndClass, "grid", WS_POPUP | WS_VISIBLE, RECT{0, 0, 460, 260}, nullptr, 0));
  CFont font;
  LOGFONT lf{};
  lf.lfHeight = 12;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  std::strcpy(lf.lfFaceName, "ＭＳ ゴシック");
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  PriceListGrid grid;
  grid.m_style = KGS_ROWCURSOR | KGS_3DCORNERS | KGS_FIXEDLAYOUT;
  grid.m_colCount = 8;
  // One header row and forty days of data.
  grid.m_rowCount = 41;
  grid.m_fixedCols = 1;
  grid.m_fixedRows = 1;
  grid.m_fixedFrame = KGF_RAISED;
  grid.m_cellFormat = KGRID_RIGHT;
  grid.m_cursorRowColor = RGB(255, 255, 192);
  // Together 550 pixels, wider than the 460 of the window, so there is something to scroll
  // sideways.
  const int widths[] = {84, 56, 56, 56, 56, 56, 76, 110};
  for (int i = 0; i < 8; ++i) grid.m_colWidths[i] = widths[i];
  grid.m_gridRect = RECT{0, 0, 460, 260};
  ASSERT_TRUE(grid.Create(&host));
  grid.SetFont(&font, FALSE);
  grid.RecalcLayout(0, 0, 460, 260, TRUE);
  // Scrolling starts at the first row after the fixed one, so six lines down lead from row 1 to
  // row 7, and one column to the right leads from 1 to 2.
  for (int i = 0; i < 6; ++i) grid.OnVScroll(SB_LINEDOWN, 0, nullptr);
  grid.OnHScroll(SB_LINERIGHT, 0, nullptr);
  // Row 9 and column 3 are already in view at this scroll position; the checks below also confirm
  // that selecting the cell moved nothing.
  grid.SelectCell(3, 9, TRUE);
  PumpPendingMessages();
  grid.UpdateWindow();
  EXPECT_EQ(grid.m_firstRow, 7);
  EXPECT_EQ(grid.m_firstCol, 2);
  EXPECT_TRUE(AfxSaveWindowImage(&host, (pictures + "grid-price-list.png").c_str()));
  EXPECT_GT(DrawnPixels(&grid), 2000u) << "the grid is blank";
  grid.DestroyWindow();
  host.DestroyWindow();
}

TEST(WidgetPictures, ToolBarWithEveryButtonLook) {
  PictureFolder pictures;
  // The bar's resources are registered before the bar is built and removed only after its windows
  // are gone.
  AfxAddResourceSet(ToolBarResources());
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, kAfxWndClass, "frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 420, 40}, nullptr, 0));
  CBitmapButtonBar bar(&frame);
  bar.SetLayout(0, 30, 26, 26, 20, 20, 20);
  // Each entry holds the flags, the command id that the calls below look up, and a third number
  // handed to AddItem. The flags also choose the sizes: 0x1400 passes 22, 26, 16 and 20, 0x100
  // passes 30 and 20, and the others pass zeros.
  const UINT items[][3] = {{0x402, 1300, 1520}, {0x402, 1301, 1521}, {0x202, 0, 0},     {0x1400, 1302, 1522},
                           {0x1400, 1303, 1523}, {0x1400, 1304, 1524}, {0x202, 0, 0},   {0x402, 1305, 1525},
                           {0x402, 1306, 1526},  {0x1402, 1307, 1527}, {0x100, 0, 0},   {0x402, 1308, 1528}};
  for (const auto& it : items) {
    const bool small = it[0] == 0x1400;
    const bool spacer = it[0] == 0x100;
    ASSERT_GE(bar.AddItem(-1, it[0], it[1], it[2], small ? 22 : spacer ? 30 : 0, small ? 26 : spacer ? 20 : 0,
                          small ? 16 : 0, small ? 20 : 0),
              0);
  }
  bar.SetCheckById(1302, TRUE, FALSE);
  bar.SetCheckById(1307, TRUE, FALSE);
  bar.EnableById(1305, FALSE, FALSE);
  bar.MoveWindow(0, 0, 420, 30);
  bar.Redraw();
  // The mouse over the second button gives it the hot look.
  const RECT hot = bar.Item(bar.FindById(1301))->rect;
  // The message goes straight to the bar, five pixels inside the button's corner, so the test does
  // not depend on a real pointer.
  bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(hot.left + 5), static_cast<WORD>(hot.top + 5)));
  PumpPendingMessages();
  bar.UpdateWindow();
  // Confirms the hot look before the picture is saved, so a picture without it cannot pass
  // unnoticed.
  EXPECT_TRUE(bar.Item(bar.FindById(1301))->flags & BBI_HOT);
  EXPECT_TRUE(AfxSaveWindowImage(&bar, (pictures + "bar-looks.png").c_str()));
  EXPECT_GT(DrawnPixels(&bar), 500u) << "the bar shows no buttons";
  bar.DestroyWindow();
  frame.DestroyWindow();
  AfxRemoveResourceSet(ToolBarResources());
}

TEST(WidgetPictures, ProgressDialogPartWayThrough) {
  PictureFolder pictures;
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, kAfxWndClass, "owner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 500, 300}, nullptr, 0));
  auto dlg = std::make_unique<CProgressDlg>(5, "銘柄辞書を保存しています。", &owner);
  ASSERT_TRUE(dlg->Create(IDD_PROGRESS, &owner));
  dlg->StepIt();
  dlg->StepIt();
  PumpPendingMessages();
  // An empty result means nothing was reported as unshown. This call comes first because the same
  // file is opened as a picture right after it.
  EXPECT_EQ(UnshownInSavedPicture(dlg.get(), pictures + "progress.png"), "");
  // Two steps of five: the bar is filled at a fifth of its width, empty at three and four fifths.
  const SavedPicture picture(pictures + "progress.png");
  const CRect bar = PlaceInPicture(picture, dlg.get(), dlg->GetDlgItem(IDC_PROGRESS_BAR));
  const int y = bar.CenterPoint().y;
  // The points are compared with each other instead of with fixed colours, so the test holds
  // whatever colours the bar uses. Two of five steps fill 40 percent: the point at 20 percent is
  // inside, those at 60 and 80 percent outside.
  EXPECT_NE(picture.At(bar.left + bar.Width() / 5, y), picture.At(bar.left + bar.Width() * 4 / 5, y));
  EXPECT_EQ(picture.At(bar.left + bar.Width() * 3 / 5, y), picture.At(bar.left + bar.Width() * 4 / 5, y));
  dlg->DestroyWindow();
  owner.DestroyWindow();
}

}  // namespace

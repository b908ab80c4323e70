/*
 * Drives a CBitmapButtonBar through its public calls and through mouse messages sent straight to
 * its window, and checks layout, item states, commands, tooltips and drawn pixels. The fixture
 * registers a small resource set, creates a visible parent that records what reaches it, and
 * builds the bar inside it. Most tests add items, call Redraw to lay them out, then compare
 * rectangles worked out by hand or click at points inside them. The last test builds three bars
 * from the program's own pictures and saves them as PNG files.
 */
#include "widgets/bitmap_button_bar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/afx/control_styles.h"
#include "platform/afx/controls.h"
#include "platform/afx/dc.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/resources.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/clock.h"
#include "resources/bar_resources.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"

namespace {

// A COLORREF holds red in its lowest byte, so 0x0000FF is pure red.
constexpr COLORREF kRed = 0x0000FF;

// A 20 x 20 red square inside a see-through border of two pixels.
std::string SquarePixels() {
  // One character per pixel, row after row with no separators, 400 in all. Rows 2 to 17 read two
  // dots, sixteen r and two dots; the other four are all dots.
  std::string rows;
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) rows += (x < 2 || y < 2 || x >= 18 || y >= 18) ? '.' : 'r';
  }
  return rows;
}
// kBitmaps keeps a pointer into this string, so it must stay alive and unchanged, and must be
// defined first: objects in one source file are initialised in the order they are written.
const std::string kSquare = SquarePixels();
const PaletteEntry kPalette[] = {{'.', kBarTransparentColor}, {'r', kRed}};
const BitmapResource kBitmaps[] = {{9001, 20, 20, kPalette, kSquare.c_str()}};
// Only 1120 and 1121 have texts. Tests also use 1122 and 1123, which have none in this set.
const StringResource kStrings[] = {{1120, "List"}, {1121, "Board"}};
const ResourceSet kResources{{}, {}, kStrings, kBitmaps, {}, {}, {}};

// The bar's parent: records the commands that reach its handlers and the controls' notices.
class Frame : public CWnd {
 public:
  std::vector<UINT> commands;
  int childClicks = 0;

 protected:
  DECLARE_MESSAGE_MAP()
  void OnCommandId(UINT id) { commands.push_back(id); }
  void OnChildClicked() { ++childClicks; }
};

// The child control's 1080 lies outside the command range, so its click is counted in childClicks
// and cannot be mistaken for one of the bar's commands.
BEGIN_MESSAGE_MAP(Frame, CWnd)
  ON_COMMAND_RANGE(1100, 1999, OnCommandId)
  ON_BN_CLICKED(1080, OnChildClicked)
END_MESSAGE_MAP()

class BitmapButtonBarTest : public testing::Test {
 protected:
  // The resources go in before any item is added, since picture 9001 and the tooltip texts come
  // from them. The bar creates its window in its constructor, which is why the handle can be
  // checked at once.
  void SetUp() override {
    AfxAddResourceSet(&kResources);
    ASSERT_TRUE(frame.Create(kAfxWndClass, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 600, 500},
                             nullptr, 0));
    bar = std::make_unique<CBitmapButtonBar>(&frame);
    ASSERT_NE(bar->m_hWnd, 0u);
  }
  // Undoes SetUp in reverse: the bar is a child of the frame and goes first, and the resources are
  // removed once no window is left to use them.
  void TearDown() override {
    bar.reset();
    frame.DestroyWindow();
    AfxRemoveResourceSet(&kResources);
  }

  // Only for filled slots: Item gives a null pointer for an empty one.
  RECT RectOf(int slot) const { return bar->Item(slot)->rect; }
  // Takes coordinates in the bar's client area and sends the message directly, so neither the real
  // cursor position nor the window under it plays a part.
  void Mouse(UINT message, int x, int y) { bar->SendMessage(message, 0, MAKELPARAM(x, y)); }
  void Click(int x, int y) {
    Mouse(WM_MOUSEMOVE, x, y);
    Mouse(WM_LBUTTONDOWN, x, y);
    Mouse(WM_LBUTTONUP, x, y);
  }
  COLORREF Pixel(int x, int y) {
    CClientDC dc(bar.get());
    return dc.GetPixel(x, y);
  }

  Frame frame;
  std::unique_ptr<CBitmapButtonBar> bar;
};

void ExpectRect(const RECT& r, int l, int t, int rt, int b) {
  EXPECT_EQ(r.left, l);
  EXPECT_EQ(r.top, t);
  EXPECT_EQ(r.right, rt);
  EXPECT_EQ(r.bottom, b);
}

TEST_F(BitmapButtonBarTest, HorizontalItemsRunFromTheLeadingEdgeAndSitAcrossByTheirPlacement) {
  bar->SetLayout(0, 40, 26, 26, 20, 20, 20);
  bar->MoveWindow(0, 0, 400, 40);
  // The flags choose the kind: 0x400 a button, 0x200 a separator, 0x100 a spacer. 0x1000 makes a
  // button a toggle, and 0x10 or 0x20 moves it to the near or far side. Buttons with 0x2 take
  // their sizes from SetLayout, hence the zeros.
  EXPECT_EQ(bar->AddItem(-1, 0x402, 1120, 9001, 0, 0, 0, 0), 0);      // centred button
  EXPECT_EQ(bar->AddItem(-1, 0x202, 0, 0, 99, 99, 0, 0), 1);          // separator, 4 x 4
  EXPECT_EQ(bar->AddItem(-1, 0x100, 0, 0, 150, 20, 0, 0), 2);         // spacer of explicit size
  EXPECT_EQ(bar->AddItem(-1, 0x1400, 1121, 9001, 22, 26, 16, 20), 3); // toggle of its own size
  EXPECT_EQ(bar->AddItem(-1, 0x412, 1122, 9001, 0, 0, 0, 0), 4);      // against the top
  EXPECT_EQ(bar->AddItem(-1, 0x422, 1123, 9001, 0, 0, 0, 0), 5);      // against the bottom
  bar->Redraw();
  // Working rectangle (2, 2)-(398, 38); each item starts one pixel after the last one's far edge.
  ExpectRect(RectOf(0), 5, 7, 31, 33);
  // The run starts at 4, so the first button lands on 5. Across, a 26-pixel button is centred at 2
  // + (36 - 26) / 2 = 7, while separators and spacers fill the whole 2 to 38. The separator is 4
  // long despite the 99 passed for it.
  ExpectRect(RectOf(1), 32, 2, 36, 38);
  ExpectRect(RectOf(2), 37, 2, 187, 38);
  ExpectRect(RectOf(3), 188, 7, 210, 33);
  ExpectRect(RectOf(4), 211, 2, 237, 28);
  ExpectRect(RectOf(5), 238, 12, 264, 38);
  EXPECT_EQ(bar->ItemFromPoint(5, 7), 0);
  EXPECT_EQ(bar->ItemFromPoint(31, 20), -1);  // right edges lie outside; the gap is no item's
  EXPECT_EQ(bar->ItemFromPoint(32, 20), 1);
  EXPECT_EQ(bar->ItemFromPoint(100, 20), 2);
  EXPECT_EQ(bar->ItemFromPoint(300, 20), -1);
  // Buttons carry their command's tooltip over their rectangle.
  UINT tool = 0;
  CString text;
  // The tooltip's tool number is the button's command, and its text is the string resource with
  // the same number.
  ASSERT_TRUE(bar->ToolTip()->HitTest(bar.get(), POINT{10, 10}, &tool, &text));
  EXPECT_EQ(tool, 1120u);
  EXPECT_EQ(text, "List");
}

TEST_F(BitmapButtonBarTest, VerticalBarStacksItemsAndHiddenOnesTakeNoRoom) {
  bar->SetLayout(BBS_VERTICAL, 48, 36, 36, 30, 30, 30);
  bar->MoveWindow(0, 0, 48, 300);
  bar->AddItem(-1, 0x1402, 1120, 9001, 0, 0, 0, 0);
  bar->AddItem(-1, 0x202, 0, 0, 0, 0, 0, 0);
  bar->AddItem(-1, 0x100, 0, 0, 0, 5, 0, 0);
  bar->AddItem(-1, 0x1402, 1121, 9001, 0, 0, 0, 0);
  bar->Redraw();
  // The working width is 2 to 46, so a 36-pixel button sits at 2 + (44 - 36) / 2 = 6. Down the bar
  // the items take 36, 4, 5 and 36 pixels with one pixel between them.
  ExpectRect(RectOf(0), 6, 5, 42, 41);
  ExpectRect(RectOf(1), 2, 42, 46, 46);
  ExpectRect(RectOf(2), 2, 47, 46, 52);
  ExpectRect(RectOf(3), 6, 53, 42, 89);
  // Only the two buttons count: a separator or spacer gets no tooltip.
  EXPECT_EQ(bar->ToolTip()->GetToolCount(), 2);

  EXPECT_EQ(bar->ShowItem(0, FALSE, TRUE), 0);
  // The hidden button has a zero-length rectangle at the leading edge; the rest close up.
  ExpectRect(RectOf(0), 2, 4, 46, 4);
  // The hidden button ends at 4, so the separator moves up to 5-9, the spacer to 10-15 and the
  // second button to 16-52.
  ExpectRect(RectOf(1), 2, 5, 46, 9);
  ExpectRect(RectOf(3), 6, 16, 42, 52);
  EXPECT_EQ(bar->ItemFromPoint(20, 4), -1);
  EXPECT_EQ(bar->ToolTip()->GetToolCount(), 1);
  // FindById also finds a hidden item, so a button can be shown again by its command, and its
  // tooltip comes back with it.
  EXPECT_EQ(bar->ShowItem(bar->FindById(1120), TRUE, TRUE), 0);
  EXPECT_EQ(bar->ToolTip()->GetToolCount(), 2);
}

TEST_F(BitmapButtonBarTest, AddItemRefusals) {
  struct Case {
    const char* what;
    int index;
    DWORD flags;
    UINT command, bitmap;
    int w, h, bw, bh;
    SHORT expected;
  };
  // An explicit index is used as given, even with slots 0 to 6 still empty.
  ASSERT_EQ(bar->AddItem(7, 0x402, 1120, 9001, 0, 0, 0, 0), 7);
  // The cases run in order on one bar. Refused items leave slot 8 free until the 24 x 24 one takes
  // it, so the last case has to use slot 9. The margin is 4 pixels: 24 - 20 passes and 23 - 20
  // does not.
  const Case cases[] = {
      {"slot in use", 7, 0x402, 1121, 9001, 0, 0, 0, 0, BBR_SLOT_USED},
      {"far placement without a command", 8, 0x422, 0, 9001, 0, 0, 0, 0, BBR_SLOT_USED},
      {"far placement without a bitmap", 8, 0x422, 1121, 0, 0, 0, 0, 0, BBR_SLOT_USED},
      {"far placement with a zero size", 8, 0x420, 1121, 9001, 26, 0, 20, 20, BBR_BAD_SIZE},
      {"item less than 4 wider than its bitmap", 8, 0x420, 1121, 9001, 23, 26, 20, 20, BBR_BAD_SIZE},
      {"item exactly 4 larger", 8, 0x420, 1121, 9001, 24, 24, 20, 20, 8},
      {"far placement sized from the bar", 9, 0x422, 1122, 9001, 0, 0, 0, 0, 9},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bar->AddItem(c.index, c.flags, c.command, c.bitmap, c.w, c.h, c.bw, c.bh), c.expected) << c.what;
  }
  // Slots fill from the first free one; the 51st item finds none.
  for (int i = 0; i < CBitmapButtonBar::kMaxItems; ++i) {
    // Slots 7, 8 and 9 are already taken and are skipped. Everything below i is full at this
    // point, so an index of -1 fills slot i itself.
    if (bar->Item(i) == nullptr) {
      ASSERT_GE(bar->AddItem(-1, 0x100, 0, 0, 5, 5, 0, 0), 0);
    }
  }
  EXPECT_EQ(bar->AddItem(-1, 0x100, 0, 0, 5, 5, 0, 0), -1);
  // Index 50 is one past the last slot and gives -1, not the answer for a slot in use.
  EXPECT_EQ(bar->AddItem(50, 0x100, 0, 0, 5, 5, 0, 0), -1);
}

TEST_F(BitmapButtonBarTest, StateOperationsAnswerForButtonsOnly) {
  bar->AddItem(-1, 0x402, 1120, 9001, 0, 0, 0, 0);
  bar->AddItem(-1, 0x100, 0, 0, 10, 10, 0, 0);
  EXPECT_EQ(bar->SetCheck(1, TRUE, FALSE), BBR_SLOT_USED);
  EXPECT_EQ(bar->Enable(1, FALSE, FALSE), BBR_SLOT_USED);
  // A refused call must leave the flags as they were.
  EXPECT_EQ(bar->Item(1)->flags, 0x100u);
  EXPECT_EQ(bar->ShowItem(1, FALSE, FALSE), 1);  // any kind can be hidden
  EXPECT_EQ(bar->Item(1)->flags, 0x100u | BBI_HIDDEN);
  // Below the range, an empty slot within it, and past its end: all three count as no item.
  for (int bad : {-1, 2, 50}) {
    EXPECT_EQ(bar->SetCheck(bad, TRUE, FALSE), -1);
    EXPECT_EQ(bar->Enable(bad, TRUE, FALSE), -1);
    EXPECT_EQ(bar->ShowItem(bad, TRUE, FALSE), -1);
    EXPECT_EQ(bar->SetItemBitmap(bad, 9001, FALSE), -1);
  }
  EXPECT_EQ(bar->SetCheckById(1999, TRUE, FALSE), -1);
  EXPECT_EQ(bar->SetCheckById(1120, TRUE, FALSE), 0);
  EXPECT_TRUE(bar->Item(0)->flags & BBI_CHECKED);
  EXPECT_EQ(bar->SetCheck(0, 2, FALSE), 0);  // only 1 checks
  EXPECT_FALSE(bar->Item(0)->flags & BBI_CHECKED);
  EXPECT_EQ(bar->EnableById(1120, 2, FALSE), 0);  // anything but 1 disables
  EXPECT_TRUE(bar->Item(0)->flags & BBI_DISABLED);
}

TEST_F(BitmapButtonBarTest, ClicksRouteCommandsToTheParentAndToggleChecks) {
  // A height of 30 leaves 26 between the two-pixel edges, exactly a button's height, so the
  // buttons run from 2 to 28.
  bar->MoveWindow(0, 0, 200, 30);
  bar->AddItem(-1, 0x402, 1120, 9001, 0, 0, 0, 0);   // (5, 2)-(31, 28)
  bar->AddItem(-1, 0x1402, 1121, 9001, 0, 0, 0, 0);  // (32, 2)-(58, 28)
  bar->AddItem(-1, 0x402, 1122, 9001, 0, 0, 0, 0);   // (59, 2)-(85, 28)
  bar->Redraw();
  Click(10, 10);
  Click(40, 10);
  // No messages are pumped before this check, so the commands must have reached the parent by the
  // time each Click returns.
  EXPECT_EQ(frame.commands, (std::vector<UINT>{1120, 1121}));
  EXPECT_TRUE(bar->Item(1)->flags & BBI_CHECKED);
  Click(40, 10);
  EXPECT_FALSE(bar->Item(1)->flags & BBI_CHECKED);

  // A disabled button, a press that leaves its button and a release away from it send nothing.
  frame.commands.clear();
  bar->Enable(2, FALSE, TRUE);
  Click(70, 10);
  Mouse(WM_MOUSEMOVE, 10, 10);
  Mouse(WM_LBUTTONDOWN, 10, 10);
  EXPECT_TRUE(bar->Item(0)->flags & BBI_PRESSED);
  // The last button ends at 85, so x = 120 is over no item. Moving there lifts the press, and the
  // release that follows has nothing to send.
  Mouse(WM_MOUSEMOVE, 120, 10);
  EXPECT_FALSE(bar->Item(0)->flags & BBI_PRESSED);
  Mouse(WM_LBUTTONUP, 120, 10);
  Mouse(WM_MOUSEMOVE, 10, 10);
  Mouse(WM_LBUTTONDOWN, 10, 10);
  // Released over the neighbouring toggle: neither the pressed button nor the one under the cursor
  // may send its command.
  Mouse(WM_LBUTTONUP, 45, 10);
  EXPECT_TRUE(frame.commands.empty());
  EXPECT_EQ(bar->m_pressedIndex, -1);
}

TEST_F(BitmapButtonBarTest, HotLookEndsWithinTheTrackingPeriodOnceTheCursorLeavesTheBar) {
  // Created before the first mouse message, so that the tracking started by that message runs on
  // this clock and moves only with Advance.
  VirtualClock clock;
  bar->MoveWindow(0, 0, 200, 30);
  bar->AddItem(-1, 0x402, 1120, 9001, 0, 0, 0, 0);
  bar->Redraw();
  CRect window;
  bar->GetWindowRect(&window);
  // The cursor is placed as well as the message sent: the message turns the hot look on, but the
  // later check goes by where the cursor really is, in screen coordinates.
  SetCursorPos(window.left + 10, window.top + 10);
  Mouse(WM_MOUSEMOVE, 10, 10);
  EXPECT_TRUE(bar->Item(0)->flags & BBI_HOT);
  clock.Advance(100);
  EXPECT_TRUE(bar->Item(0)->flags & BBI_HOT);  // still over the bar
  SetCursorPos(window.right + 40, window.bottom + 40);
  // No mouse message tells the bar that the cursor has gone; it has to notice by itself as time
  // passes.
  clock.Advance(100);
  EXPECT_FALSE(bar->Item(0)->flags & BBI_HOT);
  EXPECT_EQ(bar->m_hotIndex, -1);
}

TEST_F(BitmapButtonBarTest, ControlsInsideTheBarNotifyTheParent) {
  bar->MoveWindow(0, 0, 200, 30);
  CButton child;
  // The button's parent is the bar, so its notice arrives there first and the bar has to hand it
  // on to the frame.
  ASSERT_TRUE(child.Create("g", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, RECT{4, 2, 150, 28}, bar.get(), 1080));
  child.Click();
  PumpPendingMessages();
  EXPECT_EQ(frame.childClicks, 1);
  EXPECT_TRUE(frame.commands.empty());
}

TEST_F(BitmapButtonBarTest, DrawsBitmapsWithoutTheirTransparentColourAndDisabledOnesEmbossed) {
  // A width of 100 puts the working edge at 98. Each 20-pixel bitmap is centred in its 26-pixel
  // button, three pixels in: the first at 5 + 3 = 8 across and 2 + 3 = 5 down.
  bar->MoveWindow(0, 0, 100, 30);
  bar->AddItem(-1, 0x402, 1120, 9001, 0, 0, 0, 0);   // bitmap at (8, 5)
  bar->AddItem(-1, 0x402, 1121, 9001, 0, 0, 0, 0);   // bitmap at (35, 5)
  bar->AddItem(-1, 0x402, 1122, 9001, 0, 0, 0, 0);   // from 59 to 85: inside the working edge (98)
  bar->AddItem(-1, 0x402, 1123, 9001, 0, 0, 0, 0);   // from 86 to 112: past the working edge
  bar->Enable(1, FALSE, FALSE);
  bar->Redraw();
  EXPECT_EQ(Pixel(15, 15), kRed);
  EXPECT_EQ(Pixel(8, 5), GetSysColor(COLOR_BTNFACE));  // the see-through border shows the face
  EXPECT_NE(Pixel(45, 15), kRed);
  EXPECT_EQ(Pixel(45, 15), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(Pixel(70, 15), kRed);
  // The last item keeps its place and tooltip but is not drawn.
  ExpectRect(RectOf(3), 86, 2, 112, 28);
  // The bitmap would start at 89, so x = 94 would fall on its red part if the item were drawn.
  EXPECT_NE(Pixel(94, 15), kRed);
  UINT tool = 0;
  CString text;
  EXPECT_TRUE(bar->ToolTip()->HitTest(bar.get(), POINT{90, 10}, &tool, &text));
}

// The main window's two bars with the program's pictures, written out for a look.
TEST(BitmapButtonBarPicture, MainWindowBarsRenderToPng) {
  AfxAddResourceSet(ToolBarResources());
  CWnd frame;
  ASSERT_TRUE(
      frame.Create(kAfxWndClass, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 1000, 600}, nullptr, 0));
  CBitmapButtonBar left(&frame);
  left.SetLayout(BBS_VERTICAL, 48, 36, 36, 30, 30, 30);
  // Each row holds flags, command and picture; the rows with 0x202 are separators and need neither
  // of the last two.
  const UINT leftItems[][3] = {{0x1402, 1111, 1501}, {0x402, 1134, 1502}, {0x402, 1114, 1503}, {0x202, 0, 0},
                               {0x1402, 1120, 1504}, {0x1402, 1121, 1505}, {0x1402, 1122, 1506},
                               {0x1402, 1124, 1507}, {0x402, 1123, 1508}, {0x202, 0, 0}, {0x402, 1145, 1509}};
  for (const auto& it : leftItems) left.AddItem(-1, it[0], it[1], it[2], 0, 0, 0, 0);
  left.SetCheckById(1121, TRUE, FALSE);
  left.SetCheckById(1111, TRUE, FALSE);
  left.MoveWindow(0, 0, 48, 500);
  CBitmapButtonBar top(&frame);
  top.SetLayout(0, 30, 26, 26, 20, 20, 20);
  // A 0 stands for a separator, and 1522 to 1524 become toggles with 16 x 20 pictures in 22 x 26
  // buttons.
  std::vector<UINT> pictures = {1520, 1521, 0, 1522, 1523, 1524, 0, 1525, 1526, 1527, 0, 1528, 1529, 1530,
                                1531, 1532, 0, 2221, 1533, 1534, 1535, 0, 1537, 1538, 1539, 1540, 1541,
                                1544, 4011, 1542, 1543};
  UINT command = 1300;
  for (UINT id : pictures) {
    if (id == 0) {
      top.AddItem(-1, 0x202, 0, 0, 0, 0, 0, 0);
    } else if (id >= 1522 && id <= 1524) {
      top.AddItem(-1, 0x1400, command++, id, 22, 26, 16, 20);
    } else {
      top.AddItem(-1, 0x402, command++, id, 0, 0, 0, 0);
    }
  }
  // Separators use up no command number, so 1302 belongs to picture 1522 and 1305 to picture 1525.
  // A picture inserted before them would shift both.
  top.SetCheckById(1302, TRUE, FALSE);
  top.EnableById(1305, FALSE, FALSE);
  top.MoveWindow(48, 0, 900, 30);
  CBitmapButtonBar journal(&frame);
  journal.SetLayout(0, 30, 26, 26, 20, 20, 20);
  for (UINT id : {5301u, 5302u, 5303u, 5304u, 5305u, 5311u, 5312u, 5306u, 5307u, 5308u, 5309u, 5310u, 1560u,
                  1564u, 1565u, 1568u, 1569u, 1570u, 1571u, 1572u, 1573u, 1574u, 1575u, 1576u, 1577u, 1578u,
                  3302u, 3303u, 3304u, 3305u, 3306u, 3307u, 4010u}) {
    journal.AddItem(-1, 0x402, command++, id, 0, 0, 0, 0);
  }
  // The 33 buttons just fit: they start 27 pixels apart, so the last runs from 5 + 32 * 27 = 869
  // to 895, inside the working edge at 898. One more would not be drawn.
  journal.MoveWindow(48, 40, 900, 30);

  PictureFolder folder;
  for (auto [wnd, name] : {std::pair{&left, "bar-left.png"}, {&top, "bar-top.png"}, {&journal, "bar-more.png"}}) {
    EXPECT_EQ(UnshownInSavedPicture(wnd, folder + name), "") << name;
  }
  left.Redraw();
  // The pixel read below follows from the layout: the first button starts at (6, 5) and its
  // 30-pixel picture at (9, 8), or (10, 9) when checked, so (25, 20) is the picture's own pixel
  // (15, 11).
  CClientDC dc(&left);
  // The checked reception button's picture sits one pixel down-right of centre: its green lamp.
  EXPECT_EQ(dc.GetPixel(25, 20), COLORREF{0x00A000});
  AfxRemoveResourceSet(ToolBarResources());
}

}  // namespace

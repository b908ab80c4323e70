// Edits, pictures, group boxes and owner-draw buttons in a dialog, driven as the user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <cstring>
#include <vector>

#include "platform/afx/controls.h"
#include "platform/afx/dc.h"
#include "platform/afx/dialog.h"
#include "platform/afx/resources.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/text.h"
#include "test_windows.h"

namespace {

constexpr int kBasicControlsName = 1301;    // limited to 6 bytes
constexpr int kCode = 1302;    // ES_NUMBER
constexpr int kUpper = 1303;   // ES_UPPERCASE
constexpr int kSecret = 1304;  // ES_PASSWORD
constexpr int kShown = 1305;   // ES_READONLY
constexpr int kLogo = 1306;
constexpr int kMissing = 1307;
constexpr int kGroup = 1308;
constexpr int kLamp = 1309;    // owner-draw

const PaletteEntry kPalette[] = {{'.', RGB(255, 255, 255)}, {'#', RGB(255, 0, 0)}};
// The pixels run in rows of four, so both rows read "#..#". The picture test relies on pixel 0
// being red and pixel 1 white.
const BitmapResource kBitmaps[] = {{7001, 4, 2, kPalette, "#..##..#"}};
// Must be defined before the control table, which takes its c_str() while the file's globals are
// initialised in order.
const std::string kGroupText = Utf8ToCp932("足の種類(&K)");

// A picture names its bitmap as "#" and a number. 7999 is deliberately absent from kBitmaps, to
// test a picture without a bitmap.
const DialogControlResource kBasicControlsControls[] = {
    {ControlKind::Edit, kBasicControlsName, "", {7, 7, 60, 12}, ES_AUTOHSCROLL | WS_TABSTOP},
    {ControlKind::Edit, kCode, "", {7, 22, 60, 12}, ES_NUMBER | WS_TABSTOP},
    {ControlKind::Edit, kUpper, "", {7, 37, 60, 12}, ES_UPPERCASE | WS_TABSTOP},
    {ControlKind::Edit, kSecret, "", {7, 52, 60, 12}, ES_PASSWORD | WS_TABSTOP},
    {ControlKind::Edit, kShown, "fixed", {7, 67, 60, 12}, ES_READONLY},
    {ControlKind::Picture, kLogo, "#7001", {80, 7, 20, 10}},
    {ControlKind::Picture, kMissing, "#7999", {80, 22, 20, 10}},
    {ControlKind::Button, kGroup, kGroupText.c_str(), {110, 7, 80, 40}, BS_GROUPBOX},
    {ControlKind::Button, kLamp, "", {120, 55, 30, 14}, BS_OWNERDRAW | WS_TABSTOP},
};
const DialogResource kBasicControlsDialogs[] = {{320, "Basic", nullptr, 0, {0, 0, 200, 90}, 0, kBasicControlsControls}};
const ResourceSet kBasicControlsResources{{}, {}, {}, kBitmaps, {}, {}, kBasicControlsDialogs};

// Draws its owner-draw button red when pressed, grey when disabled, green otherwise, and records
// the states it was asked to draw and the notifications it got.
class BasicDlg : public CDialog {
 public:
  BasicDlg() : CDialog(320) {}
  std::vector<UINT> drawnStates;
  std::vector<std::pair<int, int>> notes;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DRAWITEM) {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      drawnStates.push_back(dis->itemState);
      // Selected is tested before disabled, so a state with both bits set would be drawn red.
      const COLORREF c = (dis->itemState & ODS_SELECTED)   ? RGB(255, 0, 0)
                         : (dis->itemState & ODS_DISABLED) ? RGB(128, 128, 128)
                                                           : RGB(0, 255, 0);
      dis->hDC->FillSolidRect(&dis->rcItem, c);
      return TRUE;
    }
    // A nonzero lParam marks a notification from a control, with its id in the low word of wParam
    // and the code in the high word. The message still goes on to CDialog after being noted.
    if (message == WM_COMMAND && lParam != 0) notes.emplace_back(LOWORD(wParam), HIWORD(wParam));
    return CDialog::WindowProc(message, wParam, lParam);
  }
};

class BasicControlsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The set must be registered before Create, which looks up dialog 320 and its bitmap. TearDown
    // goes the other way, destroying the window before the set is removed.
    AfxAddResourceSet(&kBasicControlsResources);
    ASSERT_TRUE(dlg.Create(320));
  }
  void TearDown() override {
    dlg.DestroyWindow();
    AfxRemoveResourceSet(&kBasicControlsResources);
  }
  // Gives the Qt widget behind a control, or null when that widget is not a line edit.
  QLineEdit* Line(int id) { return qobject_cast<QLineEdit*>(dlg.GetDlgItem(id)->Impl()->client.data()); }
  // Sends one key press per character straight to the widget. The key code is 0, so only the
  // event's text says what was typed, and sendEvent returns after the widget has handled it, so no
  // event loop has to run in between.
  void Type(int id, const QString& text) {
    for (QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(Line(id), &press);
    }
  }
  // Reads through the dialog, so the result is in CP932 and expected wide text must be converted
  // with Utf8ToCp932 first.
  std::string Text(int id) {
    CString t;
    dlg.GetDlgItemText(id, t);
    return t.GetString();
  }
  int Count(int id, int code) const {
    int n = 0;
    for (const auto& [i, c] : dlg.notes) n += (i == id && c == code) ? 1 : 0;
    return n;
  }
  BasicDlg dlg;
};

TEST_F(BasicControlsTest, EditsFilterWhatIsTyped) {
  // The limit counts CP932 bytes: two wide characters and two narrow ones fill 6.
  static_cast<CEdit*>(dlg.GetDlgItem(kBasicControlsName))->LimitText(6);
  Type(kBasicControlsName, QString::fromUtf8("株価ab"));
  // The six bytes are used up, so this character is refused: it adds one EN_MAXTEXT and no
  // EN_CHANGE, which stays at one for each of the four accepted characters.
  Type(kBasicControlsName, QString::fromUtf8("c"));
  EXPECT_EQ(Text(kBasicControlsName), Utf8ToCp932("株価ab"));
  EXPECT_EQ(Count(kBasicControlsName, EN_MAXTEXT), 1);
  EXPECT_EQ(Count(kBasicControlsName, EN_CHANGE), 4);
  EXPECT_TRUE(static_cast<CEdit*>(dlg.GetDlgItem(kBasicControlsName))->GetModify());
  struct Case {
    int id;
    const char* typed;
    const char* kept;
  } cases[] = {{kCode, "72a03", "7203"}, {kUpper, "abc1", "ABC1"}, {kShown, "x", "fixed"}};
  for (const Case& c : cases) {
    Type(c.id, QString::fromUtf8(c.typed));
    EXPECT_EQ(Text(c.id), c.kept) << c.typed;
  }
  // A password shows masks but holds the text.
  Type(kSecret, "pw");
  EXPECT_EQ(Text(kSecret), "pw");
  EXPECT_EQ(Line(kSecret)->echoMode(), QLineEdit::Password);
  EXPECT_NE(Line(kSecret)->displayText(), QString("pw"));
}

TEST_F(BasicControlsTest, EditSelectionCountsBytes) {
  auto* edit = static_cast<CEdit*>(dlg.GetDlgItem(kBasicControlsName));
  edit->SetWindowText(Utf8ToCp932("日経225").c_str());
  // Each wide character takes two bytes, so the digits start at offset 4, and 4 to 6 covers "22".
  // Qt counts characters instead and would call the same range 2 to 4.
  edit->SetSel(4, 6);
  EXPECT_EQ(Line(kBasicControlsName)->selectedText(), QString("22"));
  int start = 0;
  int end = 0;
  edit->GetSel(start, end);
  EXPECT_EQ(start, 4);
  EXPECT_EQ(end, 6);
  // An offset inside a wide character goes back to its start, never splitting it.
  edit->SetSel(1, 3);
  EXPECT_EQ(Line(kBasicControlsName)->selectedText(), QString::fromUtf8("日"));
  edit->ReplaceSel("X");
  EXPECT_EQ(Text(kBasicControlsName), Utf8ToCp932("X経225"));
  EXPECT_TRUE(edit->SetReadOnly(TRUE));
  EXPECT_TRUE(edit->GetStyle() & ES_READONLY);
  EXPECT_TRUE(Line(kBasicControlsName)->isReadOnly());
}

TEST_F(BasicControlsTest, PicturesShowTheirBitmapAndGroupBoxesTheirTitle) {
  QLabel* logo = qobject_cast<QLabel*>(dlg.GetDlgItem(kLogo)->Impl()->client.data());
  ASSERT_NE(logo, nullptr);
  const QImage image = logo->pixmap().toImage();
  ASSERT_EQ(image.size(), QSize(4, 2));
  // The mask removes the alpha byte, so only the colour is compared.
  EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.pixel(1, 0) & 0xFFFFFF, 0xFFFFFFu);
  auto* missing = static_cast<CStatic*>(dlg.GetDlgItem(kMissing));
  EXPECT_TRUE(qobject_cast<QLabel*>(missing->Impl()->client.data())->pixmap().isNull());
  // An unknown number is reported as a failure, and the same control can still take a valid bitmap
  // afterwards.
  EXPECT_FALSE(missing->SetBitmapResource(7999));
  EXPECT_TRUE(missing->SetBitmapResource(7001));
  auto* group = qobject_cast<QGroupBox*>(dlg.GetDlgItem(kGroup)->Impl()->client.data());
  EXPECT_EQ(group->title(), QString::fromUtf8("足の種類(&K)"));  // '&' is Qt's mnemonic too
  EXPECT_EQ(Text(kGroup), kGroupText);
}

TEST_F(BasicControlsTest, OwnerDrawButtonIsDrawnByItsParentInEachState) {
  auto* lamp = static_cast<CButton*>(dlg.GetDlgItem(kLamp));
  ASSERT_FALSE(dlg.drawnStates.empty());  // drawn when made
  // Reads a pixel just inside the button's corner. The parent fills the whole item with one
  // colour, so this pixel tells which state was drawn last.
  auto colourAt = [&] {
    CDC* dc = lamp->GetDC();
    const COLORREF c = dc->GetPixel(2, 2);
    lamp->ReleaseDC(dc);
    return c;
  };
  EXPECT_EQ(colourAt(), RGB(0, 255, 0));
  SendMouse(*lamp, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton, Qt::LeftButton);
  // The repaint caused by the press may still be queued; running the pending events lets the
  // parent draw before its state list and the pixel are checked.
  RunPending();
  EXPECT_TRUE(dlg.drawnStates.back() & ODS_SELECTED);
  EXPECT_EQ(colourAt(), RGB(255, 0, 0));
  // The press alone changes the look; the click is notified only once the button is released over
  // it.
  EXPECT_EQ(Count(kLamp, BN_CLICKED), 0);
  SendMouse(*lamp, QEvent::MouseButtonRelease, QPoint(3, 3), Qt::LeftButton, Qt::NoButton);
  RunPending();
  EXPECT_EQ(Count(kLamp, BN_CLICKED), 1);
  EXPECT_EQ(colourAt(), RGB(0, 255, 0));
  // Released outside: no click.
  SendMouse(*lamp, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton, Qt::LeftButton);
  // The x position 300 lies far beyond the button's right edge, so the count stays at the one
  // click made before.
  SendMouse(*lamp, QEvent::MouseButtonRelease, QPoint(300, 3), Qt::LeftButton, Qt::NoButton);
  RunPending();
  EXPECT_EQ(Count(kLamp, BN_CLICKED), 1);
  lamp->EnableWindow(FALSE);
  RunPending();
  EXPECT_TRUE(dlg.drawnStates.back() & ODS_DISABLED);
  EXPECT_EQ(colourAt(), RGB(128, 128, 128));
  lamp->Click();  // a disabled button does nothing
  EXPECT_EQ(Count(kLamp, BN_CLICKED), 1);
}

// A static one line high shows a text a little wider than itself whole, condensed (as the
// new-query dialog's hint under its name), where it wrapped and lost the line's end; a text far
// wider still wraps.
TEST(StaticTest, AOneLineStaticShowsASlightlyWiderTextWholeCondensed) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, kAfxWndClass, "p", WS_OVERLAPPEDWINDOW, Rect(0, 0, 400, 60), nullptr, 0));
  CFont font;
  LOGFONT lf{};
  // A negative height asks for the character size and not the cell height, which makes a
  // full-width square advance 12 pixels.
  lf.lfHeight = -12;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  const std::string face = Utf8ToCp932("ＭＳ Ｐゴシック");
  // The structure was zeroed above, so copying at most LF_FACESIZE - 1 bytes leaves a terminating
  // zero.
  std::strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  font.CreateFontIndirect(&lf);
  parent.SetFont(&font);
  // Solid squares 12 pixels apart: each is one run of ink along the middle row.
  auto squaresShown = [&](int count, int width) {
    std::string text;
    for (int i = 0; i < count; ++i) text += Utf8ToCp932("■");
    CStatic label;
    EXPECT_TRUE(label.Create(text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, Rect(0, 0, width, 12), &parent, 1));
    label.SetFont(&font);
    RunPending();
    const QImage image = label.Impl()->client->grab().toImage();
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
      // Counts changes from light to dark: light, dark, dark, light, dark gives 2. The gaps
      // between squares must survive condensing, since touching squares would count as one run.
      const bool ink = qGray(image.pixel(x, image.height() / 2)) < 128;
      runs += ink && !inside ? 1 : 0;
      inside = ink;
    }
    return runs;
  };
  // Uncondensed, only 25 squares fit in 300 pixels, so finding 26 shows that the text was
  // narrowed, here to about 96 percent. Forty squares would need about 62 percent.
  EXPECT_EQ(squaresShown(26, 300), 26);  // 312 pixels of squares in 300
  EXPECT_LT(squaresShown(40, 300), 40);  // 480 in 300: too far to condense
}

}  // namespace

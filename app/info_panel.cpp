/*
 * Keeps a child window of reception counts and picture buttons in step with the issue table and
 * the settings. StatusLines turns the counts into text, and DrawStatusLines draws the text and
 * keeps a copy, so RepaintNow can later redraw just the lines that differ. Painting also maintains
 * the buttons: OnPaint creates missing ones, rebuilds or removes the home-trade one when its
 * setting changed, and moves them into place. Drawing and placement both start from the centre
 * that OnSize records.
 */
#include "app/info_panel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/engine/bmp_file.h"
#include "issuedata/engine/issue_table.h"
#include "libs/paintkit/paintkit.h"
#include "platform/afx/control_styles.h"
#include "platform/afx/dc.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/user.h"
#include "realtime/reception_state.h"
#include "resources/frame_commands.h"
#include "settings/sys_env.h"

CVtr_InfoPanel* g_pInfoPanel = nullptr;

namespace {

// Posted to the panel itself so that a picture that failed to load during a paint is reported
// after the paint (wParam 1: the home-trade picture).
constexpr UINT WM_PANEL_LOAD_FAILED = WM_APP + 1;

// The width equals that of the status box (35 on each side of the centre). The height equals the
// step between stacked buttons, as from 194 to 239, so neighbours touch without overlapping.
constexpr int kButtonWidth = 70;
constexpr int kButtonHeight = 45;

// The class is registered once, by the initializer of the static name; later calls just return
// that name.
const char* PanelClass() {
  static const char* const name = [] {
    // The redraw styles invalidate the whole panel when its size changes. This matters because
    // everything is placed from the centre and OnSize itself requests no paint.
    static const WNDCLASS wc{CS_HREDRAW | CS_VREDRAW, "TesvaneInfoPanel", nullptr, nullptr, 0};
    AfxRegisterClass(&wc);
    return wc.lpszClassName;
  }();
  return name;
}

// A BMP file whose headers pass every check, decoded by the platform; false otherwise.
bool LoadBitmapFile(const char* path, CBitmap* bitmap) {
  std::string bytes;
  if (!ReadBmpFileBytes(path, &bytes)) return false;
  BmpFileHeader file{};
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  // The headers must pass before the decode, since the length handed to it is the file's own
  // bfSize rather than the number of bytes read.
  if (CheckBmpFile(data, bytes.size(), &file, nullptr) != BmpCheck::Ok) return false;
  return bitmap->LoadFromBmpData(data, file.bfSize) != FALSE;
}

// The picture files of the buttons below the home-trade one, in the program folder.
struct FileButton {
  UINT id;
  const char* format;
};
// The order must match ButtonSlot, because CreateFileButton and Button index this table by slot.
// Each format joins the folder and the name without a separator, so the folder has to end with
// one.
const FileButton kFileButtons[] = {{IDC_SUPPORT_PRODUCT, "%stesvane-spt2.bmp"},
                                   {IDC_SUPPORT_SERVICE, "%slumex-spt2.bmp"},
                                   {IDC_QUERY1, "%squery1.bmp"},
                                   {IDC_QUERY2, "%squery2.bmp"},
                                   {IDC_QUERY3, "%squery3.bmp"}};

// The button starts with an empty rectangle and stays invisible in effect until OnPaint moves it.
// The caller owns the result and releases it through DestroyButton.
CButton* CreatePictureButton(CWnd* parent, UINT id) {
  auto* button = new CButton;
  if (!button->Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_BITMAP, RECT{0, 0, 0, 0}, parent, id)) {
    delete button;
    return nullptr;
  }
  return button;
}

void MoveButton(CButton* button, int x, int y) {
  if (button != nullptr) button->MoveWindow(x, y, kButtonWidth, kButtonHeight);
}

}  // namespace

BEGIN_MESSAGE_MAP(CVtr_InfoPanel, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_MESSAGE(WM_PANEL_LOAD_FAILED, OnShowLoadFailure)
  ON_BN_CLICKED(IDC_HOMETRADE, OnHomeTrade)
  ON_BN_CLICKED(IDC_SUPPORT_PRODUCT, OnProductSupport)
  ON_BN_CLICKED(IDC_SUPPORT_SERVICE, OnServiceSupport)
  ON_BN_CLICKED(IDC_QUERY1, OnQuery1)
  ON_BN_CLICKED(IDC_QUERY2, OnQuery2)
  ON_BN_CLICKED(IDC_QUERY3, OnQuery3)
END_MESSAGE_MAP()

CVtr_InfoPanel::CVtr_InfoPanel(CWnd* parent) {
  // WM_CREATE is handled before Create returns, so OnCreate already fills the members while this
  // constructor is running.
  Create(PanelClass(), "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, parent, 0);
}

CVtr_InfoPanel::~CVtr_InfoPanel() {
  // The buttons go while the panel's window still exists, so each child window is destroyed
  // through its own object before that object is deleted.
  DestroyHomeTradeButton();
  for (ImageButton& b : m_buttons) DestroyButton(b);
  DestroyWindow();
}

int CVtr_InfoPanel::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  m_font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "ＭＳ ゴシック");
  // For a setting other than 0 and 1 the button appears at the first paint instead, since OnPaint
  // tests only for 0.
  if (SysEnv::HomeTrade::HomeTradeFlg == 1) CreateHomeTradeButton();
  for (int slot = 0; slot < kSlotCount; ++slot) CreateFileButton(static_cast<ButtonSlot>(slot));
  m_label.LoadBitmap(IDB_QUERY_LABEL);
  return 0;
}

void CVtr_InfoPanel::CreateHomeTradeButton() {
  m_homeTrade.button = CreatePictureButton(this, IDC_HOMETRADE);
  // Without a button the remembered path stays as it was, and the next paint tries again because
  // the pointer is still null.
  if (m_homeTrade.button == nullptr) return;
  // The path tried is remembered whether or not it loads, so a paint tries again only after the
  // setting changed.
  std::snprintf(m_homeTradePath, sizeof m_homeTradePath, "%s", SysEnv::HomeTrade::BmpPath);
  m_homeTradeFromFile = 0;
  auto* bitmap = new CBitmap;
  // A picture file that fails to load is replaced silently by the built-in picture; a failure is
  // reported only when that one cannot be loaded either. The button then remains without a
  // picture.
  if (m_homeTradePath[0] != '\0' && LoadBitmapFile(m_homeTradePath, bitmap)) {
    m_homeTradeFromFile = 1;
  } else if (!bitmap->LoadBitmap(IDB_HOMETRADE)) {
    delete bitmap;
    ReportLoadFailure(true);
    return;
  }
  // The bitmap object is kept here for as long as the button shows it, and DestroyButton deletes
  // both.
  m_homeTrade.bitmap = bitmap;
  m_homeTrade.button->SetBitmap(bitmap);
}

void CVtr_InfoPanel::DestroyHomeTradeButton() {
  DestroyButton(m_homeTrade);
  m_homeTradePath[0] = '\0';
  m_homeTradeFromFile = 0;
}

void CVtr_InfoPanel::CreateFileButton(ButtonSlot slot) {
  ImageButton& b = m_buttons[slot];
  b.button = CreatePictureButton(this, kFileButtons[slot].id);
  // Once the button exists, a failed picture is not tried again: OnPaint calls this only for a
  // slot whose button is null.
  if (b.button == nullptr) return;
  char path[512];
  std::snprintf(path, sizeof path, kFileButtons[slot].format, theIssueTable.ProgramFolder);
  auto* bitmap = new CBitmap;
  if (!LoadBitmapFile(path, bitmap)) {
    delete bitmap;
    ReportLoadFailure(false);
    return;
  }
  b.bitmap = bitmap;
  b.button->SetBitmap(bitmap);
}

// The window goes first, so nothing still shows the bitmap when it is deleted. Resetting the pair
// to null makes a repeated call harmless, which OnPaint relies on while the home-trade setting is
// 0.
void CVtr_InfoPanel::DestroyButton(ImageButton& b) {
  if (b.button != nullptr) b.button->DestroyWindow();
  delete b.button;
  delete b.bitmap;
  b = ImageButton{};
}

void CVtr_InfoPanel::ReportLoadFailure(bool homeTrade) {
  // A box inside a paint would run a loop that paints again before this paint ends.
  if (m_painting) {
    PostMessage(WM_PANEL_LOAD_FAILED, homeTrade ? 1 : 0, 0);
    return;
  }
  MessageBox(homeTrade ? "ﾎｰﾑﾄﾚｰﾄﾞﾋﾞｯﾄﾏｯﾌﾟのﾛｰﾄﾞに失敗しました。" : "ﾋﾞｯﾄﾏｯﾌﾟのﾛｰﾄﾞに失敗しました。", nullptr, MB_OK);
}

// Runs from the message queue once the paint has cleared m_painting, so this second call of
// ReportLoadFailure shows the box instead of posting again.
LRESULT CVtr_InfoPanel::OnShowLoadFailure(WPARAM which, LPARAM) {
  ReportLoadFailure(which == 1);
  return 0;
}

CButton* CVtr_InfoPanel::Button(UINT id) const {
  if (id == IDC_HOMETRADE) return m_homeTrade.button;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (kFileButtons[slot].id == id) return m_buttons[slot].button;
  }
  return nullptr;
}

void CVtr_InfoPanel::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  m_centerX = static_cast<WORD>(cx / 2);
}

void CVtr_InfoPanel::StatusLines(char lines[11][16]) {
  int coded = theIssueTable.CodedIssueCount;
  // The count bounds the index into IssueEntryTable, so it is held between 0 and kMaxIssues.
  if (coded < 0) coded = 0;
  if (coded > kMaxIssues) coded = kMaxIssues;
  int received = 0;
  int alarmed = 0;
  for (int i = 0; i < coded; ++i) {
    const IssueEntry* e = IssueEntryTable[i];
    // An empty entry still belongs to the coded total, so it is shown among the issues not
    // received. With 100 coded, 3 of them empty, and 60 received, the box shows 40 outstanding.
    if (e == nullptr) continue;
    if (e->status & 0x0001) ++received;
    if (e->alarmFlags & 0x01) ++alarmed;
  }
  const char* const titles[5] = {"登録銘柄", "進行状況", "受信完了", "未受信", "ｱﾗｰﾑ設定"};
  const long counts[5] = {coded, static_cast<long>(g_nUpdatedIssueTotal), received, coded - received, alarmed};
  std::snprintf(lines[0], 16, "%s", "受信状況");
  for (int i = 0; i < 5; ++i) {
    std::snprintf(lines[1 + 2 * i], 16, "%s", titles[i]);
    std::snprintf(lines[2 + 2 * i], 16, "  %4ld", counts[i]);
  }
}

void CVtr_InfoPanel::DrawStatusBox(CDC* dc) {
  const int cx = m_centerX;
  GD_Draw3DBox(dc, cx - 35, 14, cx + 35, 182, GD_SUNKEN, kGdDefault, kGdDefault, kGdDefault, kGdDefault);
  char lines[11][16];
  StatusLines(lines);
  DrawStatusLines(dc, lines, false);
}

void CVtr_InfoPanel::DrawStatusLines(CDC* dc, const char lines[11][16], bool changedOnly) {
  const int cx = m_centerX;
  const COLORREF oldColor = dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  CFont* oldFont = dc->SelectObject(&m_font);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  for (int i = 0; i < 11; ++i) {
    if (changedOnly && std::strcmp(lines[i], m_shownLines[i]) == 0) continue;
    RECT r{cx - 30, 14 + 15 * i, cx + 30, 29 + 15 * i};
    // Text is drawn with a transparent background, so without this fill a new count would appear
    // on top of the old digits.
    if (changedOnly) {
      // The old text's place, inside the box's two rings of edge.
      const RECT face{r.left, std::max<LONG>(r.top, 16), r.right, std::min<LONG>(r.bottom, 180)};
      dc->FillSolidRect(&face, GetSysColor(COLOR_BTNFACE));
    }
    dc->DrawText(lines[i], -1, &r, DT_SINGLELINE | DT_BOTTOM);
    std::memcpy(m_shownLines[i], lines[i], sizeof m_shownLines[i]);
  }
  dc->SetBkMode(oldMode);
  dc->SelectObject(oldFont);
  dc->SetTextColor(oldColor);
  m_shownCenterX = cx;
}

void CVtr_InfoPanel::RepaintNow() {
  if (m_hWnd == 0) return;
  // The panel has neither border nor caption, so window coordinates equal client coordinates and
  // the lines land where OnPaint puts them.
  CWindowDC dc(this);
  // A shown centre of -1 never equals the unsigned m_centerX, so it forces the whole box to be
  // drawn.
  if (m_shownCenterX != m_centerX) {
    DrawStatusBox(&dc);
    return;
  }
  char lines[11][16];
  StatusLines(lines);
  DrawStatusLines(&dc, lines, true);
}

void CVtr_InfoPanel::SetGrade(int) {
  if (m_hWnd == 0) return;
  Invalidate();
  UpdateWindow();
}

void CVtr_InfoPanel::OnPaint() {
  CPaintDC dc(this);
  // Set before any button can be created below, so that a load failure is posted rather than shown
  // in a box here.
  m_painting = true;
  CRect client;
  GetClientRect(&client);
  GD_Draw3DBox(&dc, client, GD_RAISED, kGdDefault, kGdDefault, kGdDefault, kGdDefault);
  DrawStatusBox(&dc);
  // A paint of part of the box leaves older lines outside it: the next repaint draws it whole.
  const RECT& painted = dc.m_rcPaint;
  // With the centre at 50 the box spans 15 to 85 across and 14 to 182 down; a painted area ending
  // at 100 therefore marks it incomplete.
  if (painted.left > m_centerX - 35 || painted.top > 14 || painted.right < m_centerX + 35 || painted.bottom < 182) {
    m_shownCenterX = -1;
  }
  const int left = m_centerX - 35;
  if (SysEnv::HomeTrade::HomeTradeFlg == 0) {
    DestroyHomeTradeButton();
  } else {
    // The path in the settings is compared with the one last tried, so a changed picture takes
    // effect at the next paint.
    if (m_homeTrade.button != nullptr && std::strcmp(SysEnv::HomeTrade::BmpPath, m_homeTradePath) != 0) {
      DestroyHomeTradeButton();
    }
    if (m_homeTrade.button == nullptr) CreateHomeTradeButton();
    MoveButton(m_homeTrade.button, left, 194);
  }
  // Only the support buttons are retried here; the query buttons are made in OnCreate alone, and
  // MoveButton skips a missing one.
  for (ButtonSlot slot : {kSupport1, kSupport2}) {
    if (m_buttons[slot].button == nullptr) CreateFileButton(slot);
  }
  MoveButton(m_buttons[kSupport1].button, left, 239);
  MoveButton(m_buttons[kSupport2].button, left, 284);
  MoveButton(m_buttons[kQuery1].button, left, 364);
  // The label fits between the second support button, which ends at 329, and the first query
  // button at 364.
  GD_DrawTransBitmap(&dc, &m_label, left, 344, 0, 0x808000, -1, -1);
  MoveButton(m_buttons[kQuery2].button, left, 409);
  MoveButton(m_buttons[kQuery3].button, left, 454);
  m_painting = false;
}

void CVtr_InfoPanel::OnLButtonDown(UINT flags, CPoint point) {
  if (GetParent() != nullptr) GetParent()->SetFocus();
  CWnd::OnLButtonDown(flags, point);
}

// The command is posted, not sent, so the button's click handling finishes before the main window
// starts the query.
void CVtr_InfoPanel::OnQuery1() { GetParent()->PostMessage(WM_COMMAND, ID_BUILT_IN_QUERY1, 0); }
void CVtr_InfoPanel::OnQuery2() { GetParent()->PostMessage(WM_COMMAND, ID_BUILT_IN_QUERY2, 0); }
void CVtr_InfoPanel::OnQuery3() { GetParent()->PostMessage(WM_COMMAND, ID_BUILT_IN_QUERY3, 0); }

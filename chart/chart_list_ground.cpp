// The page of the price-list settings sheet.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "chart/chart_list_sheet.h"
#include "platform/afx/color_dialog.h"
#include "platform/afx/ddx.h"
#include "platform/afx/font_dialog.h"
#include "platform/win/messages.h"
#include "platform/win/user.h"

namespace {

constexpr int kLineBox = 4021;
constexpr int kTextBox = 4022;
constexpr int kBackBox = 4023;
constexpr int kResetButton = 4024;
constexpr int kTextLabel = 4025;
constexpr int kBackLabel = 4026;
constexpr int kFontName = 4030;
constexpr int kFontSize = 4031;
constexpr int kFontButton = 4032;
constexpr int kWidthLabel = 4051;
constexpr int kWidthEdit = 4052;
// The two radio button ids must stay next to each other, because CheckRadioButton clears the whole
// range between them.
constexpr int kThisColumn = 4053;
constexpr int kAllColumns = 4054;
constexpr int kOrderList = 4055;
constexpr int kHighLowCheck = 4058;
// The width edit is read as at most this many characters.
constexpr int kWidthChars = 4;

// A COLORREF holds blue in its high byte and red in its low one, so this is a dark blue.
constexpr COLORREF kDefaultText = 0x800000;
constexpr COLORREF kDefaultLine = 0xC0C0C0;
constexpr COLORREF kDefaultBack = 0xFFFFFF;

// The font the reset puts back, 9 points.
LOGFONT DefaultListFont() {
  LOGFONT lf{};
  // A negative height asks for the character height without internal leading; 12 pixels are 9
  // points at 96 dots per inch (9 × 96 / 72).
  lf.lfHeight = -12;
  lf.lfWeight = 400;
  lf.lfCharSet = 128;
  lf.lfOutPrecision = 3;
  lf.lfClipPrecision = 2;
  lf.lfQuality = 1;
  lf.lfPitchAndFamily = 18;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "ＭＳ Ｐゴシック");
  return lf;
}

}  // namespace

CKListColGround::CKListColGround() : CPropertyPage(4020) {}

CKListColGround::~CKListColGround() = default;

// Binds the control members to their windows. OnInitDialog relies on this having run before it
// touches any of them.
void CKListColGround::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, kTextBox, m_textBox);
  DDX_Control(dx, kLineBox, m_lineBox);
  DDX_Control(dx, kBackBox, m_backBox);
  DDX_Control(dx, kHighLowCheck, m_highLowCheck);
  DDX_Control(dx, kOrderList, m_orderList);
  DDX_Control(dx, kWidthEdit, m_widthEdit);
  DDX_Control(dx, kWidthLabel, m_widthLabel);
}

BOOL CKListColGround::OnInitDialog() {
  // The base call runs DoDataExchange, so the control members can be used only after it.
  const BOOL result = CPropertyPage::OnInitDialog();
  CheckRadioButton(kThisColumn, kAllColumns, kThisColumn);
  m_orderList.ResetContent();
  m_highLowCheck.SetCheck(m_highLow != 0 ? 1 : 0);
  // Widths are held by catalogue index, not by list position, so reordering the list never moves a
  // width to another column. They come from the display entries in both modes.
  for (int i = 0; i < m_dispCount && i < kListMaxColumns; ++i) {
    const int c = FindListColumn(m_dispEntries[i].name);
    if (c >= 0) m_widths[c] = m_dispEntries[i].width;
  }
  // Both branches start at entry 1: entry 0 is the date column, which stays first and is not
  // offered for reordering. The print page also hides the text and back colours and everything
  // about widths.
  if (m_isPrint != 0) {
    for (int i = 1; i < m_printCount && i < kListMaxColumns; ++i) m_orderList.AddString(m_printEntries[i].name);
    for (int id : {kTextBox, kBackBox, kTextLabel, kBackLabel, kWidthLabel, kWidthEdit, kThisColumn, kAllColumns})
      GetDlgItem(id)->ShowWindow(SW_HIDE);
  } else {
    m_widthEdit.LimitText(kWidthChars);
    for (int i = 1; i < m_dispCount && i < kListMaxColumns; ++i) m_orderList.AddString(m_dispEntries[i].name);
  }
  ShowFont();
  m_orderList.SetCurSel(0);
  // Needed because SetCurSel sends no LBN_SELCHANGE, so the edit would otherwise stay empty until
  // the user picked a column.
  ShowSelectedWidth();
  return result;
}

// Goes through the item's text because its position says nothing about the catalogue index. Gives
// -1 when nothing is selected or the name is not in the catalogue.
int CKListColGround::SelectedColumn() const {
  const int selected = m_orderList.GetCurSel();
  if (selected < 0) return -1;
  CString name;
  m_orderList.GetText(selected, name);
  return FindListColumn(name.GetString());
}

void CKListColGround::ShowFont() {
  SetDlgItemText(kFontName, EditedFont().lfFaceName);
  char size[16];
  std::snprintf(size, sizeof size, "%d pt", EditedFontSize());
  SetDlgItemText(kFontSize, size);
}

void CKListColGround::ShowSelectedWidth() {
  const int c = SelectedColumn();
  if (m_isPrint != 0 || c < 0) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(m_widths[c]));
  // Setting the text of a single-line edit sends EN_CHANGE, so TakeTypedWidth runs at once and
  // stores the same number back.
  m_widthEdit.SetWindowText(text);
}

// Runs on every change of the edit, so a half-typed or emptied text is normal here: whatever gives
// no number of at least 1 leaves the stored widths as they were.
void CKListColGround::TakeTypedWidth() {
  if (m_isPrint != 0) return;
  CString typed;
  m_widthEdit.GetWindowText(typed);
  // The zeroed extra byte ends the text, as strncpy adds no terminator when it copies all four
  // characters. The largest width is therefore 9999.
  char text[kWidthChars + 1] = {};
  std::strncpy(text, typed.GetString(), kWidthChars);
  long long value = 0;
  // A column narrower than one pixel could never be seen or dragged wider again.
  if (!AfxParseInteger(text, true, &value) || value < 1) return;
  if (IsDlgButtonChecked(kAllColumns) != 0) {
    // Starts at entry 1, so the date column keeps its own width, and columns not in the display
    // list keep theirs too.
    for (int i = 1; i < m_dispCount && i < kListMaxColumns; ++i) {
      const int c = FindListColumn(m_dispEntries[i].name);
      if (c >= 0) m_widths[c] = static_cast<std::int32_t>(value);
    }
    return;
  }
  const int c = SelectedColumn();
  if (c >= 0) m_widths[c] = static_cast<std::int32_t>(value);
}

void CKListColGround::ChooseColor(CColorBox& box) {
  CColorDialog dialog(box.m_color, CC_RGBINIT, this);
  if (dialog.DoModal() != IDOK) return;
  box.m_color = dialog.GetColor();
  box.PaintSwatch();
}

void CKListColGround::ChooseFont() {
  LOGFONT& font = EditedFont();
  CFontDialog dialog(&font, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT, nullptr, this);
  if (dialog.DoModal() != IDOK) return;
  dialog.GetCurrentFont(&font);
  // GetSize counts in tenths of a point: 90 gives 9, and 105 is cut to 10.
  EditedFontSize() = static_cast<WORD>(dialog.GetSize() / 10);
  ShowFont();
}

void CKListColGround::PutInCatalogueOrder() {
  // The names are copied out first, since ResetContent empties the list they come from.
  std::vector<std::string> names;
  for (int i = 0; i < m_orderList.GetCount(); ++i) {
    CString name;
    m_orderList.GetText(i, name);
    names.emplace_back(name.GetString());
  }
  // A name outside the catalogue ranks as index 1; the stable sort keeps such names in their
  // present order beside "始値".
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return ListColumnIndex(a.c_str()) < ListColumnIndex(b.c_str());
  });
  m_orderList.ResetContent();
  for (const std::string& name : names) m_orderList.AddString(name.c_str());
  m_orderList.SetCurSel(0);
}

void CKListColGround::ResetDefaults() {
  if (MessageBox("その他の設定を初期値に戻します。\nよろしいですか？", "株価リスト表示設定", MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return;
  m_textBox.m_color = kDefaultText;
  m_lineBox.m_color = kDefaultLine;
  m_backBox.m_color = kDefaultBack;
  for (CColorBox* box : {&m_textBox, &m_lineBox, &m_backBox}) box->PaintSwatch();
  PutInCatalogueOrder();
  EditedFont() = DefaultListFont();
  EditedFontSize() = 9;
  // The print page neither shows nor resets widths. Otherwise every column gets 60, then the date
  // column its wider 65.
  if (m_isPrint == 0) {
    std::fill(std::begin(m_widths), std::end(m_widths), 60);
    m_widths[0] = 65;
  }
  ShowFont();
  // Comes last because the sort has moved the selection to the first item and the widths have just
  // been refilled. With all columns chosen, the EN_CHANGE it causes writes 60 again and changes
  // nothing.
  ShowSelectedWidth();
}

// Control notifications carry the control id in the low word and the code in the high word. Those
// handled here return TRUE; the rest go to the base page.
BOOL CKListColGround::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == BN_CLICKED) {
    switch (id) {
      case kTextBox: ChooseColor(m_textBox); return TRUE;
      case kLineBox: ChooseColor(m_lineBox); return TRUE;
      case kBackBox: ChooseColor(m_backBox); return TRUE;
      case kFontButton: ChooseFont(); return TRUE;
      case kResetButton: ResetDefaults(); return TRUE;
      case kHighLowCheck: m_highLow = m_highLowCheck.GetCheck() != 0 ? 1 : 0; return TRUE;
      case kThisColumn:
      // The list is disabled while all columns are chosen: picking another item would show its
      // width in the edit, and the resulting EN_CHANGE would give that width to every listed
      // column.
      case kAllColumns: m_orderList.EnableWindow(id == kThisColumn ? TRUE : FALSE); return TRUE;
      default: break;
    }
  }
  if (id == kOrderList && code == LBN_SELCHANGE) {
    ShowSelectedWidth();
    return TRUE;
  }
  if (id == kWidthEdit && code == EN_CHANGE) {
    TakeTypedWidth();
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

// Writes the list back into the entries of the mode being edited, in the order the list box now
// shows. The entry count itself does not change here.
void CKListColGround::OnOK() {
  m_highLow = m_highLowCheck.GetCheck() != 0 ? 1 : 0;
  ListColumnEntry* entries = m_isPrint != 0 ? m_printEntries : m_dispEntries;
  const int count = m_isPrint != 0 ? m_printCount : m_dispCount;
  std::snprintf(entries[0].name, kListNameSize, "%s", kListCatalogue[0].name);
  entries[0].width = m_widths[0];
  // With a count of 5 and 4 items in the list, entries 1 to 4 are filled. The smallest of the
  // three limits keeps the loop inside the list, the old count and the table; a count of 0 gives
  // -1 and the loop does not run.
  const int items = std::min({count - 1, m_orderList.GetCount(), kListMaxColumns - 1});
  for (int i = 0; i < items; ++i) {
    CString name;
    m_orderList.GetText(i, name);
    ListColumnEntry& entry = entries[i + 1];
    std::snprintf(entry.name, kListNameSize, "%s", name.GetString());
    // Looked up by name, so each width follows its column to the new place.
    entry.width = m_widths[ListColumnIndex(entry.name)];
  }
  CPropertyPage::OnOK();
}

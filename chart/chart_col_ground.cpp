/*
 * Binds the page's colours and check boxes through tables given to the base page and handles by
 * hand what those tables can't express: two lists, a number edit, a font and a radio group. The
 * lists write their members at each selection change, the edit is read at OK, and the radio group
 * and the real-time box go through the data exchange. ShowOwnMembers puts the lists and the edit
 * back in step with the members, at the start and after a reset.
 */
#include "chart/chart_col_ground.h"

#include <cstdio>
#include <cstring>

#include "platform/afx/controls.h"
#include "platform/afx/ddx.h"
#include "platform/afx/font_dialog.h"
#include "platform/win/messages.h"
#include "resources/chart_settings_resources.h"

namespace {

constexpr ChartSwatchBinding kGroundSwatches[] = {
    {7651, kCcBase},       {7653, kCcText},        {7652, kCcLine},       {7654, kCcValue},
    {7660, kCcEWatchLine}, {7662, kCcEWatchPoint}, {7664, kCcEEWeight_U}, {7665, kCcEEWeight_D},
    {7666, kCcEEWeight_A}, {7667, kCcEEWeight_N},  {7673, kCcTLine},      {7677, kCcDateText},
    {7678, kCcMaxMinText},
};

constexpr auto kEtc = &ChartSettingsRec::ChartDispEtc;
constexpr auto kGroundPrice = &ChartSettingsRec::ChartDispPrice;

// The last two rows are bits of the price word, which the price page also fills. Storing ORs bits
// in, so both pages can share the word as long as their bits differ. These two boxes also keep
// their state when this page is reset.
constexpr ChartCheckBinding kGroundChecks[] = {
    {7659, kEtc, 0x1},
    {7661, kEtc, 0x2},
    {7663, kEtc, 0x10},
    {7671, kGroundPrice, 0x400000, true},
    {7676, kGroundPrice, 0x800000, true},
};

constexpr int kBaseSwatch = 7651;
constexpr int kPrintModeGroup = 7655;
constexpr int kColorRadio = 7656;
constexpr int kMonochromeRadio = 7657;
constexpr int kTimerList = 7658;
constexpr int kTimerLabel = 7669;
constexpr int kRealTimeCheck = 7670;
constexpr int kWidthList = 7672;
constexpr int kGroundFontButton = 7674;
constexpr int kDateCalcuEdit = 7675;
// The threshold edit is read as at most this many characters.
constexpr int kDateCalcuChars = 32;

}  // namespace

CKChartColGround::CKChartColGround()
    : CKChartColPage(7650, kGroundSwatches, kGroundChecks, 7668, "その他の設定を初期値に戻します。\nよろしいですか？") {}

CKChartColGround::~CKChartColGround() = default;

BOOL CKChartColGround::OnInitDialog() {
  const BOOL result = CKChartColPage::OnInitDialog();
  auto* timer = static_cast<CComboBox*>(GetDlgItem(kTimerList));
  // The items go in by rising seconds because the rest of the code takes the index plus 1 as the
  // value: index 4 is 5 seconds.
  for (int seconds = 1; seconds <= 60; ++seconds) {
    char item[16];
    std::snprintf(item, sizeof item, " %2d 秒", seconds);
    timer->AddString(item);
  }
  auto* width = static_cast<CComboBox*>(GetDlgItem(kWidthList));
  for (const char* item : kChartLineWidthItems) width->AddString(item);
  // The print sheet chooses colour or monochrome and has no timer; the screen sheet the reverse.
  const int hidden[] = {kTimerLabel, kTimerList, kBaseSwatch, kChartBaseColorLabel};
  const int hiddenOnScreen[] = {kPrintModeGroup, kColorRadio, kMonochromeRadio};
  if (m_bPrintMode) {
    for (int id : hidden) GetDlgItem(id)->ShowWindow(SW_HIDE);
  } else {
    for (int id : hiddenOnScreen) GetDlgItem(id)->ShowWindow(SW_HIDE);
  }
  // This has to follow the filling of both lists, since a selection can't be made in an empty
  // list.
  ShowOwnMembers();
  return result;
}

void CKChartColGround::ShowOwnMembers() {
  // A value outside a list selects nothing and stays as it was.
  static_cast<CComboBox*>(GetDlgItem(kTimerList))->SetCurSel(m_nAutoTimer - 1);
  // Width 2 selects index 1, and a value of 0 gives -1, which clears the selection.
  static_cast<CComboBox*>(GetDlgItem(kWidthList))->SetCurSel(m_nTLineWidth - 1);
  char text[16];
  std::snprintf(text, sizeof text, "%d", m_nDateCalcu);
  SetDlgItemText(kDateCalcuEdit, text);
}

void CKChartColGround::OnOK() {
  CString typed;
  GetDlgItemText(kDateCalcuEdit, typed);
  // The buffer is zeroed and one character longer than the copy limit, because strncpy writes no
  // terminator when the text fills the limit.
  char text[kDateCalcuChars + 1] = {};
  std::strncpy(text, typed.GetString(), kDateCalcuChars);
  // Anything but 1..99 keeps the threshold without a word.
  long long value = 0;
  // With a threshold of 5, typing 12 stores 12, while 0, 100 or text that does not parse leaves 5.
  if (AfxParseInteger(text, true, &value) && value >= 1 && value <= 99) m_nDateCalcu = static_cast<int>(value);
  CKChartColPage::OnOK();
}

void CKChartColGround::DoDataExchange(CDataExchange* dx) {
  CKChartColPage::DoDataExchange(dx);
  // The exchange covers neither list nor the edit; OnCommand and OnOK read those.
  DDX_Radio(dx, kColorRadio, m_nColorMode);
  DDX_Check(dx, kRealTimeCheck, m_nUseRTDatFlg);
}

BOOL CKChartColGround::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == CBN_SELCHANGE && (id == kTimerList || id == kWidthList)) {
    const int selected = static_cast<CComboBox*>(GetDlgItem(id))->GetCurSel();
    // GetCurSel gives -1 when nothing is selected, and the member then keeps its value. Otherwise
    // the index picks the value, so index 9 of the timer list stores 10.
    if (selected >= 0) (id == kTimerList ? m_nAutoTimer : m_nTLineWidth) = selected + 1;
    return TRUE;
  }
  if (code == BN_CLICKED && id == kGroundFontButton) {
    ChooseDateFont();
    return TRUE;
  }
  // Clicks on swatches and on the reset button are handled by the base page, so whatever is not
  // taken here must be passed on.
  return CKChartColPage::OnCommand(wParam, lParam);
}

void CKChartColGround::ChooseDateFont() {
  // The dialog starts from the present date font, and cancelling leaves that font untouched.
  CFontDialog dialog(&m_dateFont, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT, nullptr, this);
  if (dialog.DoModal() == IDOK) dialog.GetCurrentFont(&m_dateFont);
}

// The base page calls this between taking the defaults and refreshing the controls, so setting
// members is enough here. The colour mode and the timer are not reset.
void CKChartColGround::ResetOwnMembers(const ChartSettingsRec& defaults) {
  m_nUseRTDatFlg = defaults.ChartUseRTDatFlg != 0 ? 1 : 0;
  m_dateFont = defaults.dateFont;
  m_nDateCalcu = defaults.ChartDateCalcu;
  m_nTLineWidth = defaults.ChartTLineWidth;
}

// The pages 操作, 株価ﾎﾞｰﾄﾞ, 総合市況, ｱﾗｰﾑ・ｿｰﾄ and ﾎｰﾑﾄﾚｰﾄﾞ.
#include "app/sys_env_pages.h"
#include "issuedata/engine/alarm_sound.h"
#include "platform/afx/controls.h"
#include "platform/win/text.h"
#include "resources/sys_env_resources.h"

namespace {

// The constants here are control ids of the page templates. Several pages use them in tables whose
// order ties a control to an element of m_values.
constexpr int kEnterAction = 7081;
constexpr int kClickAction = 7082;
// In the order of OperationPageValues::colors.
constexpr int kOperationSwatches[] = {7083, 7084, 7085, 7087, 7086, 7088};

// In the order of BoardPageValues::colors.
constexpr int kBoardSwatches[] = {7121, 7122, 7123, 7124, 7125, 7126, 7127,
                                  7130, 7128, 7129, 7131, 7132, 7133, 7134};
constexpr int kBoardSize = 7135;
constexpr int kFlashTime = 7136;
constexpr int kChangeBase = 7137;
constexpr int kSplit = 7139;
constexpr int kRaised = 7140;
constexpr int kTimeOrVolume = 7141;
constexpr int kRatio = 7143;

constexpr int kOverviewSwatches[] = {7161, 7162, 7163, 7164};
constexpr int kUpdateTime = 7171;
constexpr int kPieRadio = 7165;
constexpr int kTodayRadio = 7167;
constexpr int kCountRadio = 7169;

constexpr int kAlarmWatch = 7260;
constexpr int kAlarmUpdate = 7261;
constexpr int kAlarmJump = 7270;
constexpr int kWaveUp = 7263;
constexpr int kWaveDown = 7267;
constexpr int kBrowseUp = 7264;
constexpr int kBrowseDown = 7268;
constexpr int kPlayUp = 7265;
constexpr int kPlayDown = 7269;
constexpr int kSortAuto = 7251;
constexpr int kSortRun = 7252;
constexpr int kSortKind = 7271;
constexpr int kSortRank = 7256;
constexpr int kSortInterval = 7259;
constexpr char kWaveFilter[] = "WAVEﾌｧｲﾙ(*.wav)|*.wav||";

constexpr int kHomeTrade = 7291;
constexpr int kHomeTradeUrl = 7292;
constexpr int kHomeTradeBitmap = 7293;
constexpr int kHomeTradeBrowse = 7294;
constexpr int kHomeTradeControls[] = {7292, 7293, 7294, 7295, 7296};
constexpr char kBitmapFilter[] = "ﾋﾞｯﾄﾏｯﾌﾟ ﾌｧｲﾙ (*.bmp)|*.bmp||";

// Empties the list before filling it, so an item's index is its position in the array. The pages
// store that index, so reordering an array changes the meaning of stored values.
void FillList(CDialog* page, int comboId, std::span<const char* const> items) {
  auto* list = static_cast<CComboBox*>(page->GetDlgItem(comboId));
  list->ResetContent();
  for (const char* item : items) list->AddString(item);
}

// Both words matter: the same list also sends other notifications, such as dropping down or losing
// focus, and those must not count as a choice.
bool IsSelectionOf(WPARAM wParam, int comboId) {
  return LOWORD(wParam) == comboId && HIWORD(wParam) == CBN_SELCHANGE;
}

}  // namespace

// SwatchSet holds the ids as a span, so the array behind swatchIds must outlive the page. The
// derived pages pass constants of namespace scope.
CSysEnvSwatchPage::CSysEnvSwatchPage(UINT templateId, std::span<const int> swatchIds, int secondsList)
    : CPropertyPage(templateId), swatches_(swatchIds), secondsList_(secondsList) {}

BOOL CSysEnvSwatchPage::OnInitDialog() {
  // A page that does not override Seconds gets nullptr here, so its secondsList_ of 0 is never
  // looked up.
  if (int* seconds = Seconds()) {
    FillSecondsList(this, secondsList_, 1, 1, 60);
    // The list begins at 1 second, so the index is one less than the value: 15 seconds selects
    // item 14.
    static_cast<CComboBox*>(GetDlgItem(secondsList_))->SetCurSel(*seconds - 1);
  }
  return CPropertyPage::OnInitDialog();
}

BOOL CSysEnvSwatchPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The reverse of the selection in OnInitDialog: item 14 stores 15. The value goes into the
  // member at once because the derived pages' DoDataExchange leaves this list out.
  if (int* seconds = Seconds(); seconds != nullptr && IsSelectionOf(wParam, secondsList_)) {
    *seconds = SelectedItem(this, secondsList_) + 1;
    return TRUE;
  }
  // OnClicked is false for an id that is no swatch, so clicks on other buttons still reach the
  // base class.
  if (HIWORD(wParam) == BN_CLICKED && swatches_.OnClicked(this, LOWORD(wParam))) return TRUE;
  return CPropertyPage::OnCommand(wParam, lParam);
}

CSysEnvInfo::CSysEnvInfo() : CSysEnvSwatchPage(7080, kOperationSwatches) {}

BOOL CSysEnvInfo::OnInitDialog() {
  // The lists need their items before the base class runs the first exchange, because DDX_CBIndex
  // can only select an item that exists.
  FillList(this, kEnterAction, kSelectInfoItems);
  FillList(this, kClickAction, kSelectInfoItems);
  return CSysEnvSwatchPage::OnInitDialog();
}

void CSysEnvInfo::DoDataExchange(CDataExchange* dx) {
  DDX_CBIndex(dx, kEnterAction, m_values.enterAction);
  DDX_CBIndex(dx, kClickAction, m_values.clickAction);
  // Colours pair with swatches by position, not by id: colors[3] belongs to 7087 and colors[4] to
  // 7086.
  swatches_.Exchange(dx, m_values.colors);
}

CSysEnvDEduvi::CSysEnvDEduvi() : CSysEnvSwatchPage(7120, kBoardSwatches, kFlashTime) {}

BOOL CSysEnvDEduvi::OnInitDialog() {
  FillList(this, kBoardSize, kBoardSizeItems);
  return CSysEnvSwatchPage::OnInitDialog();
}

void CSysEnvDEduvi::DoDataExchange(CDataExchange* dx) {
  // Here too the position decides: colors[7] belongs to 7130, while colors[8] and colors[9] belong
  // to 7128 and 7129.
  swatches_.Exchange(dx, m_values.colors);
  DDX_CBIndex(dx, kBoardSize, m_values.boardSize);
  // A radio id names the first button of its group, and the member holds the index of the checked
  // one, 0 for 7137 itself.
  DDX_Radio(dx, kChangeBase, m_values.changeBase);
  DDX_Check(dx, kSplit, m_values.split);
  DDX_Check(dx, kRaised, m_values.raised);
  DDX_Radio(dx, kRatio, m_values.ratio);
  DDX_Radio(dx, kTimeOrVolume, m_values.timeOrVolume);
}

CSysEnvMarket::CSysEnvMarket() : CSysEnvSwatchPage(7160, kOverviewSwatches, kUpdateTime) {}

// updateTime is missing on purpose of the exchange: the base page selects it when the dialog opens
// and stores each new choice.
void CSysEnvMarket::DoDataExchange(CDataExchange* dx) {
  swatches_.Exchange(dx, m_values.colors);
  DDX_Radio(dx, kPieRadio, m_values.pie);
  DDX_Radio(dx, kTodayRadio, m_values.today);
  DDX_Radio(dx, kCountRadio, m_values.count);
}

CSysEnvWatch::CSysEnvWatch() : CPropertyPage(7250) {}

BOOL CSysEnvWatch::OnInitDialog() {
  // 10, 20, ... 600 seconds.
  FillSecondsList(this, kSortInterval, 10, 10, 60);
  // 10 seconds is item 0, 30 is item 2 and 600 is item 59. The division rounds down, so 45 would
  // show as 40 while the member keeps 45 until another item is chosen.
  static_cast<CComboBox*>(GetDlgItem(kSortInterval))->SetCurSel((m_values.sortInterval - 10) / 10);
  return CPropertyPage::OnInitDialog();
}

void CSysEnvWatch::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, kAlarmWatch, m_values.alarmWatch);
  DDX_Check(dx, kAlarmUpdate, m_values.alarmUpdate);
  DDX_Check(dx, kAlarmJump, m_values.alarmJump);
  // The limit of 255 bytes leaves room for the terminating zero in a 256-byte field.
  ExchangeText(dx, kWaveUp, m_values.waveUp, kSettingsTextBytes);
  ExchangeText(dx, kWaveDown, m_values.waveDown, kSettingsTextBytes);
  DDX_Check(dx, kSortAuto, m_values.sortAuto);
  DDX_Radio(dx, kSortKind, m_values.sortKind);
  DDX_Radio(dx, kSortRank, m_values.sortRank);
  DDX_Check(dx, kSortRun, m_values.sortRun);
}

BOOL CSysEnvWatch::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (IsSelectionOf(wParam, kSortInterval)) {
    // The reverse of the step in OnInitDialog: item 2 gives (2 + 1) * 10 = 30 seconds.
    m_values.sortInterval = (SelectedItem(this, kSortInterval) + 1) * 10;
    return TRUE;
  }
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
      // Browsing changes only the edit. The member follows when DoDataExchange next runs.
      case kBrowseUp: BrowseFileInto(this, kWaveUp, "wav", kWaveFilter); return TRUE;
      case kBrowseDown: BrowseFileInto(this, kWaveDown, "wav", kWaveFilter); return TRUE;
      case kPlayUp: PlaySoundOf(kWaveUp); return TRUE;
      case kPlayDown: PlaySoundOf(kWaveDown); return TRUE;
      default: break;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

// Reads the edit rather than m_values, so a path typed or browsed since the last exchange is the
// one played.
void CSysEnvWatch::PlaySoundOf(int editId) {
  CString text;
  GetDlgItemText(editId, text);
  CopyToZeroField(m_szSound, text.GetString());
  PlayAlarmSound(m_szSound);
}

CSysEnvHTrade::CSysEnvHTrade() : CPropertyPage(7290) {}

BOOL CSysEnvHTrade::OnSetActive() {
  const BOOL result = CPropertyPage::OnSetActive();
  // Must follow the base call, which can put the page's values back into the controls:
  // ApplyEnabling goes by the check box, not by the member.
  ApplyEnabling();
  return result;
}

void CSysEnvHTrade::DoDataExchange(CDataExchange* dx) {
  DDX_Check(dx, kHomeTrade, m_values.enabled);
  ExchangeText(dx, kHomeTradeUrl, m_values.url, kSettingsTextBytes);
  ExchangeText(dx, kHomeTradeBitmap, m_values.bmpPath, kSettingsTextBytes);
}

BOOL CSysEnvHTrade::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == kHomeTrade) {
      // Only the enabling changes here. The member enabled takes the new state at the next
      // exchange.
      ApplyEnabling();
      return TRUE;
    }
    if (LOWORD(wParam) == kHomeTradeBrowse) {
      // No default extension is given for the bitmap, unlike the "wav" of the sound files.
      BrowseFileInto(this, kHomeTradeBitmap, nullptr, kBitmapFilter);
      return TRUE;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

// Disabling leaves the texts in their edits, and DoDataExchange still exchanges them, so the
// address and path survive while the button is off.
void CSysEnvHTrade::ApplyEnabling() {
  EnableControls(this, kHomeTradeControls, IsDlgButtonChecked(kHomeTrade) == BST_CHECKED);
}

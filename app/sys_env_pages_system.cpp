// The pages ﾌｫﾙﾀﾞ, ﾙﾒｸｽﾁｹｯﾄ情報, 自動機能, 管理市場 and 印刷.
#include <cstdio>

#include "app/sys_env_pages.h"
#include "platform/afx/controls.h"
#include "realtime/norrow_link.h"
#include "widgets/folder_picker.h"

namespace {

// ﾌｫﾙﾀﾞ: each edit with its browse button and the chooser's title.
struct FolderField {
  int edit;
  int button;
  const char* title;
  // A pointer to member lets one constant table serve whichever page object applies it to its own
  // m_values.
  std::string FolderPageValues::*value;
};
constexpr FolderField kFolderFields[] = {
    {7052, 7053, "株価ﾃﾞｰﾀﾌｫﾙﾀﾞ", &FolderPageValues::priceFolder},
    {7055, 7056, "信用残ﾃﾞｰﾀﾌｫﾙﾀﾞ", &FolderPageValues::marginFolder},
    {7058, 7059, "変換ﾃﾞｰﾀﾌｫﾙﾀﾞ", &FolderPageValues::convFolder},
};

constexpr int kAccountId = 7191;
constexpr int kAccountPassword = 7192;
constexpr int kAccountLogin = 7193;
// The id and the password fit the service-account record's 128-byte fields.
constexpr int kAccountBytes = 127;
// The log-in check box is left out because it follows another rule: it stays enabled while nobody
// is logged in, even when these edits are disabled.
constexpr int kAccountEdits[] = {kAccountId, kAccountPassword};

constexpr int kAutoReceive = 7201;
constexpr int kAutoConvert = 7280;
constexpr int kAutoMode = 7202;
constexpr int kAutoHour = 7207;
constexpr int kAutoMinute = 7209;
constexpr int kAutoQuery = 7212;
// The print page uses 7281 to 7284 as well. Ids are looked up within one page's dialog, so the two
// sets do not meet.
constexpr int kConvItemBoxes[] = {7281, 7282, 7283, 7284};
// What 7201 enables: the mode radios, the two time lists and their labels.
constexpr int kAutoTimeControls[] = {7202, 7203, 7204, 7205, 7206, 7207, 7208, 7209};

constexpr int kMarketBoxes[] = {7021, 7022, 7023, 7024, 7025};
constexpr int kMarginDataBox = 7027;

constexpr int kMarginEdits[] = {7281, 7282, 7283, 7284};
constexpr int kMaxMargin = 50;

// Turns the button state into exactly 0 or 1; a state other than checked counts as 0.
int Checked(CDialog* page, int id) { return page->IsDlgButtonChecked(id) == BST_CHECKED ? 1 : 0; }

}  // namespace

CSysEnvDir::CSysEnvDir() : CPropertyPage(7050) {}

void CSysEnvDir::DoDataExchange(CDataExchange* dx) {
  // Each row of the table ties one edit to one folder, so a new row is exchanged and gets its
  // browse button without further code here.
  for (const FolderField& f : kFolderFields) ExchangeText(dx, f.edit, m_values.*f.value, kSettingsTextBytes);
}

BOOL CSysEnvDir::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    for (const FolderField& f : kFolderFields) {
      // A click on a button outside the table falls through the loop to the base class.
      if (LOWORD(wParam) != f.button) continue;
      Browse(f.edit, f.title);
      return TRUE;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CSysEnvDir::Browse(int editId, const char* title) {
  CFolderPicker picker;
  picker.SetOwner(this);
  char name[MAX_PATH] = {};
  // Without a choice the edit stays as it is. The chooser's buffer can hold a path longer than a
  // settings field, for example 258 bytes, and TakeChosenPath turns down anything above 255.
  if (picker.Browse(title, name, m_szFolder, 0)) TakeChosenPath(this, editId, m_szFolder);
}

CSysEnvRcve::CSysEnvRcve() : CPropertyPage(7190) {}

BOOL CSysEnvRcve::OnInitDialog() {
  const BOOL result = CPropertyPage::OnInitDialog();
  // While the companion is logged in, the account in use cannot change.
  const bool loggedIn = g_pNorrowLink != nullptr && g_pNorrowLink->IsLoggedIn() != 0;
  // Without a link object the page counts as not logged in, so the check box stays usable.
  GetDlgItem(kAccountLogin)->EnableWindow(loggedIn ? FALSE : TRUE);
  // The edits open only when both conditions hold: a login of 1 during a session keeps them
  // locked, and so does a login of 0 without one.
  EnableControls(this, kAccountEdits, !loggedIn && m_values.login == 1);
  return result;
}

void CSysEnvRcve::DoDataExchange(CDataExchange* dx) {
  ExchangeText(dx, kAccountId, m_values.id, kAccountBytes);
  ExchangeText(dx, kAccountPassword, m_values.password, kAccountBytes);
  DDX_Check(dx, kAccountLogin, m_values.login);
}

BOOL CSysEnvRcve::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kAccountLogin && HIWORD(wParam) == BN_CLICKED) {
    // Stored at once, so the enabling below works with the new state. The session need not be
    // tested again, because OnInitDialog disables this box when it finds one.
    m_values.login = Checked(this, kAccountLogin);
    EnableControls(this, kAccountEdits, m_values.login == 1);
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

CSysEnvAuto::CSysEnvAuto() : CPropertyPage(7200) {}

BOOL CSysEnvAuto::OnInitDialog() {
  // Both lists are filled before the base class runs the first exchange. Items are added from 0
  // upwards, so the index is the value itself: 7:05 selects hour item 7 and minute item 5.
  auto* hours = static_cast<CComboBox*>(GetDlgItem(kAutoHour));
  auto* minutes = static_cast<CComboBox*>(GetDlgItem(kAutoMinute));
  hours->ResetContent();
  minutes->ResetContent();
  char item[16];
  for (int hour = 0; hour < 24; ++hour) {
    // Hours are padded with a blank and minutes with a zero: 7 becomes "  7" as an hour and " 07"
    // as a minute.
    std::snprintf(item, sizeof item, " %2d", hour);
    hours->AddString(item);
  }
  for (int minute = 0; minute < 60; ++minute) {
    std::snprintf(item, sizeof item, " %02d", minute);
    minutes->AddString(item);
  }
  const BOOL result = CPropertyPage::OnInitDialog();
  // These two boxes are not part of DoDataExchange, so they are set by hand. Reading them back
  // turns any nonzero value, such as 5, into 1.
  CheckDlgButton(kAutoReceive, m_values.autoReceive != 0 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kAutoConvert, m_values.autoDConv != 0 ? BST_CHECKED : BST_UNCHECKED);
  m_values.autoReceive = Checked(this, kAutoReceive);
  m_values.autoDConv = Checked(this, kAutoConvert);
  ApplyEnabling();
  return result;
}

BOOL CSysEnvAuto::OnSetActive() {
  const BOOL result = CPropertyPage::OnSetActive();
  m_values.autoReceive = Checked(this, kAutoReceive);
  // ApplyEnabling goes by the members, so autoReceive is read from its box first.
  ApplyEnabling();
  return result;
}

void CSysEnvAuto::DoDataExchange(CDataExchange* dx) {
  DDX_Radio(dx, kAutoMode, m_values.mode);
  DDX_CBIndex(dx, kAutoHour, m_values.hour);
  DDX_CBIndex(dx, kAutoMinute, m_values.minute);
  // The position in kConvItemBoxes is the index into convItems: 7281 is item 0 and 7284 is item 3.
  for (std::size_t i = 0; i < std::size(kConvItemBoxes); ++i) DDX_Check(dx, kConvItemBoxes[i], m_values.convItems[i]);
  DDX_Check(dx, kAutoQuery, m_values.autoQuery);
}

BOOL CSysEnvAuto::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == kAutoReceive || LOWORD(wParam) == kAutoConvert)) {
    // Both members are refreshed whichever box was clicked, since ApplyEnabling uses both.
    m_values.autoReceive = Checked(this, kAutoReceive);
    m_values.autoDConv = Checked(this, kAutoConvert);
    ApplyEnabling();
    return TRUE;
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

// Callers must bring the members up to date first. The query box 7212 is in neither group and
// keeps its state.
void CSysEnvAuto::ApplyEnabling() {
  EnableControls(this, kAutoTimeControls, m_values.autoReceive != 0);
  EnableControls(this, kConvItemBoxes, m_values.autoDConv != 0);
}

CSysEnvBrand::CSysEnvBrand() : CPropertyPage(7020) {}

BOOL CSysEnvBrand::OnInitDialog() {
  const BOOL result = CPropertyPage::OnInitDialog();
  // 東証１部 stays checked behind its label; the margin box depends on it, so it stays enabled.
  GetDlgItem(kMarketBoxes[0])->ShowWindow(SW_HIDE);
  return result;
}

void CSysEnvBrand::DoDataExchange(CDataExchange* dx) {
  for (std::size_t i = 0; i < std::size(kMarketBoxes); ++i) DDX_Check(dx, kMarketBoxes[i], m_values.markets[i]);
  DDX_Check(dx, kMarginDataBox, m_values.marginData);
}

CSysEnvPrn::CSysEnvPrn() : CPropertyPage(7280) {}

void CSysEnvPrn::DoDataExchange(CDataExchange* dx) {
  for (std::size_t i = 0; i < std::size(kMarginEdits); ++i) {
    DDX_Text(dx, kMarginEdits[i], m_values.margins[i]);
    // The range check must directly follow the exchange of the same edit, because a failure
    // returns the focus to the control exchanged last. 0 and 50 pass, 51 is refused.
    DDV_MinMaxInt(dx, m_values.margins[i], 0, kMaxMargin);
  }
}

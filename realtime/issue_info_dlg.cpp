/*
 * Keeps one modeless dialog on one slot of IssueEntryTable, held in m_shownIssue. ShowIssue picks
 * the slot and fills every field through FillAll, which leaves the live part to FillQuote; quote
 * batches come in by RefreshIfShown and redo only that part. In the other direction the alarm box
 * and the two level edits write straight into the issue's entry, with no OK step. m_filling keeps
 * the two directions apart, since text set by a fill raises the same change notice as typing.
 */
#include "realtime/issue_info_dlg.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/market_name.h"
#include "issuedata/engine/number_format.h"
#include "issuedata/engine/quote_mark_table.h"
#include "libs/linkvault/linkvault.h"
#include "libs/textrow/textrow.h"
#include "platform/afx/controls.h"
#include "platform/win/message_queue.h"
#include "resources/realtime_dialog_resources.h"
#include "settings/issue_table_settings.h"

CIssueInfoDlg g_issueInfoDlg;

namespace {

// Nine digits reach 999,999,999, which a 32-bit LONG holds; a tenth could pass its limit of
// 2,147,483,647.
constexpr int kLevelDigits = 9;

// The full name of the market; markets 6 and 7 are shown as ＨＣ.
const char* MarketText(BYTE market) { return market <= 5 ? FullMarketName(market) : "ＨＣ"; }

// The long text of a quote mark; empty for mark 0 or one beyond the table.
void MarkText(char (&out)[17], BYTE mark) {
  out[0] = '\0';
  if (mark == 0 || mark >= kMaxQuoteMarks) return;
  // Sixteen bytes are copied whatever the length of the text, so the terminator is set by hand in
  // the seventeenth.
  std::memcpy(out, g_quoteMarkTable.fullWidth[mark], 16);
  out[16] = '\0';
}

// The value counts tenths: 123 gives "+ 12.3", -5 gives " -0.5", and 0 gets no sign.
void RatioText(char (&out)[16], SHORT tenths) {
  std::snprintf(out, sizeof out, tenths > 0 ? "+%5.1f" : "%5.1f", tenths * 0.1);
}

}  // namespace

BEGIN_MESSAGE_MAP(CIssueInfoDlg, CDialog)
ON_BN_CLICKED(IDC_INFO_ALARM, OnAlarmClicked)
ON_EN_CHANGE(IDC_INFO_RISE, OnRiseChanged)
ON_EN_CHANGE(IDC_INFO_FALL, OnFallChanged)
END_MESSAGE_MAP()

CIssueInfoDlg::CIssueInfoDlg() : CDialog(IDD_ISSUE_INFO, nullptr) {}

BOOL CIssueInfoDlg::Create(CWnd* owner) {
  m_hOwner = owner != nullptr ? owner->GetSafeHwnd() : 0;
  if (m_hWnd != 0) return TRUE;
  return CDialog::Create(IDD_ISSUE_INFO, nullptr);
}

void CIssueInfoDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  m_hIcon = FindIconResource(IDI_ISSUE_INFO) != nullptr ? IDI_ISSUE_INFO : 0;
}

BOOL CIssueInfoDlg::OnInitDialog() {
  // The base call runs DoDataExchange, which sets m_hIcon, so it has to come before the icons are
  // set.
  CDialog::OnInitDialog();
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);
  for (int id : {IDC_INFO_RISE, IDC_INFO_FALL}) {
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(id))) edit->SetLimitText(kLevelDigits);
  }
  return TRUE;
}

void CIssueInfoDlg::ShowIssue(int issue) {
  if (issue < 0 || issue >= kMaxIssues || IssueEntryTable[issue] == nullptr) return;
  m_shownIssue = static_cast<SHORT>(issue);
  if (m_hWnd == 0 && !CDialog::Create(IDD_ISSUE_INFO, nullptr)) return;
  ShowWindow(SW_SHOW);
  FillAll();
  BringWindowToTop();
}

void CIssueInfoDlg::RefreshIfShown(UpdatedIssueList list) {
  if (m_hWnd == 0 || m_shownIssue < 0 || IssueEntryTable[m_shownIssue] == nullptr) return;
  const int count = list.count < 0 ? 0 : list.count > kUpdatedIssueCapacity ? kUpdatedIssueCapacity : list.count;
  for (int i = 0; i < count; ++i) {
    if (list.issue[i] == static_cast<WORD>(m_shownIssue)) {
      FillQuote();
      return;
    }
  }
}

// Reads the entry unchecked, as FillQuote does: callers make sure that the window exists and that
// the slot is filled.
void CIssueInfoDlg::FillAll() {
  const IssueEntry& e = *IssueEntryTable[m_shownIssue];
  SetDlgItemText(IDC_INFO_MARKET, MarketText(e.Market()));
  char text[300];
  if (e.code == ISSUE_NO_CODE) {
    SetDlgItemText(IDC_INFO_CODE, "????");
  } else {
    std::snprintf(text, sizeof text, "%u", e.code);
    SetDlgItemText(IDC_INFO_CODE, text);
  }
  SetDlgItemText(IDC_INFO_NAME, e.name);
  SetDlgItemText(IDC_INFO_READING, e.reading);
  FillQuote();
  const bool indexEntry = e.code == ISSUE_CODE_AVERAGE || e.code == ISSUE_CODE_TOPIX;
  SetDlgItemText(IDC_INFO_VOLUME_UNIT, indexEntry ? "百万" : (e.flags & ISSUE_VOLUME_UNIT_ONE) ? "1" : "1000");
  SetDlgItemText(IDC_INFO_PRICE_UNIT, (e.flags & ISSUE_PRICE_UNIT_100) ? "100" : "1");
  char url[256] = "";
  if (LKQ_GetUrlText(e.code, url, sizeof url) != 1) url[0] = '\0';
  SetDlgItemText(IDC_INFO_URL, url);
  m_alarmState = e.alarmFlags & 0x1;
  // With the alarm option off the box is greyed and unticked, but the entry keeps its alarm bit,
  // so the tick is back on a fill after the option returns.
  const bool option = (SysEnv::Alarm::AlarmCtrl & 0x1) != 0;
  const bool on = option && m_alarmState != 0;
  if (CWnd* box = GetDlgItem(IDC_INFO_ALARM)) box->EnableWindow(option);
  CheckDlgButton(IDC_INFO_ALARM, on ? 1 : 0);
  EnableLevels(on);
}

void CIssueInfoDlg::FillQuote() {
  const IssueEntry& e = *IssueEntryTable[m_shownIssue];
  // Held until the last line: SetDlgItemText on the level edits calls OnRiseChanged and
  // OnFallChanged before it returns, and they must not store what is only being shown.
  m_filling = true;
  char text[48];
  if (e.quoteDay != 0) {
    std::snprintf(text, sizeof text, "%d 日", e.quoteDay);
  } else {
    std::snprintf(text, sizeof text, "%s", "-- 日");
  }
  SetDlgItemText(IDC_INFO_DAY, text);
  // The order decides: an entry without a quote shows that whatever its other bits say, and a
  // final quote goes before a weekly total; the time is shown only when none of the three applies.
  if (!(e.status & ISSUE_HAS_QUOTE)) {
    std::snprintf(text, sizeof text, "%s", "未受信");
  } else if (e.status & ISSUE_FINAL_QUOTE) {
    std::snprintf(text, sizeof text, "%s", "確定");
  } else if (e.status & ISSUE_WEEKLY_TOTAL) {
    std::snprintf(text, sizeof text, "%s", "週集計");
  } else {
    // The high byte goes before the separator and the low byte after it: 0x0F05 gives "15 : 05",
    // or "15 / 05" while the open price is 0.
    std::snprintf(text, sizeof text, e.open != 0 ? "%2d : %02d" : "%2d / %02d", e.quoteTime >> 8, e.quoteTime & 0xFF);
  }
  SetDlgItemText(IDC_INFO_TIME, text);
  const struct {
    int id;
    IssueMark mark;
    LONG value;
  } prices[] = {{IDC_INFO_OPEN, MARK_OPEN, e.open},
                {IDC_INFO_HIGH, MARK_HIGH, e.high},
                {IDC_INFO_LOW, MARK_LOW, e.low},
                {IDC_INFO_CURRENT, MARK_CURRENT, e.current}};
  char mark[17];
  for (const auto& p : prices) {
    if (e.marks[p.mark] != 0) {
      MarkText(mark, e.marks[p.mark]);
      SetDlgItemText(p.id, mark);
    } else {
      std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(static_cast<DWORD>(p.value)));
      SetDlgItemText(p.id, text);
    }
  }
  char ratio[16];
  RatioText(ratio, e.pctClose);
  SetDlgItemText(IDC_INFO_CHANGE_CLOSE, ratio);
  RatioText(ratio, e.pctOpen);
  SetDlgItemText(IDC_INFO_CHANGE_OPEN, ratio);
  MarkText(mark, e.marks[MARK_STATE]);
  SetDlgItemText(IDC_INFO_STATE, mark);
  if (e.marks[MARK_FIFTH] != 0) {
    MarkText(mark, e.marks[MARK_FIFTH]);
    SetDlgItemText(IDC_INFO_VOLUME, mark);
  } else {
    char volume[kFormattedNumberSize];
    FormatVolume10(volume, static_cast<float>(e.volume));
    TxrDelOfSP(volume, static_cast<int>(std::strlen(volume)));
    SetDlgItemText(IDC_INFO_VOLUME, volume);
  }
  // The level the user is typing stays as typed; the other shows the stored value.
  const CWnd* focus = CWnd::GetFocus();
  for (const auto& [id, level] : {std::pair{IDC_INFO_RISE, e.riseAlarm}, std::pair{IDC_INFO_FALL, e.fallAlarm}}) {
    const CWnd* edit = GetDlgItem(id);
    if (edit == nullptr || (focus != nullptr && focus->GetSafeHwnd() == edit->GetSafeHwnd())) continue;
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(level));
    SetDlgItemText(id, text);
  }
  m_filling = false;
}

void CIssueInfoDlg::EnableLevels(BOOL enable) {
  for (int id : {IDC_INFO_RISE, IDC_INFO_FALL, IDC_INFO_RISE_LABEL, IDC_INFO_FALL_LABEL, IDC_INFO_RISE_YEN,
                 IDC_INFO_FALL_YEN}) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
  }
}

LONG CIssueInfoDlg::ReadLevel(int id) const {
  CString text;
  GetDlgItemText(id, text);
  LONG value = 0;
  const char* p = text.GetString();
  // Stops at the first character that is no digit: "1250x" gives 1250, while "-5" and an empty
  // edit give 0.
  for (int digits = 0; digits < kLevelDigits && *p >= '0' && *p <= '9'; ++digits, ++p) value = value * 10 + (*p - '0');
  return value;
}

void CIssueInfoDlg::OnAlarmClicked() {
  if (!(SysEnv::Alarm::AlarmCtrl & 0x1) || m_shownIssue < 0 || IssueEntryTable[m_shownIssue] == nullptr) return;
  IssueEntry& e = *IssueEntryTable[m_shownIssue];
  const bool ticked = IsDlgButtonChecked(IDC_INFO_ALARM) != 0;
  EnableLevels(ticked);
  if (ticked) {
    // Both levels are taken from the edits before the alarm bit goes on, so the alarm starts with
    // what the user sees. Unticking drops only the bit and keeps the levels.
    e.riseAlarm = ReadLevel(IDC_INFO_RISE);
    e.fallAlarm = ReadLevel(IDC_INFO_FALL);
    e.alarmFlags |= 0x1;
  } else if (e.alarmFlags & 0x1) {
    e.alarmFlags &= static_cast<BYTE>(~0x1);
  }
  // Posted, not sent, so the owner handles it after this handler has changed the entry and
  // returned.
  if (m_hOwner != 0) ::PostMessage(m_hOwner, WM_USER + 64, static_cast<WPARAM>(m_shownIssue), ticked ? 1 : 0);
  GotoDlgCtrl(GetDlgItem(IDC_INFO_RISE));
}

// Runs at each edit, so typing 120 stores 1, then 12, then 120; there is no later confirmation.
void CIssueInfoDlg::OnRiseChanged() {
  if (m_filling || m_shownIssue < 0 || IssueEntryTable[m_shownIssue] == nullptr) return;
  IssueEntryTable[m_shownIssue]->riseAlarm = ReadLevel(IDC_INFO_RISE);
}

void CIssueInfoDlg::OnFallChanged() {
  if (m_filling || m_shownIssue < 0 || IssueEntryTable[m_shownIssue] == nullptr) return;
  IssueEntryTable[m_shownIssue]->fallAlarm = ReadLevel(IDC_INFO_FALL);
}

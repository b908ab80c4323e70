/*
 * Edits single price bars in three modal dialogs: one changes a bar, one adds a bar, and one works
 * out a rights-off factor for the first. Results lie in public members, which the callers here
 * take over only after IDOK. Modify and add parse their fields into a copy, so text that cannot be
 * read leaves record untouched. The rights-off dialog instead recomputes its factor while the user
 * types. Cancelling asks first when something was edited.
 */
#include "issuedata/price_record_dlgs.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "issuedata/dialog_fields.h"
#include "issuedata/engine/number_format.h"
#include "issuedata/engine/price_data_editor.h"
#include "issuedata/engine/running_data_job.h"
#include "libs/daywheel/daywheel.h"
#include "platform/afx/controls.h"
#include "platform/afx/cstring.h"
#include "platform/afx/list_controls.h"
#include "platform/win/clock.h"
#include "resources/data_editor_resources.h"

namespace {

constexpr int kModifyFields = 6;  // open, high, low, close, volume, factor from IDC_PM_OPEN

// Needs open, high, low and close to lie next to each other in PriceRecord, in the order of the
// dialog's fields; i must be 0 to 3.
LONG* PriceOf(PriceRecord& r, int i) { return &r.open + i; }

bool AskToLeave(CWnd& d, const char* text, UINT icon) { return d.MessageBox(text, kDataJobAppTitle, MB_OKCANCEL | icon) == IDOK; }

}  // namespace

// Modify 3010.

BEGIN_MESSAGE_MAP(CPriceRecordModifyDlg, CDialog)
ON_BN_CLICKED(IDC_PM_RIGHTS_OFF, OnRightsOff)
END_MESSAGE_MAP()

CPriceRecordModifyDlg::CPriceRecordModifyDlg(const PriceRecord& bar, LONG close, CWnd* parent)
    : CDialog(IDD_PRICE_MODIFY, parent), record(bar), previousClose(close) {}

BOOL CPriceRecordModifyDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  char date[16];
  std::snprintf(date, sizeof date, "%04ld/%02ld/%02ld", static_cast<long>(record.date / 10000),
                static_cast<long>(record.date / 100 % 100), static_cast<long>(record.date % 100));
  SetDlgItemText(IDC_PM_DATE, date);
  GetDlgItem(IDC_PM_RIGHTS_OFF)->EnableWindow(previousClose != 0);
  ShowFields();
  return TRUE;
}

// After writing the fields it reads their texts back into shown_, which TakeFields and OnCancel
// use to tell what the user has edited since.
void CPriceRecordModifyDlg::ShowFields() {
  for (int i = 0; i < 4; ++i) WriteField(*this, IDC_PM_OPEN + i, "%ld", static_cast<long>(*PriceOf(record, i)));
  char volume[kFormattedNumberSize];
  FormatVolume10(volume, record.volume);
  SetDlgItemText(IDC_PM_VOLUME, volume);
  WriteField(*this, IDC_PM_FACTOR, "%5.3f", static_cast<double>(record.factor));
  for (int i = 0; i < kModifyFields; ++i) {
    CString text;
    GetDlgItemText(IDC_PM_OPEN + i, text);
    shown_[i] = text.GetString();
  }
}

// Takes all edited fields or none: one that cannot be read returns before record, shown_ or
// changed is touched. A factor of 0.33333 is shown as 0.333; left alone it stays 0.33333, where
// parsing the text would cut it to 0.333.
bool CPriceRecordModifyDlg::TakeFields() {
  // A field the user left as shown keeps the exact value behind its rounded text.
  PriceRecord taken = record;
  std::string texts[kModifyFields];
  for (int i = 0; i < kModifyFields; ++i) {
    CString text;
    GetDlgItemText(IDC_PM_OPEN + i, text);
    texts[i] = text.GetString();
    if (texts[i] == shown_[i]) continue;
    const int id = IDC_PM_OPEN + i;
    const bool ok = i < 4 ? ReadLongField(*this, id, *PriceOf(taken, i))
                          : ReadFloatField(*this, id, i == 4 ? taken.volume : taken.factor);
    if (!ok) return false;
  }
  // The accepted texts become the new baseline, so the next call parses only what was edited after
  // this one.
  for (int i = 0; i < kModifyFields; ++i) shown_[i] = texts[i];
  // Compares values, not texts: a field retyped to the same number does not count as a change.
  if (std::memcmp(&taken, &record, sizeof taken) != 0) changed = TRUE;
  record = taken;
  return true;
}

// When the fields can be read but the bar is inconsistent, record already holds the new values.
// The dialog stays open for correction, and changed still makes OnCancel ask.
void CPriceRecordModifyDlg::OnOK() {
  if (!TakeFields() || !PriceBarConsistent(record)) {
    ShowInconsistentData(*this);
    return;
  }
  EndDialog(IDOK);
}

// The joined string must have the form FieldTexts returns, or an untouched dialog would ask too.
// Testing changed covers edits that TakeFields has already moved into record and shown_.
void CPriceRecordModifyDlg::OnCancel() {
  std::string shown;
  for (const std::string& text : shown_) shown += text + '\n';
  const bool edited = changed || FieldTexts(*this, IDC_PM_OPEN, IDC_PM_FACTOR) != shown;
  if (edited && !AskToLeave(*this, "データを保存しないで終了します。よろしいですか ?", MB_ICONQUESTION)) return;
  EndDialog(IDCANCEL);
}

// The fields are taken first because ShowFields at the end rewrites them all from record; prices
// typed but not taken would be lost.
void CPriceRecordModifyDlg::OnRightsOff() {
  if (!TakeFields()) {
    ShowInconsistentData(*this);
    return;
  }
  CRightsOffDlg dlg(previousClose, record.factor, this);
  if (dlg.DoModal() != IDOK) return;
  record.factor = dlg.factor;
  // Only ever set here, so a change found by TakeFields above survives a rights-off dialog that
  // changed nothing.
  if (dlg.changed) changed = TRUE;
  ShowFields();
}

// Add 3020.

BEGIN_MESSAGE_MAP(CPriceRecordAddDlg, CDialog)
END_MESSAGE_MAP()

CPriceRecordAddDlg::CPriceRecordAddDlg(const PriceRecord& start, LONG oldest, int n, CWnd* parent)
    : CDialog(IDD_PRICE_ADD, parent), record(start), oldestDate(oldest), count(n), datePart(DATE_PART_DAY) {}

BOOL CPriceRecordAddDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // With bars present the date offered is the newest bar's, stepped up by a day, and its prices
  // and volume stay as a starting point.
  if (count > 0) {
    int year = 0, month = 0, day = 0;
    date_ConvDate2(record.date, &year, &month, &day);
    date_GetAddAndSubtractDate(DATE_STEP_DAY_UP, &year, &month, &day);
    record.date = date_ConvDate1(year, month, day);
  } else {
    SYSTEMTIME now{};
    GetLocalTime(&now);  // the market's day: before 09:00 in Japan UTC still has yesterday
    record.date = date_ConvDate1(now.wYear, now.wMonth, now.wDay);
  }
  // A new bar is no rights-off of its own: the newest bar's factor already adjusts the older ones.
  record.factor = 1.0f;
  WriteDateFields(*this, IDC_PA_YEAR, record.date, "%4d", "%2d");
  for (int i = 0; i < 4; ++i) WriteField(*this, IDC_PA_OPEN + i, "%7ld", static_cast<long>(*PriceOf(record, i)));
  WriteField(*this, IDC_PA_OPEN + 4, "%10.3f", static_cast<double>(record.volume));
  char factor[32];
  std::snprintf(factor, sizeof factor, "%5.3f", static_cast<double>(record.factor));
  // OnOK does not read this list box, so an added bar keeps the factor 1.0.
  static_cast<CListBox*>(GetDlgItem(IDC_PA_FACTOR))->AddString(factor);
  // Taken after the last field is written, so that the texts filled in here do not count as edits;
  // the range includes the date.
  shownTexts_ = FieldTexts(*this, IDC_PA_OPEN, IDC_PA_YEAR + 2);
  return TRUE;
}

// Clicking a step button takes the focus from the date field, so the part to step is remembered
// when a field gains the focus.
BOOL CPriceRecordAddDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == EN_SETFOCUS && id >= IDC_PA_YEAR && id <= IDC_PA_YEAR + 2) {
    datePart = id - IDC_PA_YEAR;
    return TRUE;
  }
  if (code == BN_CLICKED && (id == IDC_PA_UP || id == IDC_PA_DOWN)) {
    StepDateFields(*this, IDC_PA_YEAR, static_cast<DatePart>(datePart), id == IDC_PA_UP);
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CPriceRecordAddDlg::OnOK() {
  PriceRecord taken = record;
  bool ok = ReadDateFields(*this, IDC_PA_YEAR, taken.date) && ReadFloatField(*this, IDC_PA_OPEN + 4, taken.volume);
  for (int i = 0; i < 4 && ok; ++i) ok = ReadLongField(*this, IDC_PA_OPEN + i, *PriceOf(taken, i));
  if (!ok || !PriceBarConsistent(taken)) {
    ShowInconsistentData(*this);
    return;
  }
  // Only a full block has this limit. With an oldest bar of 20200106, the date 20200105 is
  // refused, while 20200106 itself passes.
  if (count >= kPriceBlockCapacity && taken.date < oldestDate) {
    MessageBox("データが古く追加できません。", "エラー", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  record = taken;
  EndDialog(IDOK);
}

void CPriceRecordAddDlg::OnCancel() {
  if (FieldTexts(*this, IDC_PA_OPEN, IDC_PA_YEAR + 2) != shownTexts_ &&
      !AskToLeave(*this, "データを保存しないで終了します。よろしいですか ?", MB_ICONEXCLAMATION)) {
    return;
  }
  EndDialog(IDCANCEL);
}

// Rights-off 3050.

BEGIN_MESSAGE_MAP(CRightsOffDlg, CDialog)
ON_BN_CLICKED(IDC_RO_RESET, OnReset)
END_MESSAGE_MAP()

CRightsOffDlg::CRightsOffDlg(LONG close, float f, CWnd* parent)
    : CDialog(IDD_RIGHTS_OFF, parent), previousClose(close), factor(f) {}

BOOL CRightsOffDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int id = IDC_RO_FREE; id <= IDC_RO_TO; ++id) SetDlgItemText(id, "0");
  WriteField(*this, IDC_RO_FACTOR, "%f", static_cast<double>(factor));
  return TRUE;
}

BOOL CRightsOffDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == EN_CHANGE && id >= IDC_RO_FREE && id <= IDC_RO_TO) {
    Recompute();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// The order of fields must match the control ids from IDC_RO_FREE to IDC_RO_TO, as both are walked
// with one index.
void CRightsOffDlg::Recompute() {
  changed = TRUE;
  float* fields[] = {&freeRate, &paidRate, &payment, &splitFrom, &splitTo};
  valid_ = true;
  // Reading stops at the first bad field. The factor then keeps its old value, but its text is
  // blanked and valid_ makes OnOK refuse until the input can be read again.
  for (int i = 0; i < 5; ++i) valid_ = valid_ && ReadFloatField(*this, IDC_RO_FREE + i, *fields[i]);
  if (!valid_) {
    SetDlgItemText(IDC_RO_FACTOR, "");
    return;
  }
  factor = RightsOffFactor(previousClose, freeRate, paidRate, payment, splitFrom, splitTo);
  // A factor that is infinite, not a number, zero or negative is still shown, but cannot be
  // accepted.
  valid_ = std::isfinite(factor) && factor > 0;
  WriteField(*this, IDC_RO_FACTOR, "%f", static_cast<double>(factor));
}

void CRightsOffDlg::OnReset() {
  // Writing the fields can raise EN_CHANGE and so run Recompute; the values assigned after the
  // loop have the last word.
  for (int id = IDC_RO_FREE; id <= IDC_RO_TO; ++id) SetDlgItemText(id, "0");
  freeRate = paidRate = payment = splitFrom = splitTo = 0;
  factor = 1.0f;
  valid_ = true;
  changed = TRUE;
  WriteField(*this, IDC_RO_FACTOR, "%f", 1.0);
}

// OnRightsOff copies the factor on IDOK without a check of its own, so an unusable one has to be
// stopped here.
void CRightsOffDlg::OnOK() {
  if (!valid_ || !std::isfinite(factor) || factor <= 0) {
    ShowInconsistentData(*this);
    return;
  }
  EndDialog(IDOK);
}

// Any recomputation or reset sets changed, so the question comes even when the factor is back at
// its old value.
void CRightsOffDlg::OnCancel() {
  if (changed && !AskToLeave(*this, "ﾃﾞｰﾀを保存しないで終了します。よろしいですか ?", MB_ICONQUESTION)) return;
  EndDialog(IDCANCEL);
}

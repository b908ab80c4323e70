/*
 * Edits the commission forms of g_dealBook, each a name, a list of amount brackets and a few
 * limits. LoadForm copies one form into m_work, the edits and row buttons change that copy, and
 * AskSave writes it back once the user agrees, so it has to run before another form is loaded.
 * Renaming, adding and deleting act on the book at once. m_changed marks unsaved edits in the copy
 * and m_formsChanged marks changes made to the book, which OnExit then has saved. Focus changes
 * drive the input: a field is read when the focus leaves it.
 */
#include "journal/commission_dlg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "journal/commission_rows.h"
#include "journal/engine/deal_book.h"
#include "journal/engine/deal_messages.h"
#include "journal/form_name_dlg.h"
#include "platform/afx/controls.h"
#include "platform/win/sound.h"
#include "resources/journal_filter_resources.h"
#include "widgets/engine/num_text.h"
#include "widgets/ime_ctrl.h"

namespace {

constexpr const char* kCaption = "株券委託手数料ﾒﾝﾃﾅﾝｽ";
constexpr UINT kAsk = MB_ICONQUESTION;
constexpr UINT kTell = MB_OK | MB_ICONEXCLAMATION;
constexpr int kNameTries = 5;

// What an edit may hold: the largest value, the decimals kept and shown, and "無し" for 0.
struct FieldRule {
  double max;
  int decimals;
  bool noneWhenZero;
};
constexpr double kMaxAmount = 99999999999.0;  // trade amounts: 14 columns with separators
constexpr double kMaxYen = 9999999.0;         // commission yen: 9 columns with separators

FieldRule RuleOf(int id) {
  switch (id) {
    case IDC_COMM_LOWER:
    case IDC_COMM_UPPER: return {kMaxAmount, 0, false};
    case IDC_COMM_PERCENT:
    case IDC_COMM_JQ_PERCENT: return {100.0, 3, false};
    case IDC_COMM_FIXED: return {kMaxYen, 0, false};
    default: return {kMaxYen, 0, true};  // the upper and lower limits
  }
}

// Relies on the value edits having neighbouring ids in the resource header. A new control numbered
// inside this range would be treated as a value edit and given the default rule of RuleOf.
bool IsValueEdit(int id) { return id >= IDC_COMM_LOWER && id <= IDC_COMM_JQ_PERCENT && id != IDC_COMM_ROWS; }

// Where Enter moves the focus, in the dialog's tab order.
constexpr int kTabOrder[] = {IDC_COMM_FORM_NAME,  IDC_COMM_LOWER,       IDC_COMM_UPPER,      IDC_COMM_PERCENT,
                             IDC_COMM_FIXED,      IDC_COMM_ROWS,        IDC_COMM_INSERT_ROW, IDC_COMM_DELETE_ROW,
                             IDC_COMM_ARRANGE,    IDC_COMM_UPPER_LIMIT, IDC_COMM_LOWER_LIMIT, IDC_COMM_JQ_PERCENT,
                             IDC_COMM_ADD_FORM,   IDC_COMM_DELETE_FORM, IDC_COMM_EXIT};

// The controls that need a form.
constexpr int kFormControls[] = {IDC_COMM_FORM_NAME,  IDC_COMM_LOWER,       IDC_COMM_UPPER,      IDC_COMM_PERCENT,
                                 IDC_COMM_FIXED,      IDC_COMM_ROWS,        IDC_COMM_INSERT_ROW, IDC_COMM_DELETE_ROW,
                                 IDC_COMM_ARRANGE,    IDC_COMM_UPPER_LIMIT, IDC_COMM_LOWER_LIMIT, IDC_COMM_JQ_PERCENT,
                                 IDC_COMM_DELETE_FORM};

// The format must hold exactly one %s. A result longer than 255 bytes is cut.
std::string Format(const char* format, const char* text) {
  char out[256];
  std::snprintf(out, sizeof out, format, text);
  return out;
}

}  // namespace

CCommissionDlg::CCommissionDlg(CWnd* parent) : CDialog(IDD_COMMISSION, parent) {}

BEGIN_MESSAGE_MAP(CCommissionDlg, CDialog)
  ON_WM_DESTROY()
  ON_CBN_SELCHANGE(IDC_COMM_FORM_NAME, OnSelectForm)
  ON_CBN_EDITCHANGE(IDC_COMM_FORM_NAME, OnEditName)
  ON_LBN_SELCHANGE(IDC_COMM_ROWS, OnSelectRow)
  ON_LBN_DBLCLK(IDC_COMM_ROWS, OnDoubleClickRow)
  ON_BN_CLICKED(IDC_COMM_INSERT_ROW, OnInsertRow)
  ON_BN_CLICKED(IDC_COMM_DELETE_ROW, OnDeleteRow)
  ON_BN_CLICKED(IDC_COMM_ARRANGE, OnArrangeRows)
  ON_BN_CLICKED(IDC_COMM_ADD_FORM, OnAddForm)
  ON_BN_CLICKED(IDC_COMM_DELETE_FORM, OnDeleteForm)
  ON_BN_CLICKED(IDC_COMM_EXIT, OnExit)
END_MESSAGE_MAP()

CComboBox& CCommissionDlg::Names() { return *static_cast<CComboBox*>(GetDlgItem(IDC_COMM_FORM_NAME)); }
// Dereferences the control unchecked, as Names does, so both may be called only while the dialog
// window exists.
CListBox& CCommissionDlg::Rows() { return *static_cast<CListBox*>(GetDlgItem(IDC_COMM_ROWS)); }

int CCommissionDlg::ShowMessage(const std::string& text, UINT style) {
  return ::MessageBox(GetSafeHwnd(), text.c_str(), kCaption, style);
}

// Opening and ending ------------------------------------------------------------------------------

BOOL CCommissionDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The focus handlers in OnCommand switch the input method on and off, so its state at opening is
  // kept here for OnDestroy to restore.
  m_imeOpen = CImeCtrl::GetOpenStatus(GetSafeHwnd());
  // The bracket lines line up in a monospaced font.
  m_font.CreateFont(12, 0, 0, 0, 400, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
  Rows().SetFont(&m_font);
  Names().LimitText(static_cast<int>(kFormNameMaxChars));
  CDealBook& book = g_dealBook;
  // The remembered index may be negative or point past the end after deletions. With 3 forms a
  // remembered 4 becomes 2, and with no forms the index stays 0, so formCount has to be checked
  // before m_current is used.
  m_current = std::max(book.rememberedForm, 0);
  if (m_current >= book.formCount) m_current = std::max(book.formCount - 1, 0);
  if (book.formCount > 0) {
    FillNames();
    LoadForm(m_current);
  } else {
    EnableFormControls(FALSE);
  }
  return TRUE;
}

void CCommissionDlg::OnDestroy() {
  CImeCtrl::SetOpenStatus(GetSafeHwnd(), m_imeOpen);
  CDialog::OnDestroy();
}

void CCommissionDlg::OnCancel() {
  // Set before the window closes, because the focus leaving a control during closing would
  // otherwise run TakeField or TakeName, and the latter can open a message box.
  m_ending = true;
  CDialog::OnCancel();
}

void CCommissionDlg::OnExit() {
  // A value or a name typed into the control that still has the focus counts.
  if (CWnd* focus = CWnd::GetFocus(); focus && IsValueEdit(focus->GetDlgCtrlID())) TakeField(focus->GetDlgCtrlID());
  // Comes before AskSave because a typed name can switch to another form, and m_current must be
  // settled before it is saved and remembered.
  if (m_nameEdited) TakeName();
  CDealBook& book = g_dealBook;
  if (book.formCount > 0) {
    AskSave(m_current);
    book.rememberedForm = m_current;
  }
  m_ending = true;
  // The flag matters when the last form was deleted: the count is then 0, yet the removal still
  // has to be saved. A nonzero result brings up message 20, and the dialog ends all the same.
  if ((book.formCount > 0 || m_formsChanged) && book.SaveChangedMaster() != 0) ShowDealMessage(20);
  EndDialog(IDOK);
}

// Handles Enter by moving the focus on, without calling the base class, so Enter never ends the
// dialog.
void CCommissionDlg::OnOK() {
  CWnd* focus = CWnd::GetFocus();
  const int id = focus ? focus->GetDlgCtrlID() : 0;
  // Enter on a bracket line means editing it, so the focus goes to the first bracket field instead
  // of the next control in the table.
  if (id == IDC_COMM_ROWS) {
    GotoDlgCtrl(GetDlgItem(IDC_COMM_LOWER));
    return;
  }
  const int n = static_cast<int>(std::size(kTabOrder));
  // An id missing from the table leaves this at 15, the table size, so the first candidate is (15
  // + 1) % 15 = 1, the lower amount. From the exit button, index 14, the search wraps to 0.
  // Disabled controls are passed over, so without forms Enter alternates between the add and exit
  // buttons.
  int at = 0;
  while (at < n && kTabOrder[at] != id) ++at;
  for (int step = 1; step <= n; ++step) {
    CWnd* next = GetDlgItem(kTabOrder[(at + step) % n]);
    if (next && next->IsWindowEnabled()) {
      GotoDlgCtrl(next);
      return;
    }
  }
}

// Focus notifications are caught here by id instead of through one map entry per control.
// Returning TRUE keeps them from the message map.
BOOL CCommissionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (IsValueEdit(id) && (code == EN_SETFOCUS || code == EN_KILLFOCUS)) {
    if (code == EN_SETFOCUS) CImeCtrl::SetOpenStatus(GetSafeHwnd(), FALSE);
    else if (!m_ending) TakeField(id);
    return TRUE;
  }
  if (id == IDC_COMM_FORM_NAME && code == CBN_SETFOCUS) {
    CImeCtrl::SetOpenStatus(GetSafeHwnd(), TRUE);
    return TRUE;
  }
  if (id == IDC_COMM_FORM_NAME && code == CBN_KILLFOCUS) {
    if (m_nameEdited && !m_ending) TakeName();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// Values -------------------------------------------------------------------------------------------

double* CCommissionDlg::FieldValue(int id) {
  // The returned pointers aim into the working copy, and the four bracket ids follow m_row. A
  // field must therefore be taken before the row changes and shown again afterwards.
  CommissionBracket& row = m_work.rows[m_row];
  switch (id) {
    case IDC_COMM_LOWER: return &row.lower;
    case IDC_COMM_UPPER: return &row.upper;
    case IDC_COMM_PERCENT: return &row.percent;
    case IDC_COMM_FIXED: return &row.fixedYen;
    case IDC_COMM_UPPER_LIMIT: return &m_work.upperLimit;
    case IDC_COMM_LOWER_LIMIT: return &m_work.lowerLimit;
    case IDC_COMM_JQ_PERCENT: return &m_work.jqPercent;
    default: return nullptr;
  }
}

// Showing can also write: a JQ percentage of 0 or less becomes 100 in the working copy. m_changed
// is left alone, so merely loading such a form raises no save question.
void CCommissionDlg::ShowField(int id) {
  double* value = FieldValue(id);
  if (!value) return;
  // A percentage of 0 or less for the named markets means the whole commission.
  if (id == IDC_COMM_JQ_PERCENT && *value <= 0) *value = 100;
  const FieldRule rule = RuleOf(id);
  char text[64];
  if (rule.noneWhenZero && *value <= 0) std::snprintf(text, sizeof text, "無し");
  else if (rule.decimals > 0) g_NumText.FormatDoublePlain(*value, text, 0, rule.decimals);
  else g_NumText.FormatDouble(*value, text, 0, 0);
  SetDlgItemText(id, text);
}

void CCommissionDlg::TakeField(int id) {
  double* value = FieldValue(id);
  if (!value) return;
  CString typed;
  GetDlgItemText(id, typed);
  char text[64];
  std::snprintf(text, sizeof text, "%s", typed.GetString());
  g_NumText.FilterNumber(text, 1 | 2 | 4);
  const FieldRule rule = RuleOf(id);
  // With 3 decimals the scale is 1000, so 0.12345 becomes 123.45, rounds to 123 and is kept as
  // 0.123. With 0 decimals the scale is 1 and the value rounds to whole yen.
  const double scale = std::pow(10.0, rule.decimals);
  // The value is kept as it is shown, so passing through a field changes nothing.
  double entered = std::round(std::strtod(text, nullptr) * scale) / scale;
  if (id == IDC_COMM_JQ_PERCENT && entered == 0) entered = 100;
  // Written as a negated range test so that a NaN, for which both comparisons fail, is refused
  // too.
  if (!(entered >= 0 && entered <= rule.max)) {
    MessageBeep(MB_ICONEXCLAMATION);
  } else if (entered != *value) {
    *value = entered;
    FillRows();
    m_changed = true;
  }
  // Runs in every case: a refused entry gives way to the stored value, and an accepted one takes
  // the standard format.
  ShowField(id);
}

void CCommissionDlg::ShowRow() {
  for (int id : {IDC_COMM_LOWER, IDC_COMM_UPPER, IDC_COMM_PERCENT, IDC_COMM_FIXED}) ShowField(id);
}

void CCommissionDlg::FillRows() {
  CListBox& rows = Rows();
  rows.ResetContent();
  for (int r = 0; r < kBracketRows; ++r) rows.AddString(BracketLine(m_work.rows[r], r).c_str());
  // ResetContent dropped the selection. SetCurSel sends no LBN_SELCHANGE, so refilling does not
  // re-enter OnSelectRow.
  rows.SetCurSel(m_row);
}

// Overwrites the whole working copy and returns to the first row, so unsaved edits must be settled
// beforehand. An index without a form leaves everything as it was.
void CCommissionDlg::LoadForm(int index) {
  const CommissionForm* form = g_dealBook.Form(index);
  if (!form) return;
  m_work = *form;
  m_row = 0;
  FillRows();
  ShowRow();
  for (int id : {IDC_COMM_UPPER_LIMIT, IDC_COMM_LOWER_LIMIT, IDC_COMM_JQ_PERCENT}) ShowField(id);
}

void CCommissionDlg::AskSave(int index) {
  if (!m_changed) return;
  // Cleared whatever the answer will be, so the same edits are asked about only once.
  m_changed = false;
  CommissionForm* form = g_dealBook.Form(index);
  const std::string question = Format("「%s」の内容が変更されました。\n\n変更後の結果を保存しますか？", m_work.name);
  if (ShowMessage(question, MB_YESNO | kAsk) != IDYES || !form) return;
  *form = m_work;
  m_formsChanged = true;
}

// Rows ---------------------------------------------------------------------------------------------

void CCommissionDlg::OnSelectRow() {
  const int sel = Rows().GetCurSel();
  if (sel < 0 || sel >= kBracketRows) return;
  m_row = sel;
  ShowRow();
}

void CCommissionDlg::OnDoubleClickRow() { GotoDlgCtrl(GetDlgItem(IDC_COMM_LOWER)); }

void CCommissionDlg::OnInsertRow() {
  InsertBracket(m_work, m_row);
  m_changed = true;
  FillRows();
  ShowRow();
  GotoDlgCtrl(GetDlgItem(IDC_COMM_LOWER));
}

void CCommissionDlg::OnDeleteRow() {
  RemoveBracket(m_work, m_row);
  // The index normally stays on the same line number; only on the last line does the selection
  // move up by one.
  if (m_row == kBracketRows - 1) --m_row;
  m_changed = true;
  FillRows();
  ShowRow();
}

void CCommissionDlg::OnArrangeRows() { ArrangeRows(); }

// A result of 0 or more from ArrangeBrackets is the row in conflict, which is selected so that the
// user sees it behind the message. Returns 1 for a conflict and 0 otherwise. The form counts as
// changed either way.
int CCommissionDlg::ArrangeRows() {
  const int conflict = ArrangeBrackets(m_work);
  if (conflict >= 0) m_row = conflict;
  m_changed = true;
  FillRows();
  ShowRow();
  if (conflict < 0) return 0;
  ShowMessage("約定代金の範囲設定に矛盾があります。", kTell);
  return 1;
}

// Forms --------------------------------------------------------------------------------------------

void CCommissionDlg::FillNames() {
  CComboBox& names = Names();
  names.ResetContent();
  // OnSelectForm uses the combo index as the book index, so the names go in book order and the
  // combo must not sort them.
  for (int i = 0; i < g_dealBook.formCount; ++i)
    if (const CommissionForm* form = g_dealBook.Form(i)) names.AddString(form->name);
  names.SetCurSel(m_current);
}

// Compares bytes exactly, so half-width and full-width spellings are different names. Returns the
// first match, or -1.
int CCommissionDlg::FormIndexOfName(const char* name) const {
  for (int i = 0; i < g_dealBook.formCount; ++i)
    if (const CommissionForm* form = g_dealBook.Form(i); form && std::strcmp(form->name, name) == 0) return i;
  return -1;
}

void CCommissionDlg::OnSelectForm() {
  // Picking from the list replaces any typed text, which must no longer be taken as a rename when
  // the focus leaves.
  m_nameEdited = false;
  const int sel = Names().GetCurSel();
  // Picking the current form again must not reload it, as that would drop the unsaved edits.
  if (sel < 0 || sel >= g_dealBook.formCount || sel == m_current) return;
  AskSave(m_current);
  m_current = sel;
  LoadForm(m_current);
}

void CCommissionDlg::OnEditName() { m_nameEdited = true; }

void CCommissionDlg::TakeName() {
  // Cleared first because the message boxes below take the focus, and a CBN_KILLFOCUS arriving
  // then would run this method again.
  m_nameEdited = false;
  CString typed;
  Names().GetWindowText(typed);
  const int other = FormIndexOfName(typed.GetString());
  // Typing the name of another form selects that form; only a name no form has leads to the rename
  // question. The current form's own name changes nothing.
  if (other >= 0 && other != m_current) {
    AskSave(m_current);
    m_current = other;
    LoadForm(m_current);
  } else if (other < 0 && typed.IsEmpty()) {
    // An empty name would leave a form that nobody can pick.
    ShowMessage("フォーム名に何も入力されていません。\n\nもう一度入力してください。", kTell);
  } else if (other < 0 && ShowMessage("フォーム名が変更されました。\n新しいフォーム名に変更しますか？", MB_OKCANCEL | kAsk) == IDOK) {
    if (CommissionForm* form = g_dealBook.Form(m_current)) {
      std::snprintf(form->name, sizeof form->name, "%s", typed.GetString());
      // AskSave copies the whole working copy over the form, so without this line a later save
      // would bring the old name back.
      std::memcpy(m_work.name, form->name, sizeof m_work.name);
      m_formsChanged = true;
    }
  }
  // Refills after every outcome, so a refused or empty name is replaced by the stored one.
  FillNames();
}

bool CCommissionDlg::AskNewFormName(std::string& name) {
  char proposal[64];
  // With a next id of 7 the proposal reads "ﾌｫｰﾑ No.7". A form may already have been given that
  // name by hand, so the proposal goes through the same check as typed text.
  std::snprintf(proposal, sizeof proposal, "ﾌｫｰﾑ No.%ld", static_cast<long>(g_dealBook.nextFormId));
  CFormNameDlg dlg(this);
  dlg.m_name = proposal;
  // The same dialog object serves all attempts, so m_name carries the rejected entry into the next
  // one. Running out of attempts returns false, just as cancelling does.
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    if (dlg.DoModal() != IDOK) return false;
    if (dlg.m_name.IsEmpty()) {
      ShowMessage("フォーム名に何も入力されていません。\n\nもう一度入力してください。", kTell);
    } else if (FormIndexOfName(dlg.m_name.GetString()) >= 0) {
      ShowMessage("入力したフォーム名は、既に登録されています。\n\nフォーム名を、もう一度入力してください。", kTell);
    } else {
      name = dlg.m_name.GetString();
      return true;
    }
  }
  return false;
}

void CCommissionDlg::OnAddForm() {
  CDealBook& book = g_dealBook;
  if (book.formCount > 0) AskSave(m_current);
  if (book.formCount >= CDealBook::kMaxForms) {
    ShowMessage("これ以上手数料ﾌｫｰﾑを追加することはできません。", kTell);
    return;
  }
  std::string name;
  if (!AskNewFormName(name)) return;
  // Forms occupy the indexes 0 to formCount - 1 without gaps, so the new one goes right behind the
  // last: with 3 forms, into slot 3.
  const int slot = book.formCount;
  if (!book.AllocForm(slot)) {
    ShowMessage("手数料ﾌｫｰﾑのメモリ確保に失敗しました。", kTell);
    return;
  }
  CommissionForm* form = book.Form(slot);
  form->id = book.nextFormId;
  std::snprintf(form->name, sizeof form->name, "%s", name.c_str());
  ++book.formCount;
  // Deleting a form does not lower this counter, so a trade record still holding a deleted form's
  // id does not come to mean a newer form.
  ++book.nextFormId;
  m_current = slot;
  m_formsChanged = true;
  EnableFormControls(TRUE);
  FillNames();
  LoadForm(m_current);
  GotoDlgCtrl(GetDlgItem(IDC_COMM_LOWER));
}

void CCommissionDlg::OnDeleteForm() {
  CDealBook& book = g_dealBook;
  if (m_current < 0 || m_current >= book.formCount) return;
  const std::string question = Format("手数料ﾌｫｰﾑ「%s」を削除します。\n\nよろしいですか？", book.Form(m_current)->name);
  if (ShowMessage(question, MB_YESNO | kAsk) != IDYES) return;
  // Closes the gap by copying contents down, then frees the last slot. Deleting index 1 of 4
  // copies 2 into 1 and 3 into 2, and slot 3 is freed.
  for (int i = m_current; i + 1 < book.formCount; ++i) *book.Form(i) = *book.Form(i + 1);
  book.FreeForm(book.formCount - 1);
  --book.formCount;
  // Unsaved edits belonged to the deleted form, so there is nothing left to ask about.
  m_changed = false;
  m_formsChanged = true;
  if (m_current >= book.formCount) m_current = book.formCount - 1;
  if (book.formCount == 0) {
    // The clamp above has just produced -1; 0 keeps the index usable for the next form added.
    m_current = 0;
    ClearFormControls();
    EnableFormControls(FALSE);
    return;
  }
  FillNames();
  LoadForm(m_current);
}

void CCommissionDlg::EnableFormControls(BOOL enable) {
  for (int id : kFormControls)
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

void CCommissionDlg::ClearFormControls() {
  m_work = {};
  Names().ResetContent();
  Names().SetWindowText("");
  Rows().ResetContent();
  // The edits are blanked directly, because ShowField would put a number or 無し into them although
  // no form is loaded.
  for (int id : {IDC_COMM_LOWER, IDC_COMM_UPPER, IDC_COMM_PERCENT, IDC_COMM_FIXED, IDC_COMM_UPPER_LIMIT,
                 IDC_COMM_LOWER_LIMIT, IDC_COMM_JQ_PERCENT})
    SetDlgItemText(id, "");
}

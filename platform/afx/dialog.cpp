/*
 * Creates dialogs from templates, runs them modal or modeless, and handles their keys, default
 * button and data exchange. Create and DoModal both go through CreateFromTemplate, which makes a
 * hidden window, adds the controls and sends WM_INITDIALOG. OK and Cancel arrive as commands at
 * OnOK and OnCancel, which finish through EndDialog; that ends modalLoop_ and hides the window,
 * and DoModal then destroys it. A handler may end the dialog as early as WM_INITDIALOG, so later
 * steps ask modalLoop_.Ended(). Controls made from the template belong to controls_, while those
 * attached by AttachDlgItem belong to the caller.
 */
#include "platform/afx/dialog.h"

#include <QWidget>
#include <cstdlib>
#include <string>

#include "platform/afx/control_impl.h"
#include "platform/afx/controls.h"
#include "platform/afx/ddx.h"
#include "platform/afx/dialog_controls.h"
#include "platform/afx/dialog_mnemonics.h"
#include "platform/afx/dialog_tab.h"
#include "platform/afx/dialog_units.h"
#include "platform/afx/owner_placement.h"
#include "platform/afx/property_sheet.h"
#include "platform/afx/resources.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd_class.h"
#include "platform/afx/wnd_impl.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"

namespace {

constexpr char kDialogClass[] = "#32770";

// Climbs only while the window is a child, so a popup dialog merely owned by another dialog does
// not count as inside it.
bool InsideAnotherDialog(const CWnd* dialog) {
  for (const CWnd* w = dialog; (w->GetStyle() & WS_CHILD) != 0 && w->GetParent() != nullptr;) {
    w = w->GetParent();
    if (dynamic_cast<const CDialog*>(w) != nullptr || dynamic_cast<const CPropertySheet*>(w) != nullptr) return true;
  }
  return false;
}

const char* DialogClass() {
  // The static's initializer runs once, so the class is registered at the first call and not
  // again.
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpszClassName = kDialogClass;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    return AfxRegisterClass(&wc) != FALSE;
  }();
  (void)registered;
  return kDialogClass;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent) : m_pParentWnd(parent), templateId_(templateId) {}

// Destroys the window while the object is still a CDialog and its controls and font still exist;
// members go only after this body.
CDialog::~CDialog() {
  if (m_hWnd != 0) DestroyWindow();
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  // Without a parent here, the one given to the constructor stays in use.
  if (parent != nullptr) m_pParentWnd = parent;
  return CreateFromTemplate(templateId, m_pParentWnd, false);
}

BOOL CDialog::CreateChild(UINT templateId, CWnd* parent) { return CreateFromTemplate(templateId, parent, false, true); }

BOOL CDialog::CreateFromTemplate(UINT templateId, CWnd* parent, bool modal, bool child) {
  const DialogResource* r = FindDialogResource(templateId);
  if (r == nullptr || m_hWnd != 0) return FALSE;
  templateId_ = templateId;
  // Clears the end of an earlier run so the same object can be used again. It must come before
  // WM_INITDIALOG, whose handler may already end the dialog.
  modalLoop_.Reset();
  // Kept in a member because CreateControls and AttachDlgItem map their rectangles with the same
  // units.
  baseUnits_ = AfxDialogBaseUnits(r->fontFace, r->pointSize);
  LOGFONT lf = AfxDialogLogFont(r->fontFace, r->pointSize);
  // The object may be created more than once, so the font of the previous window is released
  // first.
  font_.DeleteObject();
  font_.CreateFontIndirect(&lf);

  DWORD style = r->style != 0 ? r->style : (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
  CRect px = AfxMapDialogRect(r->rect, baseUnits_);
  CRect place = px;
  if (child) {
    // A child dialog drops the template's caption, frame and popup styles and sits at its parent's
    // origin: a rectangle from (10,20) to (110,80) becomes (0,0) to (100,60).
    style = WS_CHILD | WS_CLIPSIBLINGS | (style & DS_SETFONT);
    place.OffsetRect(-place.left, -place.top);
  }
  // WS_VISIBLE is held back so the window does not appear before its controls exist and
  // WM_INITDIALOG has run; style itself keeps the flag for the test at the end.
  if (!CreateEx(0, DialogClass(), r->caption, style & ~WS_VISIBLE, place, parent, 0)) return FALSE;
  if ((style & WS_CHILD) == 0) {
    // A dialog is placed over its owner (or the screen): centred, or at its position in the owner.
    CWnd* owner = parent != nullptr ? parent->GetTopLevelParent() : nullptr;
    AfxPlaceOverOwner(this, owner, px.Size(), (style & DS_CENTER) != 0 || (r->rect.x == 0 && r->rect.y == 0),
                      px.TopLeft());
  }
  SetFont(&font_, FALSE);
  if (!CreateControls(*r)) {
    DestroyWindow();
    return FALSE;
  }
  modal_ = modal;
  // A nonzero answer asks for the default focus, the first enabled tab stop. FALSE means the
  // handler has set the focus itself, so it is left alone.
  if (SendMessage(WM_INITDIALOG) != FALSE && !modalLoop_.Ended()) {
    for (CWnd* c : AfxChildWindows(this)) {
      if ((c->GetStyle() & WS_TABSTOP) && c->IsWindowEnabled()) {
        GotoDlgCtrl(c);
        break;
      }
    }
  }
  // Only a modeless dialog is shown here; a modal one is left to the loop that DoModal starts.
  if (!modal && (style & WS_VISIBLE) && !modalLoop_.Ended()) ShowWindow(SW_SHOW);
  return TRUE;
}

bool CDialog::CreateControls(const DialogResource& r) {
  controls_.clear();
  for (const DialogControlResource& c : r.controls) {
    std::unique_ptr<CWnd> control = AfxCreateTemplateControl(c, AfxMapDialogRect(c.rect, baseUnits_), this);
    // One control that cannot be made fails the whole creation, and the caller destroys the window
    // with those already made.
    if (control == nullptr) return false;
    controls_.push_back(std::move(control));
  }
  return true;
}

INT_PTR CDialog::DoModal() {
  CWnd* owner = AfxModalOwner(m_pParentWnd);
  // -1 tells a dialog that could not be created from one that ended with a button id.
  if (!CreateFromTemplate(templateId_, owner, true)) return -1;
  // Describes the dialog to the test hooks: caption, template id, window and default button.
  auto describe = [this] {
    testhooks::Shown shown;
    shown.kind = testhooks::Kind::Dialog;
    CString caption;
    GetWindowText(caption);
    shown.caption = caption.GetString();
    shown.dialogId = static_cast<int>(templateId_);
    shown.window = m_hWnd;
    shown.defaultButton = static_cast<int>(LOWORD(GetDefID()));
    return shown;
  };
  // Plays a scripted answer: the fields are filled first, so the button's handler sees them. The
  // button is skipped when the answer has already ended the dialog or gives id 0.
  auto act = [this](const testhooks::Taken& taken) {
    FillFields(taken.answer.fields);
    const int id = testhooks::RunAnswer(taken, nullptr);
    if (!modalLoop_.Ended() && id != 0) PressButton(id);
  };
  const int result = modalLoop_.Run(this, owner, describe, act, "dialog " + std::to_string(templateId_));
  modal_ = false;
  // The loop has returned by now and its result is held in a local, so destroying the window
  // cannot change what the caller gets.
  DestroyWindow();
  return result;
}

// Hides the window without destroying it, as the handler that called this may still use it. A
// modeless dialog therefore keeps its window until someone calls DestroyWindow.
void CDialog::EndDialog(int result) {
  modalLoop_.End(result);
  if (m_hWnd != 0) ShowWindow(SW_HIDE);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return dx.Failed() ? FALSE : TRUE;
}

// An override that skips this base call must call UpdateData(FALSE) itself, or the controls do not
// receive the members' values.
BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // A refused value keeps the dialog open, with the focus where Fail put it.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

// The id is in the low word and DC_HASDEFID in the high word, so callers take LOWORD. With no
// default button the answer is IDOK, which makes Enter act as OK.
DWORD CDialog::GetDefID() const {
  for (CWnd* c : AfxChildWindows(this)) {
    if (AfxIsPushButton(c) && (c->GetStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
      return MAKELONG(static_cast<WORD>(c->GetDlgCtrlID()), DC_HASDEFID);
  }
  return MAKELONG(IDOK, DC_HASDEFID);
}

// Every other push button loses the default style, so at most the buttons with this id have it. If
// none has, GetDefID falls back to IDOK.
void CDialog::SetDefID(UINT id) {
  for (CWnd* c : AfxChildWindows(this)) {
    if (!AfxIsPushButton(c)) continue;
    auto* b = static_cast<CButton*>(c);
    b->SetButtonStyle(static_cast<UINT>(c->GetDlgCtrlID()) == id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  }
}

void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control == nullptr || control->m_hWnd == 0) return;
  control->SetFocus();
  // Selects the whole text, so typing replaces it.
  if (auto* edit = dynamic_cast<CEdit*>(control)) edit->SetSel(0, -1);
}

void CDialog::NextDlgCtrl() {
  GotoDlgCtrl(AfxNextDlgTabItem(this, CWnd::GetFocus(), false));
}

void CDialog::FillFields(const std::map<int, std::string>& fields) {
  for (const auto& [id, value] : fields) {
    CWnd* control = GetDlgItem(id);
    if (control == nullptr) {
      testhooks::ReportFailure("dialog " + std::to_string(templateId_) + " has no control " + std::to_string(id) +
                               " for the scripted field");
      // An unknown id is reported, and the remaining fields are still filled.
      continue;
    }
    AfxSetControlValue(control, value.c_str());
  }
}

// Without a control of that id the command is sent as if a button had been clicked, so Escape and
// the close box work in a dialog with no Cancel button. A control that is not a button gets
// nothing.
void CDialog::PressButton(int id) {
  CWnd* control = GetDlgItem(id);
  if (auto* button = dynamic_cast<CButton*>(control)) {
    button->Click();
  } else if (control == nullptr) {
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
  }
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The base class goes first, so a command it handles for IDOK or IDCANCEL replaces the default
  // below.
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
      OnOK();
      return TRUE;
    case IDCANCEL:
      OnCancel();
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  // A dialog inside another window leaves a letter none of its controls marks to that window.
  if (AfxDialogMnemonic(this, msg, (GetStyle() & WS_CHILD) == 0)) return TRUE;
  // A dialog inside another dialog leaves Tab to that one, whose walk passes through it.
  if (!InsideAnotherDialog(this) && AfxDialogFocusKeys(this, msg)) return TRUE;
  // Mnemonics and focus keys have had their turn; from here only Enter and Escape matter, and
  // other messages go on to normal handling.
  if (msg->message != WM_KEYDOWN || (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE)) return FALSE;
  if (msg->wParam == VK_ESCAPE) {
    PressButton(IDCANCEL);
    return TRUE;
  }
  CWnd* focus = CWnd::GetFocus();
  // A multi-line edit that wants Enter keeps it.
  if (focus != nullptr && (focus->GetStyle() & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN) &&
      dynamic_cast<CEdit*>(focus) != nullptr)
    return FALSE;
  // Enter on a push button presses it; elsewhere it presses the default button.
  int id = focus != nullptr && focus->GetParent() == this && AfxIsPushButton(focus) ? focus->GetDlgCtrlID()
                                                                                 : static_cast<int>(LOWORD(GetDefID()));
  CWnd* button = GetDlgItem(id);
  // A disabled button swallows Enter, so the dialog cannot be confirmed past it. An id with no
  // control goes on to PressButton, which sends the command.
  if (button != nullptr && !button->IsWindowEnabled()) return TRUE;
  PressButton(id);
  return TRUE;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return OnInitDialog();
  if (message == WM_CLOSE) {
    // Closing the window takes the same path as Cancel, so an OnCancel override sees both.
    PressButton(IDCANCEL);
    return 0;
  }
  // Destroyed while it runs (its owner went): the caller's DoModal returns, as cancelled.
  if (message == WM_DESTROY && modalLoop_.Running()) modalLoop_.End(IDCANCEL);
  if (message == DM_GETDEFID) return GetDefID();
  if (message == DM_SETDEFID) {
    SetDefID(static_cast<UINT>(wParam));
    return TRUE;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CDialog::SetDlgItemText(int id, const char* text) {
  if (CWnd* c = GetDlgItem(id)) c->SetWindowText(text);
}

int CDialog::GetDlgItemText(int id, CString& text) const {
  text = CString();
  if (CWnd* c = GetDlgItem(id)) c->GetWindowText(text);
  return text.GetLength();
}

void CDialog::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
  // The same bits read two ways: 4294967295 is written as "-1" when signed and as "4294967295"
  // otherwise.
  std::string t = isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
  SetDlgItemText(id, t.c_str());
}

// A signed "-1" comes back as 4294967295, which the caller casts to int. A text that is no integer
// gives 0, so only translated tells it from a real zero.
UINT CDialog::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  CString text;
  GetDlgItemText(id, text);
  long long v = 0;
  const bool ok = AfxParseInteger(text.GetString(), isSigned != FALSE, &v);
  if (translated != nullptr) *translated = ok ? TRUE : FALSE;
  return ok ? static_cast<UINT>(v) : 0;
}

void CDialog::CheckDlgButton(int id, UINT check) {
  if (auto* b = dynamic_cast<CButton*>(GetDlgItem(id))) b->SetCheck(static_cast<int>(check));
}

// An id that is missing or not a button reads as 0, the same as unchecked.
UINT CDialog::IsDlgButtonChecked(int id) const {
  auto* b = dynamic_cast<CButton*>(GetDlgItem(id));
  return b != nullptr ? static_cast<UINT>(b->GetCheck()) : 0;
}

// Covers each id from firstId to lastId, both included; ids in between that are not buttons are
// passed over.
void CDialog::CheckRadioButton(int firstId, int lastId, int checkId) {
  for (int id = firstId; id <= lastId; ++id) {
    if (auto* b = dynamic_cast<CButton*>(GetDlgItem(id))) {
      // Set directly: the group rule of auto radio buttons must not undo the others.
      b->SetCheck(id == checkId ? BST_CHECKED : BST_UNCHECKED);
    }
  }
}

// 0 for a missing control looks the same as a message that answered 0.
LRESULT CDialog::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* c = GetDlgItem(id);
  return c != nullptr ? c->SendMessage(message, wParam, lParam) : 0;
}

// Puts the caller's object in the place of the control made from the template: reads the old one's
// state, makes the new window, then removes the old. A failure on the way leaves the old control
// in place. Attaching the same object again succeeds without doing anything.
BOOL CDialog::AttachDlgItem(int id, CWnd& control) {
  CWnd* old = GetDlgItem(id);
  if (old == &control) return TRUE;
  const DialogResource* r = FindDialogResource(templateId_);
  if (old == nullptr || r == nullptr || control.m_hWnd != 0) return FALSE;
  const DialogControlResource* line = nullptr;
  for (const DialogControlResource& c : r->controls) {
    if (c.id == id) line = &c;
  }
  if (line == nullptr) return FALSE;
  DialogControlResource now = *line;
  // Taken from the live control, so style changes made since creation carry over; visibility is
  // applied separately at the end.
  now.style = old->GetStyle() & ~(WS_CHILD | WS_VISIBLE);
  CRect rect;
  // The position is also the live one, turned from screen to client coordinates because the new
  // control is a child of this dialog.
  old->GetWindowRect(&rect);
  ScreenToClient(&rect);
  // The combo box keeps its edit's height; the new one is made with the template's.
  rect.bottom = rect.top + AfxMapDialogRect(line->rect, baseUnits_).Height();
  CString text;
  old->GetWindowText(text);
  const bool visible = (old->GetStyle() & WS_VISIBLE) != 0;
  // The control after the old one, so the new one takes its place in the tab order.
  std::vector<CWnd*> children = AfxChildWindows(this);
  // Stays nullptr when the old control is the last child; the new one then needs no restacking.
  CWnd* next = nullptr;
  for (std::size_t i = 0; i + 1 < children.size(); ++i) {
    if (children[i] == old) next = children[i + 1];
  }
  if (!AfxCreateTemplateControlIn(&control, now, rect, this)) return FALSE;
  if (next != nullptr) control.Impl()->outer->stackUnder(next->Impl()->outer);
  const std::size_t owned = controls_.size();
  // Erasing the entry deletes a control this dialog owns. When nothing was erased, the object
  // belongs to someone else, such as a member attached earlier, so only its window is destroyed.
  std::erase_if(controls_, [old](const std::unique_ptr<CWnd>& c) { return c.get() == old; });
  if (controls_.size() == owned) old->DestroyWindow();
  // The text was read before the old control went, so what the user or an earlier exchange put
  // there survives the swap.
  control.SetWindowText(text);
  if (!visible) control.ShowWindow(SW_HIDE);
  return TRUE;
}

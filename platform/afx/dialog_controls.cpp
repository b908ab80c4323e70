/*
 * Turns a template line into a control in two steps: an object of the class for its kind, then
 * that object's window. AfxCreateTemplateControl does both and hands the object to the caller;
 * AfxCreateTemplateControlIn does the second step alone, on an object that already exists.
 * AfxSetControlValue works on a finished control and goes by its class and style, not by the
 * template.
 */
#include "platform/afx/dialog_controls.h"

#include <cstring>

#include "platform/afx/control_impl.h"
#include "platform/afx/controls.h"

namespace {

// The object has no window yet. Static and Picture share CStatic and differ only in the style
// given later.
std::unique_ptr<CWnd> NewControl(ControlKind kind) {
  switch (kind) {
    case ControlKind::Static:
    case ControlKind::Picture: return std::make_unique<CStatic>();
    case ControlKind::Edit: return std::make_unique<CEdit>();
    case ControlKind::Button: return std::make_unique<CButton>();
    case ControlKind::ComboBox: return std::make_unique<CComboBox>();
    case ControlKind::ListBox: return std::make_unique<CListBox>();
    case ControlKind::ListView: return std::make_unique<CListCtrl>();
    case ControlKind::ScrollBar: return std::make_unique<CScrollBar>();
    case ControlKind::Spin: return std::make_unique<CSpinButtonCtrl>();
    case ControlKind::Progress: return std::make_unique<CProgressCtrl>();
    case ControlKind::Tab: return std::make_unique<CTabCtrl>();
    case ControlKind::Slider: return std::make_unique<CSliderCtrl>();
    case ControlKind::RangeSlider: return std::make_unique<CRangeCtrl>();
  }
  return nullptr;
}

// The window of a control whose Create takes the style, rectangle, parent and id.
template <class C>
bool Make(CWnd* control, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // The cast gives null for an object of another class, which ends as false; an object of a class
  // derived from C passes.
  auto* c = dynamic_cast<C*>(control);
  return c != nullptr && c->Create(style, rect, parent, id);
}

}  // namespace

bool AfxCreateTemplateControlIn(CWnd* control, const DialogControlResource& r, const RECT& rect, CWnd* parent) {
  const DWORD style = r.style | WS_CHILD | WS_VISIBLE;
  // The id -1 becomes 65535; the plain cast would give 4294967295.
  const UINT id = static_cast<UINT>(r.id == -1 ? 0xFFFF : r.id);
  const char* text = r.text != nullptr ? r.text : "";
  switch (r.kind) {
    case ControlKind::Static:
    case ControlKind::Picture: {
      auto* c = dynamic_cast<CStatic*>(control);
      DWORD s = style;
      // A picture becomes SS_BITMAP whatever type its style names, unless that is the etched
      // frame; the style's other bits are kept.
      if (r.kind == ControlKind::Picture && (s & SS_TYPEMASK) != SS_ETCHEDFRAME) s = (s & ~SS_TYPEMASK) | SS_BITMAP;
      return c != nullptr && c->Create(text, s, rect, parent, id);
    }
    case ControlKind::Edit: {
      auto* c = dynamic_cast<CEdit*>(control);
      if (c == nullptr || !c->Create(style, rect, parent, id)) return false;
      // Create takes no text for an edit, so it is set once the window exists.
      if (*text != '\0') c->SetWindowText(text);
      return true;
    }
    case ControlKind::Button: {
      auto* c = dynamic_cast<CButton*>(control);
      return c != nullptr && c->Create(text, style, rect, parent, id);
    }
    case ControlKind::ComboBox: return Make<CComboBox>(control, style, rect, parent, id);
    case ControlKind::ListBox: {
      if (auto* d = dynamic_cast<CDragListBox*>(control)) return d->Create(style, rect, parent, id);
      return Make<CListBox>(control, style, rect, parent, id);
    }
    case ControlKind::ListView: return Make<CListCtrl>(control, style, rect, parent, id);
    case ControlKind::ScrollBar: return Make<CScrollBar>(control, style, rect, parent, id);
    case ControlKind::Spin: return Make<CSpinButtonCtrl>(control, style, rect, parent, id);
    case ControlKind::Progress: return Make<CProgressCtrl>(control, style, rect, parent, id);
    case ControlKind::Tab: return Make<CTabCtrl>(control, style, rect, parent, id);
    case ControlKind::Slider: return Make<CSliderCtrl>(control, style, rect, parent, id);
    case ControlKind::RangeSlider: return Make<CRangeCtrl>(control, style, rect, parent, id);
  }
  return false;
}

std::unique_ptr<CWnd> AfxCreateTemplateControl(const DialogControlResource& r, const RECT& rect, CWnd* parent) {
  std::unique_ptr<CWnd> control = NewControl(r.kind);
  // On failure the unique_ptr deletes the object made above.
  if (control == nullptr || !AfxCreateTemplateControlIn(control.get(), r, rect, parent)) return nullptr;
  return control;
}

void AfxSetControlValue(CWnd* control, const char* value) {
  if (auto* b = dynamic_cast<CButton*>(control)) {
    const DWORD t = b->GetStyle() & BS_TYPEMASK;
    // The types excluded here have no check state, so for them the value falls through to the end
    // and becomes their text.
    if (t != BS_PUSHBUTTON && t != BS_DEFPUSHBUTTON && t != BS_GROUPBOX && t != BS_OWNERDRAW) {
      b->SetCheck(std::strcmp(value, "1") == 0 ? BST_CHECKED : std::strcmp(value, "2") == 0 ? BST_INDETERMINATE
                                                                                            : BST_UNCHECKED);
      return;
    }
  }
  if (auto* combo = dynamic_cast<CComboBox*>(control)) {
    const int row = combo->FindStringExact(-1, value);
    // A drop-down list cannot hold free text, so an unknown value clears its selection (row is
    // CB_ERR) and still notifies the parent. Other combo boxes fall through and take the value as
    // text.
    if (row != CB_ERR || (combo->GetStyle() & CBS_TYPEMASK) == CBS_DROPDOWNLIST) {
      combo->SetCurSel(row);
      AfxNotifyParent(combo, CBN_SELCHANGE);
      return;
    }
  }
  if (auto* list = dynamic_cast<CListBox*>(control)) {
    const int row = list->FindStringExact(-1, value);
    // GetSelCount is LB_ERR for a single-selection list, which tells the two kinds apart. The
    // check of row matters because SetSel(-1, TRUE) would select every row.
    if (list->GetSelCount() != LB_ERR) {
      list->SetSel(-1, FALSE);
      if (row >= 0) list->SetSel(row, TRUE);
    } else {
      list->SetCurSel(row);
    }
    AfxNotifyParent(list, LBN_SELCHANGE);
    return;
  }
  control->SetWindowText(value);
}

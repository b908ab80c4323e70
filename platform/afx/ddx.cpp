/*
 * Moves values between a dialog's members and its controls, in the direction m_bSaveAndValidate
 * gives, and checks what comes back. Most exchanges find their control through PrepareCtrl, which
 * remembers its id, so a DDV check must directly follow the exchange of the value it tests. A
 * refused value brings up a message, marks the pass failed and puts the focus on the remembered
 * control. Exchanges and checks that ask Active() then do nothing.
 */
#include "platform/afx/ddx.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/afx/control_impl.h"
#include "platform/afx/controls.h"
#include "platform/afx/dialog.h"
#include "platform/afx/message_box.h"
#include "platform/win/text.h"

namespace {

// The message comes before Fail, so the focus moves to the control after the box has closed.
void Refuse(CDataExchange* dx, const std::string& utf8Text) {
  AfxMessageBox(Utf8ToCp932(utf8Text).c_str(), MB_OK | MB_ICONEXCLAMATION);
  dx->Fail();
}

void RefuseRange(CDataExchange* dx, long long minValue, long long maxValue) {
  Refuse(dx, std::to_string(minValue) + " から " + std::to_string(maxValue) + " までの整数を入力してください。");
}

// The exchange of an integer text; refused when it is not an integer in [minValue, maxValue].
bool ExchangeInteger(CDataExchange* dx, int id, long long* value, bool isSigned, long long minValue,
                     long long maxValue) {
  CWnd* c = dx->Active() ? dx->PrepareCtrl(id) : nullptr;
  // False, here and after writing to the control, tells the caller there is nothing to store; a
  // refused text therefore leaves the member unchanged.
  if (c == nullptr) return false;
  if (!dx->m_bSaveAndValidate) {
    c->SetWindowText(std::to_string(*value).c_str());
    return false;
  }
  CString text;
  c->GetWindowText(text);
  long long v = 0;
  if (!AfxParseInteger(text.GetString(), isSigned, &v) || v < minValue || v > maxValue) {
    Refuse(dx, "整数を入力してください。");
    return false;
  }
  *value = v;
  return true;
}

}  // namespace

// An id without a control leaves the remembered one as it was.
CWnd* CDataExchange::PrepareCtrl(int id) {
  CWnd* c = m_pDlgWnd != nullptr ? m_pDlgWnd->GetDlgItem(id) : nullptr;
  if (c != nullptr) lastControl_ = id;
  return c;
}

// Looked up by id each time instead of kept as a pointer, because DDX_Control can replace the
// object behind an id. Id 0 stands for none.
CWnd* CDataExchange::LastControl() const {
  return lastControl_ != 0 && m_pDlgWnd != nullptr ? m_pDlgWnd->GetDlgItem(lastControl_) : nullptr;
}

// GotoDlgCtrl ignores nullptr, so a pass with no control to focus still fails cleanly.
void CDataExchange::Fail() {
  failed_ = true;
  if (m_pDlgWnd != nullptr) m_pDlgWnd->GotoDlgCtrl(m_pDlgWnd->GetDlgItem(lastControl_));
}

// With isSigned, " -12 " gives -12; an empty text, "12a" and "- 5" fail. The result is written
// only on success.
bool AfxParseInteger(const char* text, bool isSigned, long long* value) {
  if (text == nullptr) return false;
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  const char* start = p;
  if (*p == '-' || *p == '+') {
    if (*p == '-' && !isSigned) return false;
    ++p;
  }
  // Needed because strtoll skips blanks after which a number may start, and returns 0 for a text
  // without digits.
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  errno = 0;
  char* end = nullptr;
  // Parses from start, so the sign counts. ERANGE catches what even long long cannot hold; the
  // 32-bit limits are tested further down.
  long long v = std::strtoll(start, &end, 10);
  if (errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0') return false;
  // "3000000000" passes as unsigned, whose limit is 4294967295, but fails as signed, whose limit
  // is 2147483647.
  if (isSigned ? (v < INT_MIN || v > INT_MAX) : (v < 0 || v > static_cast<long long>(UINT_MAX))) return false;
  *value = v;
  return true;
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  CWnd* c = dx->Active() ? dx->PrepareCtrl(id) : nullptr;
  if (c == nullptr) return;
  if (dx->m_bSaveAndValidate) {
    c->GetWindowText(value);
  } else {
    c->SetWindowText(value);
  }
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  long long v = value;
  if (ExchangeInteger(dx, id, &v, true, INT_MIN, INT_MAX)) value = static_cast<int>(v);
}

void DDX_Text(CDataExchange* dx, int id, UINT& value) {
  long long v = value;
  if (ExchangeInteger(dx, id, &v, false, 0, UINT_MAX)) value = static_cast<UINT>(v);
}

void DDX_Text(CDataExchange* dx, int id, long& value) {
  long long v = value;
  // The limits are those of int, also where long is wider.
  if (ExchangeInteger(dx, id, &v, true, INT_MIN, INT_MAX)) value = static_cast<long>(v);
}

void DDX_Text(CDataExchange* dx, int id, double& value) {
  CWnd* c = dx->Active() ? dx->PrepareCtrl(id) : nullptr;
  if (c == nullptr) return;
  if (!dx->m_bSaveAndValidate) {
    char text[64];
    // Fifteen significant digits keep binary rounding out of sight: 0.1 appears as 0.1, not with a
    // tail of further digits.
    std::snprintf(text, sizeof text, "%.15g", value);
    c->SetWindowText(text);
    return;
  }
  CString text;
  c->GetWindowText(text);
  const char* p = text.GetString();
  while (*p == ' ' || *p == '\t') ++p;
  // strtod sets errno only on an error, so an old ERANGE would otherwise refuse a good number.
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(p, &end);
  while (end != nullptr && (*end == ' ' || *end == '\t')) ++end;
  // Only plain decimals: no empty text, no "inf", "nan" or hexadecimal forms.
  const bool plain = end != p && *end == '\0' && errno != ERANGE &&
                     std::strpbrk(p, "xXiInN") == nullptr;
  if (!plain) {
    Refuse(dx, "数値を入力してください。");
    return;
  }
  value = v;
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  // A control that is not a CButton gives nullptr here, and the exchange is skipped without a
  // refusal.
  auto* b = dx->Active() ? dynamic_cast<CButton*>(dx->PrepareCtrl(id)) : nullptr;
  if (b == nullptr) return;
  if (dx->m_bSaveAndValidate) {
    value = b->GetCheck();
  } else {
    b->SetCheck(value);
  }
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
  CWnd* first = dx->Active() ? dx->PrepareCtrl(id) : nullptr;
  if (first == nullptr) return;
  // The group: the radio buttons from the first one up to the next control that starts a group.
  std::vector<CButton*> group;
  bool inGroup = false;
  for (CWnd* c : AfxChildWindows(dx->m_pDlgWnd)) {
    // The first control is tested before WS_GROUP, since it normally carries that style itself and
    // would end its own group.
    if (c == first) {
      inGroup = true;
    } else if (inGroup && (c->GetStyle() & WS_GROUP)) {
      break;
    }
    auto* b = dynamic_cast<CButton*>(c);
    const DWORD t = c->GetStyle() & BS_TYPEMASK;
    // Other controls inside the group are passed over and take no index: radio, label, radio gives
    // the indexes 0 and 1.
    if (inGroup && b != nullptr && (t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON)) group.push_back(b);
  }
  if (dx->m_bSaveAndValidate) {
    value = -1;
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (group[i]->GetCheck() == BST_CHECKED) value = static_cast<int>(i);
    }
  } else {
    for (std::size_t i = 0; i < group.size(); ++i) {
      // A value that matches no index, such as -1, unchecks the whole group.
      group[i]->SetCheck(static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
    }
  }
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue) {
  // Active() keeps a member whose exchange was just refused from bringing up a second message.
  if (dx->m_bSaveAndValidate && dx->Active() && (value < minValue || value > maxValue))
    RefuseRange(dx, minValue, maxValue);
}

void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minValue, UINT maxValue) {
  if (dx->m_bSaveAndValidate && dx->Active() && (value < minValue || value > maxValue))
    RefuseRange(dx, minValue, maxValue);
}

void DDV_MinMaxDouble(CDataExchange* dx, double value, double minValue, double maxValue) {
  // Asks whether the value is inside the range, not outside it, so a NaN is refused as well.
  if (!dx->m_bSaveAndValidate || !dx->Active() || (value >= minValue && value <= maxValue)) return;
  char text[128];
  std::snprintf(text, sizeof text, "%g から %g までの数値を入力してください。", minValue, maxValue);
  Refuse(dx, text);
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxBytes) {
  if (!dx->Active()) return;
  if (!dx->m_bSaveAndValidate) {
    // Works on the control of the exchange just before, and only when that is an edit.
    if (auto* edit = dynamic_cast<CEdit*>(dx->LastControl())) edit->LimitText(maxBytes);
    return;
  }
  if (value.GetLength() > maxBytes) Refuse(dx, std::to_string(maxBytes) + " 文字以内で入力してください。");
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index) {
  auto* c = dx->Active() ? dynamic_cast<CComboBox*>(dx->PrepareCtrl(id)) : nullptr;
  if (c == nullptr) return;
  if (dx->m_bSaveAndValidate) {
    index = c->GetCurSel();
  } else {
    c->SetCurSel(index);
  }
}

void DDX_CBString(CDataExchange* dx, int id, CString& value) {
  auto* c = dx->Active() ? dynamic_cast<CComboBox*>(dx->PrepareCtrl(id)) : nullptr;
  if (c == nullptr) return;
  if (dx->m_bSaveAndValidate) {
    c->GetWindowText(value);
  } else if (c->SelectString(-1, value) == CB_ERR && (c->GetStyle() & CBS_TYPEMASK) != CBS_DROPDOWNLIST) {
    // Reached when no item begins with value; a drop-down list has no edit that could take free
    // text.
    c->SetWindowText(value);
  }
}

void DDX_LBString(CDataExchange* dx, int id, CString& value) {
  auto* c = dx->Active() ? dynamic_cast<CListBox*>(dx->PrepareCtrl(id)) : nullptr;
  if (c == nullptr) return;
  if (dx->m_bSaveAndValidate) {
    const int row = c->GetCurSel();
    if (row == LB_ERR) {
      // No selection empties the member, so it does not keep the text of an earlier pass.
      value = CString();
    } else {
      c->GetText(row, value);
    }
  } else {
    c->SelectString(-1, value);
  }
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  // A control that already has a window is left alone, because DoDataExchange runs again with each
  // UpdateData.
  if (control.m_hWnd != 0 || dx->m_pDlgWnd == nullptr) return;
  // A template without that control, or a member of another kind, refuses the pass.
  if (!dx->m_pDlgWnd->AttachDlgItem(id, control)) dx->Fail();
}

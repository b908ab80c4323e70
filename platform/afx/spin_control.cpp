/*
 * Builds an up-down control from two Qt tool buttons and ties its value to a buddy window that can
 * show it. The limits and position are kept here, but with UDS_SETBUDDYINT the buddy's text comes
 * first on reading, so what the user typed counts. A click goes through Press, which reads that
 * position, lets the parent refuse or change the step, stores the result, shows it in the buddy
 * and sends the parent a scroll message. The limits may be given in reverse, so they are ordered
 * before each clamp.
 */
#include <QBoxLayout>
#include <QToolButton>
#include <algorithm>
#include <string>

#include "platform/afx/common_controls.h"
#include "platform/afx/control_impl.h"
#include "platform/afx/ddx.h"

namespace {

// The position as the buddy shows it: groups of three digits unless UDS_NOTHOUSANDS.
std::string PositionText(int pos, bool thousands) {
  // Widened before it is negated, since the lowest int has no positive counterpart. The sign is
  // kept apart so that it doesn't count in the grouping.
  const std::string digits = std::to_string(pos < 0 ? -static_cast<long long>(pos) : pos);
  std::string text = pos < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three: in 1234567 before
    // indexes 1 and 4, which gives 1,234,567.
    if (thousands && i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

}  // namespace

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  auto* box = new QWidget;
  const bool horizontal = (style & UDS_HORZ) != 0;
  auto* layout = new QBoxLayout(horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* up = new QToolButton;
  auto* down = new QToolButton;
  up->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
  down->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
  // Auto-repeat makes a held arrow click again and again, each time through Press. Without a focus
  // policy of their own, the arrows leave the keyboard focus where it is, such as in the buddy.
  for (QToolButton* b : {up, down}) {
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  // The left arrow of a horizontal one comes first.
  layout->addWidget(horizontal ? down : up);
  layout->addWidget(horizontal ? up : down);
  if (!AfxCreateControl(this, box, "", style, rect, parent, id)) return FALSE;
  QObject::connect(up, &QToolButton::clicked, box, [this] { Press(1); });
  QObject::connect(down, &QToolButton::clicked, box, [this] { Press(-1); });
  if (style & UDS_AUTOBUDDY) {
    // The buddy is the control made just before this one.
    CWnd* previous = nullptr;
    for (CWnd* c : AfxChildWindows(parent)) {
      // This control is itself in the list by now, so the walk stops at it. The neighbour before
      // it is left in previous, or null when it is the first.
      if (c == this) break;
      previous = c;
    }
    if (previous != nullptr) SetBuddy(previous);
  }
  return TRUE;
}

// Keeps the buddy's handle rather than its pointer, and GetBuddy looks the window up on each call.
// Null detaches the buddy; the former one is returned.
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
  CWnd* old = GetBuddy();
  buddy_ = buddy != nullptr ? buddy->m_hWnd : 0;
  const DWORD style = GetStyle();
  // Only a sibling is moved, as the coordinates below are those of the common parent.
  if (buddy != nullptr && (style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) && buddy->GetParent() == GetParent()) {
    // The arrows sit on the buddy's edge, which gives up their width.
    CRect b;
    buddy->GetWindowRect(&b);
    GetParent()->ScreenToClient(&b);
    CRect mine;
    GetWindowRect(&mine);
    const int width = mine.Width();
    // Both moves start from the rectangle read before either. With a buddy from 10 to 110 and
    // arrows 16 wide, right alignment leaves the buddy 10 to 94 and puts the arrows at 94 to 110.
    if (style & UDS_ALIGNRIGHT) {
      buddy->MoveWindow(b.left, b.top, b.Width() - width, b.Height());
      MoveWindow(b.right - width, b.top, width, b.Height());
    } else {
      buddy->MoveWindow(b.left + width, b.top, b.Width() - width, b.Height());
      MoveWindow(b.left, b.top, width, b.Height());
    }
  }
  ShowInBuddy();
  return old;
}

CWnd* CSpinButtonCtrl::GetBuddy() const { return CWnd::FromHandle(buddy_); }

void CSpinButtonCtrl::SetRange32(int lower, int upper) {
  lower_ = lower;
  upper_ = upper;
  // Only the stored position is clamped; the buddy's text stays as it is until ShowInBuddy next
  // runs.
  pos_ = std::clamp(pos_, std::min(lower, upper), std::max(lower, upper));
}

int CSpinButtonCtrl::SetPos(int pos) {
  // Read before ShowInBuddy overwrites the text this may come from.
  const int old = GetPos();
  pos_ = std::clamp(pos, std::min(lower_, upper_), std::max(lower_, upper_));
  ShowInBuddy();
  return old;
}

int CSpinButtonCtrl::GetPos() const { return GetPos32(); }

// Reads the buddy's text without storing it in pos_. Text that is no integer sets the error flag
// and gives the last stored position.
int CSpinButtonCtrl::GetPos32(BOOL* error) const {
  if (error != nullptr) *error = FALSE;
  CWnd* buddy = GetBuddy();
  if (buddy == nullptr || !(GetStyle() & UDS_SETBUDDYINT)) return pos_;
  CString text;
  buddy->GetWindowText(text);
  std::string digits;
  for (const char* p = text.GetString(); *p != '\0'; ++p) {
    if (*p != ',') digits += *p;
  }
  long long v = 0;
  if (!AfxParseInteger(digits.c_str(), true, &v)) {
    if (error != nullptr) *error = TRUE;
    return pos_;
  }
  // With limits 0 and 1000, the text "1,250" loses its comma, parses as 1250 and is returned as
  // 1000.
  return static_cast<int>(std::clamp<long long>(v, std::min(lower_, upper_), std::max(lower_, upper_)));
}

void CSpinButtonCtrl::Press(int direction) {
  if (m_hWnd == 0 || !IsWindowEnabled() || lower_ == upper_) return;
  const int pos = GetPos();
  NMUPDOWN nm{};
  nm.iPos = pos;
  // The up arrow moves toward the upper end, wherever that lies.
  nm.iDelta = upper_ >= lower_ ? direction : -direction;
  // A non-zero answer refuses the step. The parent gets the structure itself, so a changed iDelta
  // sets how far the position moves below.
  if (AfxNotifyParent(this, &nm.hdr, UDN_DELTAPOS) != 0) return;
  const int low = std::min(lower_, upper_);
  const int high = std::max(lower_, upper_);
  int next = pos + nm.iDelta;
  if (next > high || next < low) {
    if (GetStyle() & UDS_WRAP) {
      // With limits 0 and 9, a step up from 9 wraps to 0 and a step down from 0 wraps to 9.
      // Without UDS_WRAP both stay at their end.
      next = next > high ? low : high;
    } else {
      next = std::clamp(next, low, high);
    }
  }
  pos_ = next;
  ShowInBuddy();
  CWnd* parent = GetParent();
  if (parent != nullptr)
    parent->SendMessage((GetStyle() & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL,
                        MAKEWPARAM(static_cast<WORD>(SB_THUMBPOSITION), static_cast<WORD>(pos_)),
                        static_cast<LPARAM>(m_hWnd));
}

void CSpinButtonCtrl::ShowInBuddy() {
  CWnd* buddy = GetBuddy();
  if (buddy != nullptr && (GetStyle() & UDS_SETBUDDYINT))
    buddy->SetWindowText(PositionText(pos_, !(GetStyle() & UDS_NOTHOUSANDS)).c_str());
}

LRESULT CSpinButtonCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case UDM_SETRANGE:
      // The upper limit is in the low word and the lower in the high word, the reverse of
      // TBM_SETRANGE. UDM_GETRANGE packs them the same way.
      SetRange32(static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam))),
                 static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam))));
      return 0;
    case UDM_SETRANGE32: SetRange32(static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
    case UDM_GETRANGE: return MAKELONG(static_cast<WORD>(upper_), static_cast<WORD>(lower_));
    case UDM_GETRANGE32:
      if (wParam != 0) *reinterpret_cast<int*>(wParam) = lower_;
      if (lParam != 0) *reinterpret_cast<int*>(lParam) = upper_;
      return 0;
    case UDM_SETPOS: return SetPos(static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam))));
    case UDM_SETPOS32: return SetPos(static_cast<int>(lParam));
    case UDM_GETPOS: {
      BOOL error = FALSE;
      const int pos = GetPos32(&error);
      // The high word is 1 when the buddy's text could not be read as a number.
      return MAKELONG(static_cast<WORD>(pos), error ? 1 : 0);
    }
    case UDM_GETPOS32: return GetPos32(reinterpret_cast<BOOL*>(lParam));
    case UDM_SETBUDDY: {
      CWnd* old = SetBuddy(CWnd::FromHandle(static_cast<HWND>(wParam)));
      return old != nullptr ? static_cast<LRESULT>(old->m_hWnd) : 0;
    }
    case UDM_GETBUDDY: return static_cast<LRESULT>(buddy_);
    default: return CWnd::WindowProc(message, wParam, lParam);
  }
}

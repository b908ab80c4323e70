/*
 * Gives CButton two forms. An owner-drawn button is a plain window of the layer that tracks its
 * own press and has its parent paint it with WM_DRAWITEM; the other types wrap a Qt widget, whose
 * clicked signal becomes BN_CLICKED. The style bits decide how a click moves the check state, so
 * the signal's handler corrects what Qt has already toggled before the parent hears of it. Radio
 * groups and the default button's look are worked out afresh from the parent's children and their
 * styles.
 */
#include "platform/afx/controls.h"

#include <QCheckBox>
#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <vector>

#include "platform/afx/bitmap_data.h"
#include "platform/afx/control_impl.h"
#include "platform/afx/dc.h"
#include "platform/afx/qt_text.h"
#include "platform/afx/wnd_class.h"

namespace {

DWORD ButtonType(DWORD style) { return style & BS_TYPEMASK; }
bool IsCheckType(DWORD t) { return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE; }
bool IsRadioType(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }

// The radio buttons of wnd's group.
std::vector<CButton*> RadioGroupOf(CButton* wnd) {
  std::vector<CButton*> group;
  for (CWnd* c : AfxGroupOf(wnd)) {
    // A group can also hold other controls, such as labels, which are passed over.
    auto* b = dynamic_cast<CButton*>(c);
    if (b != nullptr && IsRadioType(ButtonType(c->GetStyle()))) group.push_back(b);
  }
  return group;
}

// As the dialog manager shows it, the push button that has the focus is drawn as the default one,
// and the template's default one again once the focus is on no push button of the parent.
void ShowDefaultButton(CWnd* parent) {
  CWnd* focus = CWnd::GetFocus();
  const bool onPush = focus != nullptr && focus->GetParent() == parent && AfxIsPushButton(focus);
  for (CWnd* c : AfxChildWindows(parent)) {
    auto* push = AfxIsPushButton(c) ? ControlWidget<QPushButton>(c) : nullptr;
    // With the focus on a Cancel button, Cancel alone is shown as default; with it in an edit box,
    // the BS_DEFPUSHBUTTON child is again.
    if (push != nullptr) push->setDefault(onPush ? c == focus : ButtonType(c->GetStyle()) == BS_DEFPUSHBUTTON);
  }
}

// Sits on a push button's widget, which owns it, and refreshes the default look of all the
// parent's push buttons when the focus comes or goes.
class DefaultLook final : public QObject {
 public:
  DefaultLook(CWnd* button, QObject* parent) : QObject(parent), button_(button) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) ShowDefaultButton(button_->GetParent());
    // The event is only watched: the widget must still get it to handle its own focus change.
    return false;
  }

 private:
  CWnd* button_;
};

}  // namespace

BOOL CButton::Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  const DWORD type = ButtonType(style);
  if (type == BS_OWNERDRAW) {
    // Drawn by the parent into the button's backing image.
    if (!CWnd::CreateEx(0, kAfxWndClass, text, (style | WS_CHILD), rect, parent, id)) return FALSE;
    RedrawOwnerDraw();
    return TRUE;
  }
  QAbstractButton* button = nullptr;
  QWidget* widget = nullptr;
  if (type == BS_GROUPBOX) {
    // A group box is no QAbstractButton, so button stays null and no click is connected below.
    widget = new QGroupBox;
  } else if (IsCheckType(type)) {
    auto* box = new QCheckBox;
    box->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
    widget = button = box;
  } else if (IsRadioType(type)) {
    auto* radio = new QRadioButton;
    // Groups follow WS_GROUP, as in Win32, not Qt's parent widgets.
    radio->setAutoExclusive(false);
    widget = button = radio;
  } else {
    auto* push = new QPushButton;
    // Qt's auto-default would pick a default button by itself in a QDialog; ShowDefaultButton
    // decides that here.
    push->setAutoDefault(false);
    push->setDefault(type == BS_DEFPUSHBUTTON);
    widget = button = push;
  }
  if (!AfxCreateControl(this, widget, text, style, rect, parent, id)) return FALSE;
  if (qobject_cast<QPushButton*>(widget) != nullptr) widget->installEventFilter(new DefaultLook(this, widget));
  if (button != nullptr) {
    // The widget is also the connection's context, so the connection ends with it. The type is
    // read from the style at each click, so a change made by SetButtonStyle counts from the next
    // click on.
    QObject::connect(button, &QAbstractButton::clicked, button, [this, button] {
      // Qt has already toggled a check box or radio button: put Win32's state in place.
      const DWORD t = ButtonType(GetStyle());
      if (t == BS_CHECKBOX || t == BS_3STATE || t == BS_RADIOBUTTON) {
        QSignalBlocker block(button);
        // The program alone changes the state of these types: a checked BS_CHECKBOX arrives here
        // unchecked and is checked again. Signals are blocked so that this correction isn't
        // announced as another toggle.
        button->setChecked(!button->isChecked());
      } else if (t == BS_AUTORADIOBUTTON) {
        // With auto-exclusion off, Qt unchecks a checked radio button that is clicked. This checks
        // it again and clears the others of its group.
        SetCheck(BST_CHECKED);
      }
      // Comes after the correction, so a handler that calls GetCheck reads the settled state.
      AfxNotifyParent(this, BN_CLICKED);
    });
  }
  return TRUE;
}

int CButton::GetCheck() const {
  if (auto* box = ControlWidget<QCheckBox>(this)) {
    switch (box->checkState()) {
      case Qt::Checked: return BST_CHECKED;
      case Qt::PartiallyChecked: return BST_INDETERMINATE;
      default: return BST_UNCHECKED;
    }
  }
  if (auto* radio = ControlWidget<QRadioButton>(this)) return radio->isChecked() ? BST_CHECKED : BST_UNCHECKED;
  // Push buttons, group boxes and owner-drawn buttons have no check state.
  return BST_UNCHECKED;
}

void CButton::SetCheck(int check) {
  if (auto* box = ControlWidget<QCheckBox>(this)) {
    // A value other than the two named here unchecks the box.
    box->setCheckState(check == BST_CHECKED         ? Qt::Checked
                       : check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                    : Qt::Unchecked);
  } else if (auto* radio = ControlWidget<QRadioButton>(this)) {
    radio->setChecked(check == BST_CHECKED);
    // As the button control of Win32 keeps it, a radio button is a tab stop while it is checked:
    // Tab enters its group at the checked button, and the group is one stop.
    if (check == BST_CHECKED) {
      ModifyStyle(0, WS_TABSTOP);
    } else {
      ModifyStyle(WS_TABSTOP, 0);
    }
    // An auto radio button that becomes checked unchecks the others of its group.
    if (check == BST_CHECKED && ButtonType(GetStyle()) == BS_AUTORADIOBUTTON) {
      for (CButton* other : RadioGroupOf(this)) {
        // The recursion is one level deep, since a call with BST_UNCHECKED doesn't enter this
        // loop. Plain BS_RADIOBUTTON members keep their state, which the program manages.
        if (other != this && ButtonType(other->GetStyle()) == BS_AUTORADIOBUTTON) other->SetCheck(BST_UNCHECKED);
      }
    }
  }
}

void CButton::Click() {
  if (m_hWnd == 0 || !IsWindowEnabled()) return;
  if (auto* button = ControlWidget<QAbstractButton>(this)) {
    // Qt emits clicked from here, so the handler connected in Create settles the state and
    // notifies the parent, as for a real click.
    button->click();
  } else if (ButtonType(GetStyle()) == BS_OWNERDRAW) {
    AfxNotifyParent(this, BN_CLICKED);
  }
}

void CButton::SetButtonStyle(UINT style, BOOL) {
  // Only the type bits are replaced and the widget keeps its class: a QPushButton given a check
  // box type still shows as a push button.
  ModifyStyle(BS_TYPEMASK, style & BS_TYPEMASK);
  if (auto* push = ControlWidget<QPushButton>(this)) push->setDefault(ButtonType(style) == BS_DEFPUSHBUTTON);
}

CBitmap* CButton::SetBitmap(CBitmap* bitmap) {
  CBitmap* before = bitmap_;
  bitmap_ = bitmap;
  if (auto* push = ControlWidget<QPushButton>(this)) {
    if (bitmap != nullptr && !bitmap->IsEmpty()) {
      // The icon gets a copy of the pixels as they are now; drawing into the bitmap later shows
      // only after another call.
      const QImage& image = bitmap->data()->Pixels();
      push->setIcon(QIcon(QPixmap::fromImage(image)));
      push->setIconSize(image.size());
    } else {
      push->setIcon(QIcon());
    }
  }
  // The previous bitmap is handed back, not deleted, so the caller can restore or dispose of it.
  return before;
}

void CButton::RedrawOwnerDraw() {
  if (m_hWnd == 0 || ButtonType(GetStyle()) != BS_OWNERDRAW || GetParent() == nullptr) return;
  CDC* dc = GetDC();
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID());
  dis.itemAction = ODA_DRAWENTIRE;
  // A held button that is enabled and has the focus gives ODS_SELECTED | ODS_FOCUS.
  dis.itemState = (pressed_ ? ODS_SELECTED : 0) | (IsWindowEnabled() ? 0 : ODS_DISABLED) |
                  (GetFocus() == this ? ODS_FOCUS : 0);
  dis.hwndItem = m_hWnd;
  dis.hDC = dc;
  GetClientRect(&dis.rcItem);
  // The parent paints within this call: dis is a local and the DC is released right after, so
  // neither may be kept.
  GetParent()->SendMessage(WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
  ReleaseDC(dc);
}

LRESULT CButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (ButtonType(GetStyle()) != BS_OWNERDRAW) return CWnd::WindowProc(message, wParam, lParam);
  switch (message) {
    case WM_PAINT: {
      // Drawing goes through GetDC, not BeginPaint, so the update region has to be validated here.
      ValidateRect(nullptr);
      RedrawOwnerDraw();
      return 0;
    }
    case WM_LBUTTONDOWN:
    // The second press of a fast pair comes as a double click; treating it as a press makes two
    // quick clicks notify twice.
    case WM_LBUTTONDBLCLK:
      pressed_ = true;
      // With the capture, the release arrives here even when the mouse has left the button.
      SetCapture();
      RedrawOwnerDraw();
      return 0;
    case WM_LBUTTONUP: {
      // A release whose press began elsewhere is no click.
      if (!pressed_) return 0;
      pressed_ = false;
      ReleaseCapture();
      RedrawOwnerDraw();
      CRect client;
      GetClientRect(&client);
      CPoint p(lParam);
      // Letting go outside the button cancels the click.
      if (client.PtInRect(p)) AfxNotifyParent(this, BN_CLICKED);
      return 0;
    }
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // The look depends on these states; the message then still goes on to the base class.
      RedrawOwnerDraw();
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

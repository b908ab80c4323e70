/*
 * Ties a control's window object to the Qt widget that paints it, and turns the widget's events
 * into messages to the parent. Creation makes the child window first, then lays the widget inside
 * it and records it as the client, which is where the child walk later starts. The notification
 * helpers look up the parent on each call and drop the message when it has no window. Sibling
 * helpers read a parent's children in Qt's order and cut them into groups at WS_GROUP.
 */
#include "platform/afx/control_impl.h"

#include <QEvent>
#include <QVBoxLayout>

#include "platform/afx/afx_widget.h"
#include "platform/afx/control_styles.h"
#include "platform/afx/controls.h"
#include "platform/afx/dc_impl.h"
#include "platform/afx/qt_text.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd_class.h"

bool AfxCreateControl(CWnd* ctrl, QWidget* widget, const char* text, DWORD style, const RECT& rect,
                      CWnd* parent, UINT id) {
  // WS_VISIBLE is held back here and honoured on the last step, so the window isn't shown before
  // its widget, text and font are in place.
  if (parent == nullptr || !ctrl->CreateEx(0, kAfxWndClass, text, (style | WS_CHILD) & ~WS_VISIBLE, rect, parent, id)) {
    delete widget;
    return false;
  }
  CWndImpl* d = ctrl->Impl();
  d->customDrawn = false;
  d->image.Release();
  d->invalid = QRegion();
  // The control's own widget paints; what it leaves shows the dialog's face colour.
  d->outer->setAttribute(Qt::WA_OpaquePaintEvent, false);
  // The frame around the widget refuses the focus, which belongs to the widget inside it.
  d->outer->setFocusPolicy(Qt::NoFocus);
  QPalette palette = d->outer->palette();
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  palette.setColor(QPalette::Window, QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
  d->outer->setPalette(palette);
  d->outer->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(d->outer);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(widget);
  d->client = widget;
  if (text != nullptr) ApplyWidgetText(widget, d->title);
  if (CFont* font = parent->GetFont()) ApplyWidgetFont(widget, *font);
  if (style & WS_DISABLED) d->outer->setEnabled(false);
  if (style & WS_VISIBLE) ctrl->ShowWindow(SW_SHOW);
  return true;
}

void AfxNotifyParent(const CWnd* ctrl, UINT code) {
  CWnd* parent = ctrl->GetParent();
  if (parent == nullptr || parent->m_hWnd == 0) return;
  // The id fills the low word and the code the high word: id 5 with EN_CHANGE (0x300) gives
  // 0x03000005.
  parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(ctrl->GetDlgCtrlID()), static_cast<WORD>(code)),
                      static_cast<LPARAM>(ctrl->m_hWnd));
}

LRESULT AfxNotifyParent(const CWnd* ctrl, NMHDR* hdr, UINT code) {
  CWnd* parent = ctrl->GetParent();
  if (parent == nullptr || parent->m_hWnd == 0) return 0;
  hdr->hwndFrom = ctrl->m_hWnd;
  hdr->idFrom = static_cast<UINT_PTR>(ctrl->GetDlgCtrlID());
  hdr->code = code;
  return parent->SendMessage(WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

namespace {

// Watches one widget's focus events. As a child of that widget it is deleted with it; ctrl_ is a
// plain pointer, so the control must live as long as the widget delivers focus events.
class FocusNotifier final : public QObject {
 public:
  FocusNotifier(CWnd* ctrl, UINT setCode, UINT killCode, QObject* parent)
      : QObject(parent), ctrl_(ctrl), setCode_(setCode), killCode_(killCode) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) AfxNotifyParent(ctrl_, setCode_);
    if (event->type() == QEvent::FocusOut) AfxNotifyParent(ctrl_, killCode_);
    // False lets the widget handle the event too; the parent has been told before it does.
    return false;
  }

 private:
  CWnd* ctrl_;
  UINT setCode_;
  UINT killCode_;
};

}  // namespace

void AfxNotifyFocus(CWnd* ctrl, QWidget* widget, UINT setCode, UINT killCode) {
  widget->installEventFilter(new FocusNotifier(ctrl, setCode, killCode, widget));
}

void AfxNoteControlText(CWnd* ctrl, const QString& text) { ctrl->Impl()->title = Cp932FromQString(text).c_str(); }

bool AfxIsPushButton(const CWnd* c) {
  // Masking drops the flag bits, so 0x1001 (BS_PUSHLIKE with BS_DEFPUSHBUTTON) compares as 0x1.
  const DWORD t = c->GetStyle() & BS_TYPEMASK;
  return dynamic_cast<const CButton*>(c) != nullptr && (t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON);
}

std::vector<CWnd*> AfxChildWindows(const CWnd* parent) {
  std::vector<CWnd*> children;
  if (parent == nullptr || parent->Impl()->client == nullptr) return children;
  for (QObject* o : parent->Impl()->client->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    CWnd* c = w != nullptr ? WndOfWidget(w) : nullptr;
    // A widget may map to no window or to the parent itself; only windows whose parent is this one
    // count.
    if (c != nullptr && c != parent && c->GetParent() == parent) children.push_back(c);
  }
  return children;
}

// With A (WS_GROUP), B, C (WS_GROUP), D, asking for B stops at C and gives A and B; asking for D
// clears at C and gives C and D.
std::vector<CWnd*> AfxGroupOf(const CWnd* control) {
  std::vector<CWnd*> group;
  bool found = false;
  for (CWnd* c : AfxChildWindows(control->GetParent())) {
    if (c->GetStyle() & WS_GROUP) {
      if (found) break;
      group.clear();
    }
    group.push_back(c);
    found = found || c == control;
  }
  // A control that wasn't met would otherwise get the last group.
  if (!found) group.clear();
  return group;
}

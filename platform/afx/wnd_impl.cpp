#include "platform/afx/wnd_impl.h"

#include <QApplication>
#include <QIcon>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <QVariant>
#include <algorithm>
#include <vector>

#include "platform/afx/afx_widget.h"
#include "platform/afx/bitmap_resource.h"
#include "platform/afx/dc_impl.h"
#include "platform/afx/frame_extents.h"
#include "platform/afx/input_state.h"
#include "platform/afx/qt_text.h"
#include "platform/afx/wnd_class.h"

namespace {

constexpr char kWndProperty[] = "tesvaneWnd";

std::vector<CWnd*>& PaintList() {
  static auto* list = new std::vector<CWnd*>;
  return *list;
}

Qt::WindowFlags TopLevelFlags(DWORD style, DWORD exStyle) {
  Qt::WindowFlags flags = Qt::Window;
  if ((style & WS_CAPTION) != WS_CAPTION) {
    flags |= Qt::FramelessWindowHint;
  } else {
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  }
  if (exStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
  if (exStyle & WS_EX_TOOLWINDOW) flags |= Qt::Tool;
  return flags;
}

}  // namespace

void SetWidgetWnd(QWidget* widget, CWnd* wnd) {
  widget->setProperty(kWndProperty, QVariant::fromValue(static_cast<void*>(wnd)));
}

CWnd* WndOfWidget(QWidget* widget) {
  for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    QVariant v = w->property(kWndProperty);
    if (v.isValid()) {
      auto* wnd = static_cast<CWnd*>(v.value<void*>());
      if (wnd != nullptr) return wnd;
    }
  }
  return nullptr;
}

bool CWndImpl::CreateWidgets(const CREATESTRUCT& cs) {
  const bool child = (cs.style & WS_CHILD) != 0;
  customDrawn = true;
  if (child) {
    if (parent == nullptr || parent->Impl()->client == nullptr) return false;
    auto* w = new AfxWidget(wnd, parent->Impl()->client);
    outer = w;
    client = w;
    int x = cs.x == CW_USEDEFAULT ? 0 : cs.x;
    int y = cs.y == CW_USEDEFAULT ? 0 : cs.y;
    w->setGeometry(x, y, std::max(0, cs.cx), std::max(0, cs.cy));
  } else {
    QWidget* owner = parent != nullptr ? parent->Impl()->outer.data() : nullptr;
    auto* host = new FrameHost(wnd, owner, TopLevelFlags(static_cast<DWORD>(cs.style), cs.dwExStyle));
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window's smallest size is the window's own business (WM_SIZING), as in Win32: what its
    // menu bar and children would like must not set one.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    auto* w = new AfxWidget(wnd, host);
    layout->addWidget(w, 1);  // the client takes all the room the menu bar leaves
    outer = host;
    client = w;
    host->setWindowTitle(QStringFromCp932(title.str()));
    ApplyIcon();
    int x = cs.x == CW_USEDEFAULT ? 0 : cs.x;
    int y = cs.y == CW_USEDEFAULT ? 0 : cs.y;
    int cx = cs.cx == CW_USEDEFAULT || cs.x == CW_USEDEFAULT ? 640 : cs.cx;
    int cy = cs.cy == CW_USEDEFAULT || cs.x == CW_USEDEFAULT ? 480 : cs.cy;
    // A window of fixed size says so before the window manager is asked for its frame, which
    // it gives such a window without the sizing handles.
    if (HasFixedSize()) host->setFixedSize(std::max(1, cx), std::max(1, cy));
    // The rectangle is the outer one: the client takes what the window manager's frame leaves,
    // as far as it is known now; the manager's own statement of it puts the window right.
    AfxOnFrameStated([](QWidget* window) {
      CWnd* framed = WndOfWidget(window);
      if (framed == nullptr || framed->m_hWnd == 0 || framed->Impl()->outer != window || framed->Impl()->destroying) return;
      framed->Impl()->FitToFrame();
      framed->Impl()->ReportGeometry();
    });
    frame = AfxFrameExtents(host, &frameGuessed);
    PlaceOuter(QRect(x, y, std::max(1, cx), std::max(1, cy)));
  }
  if (style & WS_DISABLED) outer->setEnabled(false);
  FitImage();
  return true;
}

bool CWndImpl::IsPublished() const { return IsTopLevel() && (classStyle & CS_PUBLISHED) != 0; }

void CWndImpl::ApplyIcon() {
  if (outer == nullptr || !IsTopLevel()) return;
  const BitmapResource* icon = iconId != 0 ? FindIconResource(iconId) : nullptr;
  if (icon == nullptr) {
    outer->setWindowIcon(QIcon());
    return;
  }
  // An icon's pixels of its first palette entry are see-through.
  char clear = icon->palette.empty() ? 0 : icon->palette.front().key;
  outer->setWindowIcon(QIcon(QPixmap::fromImage(ImageOfBitmapResource(*icon, clear))));
}

namespace {

QRgb RgbOf(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Whether the shown child windows inside client cover all of it. Each child window paints the
// whole of its place (a custom-drawn one from its image or its own children, a control its face).
bool CoveredByChildren(const QWidget& client) {
  QRegion left(client.rect());
  if (left.isEmpty()) return false;
  for (QObject* o : client.children()) {
    auto* child = dynamic_cast<AfxWidget*>(o);
    if (child == nullptr || child->wnd() == nullptr || child->isWindow() || child->isHidden()) continue;
    left -= child->geometry();
    if (left.isEmpty()) return true;
  }
  return false;
}

}  // namespace

void CWndImpl::FitImage() {
  if (!customDrawn || client == nullptr) return;
  covered = CoveredByChildren(*client);
  if (covered) {
    image.Release();
    invalid = QRegion();
    erase = false;
    return;
  }
  QSize size = client->size().expandedTo(QSize(1, 1));
  if (image.size() == size) return;
  // A window no longer covered has all of it to paint.
  QRegion fresh = image.Resize(size, RgbOf(background));
  // Windows of a class that redraws on size are invalidated whole, others only
  // where they grew.
  if (classStyle & (CS_HREDRAW | CS_VREDRAW)) fresh = QRegion(QRect(QPoint(0, 0), size));
  if (!fresh.isEmpty() && wnd->m_hWnd != 0) {
    invalid += fresh;
    erase = true;
    NoteNeedsPaint(wnd);
  }
}

QImage& CWndImpl::Pixels() {
  if (image.isNull() && client != nullptr) image.Resize(client->size().expandedTo(QSize(1, 1)), RgbOf(background));
  return image.Pixels();
}

void CWndImpl::NoteCoverChange() {
  if (IsTopLevel() || parent == nullptr || parent->m_hWnd == 0 || parent->Impl()->destroying) return;
  parent->Impl()->FitImage();
}

void CWndImpl::ReportGeometry() {
  if (client == nullptr || wnd->m_hWnd == 0) return;
  FitImage();
  NoteCoverChange();
  UINT type = SIZE_RESTORED;
  QSize size = client->size();
  if (IsTopLevel() && outer->isMinimized()) {
    type = SIZE_MINIMIZED;
    size = QSize(0, 0);
  } else if (IsTopLevel() && outer->isMaximized()) {
    type = SIZE_MAXIMIZED;
  }
  QPoint pos = IsTopLevel() ? ClientOriginOnScreen() : outer->pos();
  if (size != reportedSize || type != reportedType) {
    reportedSize = size;
    reportedType = type;
    wnd->SendMessage(WM_SIZE, type,
                     MAKELPARAM(static_cast<WORD>(size.width()), static_cast<WORD>(size.height())));
  }
  if (wnd->m_hWnd != 0 && pos != reportedPos && type != SIZE_MINIMIZED) {
    reportedPos = pos;
    wnd->SendMessage(WM_MOVE, 0,
                     MAKELPARAM(static_cast<WORD>(static_cast<short>(pos.x())),
                                static_cast<WORD>(static_cast<short>(pos.y()))));
  }
}

void CWndImpl::Show(const QRegion& region) {
  if (client != nullptr && !covered && !region.isEmpty()) client->update(region);
}

QRect CWndImpl::WindowRectOnScreen() const {
  if (outer == nullptr) return QRect();
  if (IsTopLevel()) return AfxFramedByWindowManager() ? outer->geometry().marginsAdded(frame) : outer->frameGeometry();
  return QRect(outer->mapToGlobal(QPoint(0, 0)), outer->size());
}

QPoint CWndImpl::ClientOriginOnScreen() const {
  if (client == nullptr) return QPoint();
  // A top-level window's client is found from the place the window keeps, as its window rectangle
  // is: the window system's own idea of it can lag a move behind while a late answer of the
  // manager is under way. A hidden one has no mapping yet; its client lies below the menu bar.
  if (IsTopLevel() && outer != nullptr && (client == outer || outer->isAncestorOf(client))) {
    return outer->geometry().topLeft() + client->mapTo(outer, QPoint(0, 0));
  }
  return client->mapToGlobal(QPoint(0, 0));
}

void NoteNeedsPaint(CWnd* wnd) {
  auto& list = PaintList();
  if (std::find(list.begin(), list.end(), wnd) == list.end()) list.push_back(wnd);
  WakeThreadQueue(GetCurrentThreadId());
}

CWnd* NextWindowToPaint(HWND filter) {
  auto& list = PaintList();
  for (auto it = list.begin(); it != list.end();) {
    CWnd* wnd = *it;
    CWndImpl* d = wnd->Impl();
    if (wnd->m_hWnd == 0 || d->invalid.isEmpty()) {
      it = list.erase(it);
      continue;
    }
    if ((filter == 0 || filter == wnd->m_hWnd) && d->outer != nullptr && d->outer->isVisible()) return wnd;
    ++it;
  }
  return nullptr;
}

void PaintPendingIn(CWnd* top) {
  std::vector<HWND> due;
  for (CWnd* wnd : PaintList()) {
    CWnd* root = wnd;
    while (root != nullptr && !root->Impl()->IsTopLevel()) root = root->Impl()->parent;
    if (root == top && wnd->m_hWnd != 0) due.push_back(wnd->m_hWnd);
  }
  // A paint may destroy windows or invalidate others: each is found again by its handle.
  for (HWND hwnd : due) {
    if (CWnd* wnd = CWnd::FromHandle(hwnd)) wnd->UpdateWindow();
  }
}

void ForgetWindow(CWnd* wnd) {
  wnd->Impl()->image.Release();
  auto& list = PaintList();
  list.erase(std::remove(list.begin(), list.end(), wnd), list.end());
  if (MouseWindow() == wnd) NoteMouseWindow(nullptr);
}

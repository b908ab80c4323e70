/*
 * Presents a Qt tab bar above a framed panel as a tab control. Clicks and arrow keys are caught in
 * the bar and sent to ClickTab, which asks the parent before it selects and tells it afterwards.
 * Selection from code goes straight to SetCurSel and notifies nobody. Each tab's data is a
 * two-entry list, the text's original bytes and then the caller's value, which SetItem writes and
 * GetItem reads.
 */
#include <QFrame>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>
#include <cstring>

#include "platform/afx/common_controls.h"
#include "platform/afx/control_impl.h"
#include "platform/afx/qt_text.h"

namespace {

// A click on another tab goes through the owner's ClickTab, which lets the parent refuse it.
class TabBar final : public QTabBar {
 public:
  explicit TabBar(CTabCtrl* owner) : owner_(owner) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    const int index = tabAt(event->position().toPoint());
    // Handled here and not passed on, since QTabBar would select the tab by itself even if the
    // parent refused. Other buttons, empty space and the current tab keep Qt's handling.
    if (event->button() == Qt::LeftButton && index >= 0 && index != currentIndex()) {
      owner_->ClickTab(index);
      event->accept();
      return;
    }
    QTabBar::mousePressEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    const int step = event->key() == Qt::Key_Right ? 1 : event->key() == Qt::Key_Left ? -1 : 0;
    // Past the first or last tab there is nothing to ask the parent about, so the key goes to Qt.
    if (step != 0 && currentIndex() + step >= 0 && currentIndex() + step < count()) {
      owner_->ClickTab(currentIndex() + step);
      return;
    }
    QTabBar::keyPressEvent(event);
  }

 private:
  CTabCtrl* owner_;
};

// Finds the bar among the client widget's children. It is null when the control has no window or
// its widget has gone, so callers check it on each call.
TabBar* Bar(const CTabCtrl* c) {
  QWidget* w = c->m_hWnd != 0 ? c->Impl()->client.data() : nullptr;
  return w != nullptr ? dynamic_cast<TabBar*>(w->findChild<QTabBar*>()) : nullptr;
}

bool ValidTab(const QTabBar* bar, int index) { return bar != nullptr && index >= 0 && index < bar->count(); }

}  // namespace

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new TabBar(this);
  bar->setDrawBase(false);
  bar->setExpanding(false);
  auto* panel = new QFrame;
  panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  layout->addWidget(bar);
  // The stretch of 1 gives the panel the height the bar leaves.
  layout->addWidget(panel, 1);
  return AfxCreateControl(this, box, "", style, rect, parent, id) ? TRUE : FALSE;
}

int CTabCtrl::InsertItem(int index, const char* text) {
  TCITEM item{};
  item.mask = TCIF_TEXT;
  // The cast only fits the structure's type: SetItem reads the text and doesn't write to it.
  item.pszText = const_cast<char*>(text != nullptr ? text : "");
  return InsertItem(index, &item);
}

int CTabCtrl::InsertItem(int index, const TCITEM* item) {
  TabBar* bar = Bar(this);
  if (bar == nullptr || item == nullptr || index < 0) return -1;
  QSignalBlocker block(bar);
  // The tab goes in empty and SetItem then fills it, so text and value are stored in one place. An
  // index past the end appends: 99 on a bar of three tabs gives 3.
  const int at = bar->insertTab(std::min(index, bar->count()), QString());
  SetItem(at, item);
  return at;
}

BOOL CTabCtrl::DeleteItem(int index) {
  TabBar* bar = Bar(this);
  if (!ValidTab(bar, index)) return FALSE;
  QSignalBlocker block(bar);
  bar->removeTab(index);
  return TRUE;
}

BOOL CTabCtrl::DeleteAllItems() {
  TabBar* bar = Bar(this);
  if (bar == nullptr) return FALSE;
  QSignalBlocker block(bar);
  while (bar->count() > 0) bar->removeTab(0);
  return TRUE;
}

int CTabCtrl::GetItemCount() const {
  TabBar* bar = Bar(this);
  return bar != nullptr ? bar->count() : 0;
}

BOOL CTabCtrl::GetItem(int index, TCITEM* item) const {
  TabBar* bar = Bar(this);
  if (!ValidTab(bar, index) || item == nullptr) return FALSE;
  if ((item->mask & TCIF_TEXT) && item->pszText != nullptr && item->cchTextMax > 0) {
    // Comes from the stored bytes and not from the tab's caption, so the caller gets back exactly
    // what it set.
    const std::string text = bar->tabData(index).toList().value(0).toByteArray().toStdString();
    // One byte is held back for the terminator: with cchTextMax 4, "Tools" comes back as "Too".
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(item->cchTextMax - 1));
    std::memcpy(item->pszText, text.data(), n);
    item->pszText[n] = '\0';
  }
  if (item->mask & TCIF_PARAM) item->lParam = static_cast<LPARAM>(bar->tabData(index).toList().value(1).toLongLong());
  return TRUE;
}

BOOL CTabCtrl::SetItem(int index, const TCITEM* item) {
  TabBar* bar = Bar(this);
  if (!ValidTab(bar, index) || item == nullptr) return FALSE;
  // The tab keeps its CP932 text byte for byte and its value.
  QVariantList data = bar->tabData(index).toList();
  while (data.size() < 2) data.append(QVariant());
  if ((item->mask & TCIF_TEXT) && item->pszText != nullptr) {
    data[0] = QByteArray(item->pszText);
    bar->setTabText(index, QStringFromCp932(item->pszText));
  }
  if (item->mask & TCIF_PARAM) data[1] = QVariant::fromValue<qlonglong>(item->lParam);
  bar->setTabData(index, data);
  return TRUE;
}

int CTabCtrl::GetCurSel() const {
  TabBar* bar = Bar(this);
  return bar != nullptr ? bar->currentIndex() : -1;
}

// Returns the tab selected before, which is -1 as well when there was none.
int CTabCtrl::SetCurSel(int index) {
  TabBar* bar = Bar(this);
  if (!ValidTab(bar, index)) return -1;
  const int old = bar->currentIndex();
  QSignalBlocker block(bar);
  bar->setCurrentIndex(index);
  return old;
}

BOOL CTabCtrl::GetItemRect(int index, RECT* rect) const {
  TabBar* bar = Bar(this);
  if (!ValidTab(bar, index) || rect == nullptr) return FALSE;
  QRect r = bar->tabRect(index);
  // tabRect is in the bar's own coordinates, while callers expect those of the control's client
  // area.
  r.moveTopLeft(bar->mapTo(Impl()->client, r.topLeft()));
  *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return TRUE;
}

void CTabCtrl::AdjustRect(BOOL larger, RECT* rect) const {
  TabBar* bar = Bar(this);
  if (rect == nullptr) return;
  // With a bar 24 high, shrinking the rectangle 0, 0, 200, 150 gives 2, 26, 198, 148. A non-zero
  // larger runs the same sums backwards, from display area to whole control.
  const int top = (bar != nullptr ? bar->sizeHint().height() : 20) + 2;
  const int edge = 2;
  const int sign = larger ? -1 : 1;
  rect->left += sign * edge;
  rect->right -= sign * edge;
  rect->top += sign * top;
  rect->bottom -= sign * edge;
}

// The order matters to the parent: during TCN_SELCHANGING GetCurSel still gives the old tab,
// during TCN_SELCHANGE the new one. A non-zero answer to the first leaves the selection alone.
void CTabCtrl::ClickTab(int index) {
  TabBar* bar = Bar(this);
  if (!ValidTab(bar, index) || index == bar->currentIndex() || !IsWindowEnabled()) return;
  NMHDR hdr{};
  if (AfxNotifyParent(this, &hdr, TCN_SELCHANGING) != 0) return;
  SetCurSel(index);
  NMHDR changed{};
  AfxNotifyParent(this, &changed, TCN_SELCHANGE);
}

LRESULT CTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const int index = static_cast<int>(wParam);
  switch (message) {
    case TCM_GETITEMCOUNT: return GetItemCount();
    case TCM_GETITEM: return GetItem(index, reinterpret_cast<TCITEM*>(lParam));
    case TCM_SETITEM: return SetItem(index, reinterpret_cast<const TCITEM*>(lParam));
    case TCM_INSERTITEM: return InsertItem(index, reinterpret_cast<const TCITEM*>(lParam));
    case TCM_DELETEITEM: return DeleteItem(index);
    case TCM_DELETEALLITEMS: return DeleteAllItems();
    case TCM_GETITEMRECT: return GetItemRect(index, reinterpret_cast<RECT*>(lParam));
    case TCM_GETCURSEL: return GetCurSel();
    case TCM_SETCURSEL: return SetCurSel(index);
    case TCM_ADJUSTRECT: AdjustRect(static_cast<BOOL>(wParam), reinterpret_cast<RECT*>(lParam)); return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
  }
}

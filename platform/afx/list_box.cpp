#include <QDropEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>
#include <cstring>

#include "platform/afx/control_impl.h"
#include "platform/afx/list_controls.h"
#include "platform/afx/list_items.h"
#include "platform/afx/qt_text.h"

namespace {

// A drop of a drag list box's own item goes to its Dropped.
class ListWidget final : public QListWidget {
 public:
  explicit ListWidget(CDragListBox* dragOwner) : dragOwner_(dragOwner) {
    if (dragOwner_ == nullptr) return;
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
  }

 protected:
  void dropEvent(QDropEvent* event) override {
    if (dragOwner_ == nullptr || event->source() != this) {
      QListWidget::dropEvent(event);
      return;
    }
    const QPoint p = viewport()->mapTo(this, event->position().toPoint());
    dragOwner_->Dropped(currentRow(), CPoint(p.x(), p.y()));
    // The move is done; Qt must not remove the dragged item as well.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
  }

 private:
  CDragListBox* dragOwner_;
};

QListWidget* List(const CListBox* c) { return ControlWidget<QListWidget>(c); }

std::string ItemText(const QListWidget* list, int row) {
  return list->item(row)->data(kItemTextRole).toByteArray().toStdString();
}

bool ValidRow(const QListWidget* list, int row) { return list != nullptr && row >= 0 && row < list->count(); }

bool IsMultiple(const QListWidget* list) { return list->selectionMode() != QAbstractItemView::SingleSelection; }

bool CreateList(CListBox* box, CDragListBox* dragOwner, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  auto* list = new ListWidget(dragOwner);
  list->setSelectionMode((style & LBS_NOSEL)           ? QAbstractItemView::NoSelection
                         : (style & LBS_EXTENDEDSEL)   ? QAbstractItemView::ExtendedSelection
                         : (style & LBS_MULTIPLESEL)   ? QAbstractItemView::MultiSelection
                                                       : QAbstractItemView::SingleSelection);
  list->setVerticalScrollBarPolicy((style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
  list->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  if (!AfxCreateControl(box, list, "", style, rect, parent, id)) return false;
  QObject::connect(list, &QListWidget::itemSelectionChanged, list, [box] { AfxNotifyParent(box, LBN_SELCHANGE); });
  QObject::connect(list, &QListWidget::itemDoubleClicked, list, [box] { AfxNotifyParent(box, LBN_DBLCLK); });
  AfxNotifyFocus(box, list, LBN_SETFOCUS, LBN_KILLFOCUS);
  return true;
}

}  // namespace

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateList(this, nullptr, style, rect, parent, id) ? TRUE : FALSE;
}

int CListBox::AddString(const char* text) {
  QListWidget* list = List(this);
  if (list == nullptr || text == nullptr) return LB_ERR;
  const int row = (GetStyle() & LBS_SORT)
                      ? SortedInsertRow(list->count(), text, [list](int r) { return ItemText(list, r); })
                      : list->count();
  return InsertString(row, text);
}

int CListBox::InsertString(int index, const char* text) {
  QListWidget* list = List(this);
  if (list == nullptr || text == nullptr || index > list->count()) return LB_ERR;
  const int row = index < 0 ? list->count() : index;
  QSignalBlocker block(list);
  auto* item = new QListWidgetItem(QStringFromCp932(text));
  item->setData(kItemTextRole, QByteArray(text));
  list->insertItem(row, item);
  return row;
}

int CListBox::DeleteString(UINT index) {
  QListWidget* list = List(this);
  if (!ValidRow(list, static_cast<int>(index))) return LB_ERR;
  QSignalBlocker block(list);
  delete list->takeItem(static_cast<int>(index));
  return list->count();
}

void CListBox::ResetContent() {
  if (QListWidget* list = List(this)) {
    QSignalBlocker block(list);
    list->clear();
  }
}

int CListBox::GetCount() const {
  QListWidget* list = List(this);
  return list != nullptr ? list->count() : LB_ERR;
}

int CListBox::GetCurSel() const {
  QListWidget* list = List(this);
  if (list == nullptr) return LB_ERR;
  if (IsMultiple(list)) return list->currentRow() >= 0 ? list->currentRow() : LB_ERR;
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? LB_ERR : list->row(selected.front());
}

int CListBox::SetCurSel(int index) {
  QListWidget* list = List(this);
  if (list == nullptr || IsMultiple(list)) return LB_ERR;
  QSignalBlocker block(list);
  if (!ValidRow(list, index)) {
    list->clearSelection();
    list->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
    return LB_ERR;
  }
  list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  list->scrollToItem(list->item(index));
  return index;
}

int CListBox::GetSel(int index) const {
  QListWidget* list = List(this);
  if (!ValidRow(list, index)) return LB_ERR;
  return list->item(index)->isSelected() ? 1 : 0;
}

int CListBox::SetSel(int index, BOOL select) {
  QListWidget* list = List(this);
  if (list == nullptr || !IsMultiple(list) || (index != -1 && !ValidRow(list, index))) return LB_ERR;
  QSignalBlocker block(list);
  for (int row = 0; row < list->count(); ++row) {
    if (index == -1 || row == index) list->item(row)->setSelected(select != FALSE);
  }
  if (index >= 0) list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
  return 0;
}

int CListBox::GetSelCount() const {
  QListWidget* list = List(this);
  if (list == nullptr || !IsMultiple(list)) return LB_ERR;
  return static_cast<int>(list->selectedItems().size());
}

int CListBox::GetSelItems(int maxItems, int* items) const {
  QListWidget* list = List(this);
  if (list == nullptr || !IsMultiple(list) || items == nullptr) return LB_ERR;
  int n = 0;
  for (int row = 0; row < list->count() && n < maxItems; ++row) {
    if (list->item(row)->isSelected()) items[n++] = row;
  }
  return n;
}

int CListBox::GetText(int index, CString& text) const {
  QListWidget* list = List(this);
  text = CString();
  if (!ValidRow(list, index)) return LB_ERR;
  text = ItemText(list, index).c_str();
  return text.GetLength();
}

int CListBox::GetText(int index, char* buffer) const {
  CString text;
  const int n = GetText(index, text);
  if (n == LB_ERR || buffer == nullptr) return LB_ERR;
  std::memcpy(buffer, text.GetString(), static_cast<std::size_t>(n) + 1);
  return n;
}

int CListBox::GetTextLen(int index) const {
  CString text;
  return GetText(index, text);
}

DWORD_PTR CListBox::GetItemData(int index) const {
  QListWidget* list = List(this);
  if (!ValidRow(list, index)) return static_cast<DWORD_PTR>(LB_ERR);
  return static_cast<DWORD_PTR>(list->item(index)->data(kItemDataRole).toULongLong());
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
  QListWidget* list = List(this);
  if (!ValidRow(list, index)) return LB_ERR;
  list->item(index)->setData(kItemDataRole, QVariant::fromValue<qulonglong>(data));
  return 0;
}

int CListBox::FindString(int start, const char* text) const {
  QListWidget* list = List(this);
  if (list == nullptr || text == nullptr) return LB_ERR;
  return FindItemText(list->count(), start, text, false, [list](int r) { return ItemText(list, r); });
}

int CListBox::FindStringExact(int start, const char* text) const {
  QListWidget* list = List(this);
  if (list == nullptr || text == nullptr) return LB_ERR;
  return FindItemText(list->count(), start, text, true, [list](int r) { return ItemText(list, r); });
}

int CListBox::SelectString(int start, const char* text) {
  QListWidget* list = List(this);
  const int row = FindString(start, text);
  if (row == LB_ERR) return LB_ERR;
  if (IsMultiple(list)) return SetSel(row, TRUE) == LB_ERR ? LB_ERR : row;
  return SetCurSel(row);
}

int CListBox::GetTopIndex() const {
  QListWidget* list = List(this);
  if (list == nullptr || list->count() == 0) return 0;
  const QModelIndex top = list->indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

int CListBox::SetTopIndex(int index) {
  QListWidget* list = List(this);
  if (!ValidRow(list, index)) return LB_ERR;
  list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
  return 0;
}

int CListBox::GetCaretIndex() const {
  QListWidget* list = List(this);
  return list != nullptr && list->currentRow() >= 0 ? list->currentRow() : 0;
}

int CListBox::SetCaretIndex(int index, BOOL scroll) {
  QListWidget* list = List(this);
  if (!ValidRow(list, index)) return LB_ERR;
  QSignalBlocker block(list);
  list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
  if (scroll) list->scrollToItem(list->item(index));
  return 0;
}

int CListBox::GetItemRect(int index, RECT* rect) const {
  QListWidget* list = List(this);
  if (!ValidRow(list, index) || rect == nullptr) return LB_ERR;
  QRect r = list->visualItemRect(list->item(index));
  r.moveTopLeft(list->viewport()->mapTo(list, r.topLeft()));
  *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return 0;
}

int CListBox::ItemFromPoint(CPoint point) const {
  QListWidget* list = List(this);
  if (list == nullptr) return -1;
  const QModelIndex index = list->indexAt(list->viewport()->mapFrom(list, QPoint(point.x, point.y)));
  return index.isValid() ? index.row() : -1;
}

LRESULT CListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const auto text = reinterpret_cast<const char*>(lParam);
  const int index = static_cast<int>(wParam);
  switch (message) {
    case LB_ADDSTRING: return AddString(text);
    case LB_INSERTSTRING: return InsertString(index, text);
    case LB_DELETESTRING: return DeleteString(static_cast<UINT>(wParam));
    case LB_RESETCONTENT: ResetContent(); return 0;
    case LB_GETCOUNT: return GetCount();
    case LB_GETCURSEL: return GetCurSel();
    case LB_SETCURSEL: return SetCurSel(index);
    case LB_GETSEL: return GetSel(index);
    case LB_SETSEL: return SetSel(static_cast<int>(lParam), static_cast<BOOL>(wParam));
    case LB_GETSELCOUNT: return GetSelCount();
    case LB_GETSELITEMS: return GetSelItems(index, reinterpret_cast<int*>(lParam));
    case LB_GETTEXT: return GetText(index, reinterpret_cast<char*>(lParam));
    case LB_GETTEXTLEN: return GetTextLen(index);
    case LB_GETITEMDATA: return static_cast<LRESULT>(GetItemData(index));
    case LB_SETITEMDATA: return SetItemData(index, static_cast<DWORD_PTR>(lParam));
    case LB_FINDSTRING: return FindString(index, text);
    case LB_FINDSTRINGEXACT: return FindStringExact(index, text);
    case LB_SELECTSTRING: return SelectString(index, text);
    case LB_GETTOPINDEX: return GetTopIndex();
    case LB_SETTOPINDEX: return SetTopIndex(index);
    case LB_GETCARETINDEX: return GetCaretIndex();
    case LB_SETCARETINDEX: return SetCaretIndex(index, static_cast<BOOL>(lParam));
    default: return CWnd::WindowProc(message, wParam, lParam);
  }
}

BOOL CDragListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateList(this, this, style & ~(LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL), rect, parent, id) ? TRUE
                                                                                                            : FALSE;
}

void CDragListBox::Dropped(int srcIndex, CPoint point) {
  const int count = GetCount();
  if (srcIndex < 0 || srcIndex >= count) return;
  int dest = ItemFromPoint(point);
  if (dest < 0) dest = count;
  if (dest == srcIndex || dest == srcIndex + 1) return;
  CString text;
  GetText(srcIndex, text);
  const DWORD_PTR data = GetItemData(srcIndex);
  DeleteString(static_cast<UINT>(srcIndex));
  if (srcIndex < dest) --dest;
  InsertString(dest, text);
  SetItemData(dest, data);
  SetCurSel(dest);
}

/*
 * Implements the report-style list control over a QTreeWidget whose top-level items are the rows.
 * A cell keeps its CP932 bytes beside the converted text that Qt shows; column 0 also holds the
 * row's value, and header cells use that same role for the column's format. The methods reach the
 * widget through View and a row through Row, and test for null. Selection changes travel from the
 * selection model's signal to the parent as LVN_ITEMCHANGED; inserting, deleting and sorting block
 * that signal, whereas SetItemState lets it through.
 */
#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "platform/afx/common_controls.h"
#include "platform/afx/control_impl.h"
#include "platform/afx/list_focus_sign.h"
#include "platform/afx/list_controls.h"
#include "platform/afx/qt_text.h"

namespace {

// The report view: clicks outside the first column select nothing without full-row selection,
// and a drag of an item is the parent's LVN_BEGINDRAG instead of Qt's drag and drop.
class ReportView final : public QTreeWidget {
 public:
  explicit ReportView(CListCtrl* owner) : owner_(owner) {}
  // Follows LVS_EX_FULLROWSELECT through SetExtendedStyle; mousePressEvent reads it at each press.
  bool fullRow = false;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QTreeWidget::paintEvent(event);
    AfxPaintListFocusSign(this);
  }
  void focusInEvent(QFocusEvent* event) override {
    QTreeWidget::focusInEvent(event);
    // The focus sign can appear or vanish without a change of any row, so the whole viewport is
    // redrawn.
    viewport()->update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QTreeWidget::focusOutEvent(event);
    viewport()->update();
  }
  void mousePressEvent(QMouseEvent* event) override {
    // Kept for startDrag, which needs the row under the press and not the one the pointer has
    // reached by the time the drag begins.
    press_ = event->position().toPoint();
    // A point to the right of the last column gives -1, so it goes on to Qt like a click in column
    // 0.
    if (!fullRow && header()->logicalIndexAt(press_.x()) > 0) {
      // Win32 takes a click beside the item's label as a click on nothing.
      clearSelection();
      return;
    }
    QTreeWidget::mousePressEvent(event);
  }
  void startDrag(Qt::DropActions) override {
    QTreeWidgetItem* item = itemAt(press_);
    if (item == nullptr) return;
    NMLISTVIEW nm{};
    nm.iItem = indexOfTopLevelItem(item);
    // The press is relative to the viewport; the parent gets it relative to the control, frame and
    // header included.
    const QPoint p = viewport()->mapTo(this, press_);
    nm.ptAction = POINT{p.x(), p.y()};
    AfxNotifyParent(owner_, &nm.hdr, LVN_BEGINDRAG);
  }

 private:
  CListCtrl* owner_;
  QPoint press_;
};

// Null when the control's widget is not a ReportView.
ReportView* View(const CListCtrl* c) { return dynamic_cast<ReportView*>(ControlWidget<QTreeWidget>(c)); }

// Checks the range as well as the view, so a non-null row also proves that View(c) is not null.
// Callers rely on this.
QTreeWidgetItem* Row(const CListCtrl* c, int index) {
  ReportView* v = View(c);
  return v != nullptr && index >= 0 && index < v->topLevelItemCount() ? v->topLevelItem(index) : nullptr;
}

Qt::Alignment AlignmentOf(int format) {
  // The low two bits of a column format hold the alignment; other flags are masked off, as they
  // would keep the comparisons from matching.
  const int f = format & 3;
  return (f == LVCFMT_RIGHT ? Qt::AlignRight : f == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft) |
         Qt::AlignVCenter;
}

void NotifyState(CListCtrl* c, int row, UINT oldState, UINT newState) {
  NMLISTVIEW nm{};
  nm.iItem = row;
  nm.uOldState = oldState;
  nm.uNewState = newState;
  nm.uChanged = LVIF_STATE;
  // The value is read back by row number, so the row must still be in the list when the
  // notification is sent.
  nm.lParam = static_cast<LPARAM>(c->GetItemData(row));
  AfxNotifyParent(c, &nm.hdr, LVN_ITEMCHANGED);
}

void NotifyClick(CListCtrl* c, ReportView* v, UINT code, const QModelIndex& index) {
  NMITEMACTIVATE nm{};
  nm.iItem = index.row();
  nm.iSubItem = index.column();
  // The click signals carry only an index, so the point and the keys are those of the moment the
  // notification is made.
  const QPoint p = v->mapFromGlobal(QCursor::pos());
  nm.ptAction = POINT{p.x(), p.y()};
  const Qt::KeyboardModifiers keys = QApplication::keyboardModifiers();
  nm.uKeyFlags = ((keys & Qt::ControlModifier) ? LVKF_CONTROL : 0) | ((keys & Qt::ShiftModifier) ? LVKF_SHIFT : 0);
  AfxNotifyParent(c, &nm.hdr, code);
}

}  // namespace

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  auto* view = new ReportView(this);
  view->setRootIsDecorated(false);
  view->setItemsExpandable(false);
  view->setUniformRowHeights(true);
  view->setAllColumnsShowFocus(true);
  // A QTreeWidget starts with one column of its own. The control starts with none, and InsertItem
  // refuses rows until InsertColumn has added one.
  view->setColumnCount(0);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
  // Qt calls startDrag only when dragging is enabled; DragOnly keeps the view from taking drops.
  view->setDragEnabled(true);
  view->setDragDropMode(QAbstractItemView::DragOnly);
  view->setHeaderHidden((style & LVS_NOCOLUMNHEADER) != 0);
  // With LVS_NOSORTHEADER the header signals no clicks, so no LVN_COLUMNCLICK is sent.
  view->header()->setSectionsClickable((style & LVS_NOSORTHEADER) == 0);
  view->header()->setSectionsMovable(false);
  view->header()->setStretchLastSection(false);
  if (!AfxCreateControl(this, view, "", style, rect, parent, id)) return FALSE;
  QObject::connect(view->header(), &QHeaderView::sectionClicked, view, [this](int column) {
    NMLISTVIEW nm{};
    nm.iItem = -1;
    nm.iSubItem = column;
    AfxNotifyParent(this, &nm.hdr, LVN_COLUMNCLICK);
  });
  QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view,
                   [this](const QItemSelection& selected, const QItemSelection& deselected) {
                     // The selections list a row once per column. The sets reduce that to one
                     // notification a row in ascending order: one row over three columns gives
                     // three indexes but a single call.
                     std::set<int> off;
                     std::set<int> on;
                     for (const QModelIndex& i : deselected.indexes()) off.insert(i.row());
                     for (const QModelIndex& i : selected.indexes()) on.insert(i.row());
                     // Losses go out before gains: when a single selection moves from row 2 to row
                     // 5, the parent hears of 2 going off, then of 5 coming on.
                     for (int row : off) NotifyState(this, row, LVIS_SELECTED, 0);
                     for (int row : on) NotifyState(this, row, 0, LVIS_SELECTED);
                   });
  QObject::connect(view, &QTreeWidget::clicked, view,
                   [this, view](const QModelIndex& i) { NotifyClick(this, view, NM_CLICK, i); });
  QObject::connect(view, &QTreeWidget::doubleClicked, view,
                   [this, view](const QModelIndex& i) { NotifyClick(this, view, NM_DBLCLK, i); });
  return TRUE;
}

DWORD CListCtrl::SetExtendedStyle(DWORD exStyle) {
  const DWORD old = exStyle_;
  exStyle_ = exStyle;
  if (ReportView* v = View(this)) v->fullRow = (exStyle & LVS_EX_FULLROWSELECT) != 0;
  return old;
}

DWORD CListCtrl::GetExtendedStyle() const { return exStyle_; }

int CListCtrl::InsertColumn(int column, const char* heading, int format, int width, int subItem) {
  LVCOLUMN c{};
  // A negative width leaves LVCF_WIDTH out, so the column keeps the width Qt gives it.
  c.mask = LVCF_TEXT | LVCF_FMT | (width >= 0 ? LVCF_WIDTH : 0);
  c.fmt = format;
  c.cx = width;
  c.pszText = const_cast<char*>(heading != nullptr ? heading : "");
  c.iSubItem = subItem;
  return InsertColumn(column, &c);
}

int CListCtrl::InsertColumn(int column, const LVCOLUMN* c) {
  ReportView* v = View(this);
  if (v == nullptr || c == nullptr || column < 0) return -1;
  // A position past the end is drawn in to the end: with two columns, 7 becomes 2. The result
  // tells the caller where the column went.
  const int at = std::min(column, v->columnCount());
  if (v->columnCount() == 0) {
    v->setColumnCount(1);
  } else {
    v->model()->insertColumn(at);
  }
  QTreeWidgetItem* head = v->headerItem();
  const char* text = (c->mask & LVCF_TEXT) && c->pszText != nullptr ? c->pszText : "";
  head->setText(at, QStringFromCp932(text));
  const int format = (c->mask & LVCF_FMT) ? c->fmt : LVCFMT_LEFT;
  // InsertItem reads the format back from here to align the cells of rows added later; the rows
  // already present are aligned below.
  head->setData(at, kItemDataRole, format);
  head->setTextAlignment(at, AlignmentOf(format));
  if (c->mask & LVCF_WIDTH) v->setColumnWidth(at, std::max(0, c->cx));
  for (int row = 0; row < v->topLevelItemCount(); ++row) v->topLevelItem(row)->setTextAlignment(at, AlignmentOf(format));
  return at;
}

int CListCtrl::GetColumnWidth(int column) const {
  ReportView* v = View(this);
  return v != nullptr && column >= 0 && column < v->columnCount() ? v->columnWidth(column) : 0;
}

int CListCtrl::InsertItem(int index, const char* text) {
  LVITEM item{};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<char*>(text != nullptr ? text : "");
  return InsertItem(&item);
}

int CListCtrl::InsertItem(const LVITEM* item) {
  ReportView* v = View(this);
  // A row needs at least one column, since its text and its value are stored in column 0.
  if (v == nullptr || item == nullptr || item->iItem < 0 || v->columnCount() == 0) return -1;
  // An index past the end appends, so the returned index can be lower than the one asked for.
  const int at = std::min(item->iItem, v->topLevelItemCount());
  auto* row = new QTreeWidgetItem;
  for (int c = 0; c < v->columnCount(); ++c) {
    row->setData(c, kItemTextRole, QByteArray());
    row->setTextAlignment(c, AlignmentOf(v->headerItem()->data(c, kItemDataRole).toInt()));
  }
  // Without LVIF_PARAM the value is 0, whatever lParam holds.
  row->setData(0, kItemDataRole, QVariant::fromValue<qulonglong>((item->mask & LVIF_PARAM) ? item->lParam : 0));
  {
    // The block ends with this scope, before SetItemState below, so a row inserted as selected
    // still notifies the parent.
    QSignalBlocker block(v->selectionModel());
    v->insertTopLevelItem(at, row);
  }
  // Text and state are set after the insertion because both functions look the row up by its
  // index.
  if ((item->mask & LVIF_TEXT) && item->pszText != nullptr) SetItemText(at, 0, item->pszText);
  if ((item->mask & LVIF_STATE) && item->stateMask != 0) SetItemState(at, item->state, item->stateMask);
  return at;
}

BOOL CListCtrl::SetItemText(int index, int subItem, const char* text) {
  QTreeWidgetItem* row = Row(this, index);
  if (row == nullptr || subItem < 0 || subItem >= View(this)->columnCount()) return FALSE;
  const char* t = text != nullptr ? text : "";
  // The given bytes are kept so that GetItemText returns them unchanged, without a conversion back
  // from Qt's text.
  row->setData(subItem, kItemTextRole, QByteArray(t));
  row->setText(subItem, QStringFromCp932(t));
  return TRUE;
}

CString CListCtrl::GetItemText(int index, int subItem) const {
  QTreeWidgetItem* row = Row(this, index);
  if (row == nullptr || subItem < 0) return CString();
  // A column past the last has no data, which comes out as an empty text.
  return CString(row->data(subItem, kItemTextRole).toByteArray().toStdString().c_str());
}

int CListCtrl::GetItemText(int index, int subItem, char* buffer, int size) const {
  if (buffer == nullptr || size <= 0) return 0;
  const CString text = GetItemText(index, subItem);
  // One byte is reserved for the terminating 0: a text of 10 bytes with size 8 gives 7 bytes and
  // returns 7.
  const int n = std::min(text.GetLength(), size - 1);
  std::memcpy(buffer, text.GetString(), static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
  QTreeWidgetItem* row = Row(this, index);
  if (row == nullptr) return FALSE;
  row->setData(0, kItemDataRole, QVariant::fromValue<qulonglong>(data));
  return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
  QTreeWidgetItem* row = Row(this, index);
  // No such row also gives 0, which a caller cannot tell from a stored 0.
  return row != nullptr ? static_cast<DWORD_PTR>(row->data(0, kItemDataRole).toULongLong()) : 0;
}

BOOL CListCtrl::DeleteItem(int index) {
  QTreeWidgetItem* row = Row(this, index);
  if (row == nullptr) return FALSE;
  // Deleting a QTreeWidgetItem takes it out of its tree, which can change the selection, so the
  // signal is blocked beforehand.
  QSignalBlocker block(View(this)->selectionModel());
  delete row;
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
  ReportView* v = View(this);
  if (v == nullptr) return FALSE;
  QSignalBlocker block(v->selectionModel());
  v->clear();
  return TRUE;
}

int CListCtrl::GetItemCount() const {
  ReportView* v = View(this);
  return v != nullptr ? v->topLevelItemCount() : 0;
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
  ReportView* v = View(this);
  if (v == nullptr || (index != -1 && Row(this, index) == nullptr)) return FALSE;
  QItemSelectionModel* model = v->selectionModel();
  const int first = index == -1 ? 0 : index;
  // Index -1 covers every row. In an empty list last is then -1 and the loop does not run.
  const int last = index == -1 ? v->topLevelItemCount() - 1 : index;
  for (int r = first; r <= last; ++r) {
    const QModelIndex at = v->model()->index(r, 0);
    if (mask & LVIS_SELECTED) {
      // The Rows flag extends the change from the cell in column 0 to the whole row.
      model->select(at, ((state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                            QItemSelectionModel::Rows);
    }
    // NoUpdate moves the focus without selecting. For index -1 it passes down the list and stays
    // on the last row.
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED)) model->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
  }
  return TRUE;
}

UINT CListCtrl::GetItemState(int index, UINT mask) const {
  QTreeWidgetItem* row = Row(this, index);
  if (row == nullptr) return 0;
  UINT state = row->isSelected() ? LVIS_SELECTED : 0;
  if (View(this)->currentItem() == row) state |= LVIS_FOCUSED;
  return state & mask;
}

int CListCtrl::GetNextItem(int start, UINT flags) const {
  const int count = GetItemCount();
  // The search begins after start, so -1 begins at row 0, and it does not wrap. When both flags
  // are given a row must meet both; with neither the next row is taken.
  for (int r = std::max(start + 1, 0); r < count; ++r) {
    const UINT state = GetItemState(r, LVIS_SELECTED | LVIS_FOCUSED);
    if (((flags & LVNI_SELECTED) == 0 || (state & LVIS_SELECTED)) &&
        ((flags & LVNI_FOCUSED) == 0 || (state & LVIS_FOCUSED)))
      return r;
  }
  return -1;
}

UINT CListCtrl::GetSelectedCount() const {
  ReportView* v = View(this);
  return v != nullptr ? static_cast<UINT>(v->selectedItems().size()) : 0;
}

// A position is the index of the next selected item plus one; none is null.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  const int first = GetNextItem(-1, LVNI_SELECTED);
  // The added one keeps row 0 apart from the null that means none.
  return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(first) + 1);
}

int CListCtrl::GetNextSelectedItem(POSITION& position) const {
  if (position == nullptr) return -1;
  const int index = static_cast<int>(reinterpret_cast<std::uintptr_t>(position) - 1);
  // With rows 2 and 5 selected, position 3 returns 2 and becomes 6. The next row is fixed during
  // this call, so the caller may deselect the returned one; inserting or deleting rows in the loop
  // shifts what the position refers to.
  const int next = GetNextItem(index, LVNI_SELECTED);
  position = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(next) + 1);
  return index;
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) const {
  ReportView* v = View(this);
  if (v == nullptr || info == nullptr) return -1;
  const QPoint p = v->viewport()->mapFrom(v, QPoint(info->pt.x, info->pt.y));
  // The viewport test comes first, so a point over the header or the frame is not matched to a
  // row.
  QTreeWidgetItem* row = v->viewport()->rect().contains(p) ? v->itemAt(p) : nullptr;
  info->iSubItem = v->header()->logicalIndexAt(p.x());
  // A negative column means the point lies right of the last one, which counts as no hit even at a
  // row's height.
  if (row == nullptr || info->iSubItem < 0) {
    info->flags = LVHT_NOWHERE;
    info->iItem = -1;
    return -1;
  }
  info->flags = LVHT_ONITEMLABEL;
  info->iItem = v->indexOfTopLevelItem(row);
  return info->iItem;
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const {
  const int item = SubItemHitTest(info);
  // Matches mousePressEvent: without full-row selection only column 0 belongs to the item. The
  // column found stays in iSubItem.
  if (item >= 0 && info->iSubItem > 0 && !(exStyle_ & LVS_EX_FULLROWSELECT)) {
    info->flags = LVHT_NOWHERE;
    info->iItem = -1;
  }
  // For a null info the first test has already failed on item -1, so info is not read before this
  // check.
  return info != nullptr ? info->iItem : -1;
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
  LVHITTESTINFO info{};
  info.pt = point;
  const int item = HitTest(&info);
  if (flags != nullptr) *flags = info.flags;
  return item;
}

BOOL CListCtrl::GetItemRect(int index, RECT* rect, int code) const {
  QTreeWidgetItem* row = Row(this, index);
  if (row == nullptr || rect == nullptr) return FALSE;
  ReportView* v = View(this);
  QRect r = v->visualItemRect(row);
  // LVIR_LABEL narrows the rectangle to the first column; other codes get the whole row.
  if (code == LVIR_LABEL) r.setWidth(v->columnWidth(0));
  r.moveTopLeft(v->viewport()->mapTo(v, r.topLeft()));
  *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return TRUE;
}

BOOL CListCtrl::EnsureVisible(int index, BOOL) {
  QTreeWidgetItem* row = Row(this, index);
  if (row == nullptr) return FALSE;
  View(this)->scrollToItem(row);
  return TRUE;
}

int CListCtrl::GetTopIndex() const {
  ReportView* v = View(this);
  if (v == nullptr) return 0;
  // A point just inside the viewport's corner falls on the first visible row; an empty list gives
  // 0.
  QTreeWidgetItem* top = v->itemAt(QPoint(1, 1));
  return top != nullptr ? v->indexOfTopLevelItem(top) : 0;
}

int CListCtrl::GetCountPerPage() const {
  ReportView* v = View(this);
  if (v == nullptr) return 0;
  // Row heights are uniform, so the first row stands for all of them. The division drops a partly
  // visible row: a viewport of 100 with rows of 18 gives 5.
  const int height = v->topLevelItemCount() > 0 ? v->visualItemRect(v->topLevelItem(0)).height()
                                                : v->fontMetrics().height() + 4;
  return height > 0 ? v->viewport()->height() / height : 0;
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR sortData) {
  ReportView* v = View(this);
  if (v == nullptr || compare == nullptr) return FALSE;
  QSignalBlocker block(v->selectionModel());
  // The focus and the selection are noted before the rows are taken out, because taking an item
  // out of the tree loses both.
  QTreeWidgetItem* current = v->currentItem();
  std::vector<QTreeWidgetItem*> rows;
  std::set<QTreeWidgetItem*> selected;
  for (QTreeWidgetItem* r : v->selectedItems()) selected.insert(r);
  while (v->topLevelItemCount() > 0) rows.push_back(v->takeTopLevelItem(0));
  auto dataOf = [](const QTreeWidgetItem* r) { return static_cast<LPARAM>(r->data(0, kItemDataRole).toULongLong()); };
  // Rows that compare as equal keep their present order. The callback gets the rows' values, not
  // their indexes, and must order them consistently, as std::stable_sort requires.
  std::stable_sort(rows.begin(), rows.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
    return compare(dataOf(a), dataOf(b), static_cast<LPARAM>(sortData)) < 0;
  });
  // The same item objects go back in, so the pointers noted above still identify the selected and
  // current rows.
  for (QTreeWidgetItem* r : rows) v->addTopLevelItem(r);
  // The rows keep their selection and the focus through the new order.
  for (QTreeWidgetItem* r : rows) r->setSelected(selected.count(r) != 0);
  if (current != nullptr) v->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
  return TRUE;
}

LRESULT CListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const int index = static_cast<int>(wParam);
  switch (message) {
    case LVM_GETITEMCOUNT: return GetItemCount();
    case LVM_DELETEITEM: return DeleteItem(index);
    case LVM_DELETEALLITEMS: return DeleteAllItems();
    // The flags are in the low word of lParam.
    case LVM_GETNEXTITEM: return GetNextItem(index, static_cast<UINT>(LOWORD(static_cast<DWORD_PTR>(lParam))));
    case LVM_ENSUREVISIBLE: return EnsureVisible(index, static_cast<BOOL>(lParam));
    case LVM_GETSELECTEDCOUNT: return GetSelectedCount();
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      // A mask of 0 means all bits; otherwise bits outside it keep their state: styles 5 with mask
      // 4 and lParam 0 become 1.
      const DWORD mask = wParam != 0 ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
      return SetExtendedStyle((exStyle_ & ~mask) | (static_cast<DWORD>(lParam) & mask));
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return exStyle_;
    case WM_SETREDRAW:
      // The rows keep coming; the view draws them once redrawing is back on.
      if (ReportView* v = View(this)) v->setUpdatesEnabled(wParam != 0);
      return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
  }
}

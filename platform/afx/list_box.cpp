/*
 * Implements list boxes and drag list boxes over a QListView whose model holds the CP932 rows.
 * Calls that need only the rows fetch the view through Rows; calls that touch the view, its
 * selection or its geometry go through List, which first tells the view of waiting rows. Changes
 * run under a Quiet, so LBN_SELCHANGE comes from the user's actions and not from calls. LB_
 * messages are unpacked in WindowProc and handed to the member functions. A drop in a drag list
 * goes from dropEvent to Dropped, which moves the row with those same functions.
 */
#include <QAbstractListModel>
#include <QDropEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QListView>
#include <QSignalBlocker>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/afx/control_impl.h"
#include "platform/afx/list_focus_sign.h"
#include "platform/afx/list_controls.h"
#include "platform/afx/list_items.h"
#include "platform/afx/qt_text.h"

namespace {

struct ListRow {
  std::string text;  // CP932, as given
  DWORD_PTR data = 0;
};

// The list box's rows, kept as the program gave them: a refill of thousands of rows is a vector
// of strings, and only the rows on the screen are converted for Qt when they are drawn. Rows
// added at the end are told to the view together, in one insert, when anything else asks for the
// view or the loop comes round: an insert told per row costs the view more than the row. Rows
// past the count are the ones cleared or removed, kept for their strings' storage, so that a
// refill of as many rows allocates nothing.
class ListRows final : public QAbstractListModel {
 public:
  ListRows(bool draggable, QObject* parent) : QAbstractListModel(parent), draggable_(draggable) {}

  // Gives told_ and not count_: Qt must not meet a row before an insert signal has announced it.
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : told_; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= told_) return {};
    return QStringFromCp932(Row(index.row()).text);
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    // The invalid index stands for the space outside the rows. It takes drops in a drag list while
    // the rows themselves do not.
    if (!index.isValid()) return draggable_ ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | (draggable_ ? Qt::ItemIsDragEnabled : Qt::NoItemFlags);
  }
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }

  int Count() const { return count_; }
  ListRow& Row(int row) { return rows_[static_cast<std::size_t>(row)]; }
  const ListRow& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  // A row at the end: the view hears of it later, so nothing is signalled now.
  void Append(const char* text) {
    NewRowAtEnd(text);
    // One queued call serves a whole run of appends, as the flag stays set until Tell clears it.
    // With redrawing off nothing is queued, because SetRedraw(true) does the telling.
    if (!tellQueued_ && redraw_) {
      tellQueued_ = true;
      QMetaObject::invokeMethod(this, [this] { Tell(); }, Qt::QueuedConnection);
    }
  }
  void Insert(int row, const char* text) {
    if (row == Count()) {
      Append(text);
      return;
    }
    // Waiting rows are announced first, so that told_ equals count_ and the row number in the
    // signal means the same to the view as here.
    Tell();
    beginInsertRows(QModelIndex(), row, row);
    NewRowAtEnd(text);
    // The new row is built at the end and turned into place: for row 1, a b c x becomes a x b c.
    // Stored rows past count_ stay where they are.
    std::rotate(rows_.begin() + row, rows_.begin() + count_ - 1, rows_.begin() + count_);
    ++told_;
    endInsertRows();
  }
  void Remove(int row) {
    Tell();
    beginRemoveRows(QModelIndex(), row, row);
    // The removed row ends just past the new count, where its storage can be reused: removing row
    // 1 of a b c d leaves a c d, with b kept behind them.
    std::rotate(rows_.begin() + row, rows_.begin() + row + 1, rows_.begin() + count_);
    --count_;
    --told_;
    endRemoveRows();
  }
  void Clear() {
    // Waiting rows need no Tell here, since a reset makes the view read the count anew. A Tell
    // still queued later finds nothing to add or announces the rows appended since.
    beginResetModel();
    count_ = 0;
    told_ = 0;
    endResetModel();
  }
  // Tells the view of the rows added since it was last told.
  void Tell() {
    tellQueued_ = false;
    if (told_ == Count()) return;
    // With told_ at 3 and ten rows, the view gets one insert of rows 3 to 9.
    beginInsertRows(QModelIndex(), told_, Count() - 1);
    told_ = Count();
    endInsertRows();
  }
  // While redrawing is off (WM_SETREDRAW), added rows wait for it to come back on.
  void SetRedraw(bool on) {
    redraw_ = on;
    if (on) Tell();
  }

 private:
  // The row after the last, in a kept row's storage where there is one.
  void NewRowAtEnd(const char* text) {
    // The vector grows only when no spare row is left: with count_ 2 and five stored rows, the
    // third one is reused.
    if (static_cast<std::size_t>(count_) == rows_.size()) rows_.emplace_back();
    ListRow& row = Row(count_++);
    row.text.assign(text);
    // A reused row still has its former value, which must not show up in the new item.
    row.data = 0;
  }

  bool draggable_;
  std::vector<ListRow> rows_;
  int count_ = 0;  // the rows of the list: the first ones of rows_
  int told_ = 0;   // the rows the view knows of: the first ones
  bool tellQueued_ = false;
  bool redraw_ = true;
};

// A drop of a drag list box's own item goes to its Dropped.
class ListView final : public QListView {
 public:
  // The view is the model's parent, so Qt deletes the rows together with the view.
  explicit ListView(CDragListBox* dragOwner) : rows_(new ListRows(dragOwner != nullptr, this)), dragOwner_(dragOwner) {
    setModel(rows_);
    // One line of the one font a row: the view never measures every row of a long list.
    setUniformItemSizes(true);
    if (dragOwner_ == nullptr) return;
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
  }
  ListRows* Rows() const { return rows_; }
  int CurrentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
  QModelIndex At(int row) const { return rows_->index(row); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QListView::paintEvent(event);
    AfxPaintListFocusSign(this);
  }
  void focusInEvent(QFocusEvent* event) override {
    QListView::focusInEvent(event);
    // The focus sign spans the viewport and belongs to no current row, so the whole viewport is
    // redrawn when the focus comes or goes.
    viewport()->update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QListView::focusOutEvent(event);
    viewport()->update();
  }
  void dropEvent(QDropEvent* event) override {
    if (dragOwner_ == nullptr || event->source() != this) {
      QListView::dropEvent(event);
      return;
    }
    // The event's position is relative to the viewport, while Dropped takes a point relative to
    // the view, which ItemFromPoint maps back.
    const QPoint p = viewport()->mapTo(this, event->position().toPoint());
    dragOwner_->Dropped(CurrentRow(), CPoint(p.x(), p.y()));
    // The move is done; Qt must not remove the dragged item as well.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
  }

 private:
  ListRows* rows_;
  CDragListBox* dragOwner_;
};

// Changes made by a call notify nobody: neither the view nor its selection speak meanwhile.
class Quiet {
 public:
  explicit Quiet(ListView* list) : view_(list), selection_(list->selectionModel()) {}

 private:
  // The row model itself stays unblocked: the view and the selection must hear its inserts and
  // removals to keep in step.
  QSignalBlocker view_;
  QSignalBlocker selection_;
};

// The view with its rows, for what reads or changes only the rows.
ListView* Rows(const CListBox* c) { return dynamic_cast<ListView*>(ControlWidget<QListView>(c)); }

// The view once it knows of every row, for what reaches the view or its selection.
ListView* List(const CListBox* c) {
  ListView* list = Rows(c);
  if (list != nullptr) {
    // Plain queries come through here too, so what the view does on hearing of the rows must not
    // reach the parent.
    Quiet quiet(list);
    list->Rows()->Tell();
  }
  return list;
}

// Accepts a null list, so a caller tests the widget and the index in one go.
bool ValidRow(const ListView* list, int row) { return list != nullptr && row >= 0 && row < list->Rows()->Count(); }

// Whatever is not SingleSelection counts, so a box made with LBS_NOSEL also answers LB_ERR to
// SetCurSel.
bool IsMultiple(const ListView* list) { return list->selectionMode() != QAbstractItemView::SingleSelection; }

bool IsSelected(const ListView* list, int row) { return list->selectionModel()->isSelected(list->At(row)); }

// The rows' texts by row, for the sorted insert and the search.
auto TextsOf(const ListRows& rows) {
  return [&rows](int r) -> const std::string& { return rows.Row(r).text; };
}

// A new row before row (Count(): at the end); the view's and selection's reactions notify nobody.
int PutRow(ListView* list, int row, const char* text) {
  Quiet quiet(list);
  list->Rows()->Insert(row, text);
  return row;
}

bool CreateList(CListBox* box, CDragListBox* dragOwner, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  auto* list = new ListView(dragOwner);
  // The first matching style wins: LBS_NOSEL over the others, and LBS_EXTENDEDSEL over
  // LBS_MULTIPLESEL when both are given.
  list->setSelectionMode((style & LBS_NOSEL)           ? QAbstractItemView::NoSelection
                         : (style & LBS_EXTENDEDSEL)   ? QAbstractItemView::ExtendedSelection
                         : (style & LBS_MULTIPLESEL)   ? QAbstractItemView::MultiSelection
                                                       : QAbstractItemView::SingleSelection);
  list->setVerticalScrollBarPolicy((style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
  list->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  if (!AfxCreateControl(box, list, "", style, rect, parent, id)) return false;
  // The connections end with the view, their context object. They hold box as a plain pointer, so
  // box must live as long as the view can signal.
  QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list,
                   [box] { AfxNotifyParent(box, LBN_SELCHANGE); });
  QObject::connect(list, &QAbstractItemView::doubleClicked, list, [box] { AfxNotifyParent(box, LBN_DBLCLK); });
  AfxNotifyFocus(box, list, LBN_SETFOCUS, LBN_KILLFOCUS);
  return true;
}

}  // namespace

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateList(this, nullptr, style, rect, parent, id) ? TRUE : FALSE;
}

int CListBox::AddString(const char* text) {
  ListView* list = Rows(this);
  if (list == nullptr || text == nullptr) return LB_ERR;
  ListRows& rows = *list->Rows();
  // Without sorting the row just waits for the next Tell. A sorted box may insert in the middle,
  // and that has to announce the waiting rows first.
  if (!(GetStyle() & LBS_SORT)) {
    rows.Append(text);
    return rows.Count() - 1;
  }
  return PutRow(list, SortedInsertRow(rows.Count(), text, TextsOf(rows)), text);
}

int CListBox::InsertString(int index, const char* text) {
  ListView* list = Rows(this);
  if (list == nullptr || text == nullptr || index > list->Rows()->Count()) return LB_ERR;
  // With three items, index 3 and a negative index both append, while 4 has already failed above.
  // LBS_SORT is not looked at.
  return PutRow(list, index < 0 ? list->Rows()->Count() : index, text);
}

int CListBox::DeleteString(UINT index) {
  ListView* list = Rows(this);
  // An index too large for int, such as -1 passed as UINT, turns negative in the cast and fails
  // the check.
  if (!ValidRow(list, static_cast<int>(index))) return LB_ERR;
  Quiet quiet(list);
  list->Rows()->Remove(static_cast<int>(index));
  return list->Rows()->Count();
}

void CListBox::ResetContent() {
  if (ListView* list = List(this)) {
    Quiet quiet(list);
    list->Rows()->Clear();
  }
}

int CListBox::GetCount() const {
  ListView* list = Rows(this);
  return list != nullptr ? list->Rows()->Count() : LB_ERR;
}

int CListBox::GetCurSel() const {
  ListView* list = List(this);
  if (list == nullptr) return LB_ERR;
  // Here the current row is the item with the focus, whether or not it is selected.
  if (IsMultiple(list)) return list->CurrentRow() >= 0 ? list->CurrentRow() : LB_ERR;
  const QModelIndexList selected = list->selectionModel()->selectedIndexes();
  return selected.isEmpty() ? LB_ERR : selected.front().row();
}

int CListBox::SetCurSel(int index) {
  ListView* list = List(this);
  if (list == nullptr || IsMultiple(list)) return LB_ERR;
  Quiet quiet(list);
  // An index of -1 ends here like a bad one: the selection and the current row are cleared, and
  // the result is LB_ERR even though the clearing was asked for.
  if (!ValidRow(list, index)) {
    list->selectionModel()->clear();
    return LB_ERR;
  }
  list->selectionModel()->setCurrentIndex(list->At(index), QItemSelectionModel::ClearAndSelect);
  list->scrollTo(list->At(index));
  return index;
}

int CListBox::GetSel(int index) const {
  ListView* list = List(this);
  if (!ValidRow(list, index)) return LB_ERR;
  return IsSelected(list, index) ? 1 : 0;
}

int CListBox::SetSel(int index, BOOL select) {
  ListView* list = List(this);
  if (list == nullptr || !IsMultiple(list) || (index != -1 && !ValidRow(list, index))) return LB_ERR;
  const int count = list->Rows()->Count();
  // An empty box has no first and last row to make a range of, so -1 succeeds with nothing done.
  if (count == 0) return 0;
  Quiet quiet(list);
  const QItemSelection rows = index == -1 ? QItemSelection(list->At(0), list->At(count - 1))
                                          : QItemSelection(list->At(index), list->At(index));
  list->selectionModel()->select(rows, select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
  // A single item also gets the focus; NoUpdate keeps the selection just made. With -1 the focus
  // stays put.
  if (index >= 0) list->selectionModel()->setCurrentIndex(list->At(index), QItemSelectionModel::NoUpdate);
  return 0;
}

int CListBox::GetSelCount() const {
  ListView* list = List(this);
  if (list == nullptr || !IsMultiple(list)) return LB_ERR;
  return static_cast<int>(list->selectionModel()->selectedIndexes().size());
}

int CListBox::GetSelItems(int maxItems, int* items) const {
  ListView* list = List(this);
  if (list == nullptr || !IsMultiple(list) || items == nullptr) return LB_ERR;
  int n = 0;
  // Going by row gives the indexes in ascending order: with rows 1, 4 and 6 selected and maxItems
  // 2, items gets 1 and 4 and the result is 2.
  for (int row = 0; row < list->Rows()->Count() && n < maxItems; ++row) {
    if (IsSelected(list, row)) items[n++] = row;
  }
  return n;
}

int CListBox::GetText(int index, CString& text) const {
  ListView* list = Rows(this);
  // Emptied first, so a failed call leaves no earlier text behind.
  text = CString();
  if (!ValidRow(list, index)) return LB_ERR;
  text = list->Rows()->Row(index).text.c_str();
  return text.GetLength();
}

int CListBox::GetText(int index, char* buffer) const {
  CString text;
  const int n = GetText(index, text);
  if (n == LB_ERR || buffer == nullptr) return LB_ERR;
  // The extra byte is the terminating 0, so buffer must hold GetTextLen + 1 bytes.
  std::memcpy(buffer, text.GetString(), static_cast<std::size_t>(n) + 1);
  return n;
}

int CListBox::GetTextLen(int index) const {
  CString text;
  return GetText(index, text);
}

DWORD_PTR CListBox::GetItemData(int index) const {
  ListView* list = Rows(this);
  if (!ValidRow(list, index)) return static_cast<DWORD_PTR>(LB_ERR);
  return list->Rows()->Row(index).data;
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
  ListView* list = Rows(this);
  if (!ValidRow(list, index)) return LB_ERR;
  list->Rows()->Row(index).data = data;
  return 0;
}

int CListBox::FindString(int start, const char* text) const {
  ListView* list = Rows(this);
  if (list == nullptr || text == nullptr) return LB_ERR;
  const ListRows& rows = *list->Rows();
  // The search wraps and tries start itself last: with five items and start 2, the order is 3, 4,
  // 0, 1, 2.
  return FindItemText(rows.Count(), start, text, false, TextsOf(rows));
}

int CListBox::FindStringExact(int start, const char* text) const {
  ListView* list = Rows(this);
  if (list == nullptr || text == nullptr) return LB_ERR;
  const ListRows& rows = *list->Rows();
  return FindItemText(rows.Count(), start, text, true, TextsOf(rows));
}

int CListBox::SelectString(int start, const char* text) {
  ListView* list = List(this);
  const int row = FindString(start, text);
  if (row == LB_ERR) return LB_ERR;
  // FindString fails on a null list, so list is valid here. In a multiple-selection box the match
  // joins the items already selected.
  if (IsMultiple(list)) return SetSel(row, TRUE) == LB_ERR ? LB_ERR : row;
  return SetCurSel(row);
}

int CListBox::GetTopIndex() const {
  ListView* list = List(this);
  if (list == nullptr || list->Rows()->Count() == 0) return 0;
  const QModelIndex top = list->indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

int CListBox::SetTopIndex(int index) {
  ListView* list = List(this);
  if (!ValidRow(list, index)) return LB_ERR;
  list->scrollTo(list->At(index), QAbstractItemView::PositionAtTop);
  return 0;
}

int CListBox::GetCaretIndex() const {
  ListView* list = List(this);
  return list != nullptr && list->CurrentRow() >= 0 ? list->CurrentRow() : 0;
}

int CListBox::SetCaretIndex(int index, BOOL scroll) {
  ListView* list = List(this);
  if (!ValidRow(list, index)) return LB_ERR;
  Quiet quiet(list);
  list->selectionModel()->setCurrentIndex(list->At(index), QItemSelectionModel::NoUpdate);
  if (scroll) list->scrollTo(list->At(index));
  return 0;
}

int CListBox::GetItemRect(int index, RECT* rect) const {
  ListView* list = List(this);
  if (!ValidRow(list, index) || rect == nullptr) return LB_ERR;
  QRect r = list->visualRect(list->At(index));
  // visualRect is relative to the viewport, the result to the view. A RECT's right and bottom lie
  // just outside, hence left plus width: left 1 and width 50 give right 51.
  r.moveTopLeft(list->viewport()->mapTo(list, r.topLeft()));
  *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return 0;
}

int CListBox::ItemFromPoint(CPoint point) const {
  ListView* list = List(this);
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
    // This message has the state in wParam and the item in lParam, the reverse of
    // LB_SETCARETINDEX.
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
    case WM_SETREDRAW: SetRedraw(wParam != 0); return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
  }
}

void CListBox::SetRedraw(BOOL redraw) {
  if (ListView* list = List(this)) {
    // List has told the rows added so far. On the way back the waiting rows are told before
    // updates are enabled, so they are in place for the next paint.
    list->Rows()->SetRedraw(redraw != FALSE);
    list->setUpdatesEnabled(redraw != FALSE);
  }
}

BOOL CDragListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // The order is the user's and one item moves at a time, so sorting and multiple selection are
  // taken out of the style.
  return CreateList(this, this, style & ~(LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL), rect, parent, id) ? TRUE
                                                                                                            : FALSE;
}

void CDragListBox::Dropped(int srcIndex, CPoint point) {
  const int count = GetCount();
  if (srcIndex < 0 || srcIndex >= count) return;
  int dest = ItemFromPoint(point);
  // A point on no item means the end, one past the last row.
  if (dest < 0) dest = count;
  // Placing the item before itself or before its next neighbour would leave the order as it is.
  if (dest == srcIndex || dest == srcIndex + 1) return;
  CString text;
  // Text and value are read before the delete, which takes both away.
  GetText(srcIndex, text);
  const DWORD_PTR data = GetItemData(srcIndex);
  DeleteString(static_cast<UINT>(srcIndex));
  // Taking the row out moves later ones up by one. Dragging b onto e in a b c d e gives dest 4,
  // then 3, and the order a c d b e.
  if (srcIndex < dest) --dest;
  InsertString(dest, text);
  SetItemData(dest, data);
  SetCurSel(dest);
}

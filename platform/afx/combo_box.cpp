/*
 * Implements CComboBox on a Qt combo box and turns its signals into CBN_ notifications for the
 * parent. Each row stores its CP932 bytes and a caller's value in item roles, next to the Unicode
 * text Qt shows. Methods that change the rows or the selection block the widget's signals, so the
 * parent gets no CBN_SELCHANGE from them; they then record the window text themselves through
 * NoteText. WindowProc maps the CB_ messages to the same methods.
 */
#include <algorithm>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QValidator>
#include <cstring>

#include "platform/afx/control_impl.h"
#include "platform/afx/list_controls.h"
#include "platform/afx/list_items.h"
#include "platform/afx/qt_text.h"

namespace {

// Tells the parent when the list opens and closes, and whether the user confirmed a choice
// (CBN_SELENDOK, also for a choice by key in the closed box) or left the list without one.
class ComboWidget final : public QComboBox {
 public:
  explicit ComboWidget(CComboBox* owner) : owner_(owner) {
    QObject::connect(this, &QComboBox::activated, this, [this] {
      chosen_ = true;
      AfxNotifyParent(owner_, CBN_SELENDOK);
    });
  }
  void showPopup() override {
    AfxNotifyParent(owner_, CBN_DROPDOWN);
    // Cleared at each opening, so that a choice made earlier does not hide that this list was left
    // without one.
    chosen_ = false;
    QComboBox::showPopup();
    dropped_ = true;
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    // Qt may hide a list that is not open; without this test the parent would get CBN_CLOSEUP with
    // no CBN_DROPDOWN before it.
    if (!dropped_) return;
    dropped_ = false;
    AfxNotifyParent(owner_, CBN_CLOSEUP);
    // A click on an item reports the choice after the list has closed: the list counts as left
    // without a choice only when none came by then.
    QTimer::singleShot(0, this, [this] {
      if (!chosen_) AfxNotifyParent(owner_, CBN_SELENDCANCEL);
    });
  }
  bool dropped() const { return dropped_; }
  int limit = 0;

 protected:
  // A new font gives the box the height of its new edit, as it does at creation.
  void changeEvent(QEvent* event) override {
    QComboBox::changeEvent(event);
    // A font can change before the window exists, when there is nothing to move yet.
    if (event->type() != QEvent::FontChange || owner_->m_hWnd == 0) return;
    // Must be set before the move: the height given to MoveWindow stands for the dropped list, so
    // the 0 below does not size the box.
    owner_->Impl()->fieldHeight = sizeHint().height();
    CRect r;
    owner_->GetWindowRect(&r);
    if (CWnd* parent = owner_->GetParent()) parent->ScreenToClient(&r);
    owner_->MoveWindow(r.left, r.top, r.Width(), 0, FALSE);
  }

 private:
  CComboBox* owner_;
  bool dropped_ = false;
  bool chosen_ = false;
};

// A drop-down's edit takes no more CP932 bytes than its limit.
class ByteLimitValidator final : public QValidator {
 public:
  explicit ByteLimitValidator(ComboWidget* combo) : QValidator(combo), combo_(combo) {}
  State validate(QString& input, int&) const override {
    // Counts bytes, not characters. With a limit of 4, two kanji of 2 bytes each fit and a third
    // makes 6, so Qt refuses that edit. A limit of 0 means none. The limit is read at each check,
    // so LimitText works without a new validator.
    return combo_->limit > 0 && static_cast<int>(Cp932FromQString(input).size()) > combo_->limit ? Invalid
                                                                                                 : Acceptable;
  }

 private:
  ComboWidget* combo_;
};

// Null when the control's widget is not a ComboWidget; the callers test for that and answer with
// an error value or do nothing.
ComboWidget* Combo(const CComboBox* c) { return dynamic_cast<ComboWidget*>(ControlWidget<QComboBox>(c)); }

// Returns the bytes stored at insertion rather than converting the shown text back, so a caller
// gets exactly what it put in.
std::string ItemText(const QComboBox* combo, int row) {
  return combo->itemData(row, kItemTextRole).toByteArray().toStdString();
}

// Tests for null as well, so callers can pass the result of Combo() directly.
bool ValidRow(const QComboBox* combo, int row) { return combo != nullptr && row >= 0 && row < combo->count(); }

// The window text follows what the box shows.
void NoteText(CComboBox* c, QComboBox* combo) { AfxNoteControlText(c, combo->currentText()); }

}  // namespace

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  auto* combo = new ComboWidget(this);
  const DWORD type = style & CBS_TYPEMASK;
  combo->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
  // Otherwise Qt would add the typed text to the list when the user presses Enter.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setMaxVisibleItems(30);
  if (!AfxCreateControl(this, combo, "", style, rect, parent, id)) return FALSE;
  // The template's height, and that of every later move, is the dropped list's; the box itself is
  // as high as its edit.
  Impl()->fieldHeight = combo->sizeHint().height();
  MoveWindow(rect.left, rect.top, rect.right - rect.left, Impl()->fieldHeight, FALSE);
  QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [this] { AfxNotifyParent(this, CBN_SELCHANGE); });
  QObject::connect(combo, &QComboBox::currentTextChanged, combo,
                   [this](const QString& text) { AfxNoteControlText(this, text); });
  if (QLineEdit* edit = combo->lineEdit()) {
    combo->setValidator(new ByteLimitValidator(combo));
    // textEdited comes only from the user's editing, not from text set by a call, so setting the
    // text in code sends neither notification.
    QObject::connect(edit, &QLineEdit::textEdited, combo, [this] {
      AfxNotifyParent(this, CBN_EDITUPDATE);
      AfxNotifyParent(this, CBN_EDITCHANGE);
    });
  }
  AfxNotifyFocus(this, combo, CBN_SETFOCUS, CBN_KILLFOCUS);
  return TRUE;
}

int CComboBox::AddString(const char* text) {
  QComboBox* combo = Combo(this);
  if (combo == nullptr || text == nullptr) return CB_ERR;
  // Only this method sorts: with CBS_SORT it looks up the row that keeps the order, while
  // InsertString puts the text where it is told.
  const int row = (GetStyle() & CBS_SORT)
                      ? SortedInsertRow(combo->count(), text, [combo](int r) { return ItemText(combo, r); })
                      : combo->count();
  return InsertString(row, text) == CB_ERR ? CB_ERR : row;
}

// A negative index appends and one equal to the count does the same; a larger one fails. With 3
// rows, -1 and 3 both give row 3, and 4 gives CB_ERR.
int CComboBox::InsertString(int index, const char* text) {
  QComboBox* combo = Combo(this);
  if (combo == nullptr || text == nullptr || index > combo->count()) return CB_ERR;
  const int row = index < 0 ? combo->count() : index;
  QSignalBlocker block(combo);
  // Selection and edit text are read before the insertion, which can change both.
  const int selected = combo->currentIndex();
  const QString edit = combo->currentText();
  combo->insertItem(row, QStringFromCp932(text));
  combo->setItemData(row, QByteArray(text), kItemTextRole);
  combo->setItemData(row, QVariant::fromValue<qulonglong>(0), kItemDataRole);
  // Qt selects the first item of an empty list; Win32 leaves the box without a selection.
  if (selected < 0) {
    combo->setCurrentIndex(-1);
    // Setting the index to -1 empties the edit, so what the user had typed is put back.
    if (combo->isEditable()) combo->setEditText(edit);
  }
  NoteText(this, combo);
  return row;
}

int CComboBox::DeleteString(UINT index) {
  QComboBox* combo = Combo(this);
  // The cast turns an index such as 0xFFFFFFFF into -1, which fails the row test.
  if (!ValidRow(combo, static_cast<int>(index))) return CB_ERR;
  QSignalBlocker block(combo);
  const bool wasSelected = combo->currentIndex() == static_cast<int>(index);
  combo->removeItem(static_cast<int>(index));
  // Qt would move the selection to a neighbouring row; here deleting the selected row leaves none.
  // When another row goes, the selection stays on its item: with row 2 selected, deleting row 0
  // makes it row 1.
  if (wasSelected) combo->setCurrentIndex(-1);
  NoteText(this, combo);
  return combo->count();
}

void CComboBox::ResetContent() {
  if (QComboBox* combo = Combo(this)) {
    QSignalBlocker block(combo);
    combo->clear();
    NoteText(this, combo);
  }
}

int CComboBox::GetCount() const {
  QComboBox* combo = Combo(this);
  return combo != nullptr ? combo->count() : CB_ERR;
}

int CComboBox::GetCurSel() const {
  QComboBox* combo = Combo(this);
  return combo != nullptr && combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
}

// An index outside the list, such as -1, clears the selection and returns CB_ERR, so that result
// does not mean nothing changed.
int CComboBox::SetCurSel(int index) {
  QComboBox* combo = Combo(this);
  if (combo == nullptr) return CB_ERR;
  QSignalBlocker block(combo);
  const bool valid = ValidRow(combo, index);
  combo->setCurrentIndex(valid ? index : -1);
  NoteText(this, combo);
  return valid ? index : CB_ERR;
}

int CComboBox::GetLBText(int index, CString& text) const {
  QComboBox* combo = Combo(this);
  text = CString();
  if (!ValidRow(combo, index)) return CB_ERR;
  text = ItemText(combo, index).c_str();
  return text.GetLength();
}

// The buffer's size is not passed: it must hold GetLBTextLen(index) + 1 bytes, as the closing zero
// is copied too.
int CComboBox::GetLBText(int index, char* buffer) const {
  CString text;
  const int n = GetLBText(index, text);
  if (n == CB_ERR || buffer == nullptr) return CB_ERR;
  std::memcpy(buffer, text.GetString(), static_cast<std::size_t>(n) + 1);
  return n;
}

int CComboBox::GetLBTextLen(int index) const {
  CString text;
  return GetLBText(index, text);
}

DWORD_PTR CComboBox::GetItemData(int index) const {
  QComboBox* combo = Combo(this);
  // An item whose stored value is -1 cast to DWORD_PTR gives the same result as this error.
  if (!ValidRow(combo, index)) return static_cast<DWORD_PTR>(CB_ERR);
  return static_cast<DWORD_PTR>(combo->itemData(index, kItemDataRole).toULongLong());
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
  QComboBox* combo = Combo(this);
  if (!ValidRow(combo, index)) return CB_ERR;
  combo->setItemData(index, QVariant::fromValue<qulonglong>(data), kItemDataRole);
  return 0;
}

int CComboBox::FindString(int start, const char* text) const {
  QComboBox* combo = Combo(this);
  if (combo == nullptr || text == nullptr) return CB_ERR;
  return FindItemText(combo->count(), start, text, false, [combo](int r) { return ItemText(combo, r); });
}

int CComboBox::FindStringExact(int start, const char* text) const {
  QComboBox* combo = Combo(this);
  if (combo == nullptr || text == nullptr) return CB_ERR;
  return FindItemText(combo->count(), start, text, true, [combo](int r) { return ItemText(combo, r); });
}

// The selection goes through SetCurSel, so the parent is not notified; when nothing matches, the
// current selection stays.
int CComboBox::SelectString(int start, const char* text) {
  const int row = FindString(start, text);
  return row == CB_ERR ? CB_ERR : SetCurSel(row);
}

// Goes through ComboWidget's overrides, so unlike a selection made by a call, opening and closing
// the list here does notify the parent.
void CComboBox::ShowDropDown(BOOL show) {
  if (QComboBox* combo = Combo(this)) {
    if (show) {
      combo->showPopup();
    } else {
      combo->hidePopup();
    }
  }
}

BOOL CComboBox::GetDroppedState() const {
  ComboWidget* combo = Combo(this);
  return combo != nullptr && combo->dropped() ? TRUE : FALSE;
}

// Fails for a box without an edit. Text already in the edit is not shortened.
BOOL CComboBox::LimitText(int bytes) {
  ComboWidget* combo = Combo(this);
  if (combo == nullptr || !combo->isEditable()) return FALSE;
  combo->limit = bytes;
  return TRUE;
}

int CComboBox::GetItemHeight(int index) const {
  const QComboBox* combo = ControlWidget<QComboBox>(this);
  if (combo == nullptr || index < -1) return CB_ERR;
  // The selection field lies inside a frame of 3 pixels on each side.
  if (index == -1) return std::max(0, Impl()->fieldHeight - 6);
  // Rows share one height, so the index is not checked against the count.
  return combo->fontMetrics().height();
}

LRESULT CComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const auto text = reinterpret_cast<const char*>(lParam);
  // Depending on the message this is a row, the row a search starts from or a byte limit. A -1
  // sent as WPARAM comes back as -1 through the cast.
  const int index = static_cast<int>(wParam);
  switch (message) {
    case CB_ADDSTRING: return AddString(text);
    case CB_INSERTSTRING: return InsertString(index, text);
    case CB_DELETESTRING: return DeleteString(static_cast<UINT>(wParam));
    case CB_RESETCONTENT: ResetContent(); return 0;
    case CB_GETCOUNT: return GetCount();
    case CB_GETCURSEL: return GetCurSel();
    case CB_SETCURSEL: return SetCurSel(index);
    case CB_GETLBTEXT: return GetLBText(index, reinterpret_cast<char*>(lParam));
    case CB_GETLBTEXTLEN: return GetLBTextLen(index);
    case CB_GETITEMDATA: return static_cast<LRESULT>(GetItemData(index));
    case CB_SETITEMDATA: return SetItemData(index, static_cast<DWORD_PTR>(lParam));
    case CB_FINDSTRING: return FindString(index, text);
    case CB_FINDSTRINGEXACT: return FindStringExact(index, text);
    case CB_SELECTSTRING: return SelectString(index, text);
    case CB_SHOWDROPDOWN: ShowDropDown(static_cast<BOOL>(wParam)); return TRUE;
    case CB_GETDROPPEDSTATE: return GetDroppedState();
    case CB_LIMITTEXT: return LimitText(index);
    case CB_GETITEMHEIGHT: return GetItemHeight(index);
    default: return CWnd::WindowProc(message, wParam, lParam);
  }
}

#include <QEvent>
#include <QLineEdit>
#include <QValidator>

#include "platform/afx/control_impl.h"
#include "platform/afx/controls.h"
#include "platform/afx/qt_text.h"

namespace {

int ByteLength(const QString& text) { return static_cast<int>(Cp932FromQString(text).size()); }

// The byte offset of a character position, and back.
int ByteOffset(const QString& text, int chars) { return ByteLength(text.left(chars)); }
int CharOffset(const QString& text, int bytes) {
  int chars = 0;
  while (chars < text.size() && ByteOffset(text, chars + 1) <= bytes) ++chars;
  return chars;
}

// What the edit accepts as typed: digits only for ES_NUMBER, upper case for ES_UPPERCASE, and no
// more CP932 bytes than the limit (a refused input sends EN_MAXTEXT, as Win32 does).
class EditValidator final : public QValidator {
 public:
  EditValidator(CEdit* edit, QObject* parent) : QValidator(parent), edit_(edit) {}
  int limit = 0;
  bool number = false;
  bool upper = false;

  State validate(QString& input, int&) const override {
    if (upper) input = input.toUpper();
    if (number) {
      for (QChar c : input) {
        if (!c.isDigit() || c.unicode() > '9') return Invalid;
      }
    }
    if (limit > 0 && ByteLength(input) > limit) {
      AfxNotifyParent(edit_, EN_MAXTEXT);
      return Invalid;
    }
    return Acceptable;
  }

 private:
  CEdit* edit_;
};

// Focus changes of the line edit reach the parent as EN_SETFOCUS and EN_KILLFOCUS.
class EditFocusFilter final : public QObject {
 public:
  EditFocusFilter(CEdit* edit, QObject* parent) : QObject(parent), edit_(edit) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) AfxNotifyParent(edit_, EN_SETFOCUS);
    if (event->type() == QEvent::FocusOut) AfxNotifyParent(edit_, EN_KILLFOCUS);
    return false;
  }

 private:
  CEdit* edit_;
};

EditValidator* ValidatorOf(const CEdit* edit) {
  auto* line = ControlWidget<QLineEdit>(edit);
  return line != nullptr ? const_cast<EditValidator*>(dynamic_cast<const EditValidator*>(line->validator())) : nullptr;
}

}  // namespace

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  auto* line = new QLineEdit;
  if (!AfxCreateControl(this, line, "", style, rect, parent, id)) return FALSE;
  const DWORD align = style & (ES_CENTER | ES_RIGHT);
  line->setAlignment(align == ES_CENTER ? Qt::AlignHCenter : align == ES_RIGHT ? Qt::AlignRight : Qt::AlignLeft);
  if (style & ES_PASSWORD) line->setEchoMode(QLineEdit::Password);
  line->setReadOnly((style & ES_READONLY) != 0);
  auto* validator = new EditValidator(this, line);
  validator->number = (style & ES_NUMBER) != 0;
  validator->upper = (style & ES_UPPERCASE) != 0;
  line->setValidator(validator);
  line->installEventFilter(new EditFocusFilter(this, line));
  QObject::connect(line, &QLineEdit::textEdited, line, [this] { modified_ = true; });
  QObject::connect(line, &QLineEdit::textChanged, line, [this](const QString& text) {
    AfxNoteControlText(this, text);
    AfxNotifyParent(this, EN_UPDATE);
    AfxNotifyParent(this, EN_CHANGE);
  });
  return TRUE;
}

void CEdit::LimitText(int bytes) {
  limit_ = bytes;
  if (EditValidator* v = ValidatorOf(this)) v->limit = bytes;
}

UINT CEdit::GetLimitText() const { return limit_ > 0 ? static_cast<UINT>(limit_) : 0x7FFFFFFE; }

void CEdit::SetSel(int start, int end, BOOL) {
  auto* line = ControlWidget<QLineEdit>(this);
  if (line == nullptr) return;
  if (start < 0) {
    line->deselect();
    return;
  }
  const QString text = line->text();
  int from = CharOffset(text, start);
  int to = end < 0 ? static_cast<int>(text.size()) : CharOffset(text, end);
  if (to < from) std::swap(from, to);
  line->setSelection(from, to - from);
}

void CEdit::GetSel(int& start, int& end) const {
  start = end = 0;
  auto* line = ControlWidget<QLineEdit>(this);
  if (line == nullptr) return;
  const QString text = line->text();
  if (line->hasSelectedText()) {
    start = ByteOffset(text, line->selectionStart());
    end = ByteOffset(text, line->selectionEnd());
  } else {
    start = end = ByteOffset(text, line->cursorPosition());
  }
}

void CEdit::ReplaceSel(const char* text, BOOL) {
  if (auto* line = ControlWidget<QLineEdit>(this)) line->insert(QStringFromCp932(text != nullptr ? text : ""));
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
  auto* line = ControlWidget<QLineEdit>(this);
  if (line == nullptr) return FALSE;
  line->setReadOnly(readOnly != FALSE);
  ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0);
  return TRUE;
}

void CEdit::SetPasswordChar(char ch) {
  if (auto* line = ControlWidget<QLineEdit>(this)) line->setEchoMode(ch != 0 ? QLineEdit::Password : QLineEdit::Normal);
}

BOOL CEdit::GetModify() const { return modified_ ? TRUE : FALSE; }

void CEdit::SetModify(BOOL modified) { modified_ = modified != FALSE; }

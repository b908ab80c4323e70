/*
 * Implements CEdit on two Qt widgets, QPlainTextEdit for ES_MULTILINE and QLineEdit otherwise; the
 * methods ask for each type in turn. Callers count CP932 bytes with CR LF breaks while Qt counts
 * UTF-16 units with a single '\n', so offsets are converted on the way in and out. A byte limit is
 * enforced by a validator before a one-line text changes, and by MultiLineLimit after a multi-line
 * one has. Signals connected in Create note the new text and then notify the parent.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QValidator>

#include "platform/afx/control_impl.h"
#include "platform/afx/controls.h"
#include "platform/afx/qt_text.h"

namespace {

// Win32 counts a line break of a multi-line edit as the two bytes CR LF; Qt holds one '\n'.
QString WithCrLf(QString text) { return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

// The size as callers count it: "あ\nb" is 2 + 2 + 1 = 5 bytes, though Qt holds 3 characters.
int ByteLength(const QString& text) { return static_cast<int>(Cp932FromQString(WithCrLf(text)).size()); }

// The byte offset of a character position, and back.
int ByteOffset(const QString& text, int chars) { return ByteLength(text.left(chars)); }
// Advances while the next character still ends within bytes, so an offset inside a character
// rounds down: in "あb", 1 gives 0 and 2 gives 1. An offset past the end gives the text's length.
int CharOffset(const QString& text, int bytes) {
  int chars = 0;
  while (chars < text.size() && ByteOffset(text, chars + 1) <= bytes) ++chars;
  return chars;
}

// What the one-line edit accepts as typed: digits only for ES_NUMBER, upper case for ES_UPPERCASE,
// and no more CP932 bytes than the limit (a refused input sends EN_MAXTEXT, as Win32 does).
class EditValidator final : public QValidator {
 public:
  EditValidator(CEdit* edit, QObject* parent) : QValidator(parent), edit_(edit) {}
  int limit = 0;
  bool number = false;
  bool upper = false;

  State validate(QString& input, int&) const override {
    // Changes input in place, which QLineEdit then takes as its text; done first so that the later
    // checks see the final text.
    if (upper) input = input.toUpper();
    if (number) {
      for (QChar c : input) {
        // isDigit also accepts digits of other scripts, such as full-width ones, which lie above
        // '9'.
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

// The multi-line edit's limit: a change that makes the text longer is taken back.
class MultiLineLimit final : public QObject {
 public:
  MultiLineLimit(CEdit* edit, QPlainTextEdit* widget) : QObject(widget), edit_(edit), widget_(widget) {}

  // False when the change was taken back.
  bool Check() {
    // Qt has already changed the text here, so a refusal has to restore accepted_, the last text
    // that fitted. The limit is read on each call, so a new one counts from the next change.
    const QString text = widget_->toPlainText();
    if (ByteLength(text) <= static_cast<int>(edit_->GetLimitText())) {
      accepted_ = text;
      return true;
    }
    // Read before setPlainText resets the cursor, and held within the restored text: position 12
    // with 10 accepted characters gives 10.
    const int cursor = std::min(widget_->textCursor().position(), static_cast<int>(accepted_.size()));
    {
      // Without the blocker, setPlainText would send textChanged and run the handler that called
      // Check once more.
      QSignalBlocker block(widget_);
      widget_->setPlainText(accepted_);
      QTextCursor c = widget_->textCursor();
      c.setPosition(cursor);
      widget_->setTextCursor(c);
    }
    AfxNotifyParent(edit_, EN_MAXTEXT);
    return false;
  }

 private:
  CEdit* edit_;
  QPlainTextEdit* widget_;
  QString accepted_;
};

EditValidator* ValidatorOf(const CEdit* edit) {
  auto* line = ControlWidget<QLineEdit>(edit);
  return line != nullptr ? const_cast<EditValidator*>(dynamic_cast<const EditValidator*>(line->validator())) : nullptr;
}

QString TextOf(const CEdit* edit) {
  if (auto* line = ControlWidget<QLineEdit>(edit)) return line->text();
  if (auto* plain = ControlWidget<QPlainTextEdit>(edit)) return plain->toPlainText();
  return QString();
}

}  // namespace

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (style & ES_MULTILINE) {
    auto* plain = new QPlainTextEdit;
    if (!AfxCreateControl(this, plain, "", style, rect, parent, id)) return FALSE;
    plain->setReadOnly((style & ES_READONLY) != 0);
    plain->setTabChangesFocus(true);
    plain->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    plain->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Without a horizontal scroll bar or ES_AUTOHSCROLL the lines wrap at the edge, as in Win32.
    plain->setLineWrapMode((style & (WS_HSCROLL | ES_AUTOHSCROLL)) ? QPlainTextEdit::NoWrap
                                                                    : QPlainTextEdit::WidgetWidth);
    auto* limit = new MultiLineLimit(this, plain);
    // Only the turn to modified is noted; when Qt marks the document unmodified again, modified_
    // keeps its value.
    QObject::connect(plain->document(), &QTextDocument::modificationChanged, plain, [this](bool m) {
      if (m) modified_ = true;
    });
    QObject::connect(plain, &QPlainTextEdit::textChanged, plain, [this, plain, limit] {
      // A change that was taken back sends just the EN_MAXTEXT from Check, neither EN_UPDATE nor
      // EN_CHANGE.
      if (!limit->Check()) return;
      AfxNoteControlText(this, WithCrLf(plain->toPlainText()));
      AfxNotifyParent(this, EN_UPDATE);
      AfxNotifyParent(this, EN_CHANGE);
    });
    AfxNotifyFocus(this, plain, EN_SETFOCUS, EN_KILLFOCUS);
    return TRUE;
  }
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
  AfxNotifyFocus(this, line, EN_SETFOCUS, EN_KILLFOCUS);
  // Qt sends textEdited for typing but not for setText, while textChanged below comes for both.
  QObject::connect(line, &QLineEdit::textEdited, line, [this] { modified_ = true; });
  QObject::connect(line, &QLineEdit::textChanged, line, [this](const QString& text) {
    AfxNoteControlText(this, text);
    AfxNotifyParent(this, EN_UPDATE);
    AfxNotifyParent(this, EN_CHANGE);
  });
  return TRUE;
}

// The validator holds its own copy of the limit; the multi-line edit reads limit_ through
// GetLimitText.
void CEdit::LimitText(int bytes) {
  limit_ = bytes;
  if (EditValidator* v = ValidatorOf(this)) v->limit = bytes;
}

// 0 or less means no limit, and the large value returned then keeps MultiLineLimit from refusing.
UINT CEdit::GetLimitText() const { return limit_ > 0 ? static_cast<UINT>(limit_) : 0x7FFFFFFE; }

void CEdit::SetSel(int start, int end, BOOL noScroll) {
  const QString text = TextOf(this);
  // A negative start means no selection and a negative end the end of the text, so SetSel(0, -1)
  // selects everything.
  int from = start < 0 ? -1 : CharOffset(text, start);
  int to = end < 0 ? static_cast<int>(text.size()) : CharOffset(text, end);
  // Accepts the ends in either order. to is never negative here, so a from of -1 is not swapped
  // away.
  if (to < from) std::swap(from, to);
  if (auto* line = ControlWidget<QLineEdit>(this)) {
    if (from < 0) {
      line->deselect();
    } else {
      line->setSelection(from, to - from);
    }
  } else if (auto* plain = ControlWidget<QPlainTextEdit>(this)) {
    QTextCursor c = plain->textCursor();
    if (from < 0) {
      c.clearSelection();
    } else {
      c.setPosition(from);
      c.setPosition(to, QTextCursor::KeepAnchor);
    }
    // textCursor returned a copy, so the selection takes effect only with this call.
    plain->setTextCursor(c);
    if (!noScroll) plain->ensureCursorVisible();
  }
}

void CEdit::GetSel(int& start, int& end) const {
  // With no selection both results are the cursor's byte offset; with neither widget they stay 0.
  start = end = 0;
  const QString text = TextOf(this);
  if (auto* line = ControlWidget<QLineEdit>(this)) {
    if (line->hasSelectedText()) {
      start = ByteOffset(text, line->selectionStart());
      end = ByteOffset(text, line->selectionEnd());
    } else {
      start = end = ByteOffset(text, line->cursorPosition());
    }
  } else if (auto* plain = ControlWidget<QPlainTextEdit>(this)) {
    const QTextCursor c = plain->textCursor();
    start = ByteOffset(text, c.selectionStart());
    end = ByteOffset(text, c.selectionEnd());
  }
}

void CEdit::ReplaceSel(const char* text, BOOL) {
  const QString t = QStringFromCp932(text != nullptr ? text : "");
  if (auto* line = ControlWidget<QLineEdit>(this)) {
    line->insert(t);
  } else if (auto* plain = ControlWidget<QPlainTextEdit>(this)) {
    // Turns CR LF into the single '\n' that Qt holds, the reverse of WithCrLf. The limit is then
    // checked through textChanged.
    plain->textCursor().insertText(QString(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  }
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
  if (auto* line = ControlWidget<QLineEdit>(this)) {
    line->setReadOnly(readOnly != FALSE);
  } else if (auto* plain = ControlWidget<QPlainTextEdit>(this)) {
    plain->setReadOnly(readOnly != FALSE);
  } else {
    return FALSE;
  }
  // Keeps the style bit in step with the widget, so that GetStyle tells the present state.
  ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0);
  return TRUE;
}

BOOL CEdit::GetModify() const { return modified_ ? TRUE : FALSE; }

int CEdit::GetLineCount() const {
  // Counts blocks, which end at line breaks: a line wrapped at the edge is still one, and an empty
  // text counts 1.
  auto* plain = ControlWidget<QPlainTextEdit>(this);
  return plain != nullptr ? plain->document()->blockCount() : 1;
}


#include "platform/afx/message_box_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpacerItem>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "platform/afx/message_box.h"
#include "platform/afx/modal_loop.h"
#include "platform/afx/qt_text.h"
#include "platform/afx/wnd.h"
#include "platform/afx/wnd_impl.h"
#include "platform/win/shown_boxes.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"

namespace {

QMessageBox::Icon IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// What Escape and the close box answer, as Win32 does: the only button, or Cancel; a box without
// either (Yes/No, Abort/Retry/Ignore) cannot be closed that way.
int EscapeAnswer(const std::vector<int>& buttons) {
  if (buttons.size() == 1) return buttons.front();
  if (std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end()) return IDCANCEL;
  return 0;
}

// Qt wraps a line wider than the box between any two Japanese letters, inside a word
// ("存在し / ます。"). A line wider than the box may be is broken here instead, after a phrase's
// "。", "、", "？" or "！" or at a blank: at the last such place that fits, else at the first one.
QString BrokenAtPhrases(const QString& text, const QFontMetrics& metrics, int limit) {
  QStringList lines;
  for (QString line : text.split(QLatin1Char('\n'))) {
    while (metrics.horizontalAdvance(line) > limit) {
      int chosen = -1;  // the length of the first part
      bool blank = false;
      for (int i = 0; i + 1 < line.size(); ++i) {
        const QChar c = line[i];
        const bool atBlank = c == QLatin1Char(' ') || c == QChar(0x3000);
        if (!atBlank && !QStringLiteral("。、？！").contains(c)) continue;
        const int length = atBlank ? i : i + 1;
        if (length == 0) continue;
        if (chosen >= 0 && metrics.horizontalAdvance(line.left(length)) > limit) break;
        chosen = length;
        blank = atBlank;
      }
      if (chosen < 0) break;
      lines << line.left(chosen);
      line = line.mid(chosen + (blank ? 1 : 0));
    }
    lines << line;
  }
  return lines.join(QLatin1Char('\n'));
}

// The widest line a box shows without Qt wrapping it: Qt's box takes half the screen, at most 500
// pixels, of which its icon and margins take up to a hundred.
int UnwrappedLineLimit(QWidget* parent) {
  QScreen* screen = parent != nullptr && parent->screen() != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  const int width = screen != nullptr ? screen->geometry().width() : 1024;
  return std::min(width / 2, 500) - 100;
}

// A box is at least as wide as its caption needs, as in Win32, or the window manager cuts the
// caption short: its text in the title bar's bold face, with room for the bar's icon and buttons.
void WidenToCaption(QMessageBox& box) {
  constexpr int kTitleBarRoom = 4 * 24;  // the icon, minimise, maximise and close boxes
  QFont bold = box.font();
  bold.setBold(true);
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

// Escape and the close box of a box that has no answer for them do nothing. The arrow keys move
// between the buttons as Tab does, round the row as in Win32; Enter presses the focused one.
class LayerBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;
  bool closable = true;
  std::map<int, QPushButton*> byId;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!closable && event->key() == Qt::Key_Escape) return;
    const int key = event->key();
    if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down) {
      MoveFocus(key == Qt::Key_Right || key == Qt::Key_Down ? 1 : -1);
      return;
    }
    QMessageBox::keyPressEvent(event);
  }

  void MoveFocus(int step) {
    QList<QAbstractButton*> row = buttons();
    if (row.isEmpty()) return;
    std::sort(row.begin(), row.end(), [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
    const int at = static_cast<int>(row.indexOf(qobject_cast<QAbstractButton*>(focusWidget())));
    const int n = static_cast<int>(row.size());
    row[((at < 0 ? 0 : at + step) % n + n) % n]->setFocus(Qt::TabFocusReason);
  }
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    // Laid out only now: where each button stands, for tests that click one.
    QTimer::singleShot(0, this, [this] {
      std::map<int, RECT> rects;
      for (const auto& [id, button] : byId) {
        const QPoint at = button->mapToGlobal(QPoint(0, 0));
        rects[id] = RECT{at.x(), at.y(), at.x() + button->width(), at.y() + button->height()};
      }
      testhooks::SetShownBoxButtons(std::move(rects));
    });
  }
  void hideEvent(QHideEvent* event) override {
    testhooks::SetShownBoxButtons({});
    QMessageBox::hideEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    if (!closable) {
      event->ignore();
      return;
    }
    QMessageBox::closeEvent(event);
  }
};

int ShowOnThisThread(HWND owner, const char* text, const char* caption, UINT type) {
  const std::vector<int> buttons = MessageBoxButtons(type);
  const int defaultId = MessageBoxDefaultButton(type);
  std::optional<testhooks::Taken> taken;
  if (testhooks::Active()) {
    taken = TakeMessageBoxAnswer(owner, text, caption, type);
    if (!taken) return 0;
  }

  // The box stands over its owner's top-level window, which takes no input meanwhile.
  CWnd* wnd = CWnd::FromHandle(owner);
  CWnd* over = wnd != nullptr && wnd->m_hWnd != 0 ? AfxModalOwner(wnd) : nullptr;
  QWidget* parent = over != nullptr ? over->Impl()->outer.data() : nullptr;
  OwnerDisabled disabled(over);
  LayerBox box(IconOf(type), QStringFromCp932(caption), QString(), QMessageBox::NoButton, parent);
  box.setText(BrokenAtPhrases(QStringFromCp932(text), QFontMetrics(box.font()), UnwrappedLineLimit(parent)));
  WidenToCaption(box);
  static const std::map<int, QMessageBox::StandardButton> kButtons = {
      {IDOK, QMessageBox::Ok},       {IDCANCEL, QMessageBox::Cancel}, {IDABORT, QMessageBox::Abort},
      {IDRETRY, QMessageBox::Retry}, {IDIGNORE, QMessageBox::Ignore}, {IDYES, QMessageBox::Yes},
      {IDNO, QMessageBox::No}};
  std::map<int, QPushButton*>& byId = box.byId;
  for (int id : buttons) {
    QPushButton* b = box.addButton(kButtons.at(id));
    byId[id] = b;
    if (id == defaultId) box.setDefaultButton(b);
  }
  const int escape = EscapeAnswer(buttons);
  if (escape != 0) box.setEscapeButton(byId[escape]);
  box.closable = escape != 0;

  // The program may end the box from a timer or a message its loop serves, as Win32's EndDialog
  // does: the loop returns once it has control again, with the default button.
  ShownBox up(owner, text, type, [&box] {
    box.closable = true;
    box.done(0);
  });
  int scripted = -1;
  if (taken) {
    QTimer::singleShot(0, &box, [&] {
      scripted = testhooks::RunAnswer(*taken, [&](int id) { return byId.count(id) != 0; });
      if (up.EndedWith() != 0) return;
      if (scripted != 0) {
        byId[scripted]->click();
      } else {
        box.closable = true;
        box.done(0);
      }
    });
  }
  box.exec();
  if (up.EndedWith() != 0) {
    if (taken) testhooks::RecordAnswer(taken->record, up.EndedWith());
    return up.EndedWith();
  }
  if (scripted == 0) return 0;
  for (const auto& [id, button] : byId) {
    if (box.clickedButton() == button) return id;
  }
  return escape != 0 ? escape : IDCANCEL;
}

}  // namespace

int LayerMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  // A box without a caption of its own carries the application's title; Qt would title it with
  // the program file's name.
  CString title;
  if (caption == nullptr || *caption == '\0') {
    title = AfxGetAppTitle();
    caption = title;
  }
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || QThread::currentThread() == app->thread()) {
    return ShowOnThisThread(owner, text, caption, type);
  }
  // A test's GUI thread may be joining the worker; the script answers the worker at once.
  if (testhooks::Active()) return ScriptedMessageBox(owner, text, caption, type);
  int result = 0;
  QMetaObject::invokeMethod(
      app, [&] { result = ShowOnThisThread(owner, text, caption, type); }, Qt::BlockingQueuedConnection);
  return result;
}

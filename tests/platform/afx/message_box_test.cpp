#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <thread>

#include "platform/afx/message_box.h"
#include "platform/afx/resources.h"
#include "platform/afx/win_app.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/shown_boxes.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "test_windows.h"
#include "tests/support/picture_folder.h"
#include "tests/support/x_input.h"

namespace {

QMessageBox* OpenBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

TEST(LayerMessageBox, RealBoxHasTheButtonsIconAndDefaultOfItsType) {
  struct Case {
    UINT type;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
    int count;
    int press;
  } cases[] = {
      {MB_OK | MB_ICONEXCLAMATION, QMessageBox::Warning, QMessageBox::Ok, 1, IDOK},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, QMessageBox::Question, QMessageBox::No, 2, IDYES},
      {MB_YESNOCANCEL | MB_ICONSTOP | MB_DEFBUTTON3, QMessageBox::Critical, QMessageBox::Cancel, 3, IDNO},
      {MB_ABORTRETRYIGNORE | MB_ICONINFORMATION, QMessageBox::Information, QMessageBox::Abort, 3, IDIGNORE},
      {MB_RETRYCANCEL, QMessageBox::NoIcon, QMessageBox::Retry, 2, IDRETRY},
  };
  for (const Case& c : cases) {
    testhooks::Reset();
    testhooks::QueueCallback([&](const testhooks::Shown&) {
      QMessageBox* box = OpenBox();
      EXPECT_NE(box, nullptr);
      if (box == nullptr) return 0;
      EXPECT_EQ(box->windowTitle(), QString::fromUtf8(u8"確認"));
      EXPECT_EQ(box->text(), QString::fromUtf8(u8"保存しますか"));
      EXPECT_EQ(box->icon(), c.icon) << c.type;
      EXPECT_EQ(box->buttons().size(), c.count) << c.type;
      EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton) << c.type;
      return c.press;
    });
    EXPECT_EQ(MessageBox(0, Utf8ToCp932("保存しますか").c_str(), Utf8ToCp932("確認").c_str(), c.type), c.press);
    ASSERT_EQ(testhooks::ShownSoFar().size(), 1u);
    EXPECT_EQ(testhooks::ShownSoFar()[0].answer, c.press);
  }
}

// A line wider than the box is broken after a phrase or at a blank, never inside a word: the
// overwrite question keeps "は既に存在します。" whole on a line of its own that fits the box, however
// long the path before it.
TEST(LayerMessageBox, ALongLineBreaksBetweenPhrasesNotInsideAWord) {
  const std::string path = "/home/someone/.local/share/tesvane/data/price/Sysdt/AD20261130D.csv";
  const std::string question = path + " は既に存在します。\n上書きしますか?";
  testhooks::Reset();
  bool fits = false;
  QString shown;
  testhooks::QueueCallback([&](const testhooks::Shown&) {
    QMessageBox* box = OpenBox();
    EXPECT_NE(box, nullptr);
    if (box == nullptr) return 0;
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    EXPECT_NE(label, nullptr);
    if (label == nullptr) return 0;
    shown = box->text();
    for (const QString& line : shown.split(QLatin1Char('\n'))) {
      if (!line.contains(QString::fromUtf8(u8"存在します"))) continue;
      fits = line == QString::fromUtf8(u8"は既に存在します。") &&
             label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width();
    }
    return IDNO;
  });
  EXPECT_EQ(MessageBox(0, Utf8ToCp932(question).c_str(), "", MB_YESNO | MB_ICONEXCLAMATION), IDNO);
  EXPECT_TRUE(fits) << shown.toStdString();
  EXPECT_TRUE(shown.startsWith(QString::fromStdString(path))) << shown.toStdString();
}

// A box with a short text under a long caption is as wide as the caption and the title bar's boxes
// need, so the window manager shows the caption whole.
TEST(LayerMessageBox, ABoxIsAsWideAsItsCaptionNeeds) {
  testhooks::Reset();
  int width = 0;
  int caption = 0;
  testhooks::QueueCallback([&](const testhooks::Shown&) {
    QMessageBox* box = OpenBox();
    EXPECT_NE(box, nullptr);
    if (box == nullptr) return 0;
    QFont bold = box->font();
    bold.setBold(true);
    caption = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
    width = box->width();
    return IDOK;
  });
  const std::string title = Utf8ToCp932("「Tesvane」Brenlowバージョン　監視アラーム個別設定の確認");
  EXPECT_EQ(MessageBox(0, "OK?", title.c_str(), MB_OK), IDOK);
  EXPECT_GE(width, caption + 3 * 20) << "caption " << caption;
}

TEST(LayerMessageBox, EscapeAnswersOnlyBoxesThatHaveCancelOrOneButton) {
  struct Case {
    UINT type;
    int escape;  // 0: Escape leaves the box open
  } cases[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNOCANCEL, IDCANCEL}, {MB_YESNO, 0},
               {MB_ABORTRETRYIGNORE, 0}};
  for (const Case& c : cases) {
    testhooks::Reset();
    bool stillOpen = false;
    int clicked = -1;
    testhooks::QueueCallback([&](const testhooks::Shown& shown) {
      QMessageBox* box = OpenBox();
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(box, &esc);
      box->close();
      stillOpen = box->isVisible();
      clicked = box->clickedButton() == nullptr ? 0 : 1;
      // Something must end the box: its default button.
      return shown.defaultButton;
    });
    MessageBox(0, "x", "y", c.type);
    EXPECT_EQ(stillOpen, c.escape == 0) << c.type;
    EXPECT_EQ(clicked, c.escape == 0 ? 0 : 1) << c.type;
  }
}

TEST(LayerMessageBox, AnswerThatIsNoButtonOfTheBoxFailsAndReturnsZero) {
  testhooks::QueueButton(IDCANCEL);
  int result = -1;
  EXPECT_NONFATAL_FAILURE(result = MessageBox(0, "x", "y", MB_YESNO), "no button");
  EXPECT_EQ(result, 0);
}

TEST(LayerMessageBox, WorkerThreadBoxIsAnsweredWhileTheTestJoinsIt) {
  testhooks::QueueButton(IDYES);
  int result = -1;
  std::thread worker([&] { result = MessageBox(0, "x", "y", MB_YESNO); });
  worker.join();
  EXPECT_EQ(result, IDYES);
}

// A real box ended by the program while another real box stands above it: the upper one is
// answered as usual, and the lower one returns its default button once its loop has control again.
TEST(LayerMessageBox, ABoxEndedUnderAnotherReturnsItsDefaultOnceThatOneIsAnswered) {
  testhooks::QueueCallback([](const testhooks::Shown&) {
    EXPECT_EQ(MessageBox(0, "inner", "y", MB_OKCANCEL), IDOK);
    return IDYES;  // pressed on no box: it was ended
  });
  testhooks::QueueCallback([](const testhooks::Shown&) {
    EXPECT_EQ(EndMessageBoxes(0, "outer"), 1);
    EXPECT_NE(OpenBox(), nullptr) << "the box above stays";
    return IDOK;
  });
  EXPECT_EQ(MessageBox(0, "outer", "y", MB_YESNO | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(OpenBox(), nullptr);
  const auto shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].answer, IDNO);
  EXPECT_EQ(shown[1].answer, IDOK);
}

TEST(AfxMessageBox, CaptionIsTheApplicationsTitle) {
  const std::string title = Utf8ToCp932("株価ソフト");
  const std::string text = Utf8ToCp932("データがありません。");
  const StringResource strings[] = {{4001, text.c_str()}};
  const ResourceSet set{{}, {}, strings, {}, {}, {}};
  AfxAddResourceSet(&set);
  {
    CWinApp app(title.c_str());
    testhooks::QueueButton(IDOK);
    testhooks::QueueButton(IDNO);
    testhooks::QueueButton(IDOK);
    EXPECT_EQ(AfxMessageBox(4001, MB_OK | MB_ICONINFORMATION), IDOK);
    EXPECT_EQ(AfxMessageBox("q", MB_YESNO), IDNO);
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, kAfxWndClass, "w", WS_OVERLAPPEDWINDOW, Rect(0, 0, 100, 100), nullptr, 0));
    EXPECT_EQ(wnd.MessageBox("m"), IDOK);
    std::vector<testhooks::Shown> shown = testhooks::ShownSoFar();
    ASSERT_EQ(shown.size(), 3u);
    for (const auto& s : shown) EXPECT_EQ(s.caption, title);
    EXPECT_EQ(shown[0].text, text);
    EXPECT_EQ(shown[0].icon, MB_ICONINFORMATION);
    EXPECT_EQ(shown[2].window, wnd.m_hWnd);
    wnd.DestroyWindow();
  }
  EXPECT_EQ(AfxMessageBox(4002), 0);  // no such string
  AfxRemoveResourceSet(&set);
}

TEST(LayerMessageBox, StandardButtonsSpeakJapanese) {
  testhooks::QueueCallback([](const testhooks::Shown&) {
    QMessageBox* box = OpenBox();
    EXPECT_NE(box, nullptr);
    if (box == nullptr) return 0;
    // Yes and No keep their mnemonics: "はい(Y)", "いいえ(N)", as a Japanese desktop shows them.
    EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QString::fromUtf8(u8"はい(&Y)"));
    EXPECT_EQ(box->button(QMessageBox::No)->text(), QString::fromUtf8(u8"いいえ(&N)"));
    EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), QString::fromUtf8(u8"キャンセル"));
    return IDNO;
  });
  EXPECT_EQ(MessageBox(0, "x", "y", MB_YESNOCANCEL), IDNO);
}

// A box given no caption of its own (an empty one) carries the application's title, also on the
// screen, where Qt would put the program file's name.
TEST(MessageBoxOnX, ABoxWithoutACaptionCarriesTheApplicationsTitle) {
  const std::string title = Utf8ToCp932("「株価」ソフト");
  CWinApp app(title.c_str());
  testhooks::QueueCallback([&](const testhooks::Shown& shown) {
    EXPECT_EQ(shown.caption, title);
    QMessageBox* box = OpenBox();
    EXPECT_NE(box, nullptr);
    if (box != nullptr) {
      EXPECT_EQ(box->windowTitle(), QString::fromUtf8(u8"「株価」ソフト"));
    }
    return IDOK;
  });
  EXPECT_EQ(MessageBox(0, "q", "", MB_OK), IDOK);
  if (!OnX()) return;
  WithoutScript real;
  PictureFolder pictures;
  XDriver driver([&](XInput& x) {
    ASSERT_TRUE(x.WaitForFocus(Cp932ToUtf8(title)));
    CaptureXScreen(TESVANE_SCREEN_CAPTURE, pictures + "box-with-the-applications-title-x.png");
    x.Key("Return");
  });
  EXPECT_EQ(MessageBox(0, Utf8ToCp932("株価チャートが開いています。").c_str(), "", MB_OK), IDOK);
  driver.Join();
}

// Keys typed at a real box: Enter presses the focused button (the default at first), Escape the
// cancel or the only button, Tab and the arrows move round the buttons.
TEST(MessageBoxOnX, KeysOfAPersonAnswerTheBox) {
  SKIP_UNLESS_ON_X();
  struct Case {
    UINT type;
    std::vector<std::string> keys;
    int answer;
  } cases[] = {
      {MB_YESNOCANCEL, {"Return"}, IDYES},
      {MB_YESNOCANCEL, {"Right", "Return"}, IDNO},
      {MB_YESNOCANCEL, {"Tab", "Tab", "Return"}, IDCANCEL},
      {MB_YESNOCANCEL, {"Left", "space"}, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2, {"Up", "Return"}, IDYES},
      {MB_YESNO, {"Escape", "Down", "Return"}, IDNO},  // Escape leaves a box without Cancel open
      {MB_OKCANCEL, {"Escape"}, IDCANCEL},
      {MB_OK, {"Escape"}, IDOK},
  };
  WithoutScript real;
  int n = 0;
  for (const Case& c : cases) {
    const std::string caption = "box " + std::to_string(++n);
    XDriver driver([&](XInput& x) {
      ASSERT_TRUE(x.WaitForFocus(caption)) << caption;
      for (const std::string& key : c.keys) x.Key(key);
    });
    EXPECT_EQ(MessageBox(0, "x", caption.c_str(), c.type), c.answer) << caption;
    driver.Join();
  }
}

// A box that the program ends while a person has not answered it goes from the screen by itself.
TEST(MessageBoxOnX, ABoxTheProgramEndsGoesFromTheScreen) {
  SKIP_UNLESS_ON_X();
  const std::string caption = "ended box";
  WithoutScript real;
  XDriver driver([&](XInput& x) {
    const bool up = x.WaitForFocus(caption);
    // Ended in any case, so that the test never waits in the box.
    QMetaObject::invokeMethod(qApp, [] { EndMessageBoxes(0, "stale"); }, Qt::QueuedConnection);
    EXPECT_TRUE(up);
    EXPECT_TRUE(x.WaitWindowGone(caption));
  });
  EXPECT_EQ(MessageBox(0, "stale", caption.c_str(), MB_RETRYCANCEL | MB_DEFBUTTON2), IDCANCEL);
  driver.Join();
}

}  // namespace

/*
 * Checks message boxes and screen metrics, first with scripted answers and then with an installed
 * provider. A test queues buttons, answers or callbacks; each box that is shown takes the next one
 * and is recorded with its text, buttons and result. A box with no fitting answer returns 0 and
 * reports a failure, so a forgotten answer cannot pass unnoticed. Once a UserProvider is
 * installed, boxes go to it and leave no record in the hooks.
 */
#include "platform/win/user.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/win/clock.h"
#include "platform/win/error.h"
#include "platform/win/shown_boxes.h"
#include "platform/win/test_hooks.h"
#include "tests/support/cp932_printer.h"

namespace {

using testhooks::Shown;

// Failure messages are in UTF-8 while box texts are compared as CP932, so expected message parts
// are written as u8 literals and cast to the type gtest takes.
const char* Utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

TEST(MessageBox, UnansweredBoxFailsTheTestWithItsText) {
  int result = -1;
  EXPECT_NONFATAL_FAILURE(result = MessageBox(0, "保存しますか", "確認", MB_YESNO), Utf8(u8"保存しますか"));
  // Zero is no button's id; starting from -1 shows that the box really returned it.
  EXPECT_EQ(result, 0);
  ASSERT_EQ(testhooks::ShownSoFar().size(), 1u);
}

TEST(MessageBox, UnansweredBoxOutsideATestEndsTheProgram) {
  // The death test runs its statement in a child process, so removing the failure reporter there
  // leaves this process as it was.
  EXPECT_DEATH(
      {
        testhooks::SetFailureReporter(nullptr);
        MessageBox(0, "x", "y", MB_OK);
      },
      "unanswered message box \"y\": x");
}

TEST(MessageBox, ScriptedButtonsAndWhatWasRecorded) {
  // The icon is given under one name for each value: MB_ICONWARNING and MB_ICONEXCLAMATION are the
  // same bits, as are MB_ICONERROR and MB_ICONHAND.
  struct Case {
    UINT type;
    int button;
    UINT icon;
    int defaultButton;
  } cases[] = {
      {MB_OK | MB_ICONEXCLAMATION, IDOK, MB_ICONEXCLAMATION, IDOK},
      {MB_OKCANCEL | MB_ICONINFORMATION, IDCANCEL, MB_ICONASTERISK, IDOK},
      {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, IDYES, MB_ICONQUESTION, IDNO},
      {MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON3, IDCANCEL, MB_ICONEXCLAMATION, IDCANCEL},
      {MB_RETRYCANCEL | MB_ICONERROR, IDRETRY, MB_ICONHAND, IDRETRY},
      {MB_OK | MB_DEFBUTTON3, IDOK, 0, IDOK},  // no third button: the first is the default
  };
  for (const Case& c : cases) {
    // Clears the records of the previous case, so that exactly one box is expected each time.
    testhooks::Reset();
    testhooks::QueueButton(c.button);
    EXPECT_EQ(MessageBox(0, "本文", "題名", c.type), c.button) << c.type;
    std::vector<Shown> shown = testhooks::ShownSoFar();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, testhooks::Kind::MessageBox);
    EXPECT_EQ(Cp932Text(shown[0].caption), Cp932Text("題名"));
    EXPECT_EQ(Cp932Text(shown[0].text), Cp932Text("本文"));
    EXPECT_EQ(shown[0].icon, c.icon) << c.type;
    EXPECT_EQ(shown[0].buttons, c.type & MB_TYPEMASK);
    EXPECT_EQ(shown[0].defaultButton, c.defaultButton) << c.type;
    EXPECT_EQ(shown[0].answer, c.button);
  }
  // Each box used up its queued button.
  EXPECT_EQ(testhooks::PendingAnswers(), 0u);
}

TEST(MessageBox, ScriptErrorsFailLoudly) {
  // A button the box does not have.
  testhooks::QueueButton(IDYES);
  int result = -1;
  EXPECT_NONFATAL_FAILURE(result = MessageBox(0, "x", "y", MB_OK), "no button");
  EXPECT_EQ(result, 0);
  // An answer meant for another box.
  testhooks::Answer a;
  // The answer names the caption it is meant for; the box below has another, and the failure text
  // must show the expected one.
  a.caption = "削除";
  a.button = IDOK;
  testhooks::QueueAnswer(a);
  // That this box fails over the caption shows that the unsuitable IDYES was used up by the box
  // before it and did not stay in the queue.
  EXPECT_NONFATAL_FAILURE(result = MessageBox(0, "x", "保存", MB_OK), Utf8(u8"削除"));
  EXPECT_EQ(result, 0);
  // A box meant to be a dialog.
  a = {};
  a.kind = testhooks::Kind::Dialog;
  testhooks::QueueAnswer(a);
  EXPECT_NONFATAL_FAILURE(MessageBox(0, "x", "y", MB_OK), "expected a dialog");
  // An unknown button set is refused before anything is shown.
  EXPECT_EQ(MessageBox(0, "x", "y", 0x6), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // The three failed boxes are recorded; the one with the unknown button set is not.
  EXPECT_EQ(testhooks::ShownSoFar().size(), 3u);
}

TEST(MessageBox, CallbackRunsInsideTheBoxAndMayStepTheClockAndShowMore) {
  VirtualClock clock;
  // The outer box has already taken this callback when it runs, so the inner box gets the IDCANCEL
  // queued after it. The callback's return value is the button pressed in the outer box.
  testhooks::QueueCallback([&](const Shown& s) {
    EXPECT_EQ(Cp932Text(s.text), Cp932Text("外"));
    clock.Advance(150000);
    EXPECT_EQ(MessageBox(0, "内", "", MB_OKCANCEL), IDCANCEL);  // takes the next answer
    return IDRETRY;
  });
  testhooks::QueueButton(IDCANCEL);
  EXPECT_EQ(MessageBox(0, "外", nullptr, MB_RETRYCANCEL), IDRETRY);
  // The virtual clock starts at 0 and moves only by the step made inside the callback.
  EXPECT_EQ(GetTickCount64(), 150000u);
  std::vector<Shown> shown = testhooks::ShownSoFar();
  // Records are in the order of opening: the outer box comes first although it was answered last.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(Cp932Text(shown[0].caption), Cp932Text("Error"));  // a null caption, as Win32
  EXPECT_EQ(shown[0].answer, IDRETRY);
  EXPECT_EQ(Cp932Text(shown[1].text), Cp932Text("内"));
  EXPECT_EQ(shown[1].answer, IDCANCEL);
}

// The program ends a box whose cause has gone while the box's loop runs (here from inside a box
// shown above it): that box returns its default button whatever the script would have pressed;
// boxes of another owner or text, and the box above, stay as they are.
TEST(MessageBox, TheProgramEndsABoxThatIsUpWithItsDefaultButton) {
  const HWND owner = 7;
  // Runs inside the outer box. The box it opens takes the second callback, which ends the outer
  // one from above.
  testhooks::QueueCallback([&](const Shown&) {
    EXPECT_TRUE(IsMessageBoxUp(owner, "外"));
    EXPECT_FALSE(IsMessageBoxUp(owner + 1, "外"));
    EXPECT_FALSE(IsMessageBoxUp(owner, "内"));
    EXPECT_EQ(MessageBox(owner, "内", "y", MB_OKCANCEL), IDCANCEL);
    EXPECT_FALSE(IsMessageBoxUp(owner, "外")) << "ended, if not yet returned";
    // Overridden: the outer box was ended meanwhile and returns IDNO, the second button of
    // MB_YESNO, made the default by MB_DEFBUTTON2.
    return IDYES;
  });
  testhooks::QueueCallback([&](const Shown&) {
    // Owner and text must both match; the result is the number of boxes ended, and an ended box is
    // not counted again.
    EXPECT_EQ(EndMessageBoxes(owner + 1, "外"), 0);
    EXPECT_EQ(EndMessageBoxes(owner, "外"), 1);
    EXPECT_EQ(EndMessageBoxes(owner, "外"), 0) << "ended once";
    return IDCANCEL;
  });
  EXPECT_EQ(MessageBox(owner, "外", "y", MB_YESNO | MB_DEFBUTTON2), IDNO);
  const std::vector<Shown> shown = testhooks::ShownSoFar();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].answer, IDNO);
  EXPECT_EQ(shown[1].answer, IDCANCEL);
  EXPECT_FALSE(IsMessageBoxUp(owner, "外"));
  EXPECT_FALSE(IsMessageBoxUp(owner, "内"));
}

TEST(MessageBox, AnsweredFromAWorkerThread) {
  testhooks::QueueButton(IDNO);
  int result = 0;
  // The join comes before result is read, so the two threads never touch it at the same time.
  std::thread([&] { result = MessageBox(0, "中止しますか", "x", MB_YESNO); }).join();
  EXPECT_EQ(result, IDNO);
}

// Installs itself for its own lifetime and answers IDNO whatever the buttons, so a test can tell
// its answer from a scripted one.
struct FakeProvider : UserProvider {
  FakeProvider() { SetUserProvider(this); }
  ~FakeProvider() override { SetUserProvider(nullptr); }
  int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) override {
    lastOwner = owner;
    lastType = type;
    return IDNO;
  }
  SIZE ScreenSize() override { return {1920, 1080}; }
  HWND lastOwner = 0;
  UINT lastType = 0;
};

TEST(UserProvider, BoxesAndScreenSizeGoToTheGuiOnceInstalled) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
  {
    FakeProvider gui;
    // No answer is queued, so this would fail if the box still went to the script.
    EXPECT_EQ(MessageBox(7, "x", "y", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(gui.lastOwner, 7u);
    EXPECT_EQ(gui.lastType, MB_YESNO | MB_ICONQUESTION);
    EXPECT_TRUE(testhooks::ShownSoFar().empty());
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    // The full-screen client height is the screen height less the caption bar, so it follows the
    // provider's size too.
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 1080 - GetSystemMetrics(SM_CYCAPTION));
  }
  // With the provider gone the built-in screen size of 1280 by 1024 is back.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
  EXPECT_GT(GetSystemMetrics(SM_CXVSCROLL), 0);
  // An unknown index gives 0.
  EXPECT_EQ(GetSystemMetrics(9999), 0);
}

}  // namespace

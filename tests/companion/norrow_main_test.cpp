// The companion's form: its components after creation, its message table, its busy animation and
// the close it refuses while the main program that attached it runs.
#include "companion/norrow_main.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/vcl/application.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/menu.h"
#include "platform/vcl/status_bar.h"
#include "platform/vcl/timer.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/afx/message_pump.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"
#include "platform/win/window_records.h"
#include "tests/companion/engine/scripted_companion.h"
#include "tests/companion/norrow_form_fixture.h"
#include "tests/support/cp932_printer.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/x_input.h"

namespace {

TEST_F(NorrowMainTest, ShowsOnlyItsPictureAndStatusBarInASmallFrame) {
  TNorrowMain* form = MakeForm();
  EXPECT_EQ(FindWindow("TNorrowMain", "Zuduzude"), form->Handle());
  EXPECT_EQ(form->Width(), 250);
  EXPECT_EQ(form->Height(), 120);
  for (TLabel* label : {form->BlockDispLbl, form->DebugLbl, form->PairLbl, form->InitSessionKeyLbl,
                        form->ErrorStageSessionKey, form->StartStageSessionKeyLbl, form->PastDataMessageLbl}) {
    EXPECT_FALSE(label->Visible()) << Cp932ToUtf8(label->Caption());
  }
  EXPECT_EQ(form->Image->Left(), 8);
  EXPECT_EQ(form->Image->Top(), 10);
  EXPECT_FALSE(form->Image->Picture().Empty());
  ASSERT_EQ(form->StatusBar->Panels().Count(), 2);
  EXPECT_EQ(form->StatusBar->Panels()[0]->Width(), 120);
  EXPECT_EQ(form->StatusBar->Panels()[1]->Width(), 80);
  for (TMenuItem* item : {form->File, form->Start, form->Stop, form->Option, form->Help}) EXPECT_FALSE(item->Visible());
  for (TTimer* timer : {form->Timer, form->IntTimer, form->DayDataTimer, form->CreditDataTimer, form->ProcessAliveTimer}) {
    EXPECT_FALSE(timer->Enabled());
  }
  EXPECT_EQ(form->Timer->Interval(), 300u);
  EXPECT_EQ(form->IntTimer->Interval(), 0u);

  MainWindow main;
  Post(WM_NORROW_COMMAND, kNorrowLogIn);
  Post(WM_NORROW_STOP_POLLING);
  form->Show();
  PictureFolder pictures;
  CWnd* window = CWnd::FromHandle(form->Handle());
  EXPECT_EQ(UnshownInSavedPicture(window, pictures + "norrow-main.png"), "");
  // The form's picture shows where its image stands, not the form's face.
  const SavedPicture picture(pictures + "norrow-main.png");
  const CRect image = PlaceInPicture(picture, window, CWnd::FromHandle(form->Image->Handle()));
  // An image that is in place but blank fails here: more than 50 of its pixels must differ from
  // the ground.
  EXPECT_GT(OffGroundPixels(picture.Pixels(image)), 50u);
}

TEST_F(NorrowMainTest, StartsWithAnEmptyImageWithoutThePictureFiles) {
  // The empty folder is entered before the form is made, because the picture is looked for while
  // the form is created.
  ScratchFolder empty;
  InFolder elsewhere(empty.path());
  form_ = new TNorrowMain(service_);
  Application->AddForm(form_);
  EXPECT_TRUE(form_->Image->Picture().Empty());
}

TEST_F(NorrowMainTest, MessagesReachTheirRequestsAndTheStatusBarShowsTheSession) {
  MainWindow main;
  MakeForm();
  auto block = std::make_unique<IssueRequestBlock>();
  SetLogin(block->login, "demo", "secret", "origin");
  block->table.bulkMode = 1;
  // One block serves both answers, its login part for the log-in and its table part for the issue
  // table. Both are set up before the log-in is posted.
  Answer(*block, COPYKIND_LOGIN);
  Answer(*block, COPYKIND_ISSUE_TABLE);
  Post(WM_NORROW_COMMAND, kNorrowLogIn);
  EXPECT_EQ(Cp932Text(form_->StatusBar->Panels()[1]->Text()), Cp932Text("ログイン中"));
  // Accepted without effect, or left to the default handling.
  for (UINT message : {0x1506u, 0x150Au, 0x150Bu, 0x150Cu}) Post(message);
  // Neither the log-in nor the four messages above may call the service, so the count of two below
  // comes from the next two posts alone.
  EXPECT_TRUE(service_.calls.empty());
  Post(WM_NORROW_GET_INDEX, 1, 0);
  Post(WM_NORROW_START_POLLING);
  ASSERT_EQ(service_.calls.size(), 2u);
  EXPECT_EQ(service_.calls[0].kind, 3);
  EXPECT_EQ(service_.calls[1].kind, 1);
  EXPECT_EQ(Cp932Text(form_->StatusBar->Panels()[0]->Text()), Cp932Text("停止中"));
  Post(WM_NORROW_STOP_POLLING);
  EXPECT_TRUE(form_->Core().State().stopping);
  EXPECT_FALSE(form_->Core().State().pollingOn);
  Post(WM_NORROW_COMMAND, kNorrowLogOut);
  EXPECT_EQ(form_->StatusBar->Panels()[1]->Text(), "");
}

TEST_F(NorrowMainTest, BusyAnimationStopsOnceTheCompanionStops) {
  VirtualClock clock;
  MainWindow main;
  MakeForm();
  Post(WM_NORROW_COMMAND, kNorrowLogIn);
  form_->Timer->SetEnabled(true);
  clock.Advance(900);
  EXPECT_TRUE(form_->Timer->Enabled());
  // The flag is set directly, without a message, so the timer has to notice it at its own next
  // tick, 300 ms later, and switch itself off. The three ticks in the 900 ms before left it on.
  form_->Core().State().stopping = true;
  clock.Advance(300);
  EXPECT_FALSE(form_->Timer->Enabled());
}

TEST_F(NorrowMainTest, RefusesItsUsersCloseWhileTheMainProgramThatAttachedItRuns) {
  auto main = std::make_unique<MainWindow>();
  MakeForm();
  // A running main program alone does not block the close; refusal takes attachment and a live
  // main window together. Below, attached and running gives false, attached with the window gone
  // gives true, and detached while a new one runs gives true.
  EXPECT_TRUE(form_->CloseQuery()) << "not attached";
  Post(WM_NORROW_COMMAND, kNorrowAttach, 0);
  // Queued first, because CloseQuery shows the box and returns only once it is answered.
  testhooks::QueueAnswer({.kind = testhooks::Kind::MessageBox, .caption = "Zuduzude", .button = IDOK});
  EXPECT_FALSE(form_->CloseQuery());
  // Exactly one box also shows that the unattached close above asked nothing, and index 0 below
  // depends on it.
  ASSERT_EQ(testhooks::ShownSoFar().size(), 1u);
  EXPECT_EQ(Cp932Text(testhooks::ShownSoFar()[0].text), Cp932Text("外部から起動されているので\r\n終了できません"));
  // Once the main window is gone the user may close it, and it stops.
  main->Close();
  EXPECT_TRUE(form_->CloseQuery());
  EXPECT_TRUE(form_->Core().State().stopping);
  // The main program's own close comes after it detached.
  main = std::make_unique<MainWindow>();
  Post(WM_NORROW_COMMAND, kNorrowAttach, 0);
  // The same command detaches with a last argument of 1, where 0 attached.
  Post(WM_NORROW_COMMAND, kNorrowAttach, 1);
  EXPECT_TRUE(form_->CloseQuery());
}

TEST_F(NorrowMainTest, EndOfTheSessionStopsTheCompanionAndLetsItGo) {
  MakeForm();
  Post(WM_NORROW_COMMAND, kNorrowAttach, 0);
  // This box has its own caption, not the "Zuduzude" of the refused close. It is answered inside
  // SendMessage, so the answer must be waiting beforehand.
  testhooks::QueueAnswer({.kind = testhooks::Kind::MessageBox, .caption = "Zuduzude2", .button = IDOK});
  EXPECT_EQ(SendMessage(form_->Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
  EXPECT_FALSE(form_->Core().State().startedByMain);
  EXPECT_TRUE(form_->Core().State().stopping);
}

// On X, as a person meets it: the close the window manager asks for is refused with a box, Enter
// closes the box, and the form stays.
class NorrowMainOnX : public NorrowMainTest {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so an ordinary run without the variable
    // needs no display.
    if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "runs in the pass on X";
    if (XDisplayName().empty()) GTEST_SKIP() << "no X display (TESVANE_X_DISPLAY)";
  }
};

TEST_F(NorrowMainOnX, AttachedCompanionRefusesTheUsersCloseAndEnterClosesTheBox) {
  MainWindow main;
  MakeForm();
  Post(WM_NORROW_COMMAND, kNorrowAttach, 0);
  form_->Show();
  bool queried = false;
  bool allowed = true;
  // The form's own handler is copied first, because the replacement calls it and would otherwise
  // call itself. queried is set only after it returns, that is after the box has closed, and
  // allowed starts as true so that a false can only come from the handler.
  const auto query = form_->OnCloseQuery;
  form_->OnCloseQuery = [&](bool& canClose) {
    query(canClose);
    queried = true;
    allowed = canClose;
  };
  // No answer is queued in this test: the box must be a real window that the Enter key closes.
  WithoutScript real;
  // These steps run beside the message loop of ProcessUntilDone below, which keeps the form
  // reacting. A failed ASSERT in here ends only these steps, not the test body.
  XDriver driver([](XInput& x) {
    const std::optional<XWindowBox> window = x.WaitForWindow("Zuduzude");
    ASSERT_TRUE(window);
    x.RequestClose(*window);
    // The box has the form's caption: it is the other window of that title, in front.
    std::optional<XWindowBox> box;
    ASSERT_TRUE(x.WaitUntil([&] {
      box = x.ShownWindow("Zuduzude");
      return box && box->id != window->id;
    }));
    ASSERT_TRUE(box && box->id != window->id) << "no box";
    // Enter goes to whichever window holds the focus, so the key is held back until then.
    ASSERT_TRUE(x.WaitForFocus("Zuduzude"));
    x.Key("Return");
  });
  ASSERT_TRUE(ProcessUntilDone([&] { return queried; }));
  driver.Join();
  EXPECT_FALSE(allowed);
  EXPECT_TRUE(form_->Visible());
  EXPECT_EQ(FindWindow("TNorrowMain", "Zuduzude"), form_->Handle());
}

}  // namespace

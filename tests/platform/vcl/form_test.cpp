// Forms between processes (found by FindWindow, messaged and sent copy-data blocks by another
// program), their message table, closing and the minimised start.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/afx/menu.h"
#include "platform/vcl/menu.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_records.h"
#include "tests/support/x_input.h"
#include "vcl_test_support.h"

namespace {

TEST(Form, FoundByClassAndCaptionFromAnotherProcess) {
  FreeFormsAfterTest cleanup;
  TTestForm* form = nullptr;
  Application->CreateForm(form);
  ASSERT_NE(form->Handle(), 0u);
  // Hidden or not, the window is there for other programs from its creation on.
  EXPECT_EQ(RunProbe({"find", "TVclTestForm", "テスト画面"}), 0);
  EXPECT_EQ(RunProbe({"find", "TVclTestForm", "別の題"}), 1);
  form->SetCaption(Utf8ToCp932("別の題"));
  EXPECT_EQ(RunProbe({"find", "TVclTestForm", "別の題"}), 0);
  EXPECT_EQ(RunProbe({"find", "TVclTestForm", "テスト画面"}), 1);
  Application->FreeForms();
  EXPECT_EQ(RunProbe({"find", "TVclTestForm", "別の題"}), 1);
}

TEST(Form, MessagesAndCopyDataFromAnotherProcessReachTheTable) {
  FreeFormsAfterTest cleanup;
  TTestForm* form = nullptr;
  Application->CreateForm(form);
  std::vector<TMessage> posted;
  std::string copied;
  ULONG_PTR kind = 0;
  form->SetMessageHandler(0x1508, [&](TMessage& m) { posted.push_back(m); });
  form->SetMessageHandler(WM_COPYDATA, [&](TMessage& m) {
    // The block lives only during the call: the handler copies what it keeps.
    const auto* block = reinterpret_cast<const COPYDATASTRUCT*>(m.LParam);
    kind = block->dwData;
    copied.assign(static_cast<const char*>(block->lpData), block->cbData);
    m.Result = 77;
  });
  EXPECT_EQ(RunProbe({"copydata", "TVclTestForm", "9", "銘柄"}), 77);
  EXPECT_EQ(kind, 9u);
  EXPECT_EQ(copied, Utf8ToCp932("銘柄") + std::string(1, '\0'));

  EXPECT_EQ(RunProbe({"post", "TVclTestForm", "0x1508", "3", "-1"}), 0);
  ASSERT_TRUE(ProcessUntil([&] { return !posted.empty(); }));
  EXPECT_EQ(posted[0].WParam, 3u);
  EXPECT_EQ(posted[0].LParam, -1);
  // A message without an entry gets the default handling: nothing happens, the answer is 0.
  EXPECT_EQ(SendMessage(form->Handle(), 0x150C, 1, 2), 0);
  EXPECT_EQ(posted.size(), 1u);
}

TEST(Form, CloseQueryRefusesAndTheMainFormsCloseEndsTheLoop) {
  FreeFormsAfterTest cleanup;
  TTestForm* form = nullptr;
  Application->CreateForm(form);
  bool allow = false;
  int closes = 0;
  form->OnCloseQuery = [&](bool& canClose) { canClose = allow; };
  form->OnClose = [&](TCloseAction& action) {
    ++closes;
    EXPECT_EQ(action, TCloseAction::caFree);  // the main form's default
  };
  form->Show();
  // A refusal keeps the window: another program's WM_CLOSE, and a log-off's question.
  SendMessage(form->Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(SendMessage(form->Handle(), WM_QUERYENDSESSION, 0, 0), FALSE);
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(form->Visible());
  EXPECT_FALSE(Application->Terminated());

  allow = true;
  EXPECT_EQ(SendMessage(form->Handle(), WM_QUERYENDSESSION, 0, 0), TRUE);
  SendMessage(form->Handle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(Application->Terminated());
  // Run sees the end at once, takes the pending quit and frees the forms.
  Application->Run();
  EXPECT_EQ(Application->MainForm(), nullptr);
  EXPECT_FALSE(Application->Terminated());
}

TEST(Form, OtherFormsHideOrFreeThemselvesOnClose) {
  FreeFormsAfterTest cleanup;
  TTestForm* main = nullptr;
  TTestForm* second = nullptr;
  Application->CreateForm(main);
  Application->CreateForm(second);
  second->Show();
  second->Close();
  EXPECT_FALSE(second->Visible());
  EXPECT_FALSE(Application->Terminated());

  bool destroyed = false;
  second->OnDestroy = [&] { destroyed = true; };
  second->OnClose = [](TCloseAction& action) { action = TCloseAction::caFree; };
  const HWND hwnd = second->Handle();
  second->Close();
  // Freed by the loop, not inside its own close.
  EXPECT_FALSE(destroyed);
  ASSERT_TRUE(ProcessUntil([&] { return destroyed; }));
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(Application->MainForm(), main);
}

TEST(Form, MainFormTakesThePlacementItWasStartedWith) {
  setenv(kStartPlacementVariable, "20,120,780,500", 1);
  TTestForm* form = nullptr;
  Application->CreateForm(form);
  form->SetBounds(0, 0, 300, 200);
  form->SetMessageHandler(WM_USER + 5, [&](TMessage&) {
    EXPECT_EQ(form->Left(), 20);
    EXPECT_EQ(form->Top(), 120);
    EXPECT_EQ(form->Width(), 780);
    EXPECT_EQ(form->Height(), 500);
    Application->Terminate();
  });
  PostMessage(form->Handle(), WM_USER + 5, 0, 0);
  Application->Run();
  unsetenv(kStartPlacementVariable);
}

TEST(Form, MainFormStartsMinimisedOrHiddenAsAsked) {
  struct Case {
    const char* showState;  // as a starting program passes it; nullptr for none
    bool showMainForm;
    TWindowState formState;
    bool visible;
    TWindowState shown;
  } cases[] = {
      {nullptr, true, TWindowState::wsNormal, true, TWindowState::wsNormal},
      {nullptr, true, TWindowState::wsMinimized, true, TWindowState::wsMinimized},
      {"7", true, TWindowState::wsNormal, true, TWindowState::wsMinimized},
      {"0", true, TWindowState::wsNormal, false, TWindowState::wsNormal},
      {nullptr, false, TWindowState::wsNormal, false, TWindowState::wsNormal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.showState ? c.showState : "-") << " " << c.showMainForm);
    if (c.showState) setenv(kShowStateVariable, c.showState, 1);
    TTestForm* form = nullptr;
    Application->CreateForm(form);
    form->SetWindowState(c.formState);
    Application->ShowMainForm = c.showMainForm;
    bool seen = false;
    // What Run showed, looked at from inside its loop.
    form->SetMessageHandler(WM_USER + 5, [&](TMessage&) {
      seen = true;
      EXPECT_EQ(form->Visible(), c.visible);
      if (c.visible) {
        EXPECT_EQ(form->WindowState(), c.shown);
      }
      Application->Terminate();
    });
    PostMessage(form->Handle(), WM_USER + 5, 0, 0);
    Application->Run();
    EXPECT_TRUE(seen);
    unsetenv(kShowStateVariable);
    Application->ShowMainForm = true;
  }
}

TEST(Form, MenuItemsClickWhenEnabledAndHiddenOnesLeaveTheBar) {
  FreeFormsAfterTest cleanup;
  TTestForm* form = nullptr;
  Application->CreateForm(form);
  auto* menu = new TMainMenu(form);
  TMenuItem* file = menu->Items().Add(Utf8ToCp932("ファイル(&F)"));
  TMenuItem* start = file->Add(Utf8ToCp932("スタート(&G)"), ShortCut('G', scCtrl));
  TMenuItem* end = file->Add(Utf8ToCp932("終了(&X)"));
  TMenuItem* help = menu->Items().Add("Help(&H)");
  help->Add("?");
  int starts = 0;
  int ends = 0;
  start->OnClick = [&] { ++starts; };
  end->OnClick = [&] { ++ends; };
  form->SetMenu(menu);

  SendMessage(form->Handle(), WM_COMMAND, end->Command(), 0);
  EXPECT_TRUE(menu->ClickShortCut(ShortCut('G', scCtrl)));
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(starts, 1);
  // A disabled item, or one under a disabled menu, does nothing.
  start->SetEnabled(false);
  EXPECT_FALSE(menu->ClickShortCut(ShortCut('G', scCtrl)));
  file->SetEnabled(false);
  SendMessage(form->Handle(), WM_COMMAND, end->Command(), 0);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(starts, 1);

  CMenu bar;
  EXPECT_TRUE(menu->BuildMenuBar(bar));
  EXPECT_EQ(bar.GetMenuItemCount(), 2);
  help->SetVisible(false);
  file->SetVisible(false);
  CMenu empty;
  EXPECT_FALSE(menu->BuildMenuBar(empty));
}

// On X: a person's click gives the shown form the focus and the item's shortcut typed there
// runs it, once.
TEST(FormOnX, ARealShortCutKeyClicksTheMenuItem) {
  if (std::getenv("TESVANE_TEST_ON_X") == nullptr) GTEST_SKIP() << "real input needs the X display";
  FreeFormsAfterTest cleanup;
  TTestForm* form = nullptr;
  Application->CreateForm(form);
  auto* menu = new TMainMenu(form);
  TMenuItem* file = menu->Items().Add(Utf8ToCp932("ファイル(&F)"));
  TMenuItem* start = file->Add(Utf8ToCp932("スタート(&G)"), ShortCut('G', scCtrl));
  int starts = 0;
  start->OnClick = [&] { ++starts; };
  form->SetMenu(menu);
  form->Show();
  std::atomic<bool> sent{false};
  XDriver driver([&](XInput& x) {
    const auto box = x.WaitForWindow("テスト画面");
    ASSERT_TRUE(box);
    x.Click(box->x + box->width / 2, box->y + box->height / 2);
    ASSERT_TRUE(x.WaitForFocus("テスト画面"));
    x.Key("ctrl+g");
    sent = true;
  });
  EXPECT_TRUE(ProcessUntil([&] { return sent && starts > 0; }));
  driver.Join();
  EXPECT_EQ(starts, 1);
}

}  // namespace

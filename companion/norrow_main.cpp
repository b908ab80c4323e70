/*
 * Builds the form and runs its life from creation to close. The constructor makes the components
 * and the menu, maps the messages and hooks the events; FormCreate then sets the starting look,
 * with timers off and most labels hidden. While a session is up, the timers swap two pictures
 * through TimerTimer, which reads the core's state. Closing is refused while the main window that
 * started the companion exists; otherwise the download threads are stopped before the form is
 * freed.
 */
#include "companion/norrow_main.h"

#include "companion/quotepull_service.h"
#include "platform/vcl/application.h"
#include "platform/vcl/image.h"
#include "platform/vcl/label.h"
#include "platform/vcl/menu.h"
#include "platform/vcl/status_bar.h"
#include "platform/vcl/timer.h"
#include "platform/win/files.h"
#include "platform/win/user.h"
#include "platform/win/window_records.h"
#include "protocol/messages.h"

namespace {

// The busy pictures, looked for in the current folder (the program folder, where they ship).
constexpr const char* kIdlePicture = "web4b.bmp";
constexpr const char* kBusyPicture = "web4.bmp";
constexpr UINT kAnimationMs = 300;
constexpr UINT kProcessAliveMs = 5000;

TTimer* NewTimer(TComponent* owner, UINT intervalMs) {
  auto* timer = new TTimer(owner);
  // Disabled before the interval is set, so that no tick can come before the caller has assigned
  // OnTimer. The owner passed in frees the timer.
  timer->SetEnabled(false);
  timer->SetInterval(intervalMs);
  return timer;
}

TLabel* NewLabel(TForm* form, const char* caption, int left, int top) {
  auto* label = new TLabel(form, caption);
  label->SetLeft(left);
  label->SetTop(top);
  return label;
}

bool MainWindowExists() { return FindWindow(kTesvaneWindowClass, kTesvaneWindowTitle) != 0; }

// A folder of that name counts as well, since only the presence of attributes is tested.
bool FileExists(const char* name) { return GetFileAttributes(name) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

TNorrowMain::TNorrowMain() : TNorrowMain(std::make_unique<QuotepullService>(), nullptr) {}

TNorrowMain::TNorrowMain(QuoteService& service) : TNorrowMain(nullptr, &service) {}

// One of the two arguments is set and the other null. The members depend on their declaration
// order in the class: ownedService_ must be filled before service_ is bound to it, and core_ takes
// service_ last.
TNorrowMain::TNorrowMain(std::unique_ptr<QuoteService> owned, QuoteService* other)
    : TForm(kNorrowWindowClass, kNorrowWindowTitle),
      ownedService_(std::move(owned)),
      service_(ownedService_ ? *ownedService_ : *other),
      core_(service_, *this) {
  SetBorderStyle(TBorderStyle::bsSingle);
  SetBorderIcons(biSystemMenu | biMinimize);
  SetClientSize(242, 149);
  BuildComponents();
  BuildMenu();
  MapMessages();
  // The events are hooked after the components exist, because FormCreate works on them straight
  // away.
  OnCreate = [this] { FormCreate(); };
  OnCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
  OnClose = [this](TCloseAction& action) { FormClose(action); };
}

// The threads were handed the service and this form, so they must have ended before the members
// go. After a normal close the list is already empty and this does nothing.
TNorrowMain::~TNorrowMain() { StopDownloadThreads(); }

void TNorrowMain::BuildComponents() {
  Image = new TImage(this);
  Image->SetBounds(8, 0, 48, 48);
  BlockDispLbl = NewLabel(this, "転送ブロック番号：", 64, 0);
  // Automatic sizing goes off first; otherwise a later caption would change the width set on the
  // next line.
  BlockDispLbl->SetAutoSize(false);
  BlockDispLbl->SetBounds(64, 0, 129, 17);
  DebugLbl = NewLabel(this, "開始コード", 64, 20);
  PairLbl = NewLabel(this, "", 192, 2);
  InitSessionKeyLbl = NewLabel(this, "ログイン時のskey:", 64, 40);
  ErrorStageSessionKey = NewLabel(this, "セッションキーエラー時skey:", 64, 56);
  StartStageSessionKeyLbl = NewLabel(this, "StartStageSessionKeyLbl", 64, 72);
  PastDataMessageLbl = NewLabel(this, "", 64, 32);
  StatusBar = new TStatusBar(this);
  // The two panels are numbered 0 and 1, the numbers that SetPanelText takes.
  for (int width : {120, 80}) StatusBar->Panels().Add()->SetWidth(width);
  Timer = NewTimer(this, kAnimationMs);
  Timer->OnTimer = [this] { TimerTimer(); };
  IntTimer = NewTimer(this, 0);
  DayDataTimer = NewTimer(this, kAnimationMs);
  // The job timers share the main timer's handler, so the daily and margin downloads drive the
  // same animation and the same toggle_.
  DayDataTimer->OnTimer = [this] { TimerTimer(); };
  CreditDataTimer = NewTimer(this, kAnimationMs);
  CreditDataTimer->OnTimer = [this] { TimerTimer(); };
  ProcessAliveTimer = NewTimer(this, kProcessAliveMs);
}

void TNorrowMain::BuildMenu() {
  MainMenu = new TMainMenu(this);
  File = MainMenu->Items().Add("ファイル(&F)");
  Start = File->Add("スタート(&G)", ShortCut('G', scCtrl));
  Start->OnClick = [] {};
  Stop = File->Add("停止(&S)", ShortCut('S', scCtrl));
  Stop->SetEnabled(false);
  Stop->OnClick = [this] { core_.StopClick(); };
  File->Add("-");
  Option = File->Add("オプション(&O)", ShortCut('O', scCtrl));
  Option->SetEnabled(false);
  File->Add("-");
  End = File->Add("終了(&X)");
  End->OnClick = [this] { Close(); };
  Help = MainMenu->Items().Add("Help(&H)");
  Help->SetVisible(false);
  HelpMes = Help->Add("ヘルプ(&H)", VK_F1);
  HelpMes->SetEnabled(false);
  Version = Help->Add("バージョン情報(&A)", ShortCut('H', scCtrl));
  Version->SetEnabled(false);
  Version->SetVisible(false);
  Version->OnClick = [] {};
  SetMenu(MainMenu);
}

void TNorrowMain::FormCreate() {
  // Both pictures or neither: with one file absent, nothing is loaded and the animation has only
  // empty pictures to show.
  if (FileExists(kIdlePicture) && FileExists(kBusyPicture)) {
    pictures_[0].LoadFromFile(kIdlePicture);
    pictures_[1].LoadFromFile(kBusyPicture);
    ShowPicture(0);
    // The idle picture is already up, so the first tick should bring the busy one.
    toggle_ = true;
  }
  Timer->SetInterval(kAnimationMs);
  Timer->SetEnabled(false);
  IntTimer->SetInterval(0);
  IntTimer->SetEnabled(false);
  DayDataTimer->SetEnabled(false);
  CreditDataTimer->SetEnabled(false);
  ProcessAliveTimer->SetEnabled(false);
  for (TLabel* label : {InitSessionKeyLbl, StartStageSessionKeyLbl, ErrorStageSessionKey, DebugLbl, PairLbl}) {
    label->SetEnabled(false);
    label->Hide();
  }
  PairLbl->SetBounds(220, 2, PairLbl->Width(), PairLbl->Height());
  // These outer bounds replace the client size that the constructor set.
  SetBounds(Left(), Top(), 250, 120);
  BlockDispLbl->SetBounds(70, 10, BlockDispLbl->Width(), BlockDispLbl->Height());
  Image->SetBounds(8, 10, Image->Width(), Image->Height());
  PastDataMessageLbl->SetLeft(70);
  PastDataMessageLbl->SetTop(32);
  PastDataMessageLbl->SetCaption("");
  PastDataMessageLbl->Hide();
  for (TMenuItem* item : {File, Start, Option, Stop}) {
    item->SetEnabled(false);
    item->SetVisible(false);
  }
  BlockDispLbl->Hide();
}

void TNorrowMain::ShowPicture(int index) { Image->Picture().Assign(pictures_[index]); }

void TNorrowMain::TimerTimer() {
  const NorrowState& state = core_.State();
  if (state.stopping || !state.loggedIn) {
    // Only the main timer is switched off here; a job's timer goes off through StopJobTimer or
    // when the form is created.
    Timer->SetEnabled(false);
    ShowPicture(0);
    toggle_ = false;
  } else {
    ShowPicture(toggle_ ? 1 : 0);
    toggle_ = !toggle_;
  }
  Image->Repaint();
  Repaint();
}

void TNorrowMain::FormCloseQuery(bool& canClose) {
  NorrowState& state = core_.State();
  // Returning without touching canClose lets the close go on, as for a companion that its user
  // started.
  if (!state.startedByMain) return;
  if (MainWindowExists()) {
    // The main program ends the companion itself, after detaching it.
    ShowMessage("外部から起動されているので\r\n終了できません");
    canClose = false;
    return;
  }
  // The main window is gone although it had started the companion, so the tie is dropped and the
  // close goes on.
  state.stopping = true;
  state.startedByMain = false;
}

void TNorrowMain::FormClose(TCloseAction& action) {
  // This waits for the threads, so none can still call the form when caFree releases it.
  StopDownloadThreads();
  core_.State().stopping = true;
  core_.State().startedByMain = false;
  Timer->SetEnabled(false);
  IntTimer->SetEnabled(false);
  action = TCloseAction::caFree;
}

void TNorrowMain::OnQueryEndSession(TMessage& message) {
  // Cleared before the message box, so that a close arriving afterwards is not refused by
  // FormCloseQuery. The box holds back the answer until it is dismissed; TRUE then lets the
  // session end.
  core_.State().startedByMain = false;
  core_.State().stopping = true;
  ::MessageBox(Handle(), "WM_QUERYENDSESSION with SYSTEM SHUTDOWN is called.", "Zuduzude2", MB_OK);
  message.Result = TRUE;
}

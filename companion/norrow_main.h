// TNorrowMain "Zuduzude": the companion's one form. It shows a busy picture and a two-panel status
// bar, hands every message from the main program to the companion's core, and refuses its user's
// close while the main program that attached it runs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "companion/download_threads.h"
#include "companion/engine/norrow_core.h"
#include "companion/engine/norrow_surface.h"
#include "platform/vcl/form.h"
#include "platform/vcl/picture.h"

class QuoteService;
class TImage;
class TLabel;
class TMainMenu;
class TMenuItem;
class TStatusBar;
class TTimer;

class TNorrowMain : public TForm, private NorrowSurface, private PastDataSide {
 public:
  // With the Quotepull client.
  TNorrowMain();
  // With another data service (tests).
  explicit TNorrowMain(QuoteService& service);
  ~TNorrowMain() override;

  NorrowCore& Core() { return core_; }

  // Published components, in form order.
  TImage* Image;
  TLabel* BlockDispLbl;
  TLabel* DebugLbl;
  TLabel* PairLbl;
  TLabel* InitSessionKeyLbl;
  TLabel* ErrorStageSessionKey;
  TLabel* StartStageSessionKeyLbl;
  TLabel* PastDataMessageLbl;
  TStatusBar* StatusBar;
  TMainMenu* MainMenu;
  TMenuItem* File;
  TMenuItem* Start;
  TMenuItem* Stop;
  TMenuItem* Option;
  TMenuItem* End;
  TMenuItem* Help;
  TMenuItem* HelpMes;
  TMenuItem* Version;
  TTimer* Timer;
  TTimer* IntTimer;
  TTimer* DayDataTimer;
  TTimer* CreditDataTimer;
  TTimer* ProcessAliveTimer;

  void FormCreate();
  void FormCloseQuery(bool& canClose);
  void FormClose(TCloseAction& action);
  void OnQueryEndSession(TMessage& message);
  void TimerTimer();

  // WM_NORROW_COMMAND: the past-data jobs here, everything else in the core.
  void OnCommand(WPARAM command, LPARAM argument);
  // Command 18 with code x 10000 + exchange flags: the one-issue thread, with a stored request.
  void StartPastStockDownload(LPARAM value);
  // 0x150D and 0x150E: a thread over the trading dates from first to last, or the failure pair
  // with -1 when there are none.
  void StartDailyDataDownload(std::int32_t first, std::int32_t last);
  void StartCreditDataDownload(std::int32_t first, std::int32_t last);
  // Command 20 with 1, 2 and 3: the job's running thread ends after its current item.
  void StopPastStockDownload();
  void StopDailyDataDownload();
  void StopCreditDataDownload();

  // The running thread of each job, or none; a new start names the newest one.
  TThread* pastStockThread = nullptr;
  TThread* dailyThread = nullptr;
  TThread* marginThread = nullptr;

 private:
  TNorrowMain(std::unique_ptr<QuoteService> owned, QuoteService* other);
  void BuildComponents();
  void BuildMenu();
  void MapMessages();
  void ShowPicture(int index);
  void StartBulkDownload(PastDataJob job, std::int32_t first, std::int32_t last);
  void StartJob(std::unique_ptr<TPastDataThread> thread, TThread*& reference);
  // Asks every download thread to stop and waits for them (closing the form).
  void StopDownloadThreads();
  TThread*& JobThread(PastDataJob job);
  PastDataSide& Side() { return *this; }

  // NorrowSurface
  bool PostToMain(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool SendToMain(ULONG_PTR kind, const void* data, DWORD size) override;
  void ShowMessage(const std::string& text) override;
  void SetPanelText(int panel, const std::string& text) override;
  void StartAnimation(UINT intervalMs) override;
  void PauseAnimation() override;
  void ResetAnimation() override;
  void ClearBlockNumber() override;
  void LetLoopRun() override;

  // PastDataSide (PostToMain above)
  void ShowPastDataText(const std::string& text) override;
  void EndPastDataText() override;
  void StopJobTimer(PastDataJob job) override;
  void ShowJobMessage(const std::string& text) override;
  void JobEnded(PastDataJob job, TThread* thread) override;

  std::unique_ptr<QuoteService> ownedService_;
  QuoteService& service_;
  NorrowCore core_;
  TPicture pictures_[2];  // the busy animation's two pictures
  bool toggle_ = false;   // the second picture comes next
  // Every download thread started and not yet reaped; a finished one goes at the next start.
  std::vector<std::unique_ptr<TPastDataThread>> threads_;
};

// TNorrowMain "Zuduzude": the companion's one form. It shows a busy picture and a two-panel status
// bar, hands every message from the main program to the companion's core, and refuses its user's
// close while the main program that attached it runs.
#pragma once

#include <memory>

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

class TNorrowMain : public TForm, private NorrowSurface {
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

 private:
  TNorrowMain(std::unique_ptr<QuoteService> owned, QuoteService* other);
  void BuildComponents();
  void BuildMenu();
  void MapMessages();
  void ShowPicture(int index);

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

  std::unique_ptr<QuoteService> ownedService_;
  NorrowCore core_;
  TPicture pictures_[2];  // the busy animation's two pictures
  bool toggle_ = false;   // the second picture comes next
};

// TApplication: the companion's application object, reached through the global Application. It
// starts the window layer, makes the forms, runs the one message loop of the GUI thread and
// carries synchronised calls from worker threads onto that thread.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/types.h"

class TForm;

class TApplication {
 public:
  TApplication() = default;
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Starts the window layer on the calling thread, which becomes the GUI thread; false when no
  // display can be opened. Safe to call again.
  bool Initialize(int& argc, char** argv);

  // Makes a form of type T (default-constructible), owned by the application: its window is made,
  // then its OnCreate runs. The first form made is the main form.
  template <typename T>
  void CreateForm(T*& reference) {
    reference = new T();
    AddForm(reference);
  }

  // Shows the main form (unless ShowMainForm is false or the starting program asked for a hidden
  // window) and runs the loop until Terminate; then frees every form.
  void Run();
  // Ends the loop once the current message has been handled (from the GUI thread).
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Handles what is waiting now (messages of the layer, Qt's events), then returns.
  void ProcessMessages();
  // Deletes every form, newest first; Run does it at its end.
  void FreeForms();

  TForm* MainForm() const { return mainForm_; }
  bool IsGuiThread() const;
  // Runs call on the GUI thread and returns when it has run; false when the GUI thread no longer
  // serves synchronised calls (the call was then not made).
  bool Synchronize(const std::function<void()>& call);
  // Runs call on the GUI thread later and returns at once (at once on the GUI thread itself): the
  // queued calls run in the order they were queued, each before any synchronised call made after
  // it. Calls still queued when the GUI thread no longer serves them are not made.
  void Queue(std::function<void()> call);

  // The main form is shown by Run unless this is false.
  bool ShowMainForm = true;
  // The program's title (CP932).
  std::string Title;

  // For forms.
  void AddForm(TForm* form);
  void ForgetForm(TForm* form);
  void ReleaseForm(TForm* form);

 private:
  static LRESULT Procedure(void* context, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void ShowMain();
  void RunQueued();

  bool terminated_ = false;
  DWORD guiThread_ = 0;
  HWND hwnd_ = 0;  // a window of the queue only, for synchronised calls and released forms
  TForm* mainForm_ = nullptr;
  std::vector<TForm*> forms_;
  std::mutex queuedMutex_;
  std::deque<std::function<void()>> queued_;
};

extern TApplication* const Application;

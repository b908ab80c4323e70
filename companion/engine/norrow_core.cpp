/*
 * Turns the main program's commands into flags in the shared state, log-in calls and the download
 * loop, and delivers reports and blocks back to its window. Each delivery tries the surface once;
 * a miss goes to MissedMain, which drops the attachment, normally marks the companion as stopping
 * and falls back to a message box. Flags set here take effect later, when the request code reads
 * them.
 */
#include "companion/engine/norrow_core.h"

#include "companion/engine/norrow_surface.h"
#include "platform/win/clock.h"
#include "protocol/messages.h"

NorrowCore::NorrowCore(QuoteService& service, NorrowSurface& surface)
    : service_(service), surface_(surface), stores_(std::make_unique<NorrowStores>()) {
  GetLocalTime(&stores_->startDate);
}

NorrowCore::~NorrowCore() = default;

void NorrowCore::OnCommand(WPARAM command, LPARAM argument) {
  std::int32_t code = 0;
  switch (command) {
    case kNorrowAttach:
      state_.startedByMain = argument == 0;
      break;
    case kNorrowDownloadFiles:
      // A stop left over from an earlier download would otherwise end this one after its first
      // file.
      state_.abortDownload = false;
      DownloadFiles(argument);
      break;
    case kNorrowStopJob:
      if (argument == kNorrowJobFiles) state_.abortDownload = true;
      break;
    case kNorrowLogIn:
      Login(stores_->block.login, code);
      ShowLoginState();
      break;
    case kNorrowLogOut:
      Logout(stores_->block.login);
      ShowLoginState();
      break;
    case kNorrowPastDataKind:
      stores_->pastData.kind = static_cast<std::int32_t>(argument);
      break;
    default:
      break;
  }
}

void NorrowCore::Report(UINT message, WPARAM wParam, LPARAM lParam, const char* text, bool stops) {
  if (surface_.PostToMain(message, wParam, lParam)) return;
  MissedMain(text, stops);
}

void NorrowCore::HandOver(ULONG_PTR kind, const void* data, DWORD size, const char* text) {
  if (surface_.SendToMain(kind, data, size)) return;
  MissedMain(text);
}

void NorrowCore::MissedMain(const char* text, bool stops) {
  // Nobody receives the reports any more: the user may close the companion, and it stops.
  state_.startedByMain = false;
  // StartClick reads this before each flagged issue, so a missing window also ends a cycle half
  // way.
  if (stops) state_.stopping = true;
  if (text != nullptr && *text != '\0') surface_.ShowMessage(text);
}

void NorrowCore::ShowLoginState() { surface_.SetPanelText(1, state_.loggedIn ? "ログイン中" : ""); }

void NorrowCore::SetActivity(const std::string& text) { surface_.SetPanelText(0, text); }

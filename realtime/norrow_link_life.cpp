// The companion's life, one rule for every wait on it: the reception's watchdog, each download's
// limit and the close ask it. A companion at work on what it was asked is alive: a block or a
// report from it, or a file in one of the download folders that grew, is word of it, and a wait
// runs from its last word. One that stays silent past the limit is ended by the program (a stopped
// one too), and said as not answering, also by a later look at the request it held.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "issuedata/engine/issue_table.h"
#include "platform/win/clock.h"
#include "platform/win/leftover_temporaries.h"
#include "platform/win/window_records.h"
#include "realtime/norrow_link.h"

namespace {

// Where the companion writes what it fetches: each download folder below the price folder's
// TempDt (files over HTTP in file/, past data of an issue in day/, week/ and month/, ...).
constexpr const char kArrivalRoot[] = "TempDt";

// A temporary the companion writes a file into before it renames it, once whole, in place.
bool IsPartFile(const std::string& name) { return name.size() > 5 && name.front() == '.' && name.ends_with(".tmp"); }

std::vector<std::string> ArrivalFolders() {
  std::vector<std::string> folders;
  if (theIssueTable.PriceFolder[0] == '\0') return folders;
  std::error_code error;
  for (std::filesystem::directory_iterator it(std::string(theIssueTable.PriceFolder) + kArrivalRoot, error), end;
       !error && it != end; it.increment(error)) {
    std::error_code kind;
    if (it->is_directory(kind)) folders.push_back(it->path().string() + "/");
  }
  return folders;
}

// The part-files an ended companion left half-written.
void RemoveDeadWritersParts() {
  for (const std::string& folder : ArrivalFolders()) RemoveLeftoverTemporaries(folder, true);
}

}  // namespace

void CNorrowLink::NoteCompanionWord() { m_lastWordAt = GetTickCount64(); }

void CNorrowLink::NoteRequestTo(HWND companion) {
  m_hAskedCompanion = companion;
  m_askedAt = GetTickCount64();
  NoteWaitStart();
}

void CNorrowLink::NoteWaitStart() { ArrivingBytes(); }

long long CNorrowLink::ArrivingBytes() {
  long long partBytes = 0;
  bool grown = false;
  std::map<std::string, std::uintmax_t> sizes;
  for (const std::string& folder : ArrivalFolders()) {
    // The companion writes and renames here meanwhile: what cannot be read now is left to the next look.
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      const std::filesystem::directory_entry& entry = *it;
      std::error_code sizeError;
      const std::uintmax_t size = entry.file_size(sizeError);
      if (sizeError) continue;
      const std::string path = entry.path().string();
      const auto before = m_arrivalSizes.find(path);
      // A file that came or grew since the last look; one the program took away is no word.
      if (before == m_arrivalSizes.end() ? size > 0 : size > before->second) grown = true;
      sizes.emplace(path, size);
      if (IsPartFile(entry.path().filename().string())) partBytes += static_cast<long long>(size);
    }
  }
  m_arrivalSizes = std::move(sizes);
  if (grown) NoteCompanionWord();
  return partBytes;
}

ULONGLONG CNorrowLink::SilentFor(ULONGLONG since) const { return GetTickCount64() - std::max(since, m_lastWordAt); }

CompanionLoss CNorrowLink::JudgeCompanion(HWND asked, ULONGLONG askedAt, ULONGLONG limitMs) {
  // A dead companion's window is no window; a restarted one has a window of its own.
  if (!IsWindow(asked) || FindCompanion() != asked) {
    RemoveDeadWritersParts();
    return asked != 0 && asked == m_hEndedCompanion ? CompanionLoss::Silent : CompanionLoss::Ended;
  }
  ArrivingBytes();
  if (SilentFor(askedAt) < limitMs) return CompanionLoss::None;
  EndCompanion(asked);
  return CompanionLoss::Silent;
}

void CNorrowLink::EndCompanion(HWND companion) {
  // Only a companion this link started can be ended; one found running is left as it is.
  pid_t owner = 0;
  if (!m_process.IsRunning() || !FindWindowOwner(companion, &owner) || owner != m_process.Pid()) return;
  m_hEndedCompanion = companion;
  TerminateCompanion();
}

CompanionLoss CNorrowLink::RequestCompanionLoss() {
  if (m_hAskedCompanion == 0) return CompanionLoss::None;
  return JudgeCompanion(m_hAskedCompanion, m_askedAt, kRequestAnswerLimitMs);
}

CompanionLoss CNorrowLink::ReceptionCompanionLoss(ULONGLONG armedAt, ULONGLONG limitMs, ULONGLONG* lookAgainMs) {
  const CompanionLoss loss = JudgeCompanion(FindCompanion(), armedAt, limitMs);
  if (loss == CompanionLoss::None) *lookAgainMs = limitMs - SilentFor(armedAt);
  return loss;
}

void CNorrowLink::TerminateCompanion() {
  if (!m_process.IsRunning()) return;
  m_process.Terminate(0);
  RemoveDeadWritersParts();
}

void CNorrowLink::EndStoppedCompanion() {
  if (!m_process.IsStopped()) return;
  // One stopped before its window came has none to mark as ended.
  if (const HWND companion = FindCompanion()) EndCompanion(companion);
  TerminateCompanion();
}

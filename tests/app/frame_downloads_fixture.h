// A main frame for the download tests: a dictionary of five issues of market 0 (the two index
// entries first), price and margin folders in the scratch profile, and the steps that answer the
// download's dialogs as a person would: the scope dialog, the progress dialog served until the
// download ends it, a data job run to its end.
#pragma once

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/past_data_fetch_state.h"
#include "issuedata/past_data_progress_dlg.h"
#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "protocol/exchange_flags.h"
#include "resources/data_editor_resources.h"
#include "resources/data_file_resources.h"
#include "tests/app/frame_reception_fixture.h"

inline CDialog* DialogOf(const testhooks::Shown& shown) { return static_cast<CDialog*>(CWnd::FromHandle(shown.window)); }

class FrameDownloadsFixture : public FrameReceptionTest {
 protected:
  void SetUp() override {
    FrameReceptionTest::SetUp();
    PutMarket0Dictionary({1001, 1002, 1301, 1332, 1333});
    std::filesystem::create_directories(scratch_ + "margin");
    app_.WriteProfileString("Common", "SDatPath", (scratch_ + "margin/").c_str());
  }
  void TearDown() override {
    FrameReceptionTest::TearDown();
    for (SHORT i = 0; i < theIssueTable.IssueCount; ++i) FreeIssueSlot(i);
    theIssueTable.IssueCount = 0;
    g_pastDataFetch = PastDataFetchState{};
  }

  CVtr_Frame* OpenLoggedIn() {
    CVtr_Frame* f = Open();
    g_bLoggedInOnce = 1;
    theIssueTable.ManagedMarkets |= 0x100;
    EXPECT_EQ(theIssueTable.CodedIssueCount, 5);
    EXPECT_EQ(std::string(theIssueTable.MarginFolder), scratch_ + "margin/");
    return f;
  }

  // A report of the companion, posted to the frame.
  void Report(WPARAM code, LPARAM argument) { ::PostMessage(frame_->m_hWnd, WM_NORROW_PROGRESS, code, argument); }
  static LPARAM IssueArgument(WORD code) { return static_cast<LPARAM>(PackIssueArgument(code, 1)); }

  // The next box: its text is kept, and it is closed with button.
  void ExpectBox(std::vector<std::string>& texts, int button = IDOK) {
    testhooks::QueueCallback([&texts, button](const testhooks::Shown& box) {
      texts.push_back(box.text);
      return button;
    });
  }
  // Serves the messages as a dialog's loop would, until the dialog is ended (hidden), at most 30 s.
  static void ServeUntilEnded(CDialog* d) {
    const ULONGLONG deadline = RealTickCount64() + 30000;
    while (d->IsWindowVisible() && RealTickCount64() < deadline) PumpPendingMessages();
  }
  // The scope dialog, when it comes, takes every issue.
  static void ScopeOfAllIssues() {
    testhooks::QueueAnswer({.kind = testhooks::Kind::Dialog, .callback = [](const testhooks::Shown& shown) {
                              DialogOf(shown)->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DS_ALL, BN_CLICKED), 0);
                              return 0;
                            }});
  }
  // A data job's dialog, when it comes, runs its job to the end.
  static void LetJobRun() {
    testhooks::QueueAnswer({.kind = testhooks::Kind::Dialog, .callback = [](const testhooks::Shown& shown) {
                              ServeUntilEnded(DialogOf(shown));
                              return 0;
                            }});
  }
  // The progress dialog, when it comes, runs step inside its loop and stays open until the
  // download ends it (at most 30 s).
  void WhileProgress(std::function<void(CDialog*)> step) {
    testhooks::QueueAnswer({.kind = testhooks::Kind::Dialog, .callback = [step](const testhooks::Shown& shown) {
                              EXPECT_EQ(shown.dialogId, static_cast<int>(IDD_PAST_DATA_PROGRESS));
                              step(DialogOf(shown));
                              ServeUntilEnded(DialogOf(shown));
                              return 0;
                            }});
  }

  // Gives command and answers what it shows in whatever order it comes, with answers queued before
  // it: a report served before the progress dialog's answer runs shows its box first, and that
  // answer then runs inside the box's loop, so no answer may wait for another's. Each of answers
  // things shown takes one: a box is closed with OK, a data job's dialog runs its job to the end,
  // the progress dialog runs step (when given) and stays until the download ends it. Answers
  // queued before come first (the command's question). Returns the texts of the boxes shown, in
  // their order.
  std::vector<std::string> AnswerDownload(UINT command, int answers, std::function<void(CDialog*)> step = nullptr) {
    downloadShownFrom_ = testhooks::ShownSoFar().size();
    for (int i = 0; i < answers; ++i) {
      testhooks::QueueCallback([step](const testhooks::Shown& shown) {
        if (shown.kind == testhooks::Kind::MessageBox) return IDOK;
        if (shown.dialogId == static_cast<int>(IDD_PAST_DATA_PROGRESS) && step) step(DialogOf(shown));
        ServeUntilEnded(DialogOf(shown));
        return 0;
      });
    }
    frame_->SendMessage(WM_COMMAND, command, 0);
    EXPECT_EQ(testhooks::PendingAnswers(), 0u) << "fewer things shown than answers queued";
    return DownloadBoxes();
  }
  // The texts of the boxes shown since the download's command, in their order.
  std::vector<std::string> DownloadBoxes() const {
    std::vector<std::string> texts;
    const std::vector<testhooks::Shown> shown = testhooks::ShownSoFar();
    for (std::size_t i = downloadShownFrom_; i < shown.size(); ++i) {
      if (shown[i].kind == testhooks::Kind::MessageBox) texts.push_back(shown[i].text);
    }
    return texts;
  }
  // Serves the messages until done holds, at most 20 s.
  static void ServeUntil(const std::function<bool()>& done) {
    const ULONGLONG deadline = RealTickCount64() + 20000;
    while (!done() && RealTickCount64() < deadline) PumpPendingMessages();
  }

  void PutDownload(const std::string& name, const std::string& text) {
    const std::filesystem::path path = std::string(theIssueTable.PriceFolder) + "TempDt/" + name;
    std::filesystem::create_directories(path.parent_path());
    scratch_.Put(std::filesystem::relative(path, scratch_.path()).string(), text);
  }
  // A file as the companion leaves it where downloads arrive.
  void Arrive(const std::string& name, const std::string& bytes) {
    const std::string folder = std::string(theIssueTable.PriceFolder) + "TempDt/file/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + name, std::ios::binary) << bytes;
  }
  // The six dictionary files of an update that changes no issue's market.
  void ArriveDictionary() {
    for (const char* name : {"MCode0.dat", "MCode1.dat", "MCode2.dat", "MCode3.dat", "MCode5.dat"}) {
      std::string lower = name;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      Arrive(name, scratch_.Get("data/Sysdt/" + lower));
    }
    Arrive("UrlData.udb", "UrlData 1\n");
  }
  // A download of the dates, as the date picker leaves it.
  void SetDates(LONG kind, std::initializer_list<DWORD> dates) {
    PastDataFetchState& f = g_pastDataFetch;
    f.kind = kind;
    f.position = 0;
    f.running = 1;
    f.dateCount = 0;
    for (DWORD d : dates) f.dates[f.dateCount++] = d;
  }

 private:
  std::size_t downloadShownFrom_ = 0;
};

// A main frame on a scratch profile: an empty dictionary in its data folder and a stand-in
// window of the news viewer, so that only the creation's own start of the viewer is tried (and
// answered: the viewer is not installed beside the program). Free of the test framework: the
// benchmarks open their frame on it too.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/tesvane_app.h"
#include "app/vtr_frame.h"
#include "libs/authstore/authstore.h"
#include "platform/afx/message_pump.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/registry_store.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"
#include "tests/support/scratch_folder.h"

class FrameProfile {
 public:
  // The profile's registry, data folder and market dictionaries, and the news viewer's window.
  void Prepare() {
    SetRegistryFolder(scratch_.path());
    SetAuthStoreFolder(scratch_.path().c_str());
    app_.SetRegistryKey("PELTRAX");
    std::filesystem::create_directories(scratch_ + "data/Sysdt");
    for (char market : {'0', '1', '2', '3', '5'}) scratch_.Put(std::string("data/Sysdt/mcode") + market + ".dat", "");
    app_.WriteProfileString("Common", "KDatPath", (scratch_ + "data/").c_str());
    // Published as the viewer program publishes its window, so the frame finds it.
    WNDCLASS wc{CS_PUBLISHED, kNewsViewerClass, nullptr, nullptr, 0};
    AfxRegisterClass(&wc);
    newsViewer_.CreateEx(0, kNewsViewerClass, kNewsViewerTitle, WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0);
  }

  // Destroys the frame and the stand-in, and lets go of the registry folder.
  void Release() {
    if (frame_ != nullptr && frame_->m_hWnd != 0) frame_->DestroyWindow();
    newsViewer_.DestroyWindow();
    PumpPendingMessages();
    SetRegistryFolder("");
  }

  // Market 0's dictionary of the codes: code, name padded to 12 bytes, reading to 15, flags byte.
  void PutMarket0Dictionary(const std::vector<WORD>& codes) const {
    std::string dictionary;
    for (WORD code : codes) {
      std::string record(30, ' ');
      record[0] = static_cast<char>(code & 0xFF);
      record[1] = static_cast<char>(code >> 8);
      record[29] = 0;
      dictionary += record;
    }
    scratch_.Put("data/Sysdt/mcode0.dat", dictionary);
  }

  // The boxes every creation of the frame on the scratch profile shows: "広告の起動に失敗しました"
  // (no news viewer program here) and the analysis's dictionary message (the dictionary is empty).
  static void QueueCreationAnswers() {
    testhooks::QueueButton(IDOK);
    testhooks::QueueButton(IDOK);
  }

  // Builds and creates the frame (which the profile then owns) as the start does: resource 1000,
  // then the standard placement. The companion is not started: whoever opens it runs its timers.
  bool CreateFrame(CVtr_Frame* frame) {
    QueueCreationAnswers();
    frame_ = frame;
    const bool loaded = frame_->LoadFrame(1000, WS_OVERLAPPEDWINDOW);
    frame_->KillTimer(3);
    frame_->ApplyWindowPlacement(1);
    PumpPendingMessages();
    return loaded;
  }

  ScratchFolder scratch_;
  CTesvaneApp app_;
  CWnd newsViewer_;
  CVtr_Frame* frame_ = nullptr;
};

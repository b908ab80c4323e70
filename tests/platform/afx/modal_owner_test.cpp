// Every modal window stands over its owner's top-level window, which takes no input meanwhile,
// also when the modal's parent is a child window of it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/afx/color_dialog.h"
#include "platform/afx/controls.h"
#include "platform/afx/dialog.h"
#include "platform/afx/file_dialog.h"
#include "platform/afx/folder_dialog.h"
#include "platform/afx/font_dialog.h"
#include "platform/afx/property_page.h"
#include "platform/afx/property_sheet.h"
#include "platform/afx/resources.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/test_hooks.h"
#include "test_windows.h"

namespace {

constexpr UINT kOwnedDialog = 290, kOwnedPage = 291;
// Both dialog templates below share this one list, so the plain dialog and the sheet's page each
// hold a single OK button.
const DialogControlResource kOwnedControls[] = {
    {ControlKind::Button, IDOK, "OK", {7, 7, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
const DialogResource kOwnedDialogs[] = {
    {kOwnedDialog, "owned", nullptr, 0, {0, 0, 64, 28}, 0, kOwnedControls},
    {kOwnedPage, "page", nullptr, 0, {0, 0, 64, 28}, 0, kOwnedControls},
};
// Only the last member, the dialogs, is filled. The set has to be registered before the roads run,
// because the dialog and the page are named there only by their numbers, 290 and 291.
const ResourceSet kOwnedResources{{}, {}, {}, {}, {}, {}, kOwnedDialogs};

// One way of showing a modal window whose parent is pane; each ends with the script's answer.
struct ModalRoad {
  const char* name;
  std::function<void(CWnd& pane)> show;
};

const ModalRoad kRoads[] = {
    {"dialog", [](CWnd& pane) { CDialog(kOwnedDialog, &pane).DoModal(); }},
    {"property sheet",
     [](CWnd& pane) {
       // The page is declared before the sheet that is given its address, so it is destroyed after
       // the sheet.
       CPropertyPage page(kOwnedPage);
       CPropertySheet sheet("sheet", &pane);
       sheet.AddPage(&page);
       sheet.DoModal();
     }},
    {"file dialog", [](CWnd& pane) { CFileDialog(TRUE, nullptr, nullptr, 0, nullptr, &pane).DoModal(); }},
    {"colour dialog", [](CWnd& pane) { CColorDialog(0, 0, &pane).DoModal(); }},
    {"font dialog", [](CWnd& pane) { CFontDialog(nullptr, CF_SCREENFONTS, nullptr, &pane).DoModal(); }},
    {"folder dialog",
     [](CWnd& pane) {
       char name[MAX_PATH] = {};
       BROWSEINFO bi;
       // This road passes the owner as a window handle, where the others work with the CWnd
       // itself.
       bi.hwndOwner = pane.m_hWnd;
       bi.pszDisplayName = name;
       bi.lpszTitle = "folder";
       SHBrowseForFolder(&bi);
     }},
    {"message box", [](CWnd& pane) { pane.MessageBox("box", "box", MB_OKCANCEL); }},
};

TEST(ModalOwner, AModalWhoseParentIsAChildWindowDisablesTheTopLevelWindowUnderIt) {
  AfxAddResourceSet(&kOwnedResources);
  CWnd frame;
  ASSERT_TRUE(frame.CreateEx(0, kAfxWndClass, "frame", WS_OVERLAPPEDWINDOW, Rect(100, 100, 500, 400), nullptr, 0));
  CWnd pane;
  ASSERT_TRUE(pane.CreateEx(0, kAfxWndClass, "", WS_CHILD | WS_VISIBLE, Rect(10, 10, 200, 200), &frame, 1));
  frame.ShowWindow(SW_SHOW);
  for (const ModalRoad& road : kRoads) {
    bool answered = false;
    // The callback runs inside road.show, while the modal is up, which is the only time the frame
    // can be seen disabled. Its captured locals are still alive then.
    testhooks::QueueCallback([&](const testhooks::Shown&) {
      answered = true;
      EXPECT_FALSE(frame.IsWindowEnabled()) << road.name << ": the top-level window takes input under it";
      // The message box road asks for MB_OKCANCEL so that this answer is one of its buttons; an
      // answer without a button is reported as a failure.
      return IDCANCEL;
    });
    road.show(pane);
    // Without this check, a modal that never reached the script would skip the test inside the
    // callback and pass unnoticed.
    EXPECT_TRUE(answered) << road.name;
    // The next road depends on this too: a frame left disabled would satisfy its check before its
    // own modal did anything.
    EXPECT_TRUE(frame.IsWindowEnabled()) << road.name << ": still disabled after it";
    EXPECT_TRUE(pane.IsWindowEnabled()) << road.name;
  }
  frame.DestroyWindow();
  AfxRemoveResourceSet(&kOwnedResources);
}

}  // namespace

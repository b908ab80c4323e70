/*
 * Opens the query file dialog on a scratch folder and selects a valid query, a broken one and the
 * folder in turn, reading the comment panel after the selections. The comment must outlast the
 * wrong selections and, once the dialog closes, remain in its member while the panel is gone.
 */
#include "analysis/bda_q_file_dlg.h"

#include <gtest/gtest.h>

#include "platform/afx/wnd.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"
#include "tests/support/scratch_folder.h"

namespace {

std::string PanelText(const CBDAQFileDlg& dialog) {
  CString text;
  dialog.GetPanel()->GetDlgItem(2301)->GetWindowText(text);
  return text.str();
}

TEST(QueryFileDlgTest, ThePanelShowsTheCommentOfEachSelectedQueryFile) {
  testhooks::Reset();
  ScratchFolder folder;
  CBDAQuery written;
  written.Reset();
  written.comment = "底値圏の銘柄";
  written.path = folder + "a.sqi";
  ASSERT_EQ(written.Save(), 0);
  // As long as a saved query file but with no valid content, so its size alone must not make it
  // pass for a query.
  folder.Put("bad.sqi", std::string(4862, 'x'));

  CBDAQuery current;
  CBDAQFileDlg dialog(TRUE, "sqi", nullptr, OFN_HIDEREADONLY | OFN_EXPLORER, "ｸｴﾘｰﾌｧｲﾙ(*.sqi)|*.sqi||", nullptr);
  dialog.m_pQuery = &current;
  const std::string initial = folder.path();
  dialog.m_ofn.lpstrInitialDir = initial.c_str();
  testhooks::Answer answer;
  answer.fields = {{edt1, "a.sqi"}};
  answer.callback = [&](const testhooks::Shown& shown) {
    // Nothing is selected yet, so the panel starts empty even though a.sqi is the queued name.
    EXPECT_EQ(PanelText(dialog), "");
    EXPECT_TRUE(AfxFileDialogSelect(shown.window, (folder + "a.sqi").c_str()));
    EXPECT_EQ(PanelText(dialog), "底値圏の銘柄");
    AfxFileDialogSelect(shown.window, (folder + "bad.sqi").c_str());
    AfxFileDialogSelect(shown.window, folder.path().c_str());
    EXPECT_EQ(PanelText(dialog), "底値圏の銘柄") << "a file that is no query keeps the comment shown";
    return IDOK;
  };
  testhooks::QueueAnswer(answer);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(std::string(dialog.GetPathName()), folder + "a.sqi");
  EXPECT_EQ(dialog.m_comment.str(), "底値圏の銘柄");
  EXPECT_EQ(dialog.GetPanel(), nullptr);
  EXPECT_FALSE(AfxFileDialogSelect(1, "x")) << "no file dialog runs";
}

}  // namespace

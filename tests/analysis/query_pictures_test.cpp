// Pictures of the query sheet's pages and the query dialogs, for looking at (TESVANE_PICTURE_DIR).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "analysis/bda_print_page_dlg.h"
#include "analysis/bda_q_file_dlg.h"
#include "analysis/bda_q_new_dlg.h"
#include "analysis/bda_q_run_dlg.h"
#include "analysis/engine/bda_query.h"
#include "platform/afx/controls.h"
#include "platform/afx/property_sheet.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"
#include "tests/support/picture_folder.h"
#include "tests/support/saved_picture.h"

namespace {

// Each test queues what is to happen to a window before opening it: SaveNext or a callback is
// queued, DoModal or EditSheet runs it inside the loop, and Expect is called after the window has
// closed. SetUp fills the query so that the pages and dialogs have values to draw.
class QueryPicturesTest : public testing::Test {
 protected:
  void SetUp() override {
    testhooks::Reset();
    query.Reset();
    query.comment = "移動平均から大きく下に離れた銘柄を探します。";
    query.path = "/tmp/底値圏.sqi";
    // The upper limit comes first, so this keeps deviations from -30 to -10.
    query.search[0].SetItem(3, -10.0, -30.0);
    query.search[0].SetItem(23, 2.0, 1.0);
  }
  // Saves the window of whatever is shown next as name and closes it with Cancel.
  void SaveNext(const std::string& name) {
    // name is captured by value because the callback runs after SaveNext has returned, in the loop
    // of the next DoModal.
    testhooks::QueueCallback([this, name](const testhooks::Shown& shown) {
      EXPECT_EQ(UnshownInSavedPicture(CWnd::FromHandle(shown.window), pictures + name), "") << name;
      return IDCANCEL;
    });
  }
  // The window was shown and its picture checked.
  void Expect(const std::string& name) { EXPECT_TRUE(std::filesystem::exists(pictures + name)) << name; }
  CBDAQuery query;
  PictureFolder pictures;
};

TEST_F(QueryPicturesTest, EachPageOfTheQuerySheet) {
  testhooks::QueueCallback([this](const testhooks::Shown& shown) {
    auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(shown.window));
    for (int page = 0; page < sheet->GetPageCount(); ++page) {
      sheet->SetActivePage(page);
      if (page == 1) {  // the search page on the price deviation, its slider set
        CWnd* active = sheet->GetActivePage();
        auto* items = static_cast<CListBox*>(active->GetDlgItem(2122));
        // SetCurSel sends no notification, so the LBN_SELCHANGE message has to follow by hand for
        // the page to show the values of the row.
        items->SetCurSel(2);
        active->SendMessage(WM_COMMAND, MAKEWPARAM(2122, LBN_SELCHANGE), static_cast<LPARAM>(items->m_hWnd));
      }
      const std::string name = "query-sheet-page" + std::to_string(page) + ".png";
      EXPECT_EQ(UnshownInSavedPicture(sheet, pictures + name), "") << name;
    }
    return IDCANCEL;
  });
  EXPECT_EQ(query.EditSheet(), 0);
  // The callback goes by GetPageCount, while this loop expects six files, so a sheet with fewer
  // pages fails here, as does a callback that never ran.
  for (int page = 0; page < 6; ++page) Expect("query-sheet-page" + std::to_string(page) + ".png");
}

TEST_F(QueryPicturesTest, TheQueryDialogs) {
  CBDAQNewDlg create(&query, nullptr);
  create.m_folder = "/home/user/data/Sysdt/";
  SaveNext("query-new.png");
  create.DoModal();
  CBDAQRunDlg run(&query, nullptr);
  run.m_name = "底値圏";
  run.m_comment = query.comment.c_str();
  SaveNext("query-run.png");
  run.DoModal();
  CBDAPrintPageDlg pages(nullptr);
  pages.m_maxAcross = 2;
  pages.m_maxDown = 5;
  // The ranges cover the maxima of 2 across and 5 down, the same numbers as the two texts below.
  pages.m_acrossFrom = pages.m_downFrom = 1;
  pages.m_acrossTo = 2;
  pages.m_downTo = 5;
  pages.m_text1 = "横方向：1～2ページ";
  pages.m_text2 = "縦方向：1～5ページ";
  SaveNext("print-pages.png");
  pages.DoModal();
  CBDAQFileDlg open(TRUE, "sqi", nullptr, OFN_HIDEREADONLY | OFN_EXPLORER, "ｸｴﾘｰﾌｧｲﾙ(*.sqi)|*.sqi||", nullptr);
  // The picture is of the panel, not of the shown window as in SaveNext, and the comment is put
  // into the panel's control first.
  testhooks::QueueCallback([&](const testhooks::Shown&) {
    open.GetPanel()->GetDlgItem(2301)->SetWindowText(query.comment.c_str());
    EXPECT_EQ(UnshownInSavedPicture(open.GetPanel(), pictures + "query-file-panel.png"), "");
    return IDCANCEL;
  });
  open.DoModal();
  // The checks inside the callbacks count only if the callbacks ran; the files prove that they
  // did.
  for (const char* name : {"query-new.png", "query-run.png", "print-pages.png", "query-file-panel.png"}) Expect(name);
}

}  // namespace

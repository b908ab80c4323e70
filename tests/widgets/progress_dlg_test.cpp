/*
 * Drives the progress dialog without a modal loop: create it, step it, read the bar and the text
 * line back. The step count given to the constructor becomes the upper end of the bar's range, and
 * the optional text replaces the line from the dialog template.
 */
#include "widgets/progress_dlg.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/afx/cstring.h"
#include "platform/afx/wnd_class.h"
#include "resources/widget_resources.h"

namespace {

class ProgressOwner : public CWnd {
 public:
  ProgressOwner() { CreateEx(0, kAfxWndClass, "owner", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0); }
};

CString LineOf(CProgressDlg& dlg) {
  CString text;
  dlg.GetDlgItemText(IDC_PROGRESS_TEXT, text);
  return text;
}

TEST(ProgressDlgTest, TheBarRunsOverTheStepsOneAtATime) {
  ProgressOwner owner;
  auto dlg = std::make_unique<CProgressDlg>(3, nullptr, &owner);
  // This early step must neither fail nor be remembered: the position is still 0 once the window
  // exists.
  dlg->StepIt();  // before the window: nothing to step
  ASSERT_TRUE(dlg->Create(IDD_PROGRESS, &owner));
  EXPECT_TRUE(dlg->IsWindowVisible());
  CString caption;
  dlg->GetWindowText(caption);
  EXPECT_STREQ(caption.GetString(), "");
  ASSERT_NE(dlg->m_pBar, nullptr);
  int lower = -1;
  int upper = -1;
  dlg->m_pBar->GetRange(lower, upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 3);
  EXPECT_EQ(dlg->m_pBar->GetPos(), 0);
  dlg->StepIt();
  dlg->StepIt();
  EXPECT_EQ(dlg->m_pBar->GetPos(), 2);
  dlg->StepIt();
  EXPECT_EQ(dlg->m_pBar->GetPos(), 3);
  dlg->DestroyWindow();
}

TEST(ProgressDlgTest, AGivenTextReplacesTheTemplatesLine) {
  struct Case {
    const char* text;
    const char* line;
  };
  // A null and an empty text both keep the template's line, so an empty string cannot be used to
  // blank it.
  const Case cases[] = {
      {nullptr, "準備中、お待ちください。"},
      {"", "準備中、お待ちください。"},
      {"銘柄データを変換しています。", "銘柄データを変換しています。"},
  };
  ProgressOwner owner;
  for (const Case& c : cases) {
    CProgressDlg dlg(10, c.text, &owner);
    ASSERT_TRUE(dlg.Create(IDD_PROGRESS, &owner));
    EXPECT_STREQ(LineOf(dlg).GetString(), c.line);
    dlg.DestroyWindow();
  }
}

}  // namespace

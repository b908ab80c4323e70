/*
 * Runs a print job through its printer dialog with a queued answer instead of a user. On OK the
 * job holds a printer, a screen context, the number of copies and a frame prepared with the
 * margins from the settings; on Cancel it holds none of the devices and the frame stays
 * unprepared. The answer has to be queued before Open, which asks for it.
 */
#include "widgets/print_job.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/afx/wnd_class.h"
#include "platform/win/test_hooks.h"
#include "settings/sys_env.h"
#include "tests/support/scratch_folder.h"

namespace {

testhooks::Answer PdfAnswer(const std::string& file, int button, const char* copies) {
  testhooks::Answer a;
  a.kind = testhooks::Kind::Dialog;
  a.button = button;
  a.fields = {{kPrintToPdf, "1"}, {kPrintPdfFile, file}, {kPrintCopies, copies}};
  return a;
}

struct PrintJobTest : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(owner.Create(kAfxWndClass, "owner", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}, nullptr, 0));
    using namespace SysEnv::Common;
    // These margins are shared settings that outlive a test, so each test sets them anew. Four
    // different values make swapped sides visible.
    PrintMargineLeft = 20;
    PrintMargineTop = 10;
    PrintMargineRight = 15;
    PrintMargineBottom = 5;
  }
  CWnd owner;
  ScratchFolder folder;
};

TEST_F(PrintJobTest, OkGivesThePrinterAndAFramePreparedWithTheProfileMargins) {
  testhooks::QueueAnswer(PdfAnswer(folder + "job.pdf", IDOK, "2"));
  CPrintJob job(&owner, PD_NOSELECTION | PD_NOPAGENUMS);
  ASSERT_EQ(job.Open(), CPrintJob::Ready);
  ASSERT_NE(job.Printer(), nullptr);
  ASSERT_NE(job.Screen(), nullptr);
  EXPECT_EQ(job.Copies(), 2);

  const CPrintFrame& frame = job.Frame();
  EXPECT_EQ(frame.m_pDC, job.Printer());
  EXPECT_EQ(CRect(frame.m_marginsMm), CRect(20, 10, 15, 5));
  EXPECT_LT(frame.m_bodyRect.left, frame.m_bodyRect.right);
  // The top margin is 10 mm and the left 20 mm, so top is about half of left and clears a third of
  // it.
  EXPECT_GT(frame.m_bodyRect.top, frame.m_bodyRect.left / 3);
  EXPECT_GT(frame.m_scaleX, 1.0);
}

TEST_F(PrintJobTest, CancelLeavesNoPrinterAndAnUnpreparedFrame) {
  testhooks::QueueAnswer(PdfAnswer(folder + "never.pdf", IDCANCEL, "1"));
  CPrintJob job(&owner, PD_NOSELECTION | PD_NOPAGENUMS);
  EXPECT_EQ(job.Open(), CPrintJob::Cancelled);
  EXPECT_EQ(job.Printer(), nullptr);
  EXPECT_EQ(job.Screen(), nullptr);
  EXPECT_EQ(job.Frame().m_pDC, nullptr);
}

}  // namespace
